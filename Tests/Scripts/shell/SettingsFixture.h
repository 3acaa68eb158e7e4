#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiInputModule.h"
#include "Engine/UI/UiSystem.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Tests/Scripts/shell/PlayerFixture.h"
#include "Tests/Support/RunTask.h"

namespace settings_tests {

// The player in the world with a real settings file in the data folder, the
// game's mixer, a 1280 x 720 screen and the world's event system driven by
// the player's actions (keys, pad and touch reach the window through it).
class SettingsFixture : public player_tests::PlayerFixture {
protected:
    explicit SettingsFixture(engine::Platform platform = engine::Platform::LinuxPlayer)
        : player_tests::PlayerFixture(platform) {
        test.engine.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::HeadlessAudioBackend>());
        SaveLoadSystem::SetPlatformSaveLoad(std::make_unique<SaveLoadFileSystem>(test.data.Path()));
        testing_support::RunTask(test.engine, SavedSettings::Init());
        SavedSettings::DeleteAll();
        ui.SetScreenSize({1280, 720});
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::UiInputModule>()->SetActionsAsset(
            devices.LoadActions("Input/PlayerControls.inputactions.json"));
        Frames(1);
    }

    // The store is process-wide: a language left behind would speak to later tests.
    ~SettingsFixture() override { SavedSettings::DeleteAll(); }

    // A sound component that hands the game its mixer.
    std::shared_ptr<engine::AudioMixer> Mixer() {
        if (!AudioPlay::Mixer()) {
            engine::GameObject* sound = engine::GameObject::Create("Sound");
            auto* source = sound->AddComponent<engine::AudioSource>();
            source->SetOutputAudioMixerGroup(engine::AudioMixer::Default()->FindGroup("Music"));
            sound->AddComponent<AudioPlay>();
            Frames(1);
        }
        return AudioPlay::Mixer();
    }

    SettingsWindow* OpenWindow(std::shared_ptr<int> closes = nullptr) {
        SettingsWindow::Open("Settings", [closes] {
            if (closes) ++*closes;
        });
        Frames(3);
        engine::GameObject* object = engine::GameObject::Find("SettingsWindow");
        return object ? object->GetComponent<SettingsWindow>() : nullptr;
    }

    static glm::vec2 ScreenCentre(engine::Component& control) {
        auto corners = control.GetGameObject().GetComponent<engine::RectTransform>()->WorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }

    void TouchAt(glm::vec2 position) {
        script.BeginTouch(position);
        Frames(2);
        script.EndTouch();
        Frames(2);
    }

    engine::UiSystem& ui = engine::UiSystem::Current();
};

}  // namespace settings_tests
