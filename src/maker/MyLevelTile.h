#pragma once
// MyLevelTile: one level of the My Levels list: its picture as the bricks will look, its number,
// its best stars at the chosen difficulty, and its buttons (the tile plays it; edit, copy, share,
// delete).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class MyLevelTile : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<MyLevelTile>& d);

    engine::Ref<engine::Image> thumbnail;
    engine::Ref<engine::Text> numberText;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Sprite goldStarSprite;
    // The colour the thumbnail draws walls in: the game draws them as grey blocks, not as the
    // magenta that marks them in the file.
    engine::Color wallShade{0.5f, 0.5f, 0.5f, 1};
    int levelNumber = 0;

    // Shows level `number` with its picture and `starCount` of its stars lit.
    void Show(int number, const engine::Picture& picture, int starCount);

    void Play();
    void Edit();
    void Copy();
    void Share();
    void Delete();
};

}  // namespace _0_Quarrion::Scripts
