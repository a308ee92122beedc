#pragma once
// The skin item play uses for a kind: the stored choice ("SelectedPaddle", "SelectedBall",
// "SelectedBrick"), or item 0 with one error line when the choice lies outside the kind's `count`
// items (a damaged or older save), so a level always builds; item 0 then becomes the stored choice.

#include <string>

namespace _0_Quarrion::Scripts {

int SkinChoice(const std::string& key, int count);

}  // namespace _0_Quarrion::Scripts
