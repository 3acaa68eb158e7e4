/*
 * Runs the player's sleep as a chain of timers, from the press on the bed to standing beside it
 * again. A press leads to GoToSleep at once or through the conversation, and then to Nap or
 * ContinueToNextDay. Passing the night reloads the house, so the second half, from PutToBedOnStart
 * to PlayerUp, runs on a new bed that finds the player asleep in Start. The story variables carry
 * the time and day across that reload, while _sleeping guards the bed in between.
 */
#include "Scripts/shell/VirsBedItem.h"

#include <cstdio>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueEntry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Animation/Animator.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TriggerSceneLoader.h"
#include "Scripts/story/QuestTracker.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(VirsBedItem);

using engine::Log;

namespace {
// Seconds between switching the obstacle and the step that follows it: laying the player down, or
// giving the camera back once they are up.
constexpr float ObstacleDelay = 0.1f;
constexpr float FollowUpDelay = 1.0f;
constexpr float MorningWakeDelay = 2.0f;
constexpr float NextDayDelay = 3.0f;
constexpr float UpAfterWakeup = 2.5f;
constexpr float NextDayFadeout = 0.3f;
constexpr float NextDayFadeDuration = 2.0f;
constexpr float AlertSeconds = 3.0f;
constexpr float CamMoveDuration = 1.0f;
constexpr float CamMoveZoom = 2.0f;
constexpr const char* SleepState = "Sleep";
constexpr const char* WakeupState = "Wakeup";
constexpr const char* Walking = "Walking";

double TimeOfDay() { return StoryVariables().TimeOfDay(); }

void HideTracker() {
    if (QuestTracker* tracker = QuestTracker::Instance()) tracker->Hide();
}
}  // namespace

void VirsBedItem::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("BedsidePosition", &VirsBedItem::BedsidePosition)
        .Field("SleepingPosition", &VirsBedItem::SleepingPosition)
        .Field("SleepingCamPosition", &VirsBedItem::SleepingCamPosition)
        .Field("BedMade", &VirsBedItem::BedMade)
        .Field("BedUnmade", &VirsBedItem::BedUnmade)
        .Field("DirectionalLight", &VirsBedItem::DirectionalLight)
        .Field("LightColour", &VirsBedItem::LightColour)
        .Field("NavObstacle", &VirsBedItem::NavObstacle)
        .Message("OnConversationLine", &VirsBedItem::OnConversationLine)
        .Message("OnConversationEnd", &VirsBedItem::OnConversationEnd);
}

// The two digits are a minimum: 12 gives Day-12 and 105 gives Day-105. The buffer has room for the
// longest 64-bit number with its sign.
std::string VirsBedItem::BackupName(std::int64_t shownDay) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(shownDay));
    return std::string("Day-") + digits;
}

// The player's state decides which half of the sleep this bed plays. Sleeping means the scene
// began with the player in bed; otherwise the bed stands made and blocks the way. The sorting
// order is remembered first, because PutToBedOnStart overwrites it and PlayerUp needs it back.
void VirsBedItem::Start() {
    _player = engine::Ref<PlayerController>(PlayerController::Instance());
    _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (_renderer) _initSortingOrder = _renderer->SortingOrder();
    if (_player && _player->State() == Constants::PlayerStates::Sleeping) {
        PutToBedOnStart();
        HideTracker();
    } else {
        ShowBed(true);
        SetObstacle(true);
    }
    if (DirectionalLight) DirectionalLight->SetColor(LightColour.Evaluate(static_cast<float>(TimeOfDay())));
}

void VirsBedItem::OnDestroy() { _changeEnded.Reset(); }

void VirsBedItem::OnPlayerEnter() {
    if (auto* outline = GetComponent<SpriteShaderProperties>()) outline->EnableOutline();
}

void VirsBedItem::OnPlayerExit() {
    if (auto* outline = GetComponent<SpriteShaderProperties>()) outline->DisableOutline();
}

// Refused from the first press that sleeps, not only once the player lies
// down: a second press in between would sleep twice and pass two days.
void VirsBedItem::OnPlayerInteract() {
    if (!_player || _sleeping || _inConversation) return;
    if (_player->State() == Constants::PlayerStates::Sleeping) return;
    const double t = TimeOfDay();
    // Night is tested first because it also passes MaySleep. At 0.95 the player sleeps at once, at
    // 0.5 the conversation opens, and at exactly 0.2 the alert shows, since the limit is strict.
    if (IsNight(t)) {
        GoToSleep([this] { ContinueToNextDay(); });
        return;
    }
    engine::DialogueManager* dialogue = engine::DialogueManager::Instance();
    if (!MaySleep(t)) {
        if (dialogue) dialogue->ShowAlert(CantSleepAlert);
        return;
    }
    if (!dialogue || !dialogue->StartConversation(Conversation, &GetGameObject(), &GetGameObject())) {
        Log::Warning(std::string("The bed could not start its conversation ") + Conversation);
        return;
    }
    // Set only once the conversation has really started; OnConversationEnd clears it and takes the
    // input handler off again.
    _inConversation = true;
    _player->AttachInput(engine::InputActionHandler(this, &VirsBedItem::InputHandler));
}

