/*
 * Brings a villager into the scene in the state that its actor's fields hold, and changes that
 * state later. Init waits for Start, settles the actor name and applies the stored state. SetState
 * decides whether a change may happen now; ChangeState then moves, poses, sorts and saves after a
 * short wait. _currentState is set before that wait, so other methods may already read the new
 * state while the object still stands in its old place.
 */
#include "Scripts/story/NpcBehaviour.h"

#include <cmath>
#include <exception>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RendererComponent.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Constants.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/NpcManager.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(NpcBehaviour);

namespace {

constexpr double StepSeconds = 0.02;
constexpr const char* DefaultPose = "Default";
constexpr const char* EveningTeashopScene = "World_EveningTeashop";

// Two sorting places per unit of depth, the depth rounded half to even.
int DepthSteps(float z) { return 2 * static_cast<int>(std::nearbyint(z)); }

}  // namespace

void NpcBehaviour::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("PoseAnimator", &NpcBehaviour::PoseAnimator)
        .Field("PlayerPositionLocal", &NpcBehaviour::PlayerPositionLocal)
        .Field("DefaultTagsPosition", &NpcBehaviour::DefaultTagsPosition)
        .Field("StartingPose", &NpcBehaviour::StartingPose)
        .Field("HighlightPose", &NpcBehaviour::HighlightPose)
        .Field("CloseupSpeechBubble", &NpcBehaviour::CloseupSpeechBubble)
        .Field("StatesObject", &NpcBehaviour::StatesObject)
        .Field("BlockingWayCondition", &NpcBehaviour::BlockingWayCondition)
        .Field("BlockingWayPose", &NpcBehaviour::BlockingWayPose)
        .Field("BlockingObstacle", &NpcBehaviour::BlockingObstacle)
        .Message(Constants::ConversationMessages::Start, &NpcBehaviour::OnConversationStart)
        .Message(Constants::ConversationMessages::End, &NpcBehaviour::OnConversationEnd)
        .Message("ShiftToCloseup", &NpcBehaviour::ShiftToCloseup)
        .Message("EndCloseup", &NpcBehaviour::EndCloseup)
        .Message("OnBecameVisible", &NpcBehaviour::OnBecameVisible)
        .Message("OnBecameInvisible", &NpcBehaviour::OnBecameInvisible);
    ReflectSequenceMethods(type);
}

void NpcBehaviour::Start() { _started = true; }

engine::Task<> NpcBehaviour::Init() {
    // The component can be destroyed during a wait, so this reference is tested after it and
    // before any member is used.
    engine::Ref<NpcBehaviour> self(this);
    while (self && !self->_started) co_await engine::Delay{StepSeconds};
    if (!self) co_return;
    if (auto* actor = GetGameObject().GetComponent<engine::ConversationActor>()) _actorName = actor->ActorName();
    if (_actorName.empty()) _actorName = GetGameObject().Name();
    // Kept so that the end of a close-up can put back the animator that the close-up replaced.
    _defaultPoseAnimator = PoseAnimator;
    ActorFields fields(_actorName);
    const std::string stored = fields.State();
    if (stored.empty()) {
        GetGameObject().SetActive(false);
    } else {
        const std::int64_t day = fields.StateDayNumber();
        SetStateByName(stored);
        fields.SetStateDayNumber(day);
    }
    if (!StartingPose.empty()) PlayPose(StartingPose);
}

void NpcBehaviour::SetStateByName(const std::string& name) {
    // Without a states object the state is null, which SetState takes as a request to hide the
    // villager.
    SetState(StatesObject ? StatesObject->Find(name) : nullptr, true);
}

void NpcBehaviour::SetState(const State* state, bool skipCameraCheck) {
    // The same state again moves nothing; it only refreshes the visibility, which depends on the
    // time of day.
    if (state && state == _currentState) {
        GetGameObject().SetActive(CheckVisibility(state));
        return;
    }
    // Both the old and the new place must be out of view, or the player would see the villager
    // vanish or appear. A refused change leaves _currentState as it was, so it can be asked for
    // again later.
    const bool oldOutOfView = !_currentState || IsOutOfCameraView(_currentState->WorldPosition);
    if (state) {
        if (!skipCameraCheck && !(IsOutOfCameraView(state->WorldPosition) && oldOutOfView)) return;
        _currentState = state;
        StartTask(ChangeState(state));
        return;
    }
    if (skipCameraCheck || oldOutOfView) {
        GetGameObject().SetActive(false);
        _currentState = nullptr;
    }
}

