#pragma once
// How breakable bricks leave play, whatever broke them: each switched off, counted, the bricks bar
// set to the bricks standing before it went, and taken out of the level's list.

#include <vector>

namespace engine {
class Object;
}

namespace _0_Quarrion::Scripts {

// True when this brick was the last one standing, so the caller starts the win. A brick no longer
// in the list (broken twice in one physics step) never reports the win a second time.
bool RemoveBrick(engine::Object& brick);

// A blast's bricks, in order, exactly as if removed one after another (all are switched off
// first). True when they took the last bricks standing.
bool RemoveBricks(const std::vector<engine::Object*>& bricks);

}  // namespace _0_Quarrion::Scripts
