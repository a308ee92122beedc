#pragma once
// How a breakable brick leaves play, whatever broke it: switched off, counted, the bricks bar set
// to the bricks standing before it went, and taken out of the level's list.

namespace engine {
class Object;
}

namespace _0_Quarrion::Scripts {

// True when this brick was the last one standing, so the caller starts the win. A brick no longer
// in the list (broken twice in one physics step) never reports the win a second time.
bool RemoveBrick(engine::Object& brick);

}  // namespace _0_Quarrion::Scripts