bool NpcBehaviour::IsOutOfCameraView(const glm::vec3& point) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return true;
    const glm::vec3 viewport = camera->WorldToViewportPoint(point);
    return viewport.x < -ViewMargin || viewport.x > 1 + ViewMargin || viewport.y < -ViewMargin ||
           viewport.y > 1 + ViewMargin;
}

// Before a time of day of 1.0 everything shows, even a null state. From then on a state shows only
// if it is marked for the night or belongs to the evening teashop scene.
bool NpcBehaviour::CheckVisibility(const State* state) const {
    if (state && state->VisibleAtNight) return true;
    if (StoryVariables().TimeOfDay() < 1.0) return true;
    return state && state->Scene == EveningTeashopScene;
}

// Runs on while the villager is hidden: a villager moved into a night spot
// is placed there even though nobody sees it.
engine::Task<> NpcBehaviour::ChangeState(const State* newState) {
    engine::Ref<NpcBehaviour> self(this);
    try {
        GetGameObject().SetActive(CheckVisibility(newState));
        // The state is held by a raw pointer across this wait, so the object that owns it must
        // outlive the task.
        co_await engine::Delay{StepSeconds};
        if (!self) co_return;
        // Must come before the first move: the offset is worked out from the depth at which the
        // sorting order was set up.
        if (!_rendererFixed) InitRenderer();
        GetGameObject().GetTransform().SetPosition(newState->WorldPosition);
        // A zero vector means that the state names no talk spot of its own, and the former one
        // stays.
        if (newState->LocalPlayerPosition != glm::vec3(0)) PlayerPositionLocal = newState->LocalPlayerPosition;
        if (GetGameObject().ActiveInHierarchy() && PoseAnimator) {
            PlayPose(newState->Pose.empty() ? DefaultPose : newState->Pose);
        }
        SetSpriteOrder();
        SaveStateInActor(newState->Name);
    } catch (const std::exception& exception) {
        engine::Log::Error("Changing the state of " + GetGameObject().Name() + " failed: " + exception.what());
    }
}

void NpcBehaviour::SaveStateInActor(const std::string& stateName) {
    if (_actorName.empty()) _actorName = GetGameObject().Name();
    ActorFields fields(_actorName);
    // Entering a state stamps it with the current day and time, so a state that is already stored
    // keeps its first stamp.
    if (fields.State() == stateName) return;
    StoryVariables story;
    fields.EnterState(stateName, story.DayNumber(), static_cast<float>(story.TimeOfDay()));
}

engine::RendererComponent* NpcBehaviour::InitRenderer() {
    _renderer = GetGameObject().GetComponent<engine::RendererComponent>();
    if (!_renderer) return nullptr;
    // Takes the depth out of the sorting order. An order of 5 at depth 3 gives an offset of 5 + 6
    // = 11; at depth 1 SetSpriteOrder then sets 11 - 2 = 9, so a smaller depth gets a higher
    // order.
    _sortOrderOffset = _renderer->SortingOrder() + DepthSteps(GetGameObject().GetTransform().Position().z);
    _rendererFixed = true;
    return _renderer.Get();
}

void NpcBehaviour::SetSpriteOrder() {
    if (!_renderer) return;
    _renderer->SetSortingOrder(_sortOrderOffset - DepthSteps(GetGameObject().GetTransform().Position().z));
    std::vector<engine::SpriteRenderer*> sprites;
    GetGameObject().GetComponentsInChildren(sprites, true);
    for (engine::SpriteRenderer* sprite : sprites) {
        if (sprite == _renderer.Get()) continue;
        // Child sprites share the villager's offset but use their own depth, so their order among
        // themselves follows where each one stands.
        sprite->SetSortingOrder(_sortOrderOffset - DepthSteps(sprite->GetGameObject().GetTransform().Position().z));
    }
}

void NpcBehaviour::OnBecameInvisible() {
    // A message that arrives when the object is already inactive stops here, so hiding the
    // villager is not reported to the manager as leaving the view.
    if (!_started || !GetGameObject().ActiveInHierarchy()) return;
    engine::Log::Info("became invisible " + GetGameObject().Name());
    _allowcheckForResponses = false;
    if (NpcManager* manager = NpcManager::Instance()) manager->BecameInvisible(*this);
}

void NpcBehaviour::OnBecameVisible() {
    _allowcheckForResponses = true;
    CheckForImportantResponse();
}

void NpcBehaviour::PlayPose(const std::string& pose) {
    if (PoseAnimator && !pose.empty()) PoseAnimator->Play(pose);
}

void NpcBehaviour::PlayCurrentPose() {
    PlayPose(_currentState && !_currentState->Pose.empty() ? _currentState->Pose : DefaultPose);
}
