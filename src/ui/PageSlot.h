#pragma once
// The slots of the page manager's page list. Every caller opens a page by its slot and scene files
// store slots as these numbers, so the values are fixed; the slots no operation opens keep their
// places with empty pages.

namespace _0_Quarrion::Scripts {

enum class PageSlot : int {
    Menu = 0,
    ClassicLevels = 1,
    SpecialLevels = 2,
    ModeSelection = 3,  // the difficulty choice
    InGame = 4,         // the play HUD
    LevelComplete = 5,
    LevelFailed = 6,  // also the retry page, with the extra-life offer
    Unopened7 = 7,
    Skins = 8,
    Unopened9 = 9,
    SpinWheel = 10,
    Chest = 11,  // shown over the level-complete page, not through the page switch
    Pause = 12,
    Settings = 13,
    Unopened14 = 14,
    MyLevels = 15,     // the player's own levels (maker/MyLevelsList), after the game's fifteen
    ShareLevel = 16,   // one of them as a link and a QR code (maker/ShareLevelPage)
    LevelEditor = 17,  // drawing one (maker/LevelEditorPage)
};

inline constexpr int kPageSlotCount = 18;

constexpr int SlotNumber(PageSlot slot) {
    return static_cast<int>(slot);
}

}  // namespace _0_Quarrion::Scripts
