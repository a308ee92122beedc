#pragma once
// Background: takes a plain backdrop out of an imported picture so its subject stands alone. A
// backdrop is plain when most of the picture's edge is one colour (give or take a camera's noise);
// it is then cleared from the edges inwards as far as that colour reaches, and the specks of
// noise it leaves behind go with it. A picture whose edge is already see-through has its
// backdrop taken out; a busy edge means the whole picture is the subject.

#include "platform/image/RgbaImage.h"

namespace engine {

// Clears the backdrop of `image` (alpha 0); false when it has none that is plain.
bool RemovePlainBackground(RgbaImage& image);

}  // namespace engine
