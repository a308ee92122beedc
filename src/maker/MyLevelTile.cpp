/*
 * Fills one tile with a level's number, picture and stars, then passes each button press to the My
 * Levels list with that number. Show must come first, as the handlers send whatever levelNumber
 * holds. The tile changes no level itself, and a press does nothing when the list's page is
 * absent.
 */
#include "maker/MyLevelTile.h"

#include "game/level/LevelPictures.h"
#include "maker/MyLevelsList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace _0_Quarrion::Scripts {

void MyLevelTile::Describe(engine::ComponentDescriptor<MyLevelTile>& d) {
    d.Field("thumbnail", &MyLevelTile::thumbnail)
        .Field("numberText", &MyLevelTile::numberText)
        .Field("stars", &MyLevelTile::stars)
        .Field("goldStarSprite", &MyLevelTile::goldStarSprite)
        .Field("wallShade", &MyLevelTile::wallShade)
        .Method("Play", &MyLevelTile::Play)
        .Method("Edit", &MyLevelTile::Edit)
        .Method("Copy", &MyLevelTile::Copy)
        .Method("Share", &MyLevelTile::Share)
        .Method("Delete", &MyLevelTile::Delete);
}

void MyLevelTile::Show(int number, const engine::Picture& picture, int starCount) {
    levelNumber = number;
    // Named by number, so a player's script or test can press the level or one of its buttons.
    GetObject().SetName("MyLevel_" + std::to_string(number));
    // Only direct children still carrying their template name match: on level 7, EditBtn becomes
    // Edit_7.
    for (engine::Transform* child : GetTransform().Children()) {
        engine::Object& button = child->GetObject();
        for (const std::string kind : {"Edit", "Copy", "Share", "Delete"}) {
            if (button.Name() == kind + "Btn") button.SetName(kind + "_" + std::to_string(number));
        }
    }
    if (numberText) numberText->text = std::to_string(number);
    if (thumbnail) {
        // Walls are repainted on a copy, so the caller's picture keeps the reserved wall colour.
        engine::Picture shown = picture;
        for (int x = 0; x < shown.Width(); ++x) {
            for (int y = 0; y < shown.Height(); ++y) {
                // The small tolerance absorbs float rounding only. One step of an 8-bit channel is
                // 1/255, about 1.5e-5 when squared, so even the nearest other colour stays as it
                // is.
                if (engine::Color::SqrDistance(shown.GetPixel(x, y), LevelPictures::kWallColor) < 1e-6f) {
                    shown.SetPixel(x, y, wallShade);
                }
            }
        }
        // The number in the name keeps each level's texture name distinct.
        const std::string name = "my-level-" + std::to_string(number);
        thumbnail->sprite = engine::Sprite::WholeTexture(shown.ToTexture(name), name);
    }
    // Bounded by both counts, so a starCount above the tile's star images lights them all and zero
    // lights none.
    for (int i = 0; i < starCount && i < static_cast<int>(stars.size()); ++i) {
        if (engine::Image* star = stars[static_cast<size_t>(i)].Get()) star->sprite = goldStarSprite;
    }
}

void MyLevelTile::Play() {
    if (MyLevelsList* list = MyLevelsList::OnPage()) list->Play(levelNumber);
}

void MyLevelTile::Edit() {
    if (MyLevelsList* list = MyLevelsList::OnPage()) list->Edit(levelNumber);
}

void MyLevelTile::Copy() {
    if (MyLevelsList* list = MyLevelsList::OnPage()) list->Copy(levelNumber);
}

void MyLevelTile::Share() {
    if (MyLevelsList* list = MyLevelsList::OnPage()) list->Share(levelNumber);
}

void MyLevelTile::Delete() {
    if (MyLevelsList* list = MyLevelsList::OnPage()) list->AskDelete(levelNumber);
}

}  // namespace _0_Quarrion::Scripts
