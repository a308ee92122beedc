/*
 * Marks its object to survive scene loads as soon as it awakes, provided the object has no parent;
 * otherwise it logs the object's path.
 */
#include "shell/DontDestroyOnLoad.h"

#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace {}

void DontDestroyOnLoad::Awake() {
    engine::Object& object = GetObject();
    if (object.GetTransform().Parent() != nullptr) {
        engine::Log::Error("DontDestroyOnLoad: " + object.Path() +
                           " is not a root object, so it goes with its scene; move it to the top level");
        return;
    }
    object.SetSurvivesLoads(true);
}
