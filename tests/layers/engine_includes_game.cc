// Must not compile: the engine knows nothing of the game.
#include "game/state/GameEnums.h"
