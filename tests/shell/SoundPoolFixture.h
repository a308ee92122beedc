#pragma once
// A play field's sound player built in code over the recording null backend: every source of the
// authored one with a short silent clip of its own, the rattles looping and switched off, the
// three extra sound objects on, and fresh preferences (sound on unless a test stores otherwise).

#include <string>

#include "platform/audio/AudioFixture.h"
#include "platform/core/Object.h"
#include "platform/prefs/ScopedPrefs.h"
#include "shell/SoundPool.h"

namespace shell_tests {

class SoundPoolTest : public engine::testing::AudioFixture {
protected:
    using SoundPool = _0_Quarrion::Scripts::SoundPool;

    ~SoundPoolTest() override { SoundPool::enabledSound = false; }

    SoundPool& MakePool() {
        engine::Scene& scene = engine.GetScene();
        engine::Object& root = scene.CreateObject("SoundPool", nullptr, true);
        SoundPool& pool = root.AddComponent<SoundPool>();
        pool.audio = &scene.CreateObject("audio", &root.GetTransform());
        pool.audio2 = &scene.CreateObject("audio2", &root.GetTransform());
        pool.audio3 = &scene.CreateObject("audio3", &root.GetTransform());
        pool.ballsound = &Speaker(root, "hit", false);
        pool.ballsound_slow = &Speaker(root, "rattle_slow", true);
        pool.ballsound_medium = &Speaker(root, "rattle_medium", true);
        pool.ballsound_fast = &Speaker(root, "rattle_fast", true);
        pool.buttonSound = &Speaker(root, "click", false);
        pool.powerupSound = &Speaker(root, "powerup", false);
        pool.bgm = &Speaker(root, "music", false);
        pool.winSound = &Speaker(root, "win", false);
        pool.loseSound = &Speaker(root, "lose", false);
        pool.coinSound = &Speaker(root, "coin", false);
        pool.bgm->loop = true;
        scene.FinishBuilding(root);
        engine.RunFrames(1);
        return pool;
    }

    // How many plays of sounds/NAME.wav sound now.
    int Playing(const std::string& name) { return Device().PlayingCount(Clip(name)); }
    int Started(const std::string& name) {
        int count = 0;
        for (const engine::NullPlay& play : Device().Started()) count += play.clip == Clip(name);
        return count;
    }
    bool Heard(const std::string& name) { return Playing(name) > 0; }

    engine::ScopedPrefs prefs;

private:
    static std::string Clip(const std::string& name) { return "sounds/" + name + ".wav"; }

    // Rattles are looping sources that start when switched on; they begin switched off.
    engine::AudioSource& Speaker(engine::Object& root, const std::string& name, bool rattle) {
        engine::Object& object = engine.GetScene().CreateObject(name, &root.GetTransform());
        engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
        source.clip = Wav(Clip(name), 5.0);
        source.loop = rattle;
        source.playOnAwake = rattle;
        source.SetEnabled(!rattle);
        return source;
    }
};

}  // namespace shell_tests
