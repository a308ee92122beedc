#pragma once
// LevelButton: one button of a level list. It shows the level's number, its lock and its best
// stars for the current set and difficulty, and starts the level when pressed.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class LevelButton : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<LevelButton>& d);

    int levelNumber = 0;
    std::vector<engine::Ref<engine::Image>> starsArray;
    engine::Sprite goldStarSprite;
    engine::Ref<engine::Text> levelNumText;
    engine::Ref<engine::Image> lvlImg;
    engine::Sprite lvlUnlocked;
    engine::Sprite lvlLocked;
    engine::Sprite playLvl;

    // Said on a toast when a locked level is pressed.
    std::string lockedToast;

    void Awake() override;
    void Start() override;

    void AssignStarsToLevel();
    void EnableStars(int count);
    void OnClick();
    void LockButtons();
    void UnlockButtons();
    // The newest open level: its own face and its animation running.
    void MarkAsNewest();

private:
    bool PictureIsPlayable() const;
    // A press on a locked level: the click and the toast.
    void Refused();
};

}  // namespace _0_Quarrion::Scripts
