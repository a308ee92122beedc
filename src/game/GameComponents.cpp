/*
 * Ties names to the component types of the level, play and power-up code, passing each type's
 * Describe function along with it. RegisterComponents calls this after the engine's components and
 * before those of the other game folders.
 */
#include "game/GameComponents.h"

#include "game/level/Cell.h"
#include "game/level/LastBricksBeacon.h"
#include "game/level/LevelGenerator.h"
#include "game/play/Ball.h"
#include "game/play/Bomb.h"
#include "game/play/CameraOrtho.h"
#include "game/play/CheckCollider.h"
#include "game/play/LastBricksGuide.h"
#include "game/play/PlayerController.h"
#include "game/play/Timer.h"
#include "game/powerups/PowerUpType.h"
#include "game/powerups/PowerupBehaviour.h"
#include "platform/core/ComponentRegistry.h"

void RegisterGameComponents() {
    using engine::RegisterComponent;
    using namespace _0_Quarrion::Scripts;
    // The string is the name by which scenes refer to the type, so renaming a class must not
    // change it unless the scenes change too. A new component type needs its own include and a
    // line here before a scene can name it.
    RegisterComponent<Cell>("Cell", &Cell::Describe);
    RegisterComponent<LastBricksBeacon>("LastBricksBeacon", &LastBricksBeacon::Describe);
    RegisterComponent<LevelGenerator>("LevelGenerator", &LevelGenerator::Describe);
    RegisterComponent<Ball>("Ball", &Ball::Describe);
    RegisterComponent<Bomb>("Bomb", &Bomb::Describe);
    RegisterComponent<CameraOrtho>("CameraOrtho", &CameraOrtho::Describe);
    RegisterComponent<CheckCollider>("CheckCollider", &CheckCollider::Describe);
    RegisterComponent<LastBricksGuide>("LastBricksGuide", &LastBricksGuide::Describe);
    RegisterComponent<PlayerController>("PlayerController", &PlayerController::Describe);
    RegisterComponent<Timer>("Timer", &Timer::Describe);
    RegisterComponent<PowerUpType>("PowerUpType", &PowerUpType::Describe);
    RegisterComponent<PowerupBehaviour>("PowerupBehaviour", &PowerupBehaviour::Describe);
}
