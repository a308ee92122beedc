#include "app/Report.h"

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

nlohmann::json BuildReport(engine::Engine& engine, double wallSeconds) {
    nlohmann::json report;
    report["scene"] = engine.Scenes().ActiveSceneName();
    report["sceneIndex"] = engine.Scenes().ActiveSceneIndex();
    report["frames"] = engine::Time::FrameCount();
    report["gameTime"] = engine::Time::GameTime();
    report["realTime"] = engine::Time::RealTime();
    report["wallSeconds"] = wallSeconds;
    return report;
}