void VirsBedItem::InputHandler(const engine::InputActionContext& context) {
    if (!context.Performed()) return;
    engine::DialogueManager* dialogue = engine::DialogueManager::Instance();
    if (!dialogue) return;
    const std::string& action = context.actionName;
    if (action == Constants::InputActions::Interact || action == Constants::InputActions::Tap) {
        dialogue->ContinueConversation();
    } else if (action == Constants::InputActions::Escape && dialogue->IsConversationActive()) {
        dialogue->StopConversation();
    }
}

// The choice is the menu text in the database's own language, so that it
// reads the same whatever language the menu was shown in.
void VirsBedItem::OnConversationLine(std::string) {
    engine::DialogueManager* dialogue = engine::DialogueManager::Instance();
    if (!dialogue) return;
    const engine::DialogueEntry* entry = dialogue->System().Conversations().CurrentEntry();
    if (!entry) return;
    std::string menuText = entry->Fields.Text("Menu Text");
    // A line without menu text leaves the earlier choice standing, so what the player picked
    // survives until the conversation ends.
    if (!menuText.empty()) _bedChoice = std::move(menuText);
}

// The bed is both sides of its conversation, so the end may arrive twice.
void VirsBedItem::OnConversationEnd(engine::Ref<engine::GameObject>) {
    if (!_inConversation) return;
    _inConversation = false;
    if (_player) _player->DetachInput();
    // Taken out and cleared before acting, so the next conversation starts without an old choice.
    // "Not yet", or no choice at all, matches neither branch and the player stays up.
    const std::string choice = std::move(_bedChoice);
    _bedChoice.clear();
    if (choice == NapChoice) {
        GoToSleep([this] { Nap(); });
    } else if (choice == SleepChoice) {
        GoToSleep([this] { ContinueToNextDay(); });
    }
}

// Lays the player down and runs followUp afterwards. The obstacle goes off at 0 s, the player is
// moved and falls asleep at 0.1 s, and followUp comes at about 1.1 s. _sleeping is set before the
// first wait, which is what turns away a second press during it.
void VirsBedItem::GoToSleep(std::function<void()> followUp) {
    _sleeping = true;
    SetObstacle(false);
    Timer::Set(this, ObstacleDelay)->OnEnd([this, followUp = std::move(followUp)] {
        if (!_player) return;
        _player->SetHandleInputActive(false);
        ShowBed(false);
        if (::PlayerCam* cam = _player->PlayerCam()) {
            cam->DetachCamera();
            cam->GentlyMoveTo(SleepingCamPosition, CamMoveDuration, CamMoveZoom);
        }
        _player->Teleport(SleepingPosition);
        // After the state: switching it puts the character's own animations
        // back, which would end the sleep at once.
        _player->SwitchToState(Constants::PlayerStates::Sleeping);
        PlayCharacter(SleepState);
        FreezeWhileAsleep();
        Timer::Set(this, FollowUpDelay)->OnEnd(followUp);
        _player->SaveGame();
    });
}

void VirsBedItem::Nap() {
    // Written before the scene change, because the clock starts again from the story variables in
    // the new scene. 0.71 lies just past the clock's default TeaTime of 0.7.
    StoryVariables().SetTimeOfDay(static_cast<float>(NapTimeOfDay));
    // The nap ends in another scene, where no bed wakes the player: the
    // camera follows the player there again.
    if (_player) {
        if (::PlayerCam* cam = _player->PlayerCam()) cam->AttachCamera();
    }
    std::vector<TriggerSceneLoader*> loaders;
    GetGameObject().GetComponents(loaders);
    if (loaders.empty()) {
        Log::Warning("The bed has no scene loader for the nap");
        return;
    }
    // The front loader is just the way in: TriggerWithId searches all loaders on the object, so
    // the one with this id may stand anywhere among them.
    loaders.front()->TriggerWithId(NapTriggerId);
}

void VirsBedItem::ContinueToNextDay() {
    HideTracker();
    // Tells the two halves of the night apart. Falling asleep at 0.95 goes on to NextDay, which
    // sets the time to 0; the reloaded bed comes here again, finds 0 below 0.1 and wakes the
    // player without passing another day.
    if (IsMorning(TimeOfDay())) {
        WakeUp(MorningWakeDelay);
        return;
    }
    Timer::Set(this, NextDayDelay)->OnEnd([this] { NextDay(); });
}

// The house is loaded again onto itself, with the player still asleep where
// it lay; the new bed wakes it. Nothing here may touch this bed once the
// reload has begun.
void VirsBedItem::NextDay() {
    if (!_player) return;
    // Copied by value, so the callbacks below need neither this bed nor the player object.
    const glm::vec3 lying = _player->GetGameObject().GetTransform().Position();
    LoadingScreen::Open([lying](LoadingScreen& screen) {
        screen.SetPlayerPositionOnLoad(lying);
        screen.FadeDuration = NextDayFadeDuration;
        engine::Ref<LoadingScreen> open(&screen);
        screen.Fadeout(NextDayFadeout, [open] {
            StoryVariables story;
            // The time must be 0 before the house loads again, or the new bed would not see a
            // morning and would pass one more day.
            story.Set("TimeOfDay", engine::DialogueValue::Integer(0));
            story.Set("TimeOfNight", engine::DialogueValue::Integer(0));
            story.SetDayNumber(story.DayNumber() + 1);
            if (open) open->ChangeScene(HouseScene, HouseScene);
        }, false);
    });
}

// Counterpart of GoToSleep for a player who is already in the Sleeping state, so there is no state
// switch and the camera is detached without a glide. If the time is not morning, ContinueToNextDay
// passes the night from here as well.
void VirsBedItem::PutToBedOnStart() {
    _sleeping = true;
    if (_renderer) _renderer->SetSortingOrder(SleepingSortingOrder);
    SetObstacle(false);
    Timer::Set(this, ObstacleDelay)->OnEnd([this] {
        if (!_player) return;
        _player->Teleport(SleepingPosition);
        if (::PlayerCam* cam = _player->PlayerCam()) cam->DetachCamera();
        _player->SetHandleInputActive(false);
        FreezeWhileAsleep();
        ShowBed(false);
        PlayCharacter(SleepState);
        ContinueToNextDay();
        _player->SaveGame();
    });
}

void VirsBedItem::WakeUp(float delay) {
    // The two waits add up: with a delay of 2 s the wake-up animation starts at 2 s and the player
    // stands at 4.5 s.
    Timer::Set(this, delay)->OnEnd([this] {
        PlayCharacter(WakeupState);
        Timer::Set(this, UpAfterWakeup)->OnEnd([this] { PlayerUp(); });
    });
}

void VirsBedItem::PlayerUp() {
    if (!_player) return;
    // Dropped before the input is given back, so that the end of a later scene change cannot
    // freeze a player who is up.
    _changeEnded.Reset();
    ShowWakingAlert();
    _player->Teleport(BedsidePosition);
    _player->SetHandleInputActive(true);
    if (_renderer) _renderer->SetSortingOrder(_initSortingOrder);
    ShowBed(true);
    _player->SwitchToState(Walking);
    if (QuestTracker* tracker = QuestTracker::Instance()) tracker->Show();
    // Saved after the move and the switch to Walking, so the player is no longer Sleeping when the
    // backup is made. Shown day 3 is written as Day-03.
    _player->SaveGame({}, BackupName(StoryVariables().ShownDayNumber()));
    SetObstacle(true);
    _sleeping = false;
    Timer::Set(this, ObstacleDelay)->OnEnd([this] {
        if (!_player) return;
        if (::PlayerCam* cam = _player->PlayerCam()) cam->AttachCamera();
    });
}

// Shows at most one alert per waking. The controls alert comes first, and its early return leaves
// the joystick alert to a later waking, on Android or iPhone and once only.
void VirsBedItem::ShowWakingAlert() {
    engine::DialogueManager* dialogue = engine::DialogueManager::Instance();
    StoryVariables story;
    if (!story.ControlsAlertShown()) {
        if (dialogue) dialogue->ShowAlert(ControlsAlert, AlertSeconds);
        story.SetControlsAlertShown(true);
        return;
    }
    if (!engine::Application::IsMobile() || engine::Application::IsConsole()) return;
    const auto platform = engine::Application::GetPlatform();
    if (platform != engine::Platform::Android && platform != engine::Platform::IPhonePlayer) return;
    if (SavedSettings::GetBool(JoystickControlsShownSetting, false)) return;
    if (dialogue) dialogue->ShowAlert(JoystickControlsAlert, AlertSeconds);
    SavedSettings::SetBool(JoystickControlsShownSetting, true);
}

void VirsBedItem::SetObstacle(bool on) {
    if (NavObstacle) NavObstacle->SetEnabled(on);
}

void VirsBedItem::ShowBed(bool made) {
    if (!_renderer) return;
    // A look without a sprite keeps the picture shown so far.
    const std::shared_ptr<engine::Sprite>& look = made ? BedMade : BedUnmade;
    if (look) _renderer->SetSprite(look);
}

void VirsBedItem::PlayCharacter(const char* state) {
    if (_player && _player->CharacterAnimator) _player->CharacterAnimator->Play(state);
}

// The subscription lasts until PlayerUp or OnDestroy resets it. The callback checks the Ref and
// _sleeping again, because the change may end after the bed is gone or the player has risen.
void VirsBedItem::FreezeWhileAsleep() {
    engine::Ref<VirsBedItem> self(this);
    _changeEnded = LoadingScreen::OnChangeEnded().Subscribe([self] {
        if (self && self->_sleeping && self->_player) self->_player->SetHandleInputActive(false);
    });
}
