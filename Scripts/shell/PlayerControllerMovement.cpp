// The world-facing half of the player: depth sorting, steering the agent,
// the animator, the interaction probe, player states and walking to a point.
#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Dialogue/UiResponseMenuPanel.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RendererComponent.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Constants.h"
#include "Scripts/Lib/Bezier/BezierLineRenderer.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/IInteractableUI.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/shell/TriggerSceneLoader.h"
#include "Scripts/story/StoryVariables.h"

namespace {

using States = Constants::PlayerStates;
using Params = Constants::AnimatorParameters;

constexpr float kProbeRadius = 3;
constexpr float kProbeDistance = 3;
constexpr const char* kRunningSound = "running";
// The margin of one part in 100,000 puts the threshold at about 0.0100001.
constexpr float kDeadZoneSquared = 0.01f * (1 + 1e-5f);

// SwitchToState refuses any name not listed here, so a new state has to be added to this list as
// well.
bool IsKnownState(const std::string& value) {
    return value == States::Walking || value == States::Boating || value == States::Dream ||
           value == States::Sleeping;
}

// A null parent gives null, so callers can pass on an earlier lookup without testing it.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Transform* found = parent->GetTransform().Find(name);
    return found ? &found->GetGameObject() : nullptr;
}

}  // namespace

void PlayerController::SortByDepth() {
    // The order set here is the base from which SortBoatSprites places the boat and head.
    if (_characterSprite) _characterSprite->SetSortingOrder(DepthSortingOrder(GetTransform().Position().z));
}

// Works in two directions. While the agent follows a path, its velocity is copied into _movement,
// so the animator shows the walk and player input is overridden. Without a path, _movement drives
// the agent.
void PlayerController::Steer() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (agent && agent->IsActiveAndEnabled() && agent->HasPath()) {
        _movement = agent->Velocity();
    } else {
        if (agent && agent->IsActiveAndEnabled()) {
            // _movement acts as a fraction of full speed: a stick tilted halfway, 0.5, gives half
            // of the agent's speed.
            glm::vec3 target = _movement * agent->Speed();
            if (_currentState == States::Boating) {
                // The boat gains and loses speed gradually. A frame of 0.02 s gives t = 0.04,
                // closing 4% of the gap to the target. The clamp stops a frame longer than 0.5 s
                // from overshooting.
                float t = std::clamp(2 * engine::Time::DeltaTime(), 0.0f, 1.0f);
                agent->SetVelocity(agent->Velocity() + (target - agent->Velocity()) * t);
            } else {
                agent->SetVelocity(target);
            }
        }
        // The camera gets the squared length of the movement, not the length.
        if (_playerCam) _playerCam->SetPlayerMovement(glm::dot(_movement, _movement));
    }
}

void PlayerController::FeedAnimator() {
    SetAnimatorFloat(Params::MoveX, 2 * _movement.x);
    // OnMove stores the stick's vertical axis in z, so z feeds the animator's second axis.
    SetAnimatorFloat(Params::MoveY, 2 * _movement.z);
    // Skipped at zero, so a character that stops, or walks straight up or down, keeps the last
    // sideways direction it faced.
    if (_movement.x != 0) SetAnimatorFloat(Params::IdleDirection, _movement.x);
}

void PlayerController::Probe() {
    glm::vec3 origin = GetTransform().Position();
    // The cast fills the fixed array, so at most three hits are considered in one probe.
    int count = engine::Physics::SphereCastNonAlloc(origin, kProbeRadius, glm::vec3(0, -1, 0), _collisionHits.data(),
                                                    static_cast<int>(_collisionHits.size()), kProbeDistance,
                                                    _collisionMask);
    _collisionHitsList.clear();
    for (int i = 0; i < count; ++i) {
        if (_collisionHits[i].collider) _collisionHitsList.push_back(_collisionHits[i]);
    }
    if (_collisionHitsList.empty()) {
        // The exit message goes out before the reference is cleared, so its receiver still finds
        // itself in CurrentInteractable().
        if (engine::GameObject* current = _interactable.Get()) current->SendMessage(Constants::InteractableMessages::PlayerExit);
        _interactable.Reset();
        return;
    }
    // Nearest by the hit object's own position; ties keep the query's order.
    auto distance = [&origin](const engine::RaycastHit& hit) {
        glm::vec3 offset = hit.collider->GetGameObject().GetTransform().Position() - origin;
        // Squared distances order the hits just as real ones would, without a square root.
        return glm::dot(offset, offset);
    };
    std::stable_sort(_collisionHitsList.begin(), _collisionHitsList.end(),
                     [&](const engine::RaycastHit& a, const engine::RaycastHit& b) { return distance(a) < distance(b); });
    engine::GameObject* nearest = &_collisionHitsList.front().collider->GetGameObject();
    // The same object as last time gets no message, so enter and exit are sent once per approach,
    // not on each probe.
    if (_interactable.Get() == nearest) return;
    if (engine::GameObject* current = _interactable.Get()) current->SendMessage(Constants::InteractableMessages::PlayerExit);
    // Set between the two messages: the old object is left while still current, and the new one is
    // entered when it already is.
    _interactable = nearest;
    nearest->SendMessage(Constants::InteractableMessages::PlayerEnter);
}

void PlayerController::OnInteract() {
    if (engine::GameObject* current = _interactable.Get()) current->SendMessage(Constants::InteractableMessages::PlayerInteract);
}

void PlayerController::OnInteractUI(const std::vector<engine::RaycastResult>& hits) {
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* object = hit.gameObject.Get();
        if (!object) continue;
        // Every hit object with this component is used, not just the first, so overlapping
        // elements all react to one tap.
        if (auto* usable = object->GetComponent<IInteractableUI>()) usable->OnPlayerInteract();
    }
}

void PlayerController::OnMove(glm::vec2 move) {
    // A vector of length 0.1 must stay still even though 0.1f squared rounds up.
    _moving = glm::dot(move, move) > kDeadZoneSquared && _currentState != States::Sleeping;
    // The two input axes map onto the ground plane, x to x and y to z. The vertical part of
    // _movement is left alone.
    _movement.x = move.x;
    _movement.z = move.y;
    // In the boat the running sound is neither started nor stopped here.
    if (_currentState != States::Boating) {
        if (_moving) {
            PlayRunning();
        } else {
            StopRunning();
        }
    }
    // Input inside the dead zone, or from a sleeping player, is dropped entirely. A move of (0.05,
    // 0.05) has the squared length 0.005, below the threshold, and leaves no drift.
    if (!_moving) {
        _movement.x = 0;
        _movement.z = 0;
    }
}

void PlayerController::OnPoint(glm::vec2 position) {
    if (InputControlScheme() != Constants::ControlSchemes::Touch) return;
    glm::vec2 p = glm::vec2(ScreenToViewport(position));
    glm::vec2 o;
    if (SettingsWindow::Values::TouchInputIsJoystick()) {
        // The joystick steers by the offset from where the press began. The other mode measures
        // from the player's place on screen, so the player walks towards the finger.
        o = glm::vec2(ScreenToViewport(_pointStartPosition));
        PlaceJoystick(o, p);
    } else {
        o = glm::vec2(WorldToViewport(GetTransform().Position()));
    }
    glm::vec2 d = p - o;
    // This is a squared distance: offsets shorter than about 0.032 of the viewport count as
    // standing still.
    if (glm::dot(d, d) < 0.001f) {
        OnMove(glm::vec2(0));
        _moving = true;  // the finger is still down
        return;
    }
    float length = glm::length(d);
    // Only the direction counts. An offset of (0.2, 0) becomes (1, 0), so a distant finger moves
    // the player no faster than a near one.
    OnMove(length > 1e-5f ? d / length : glm::vec2(0));
}

void PlayerController::PlaceJoystick(glm::vec2 o, glm::vec2 p) {
    engine::RectTransform* ring = _touchJoystick.Get();
    // Without a ring only the drawing is skipped; OnPoint steers all the same.
    if (!ring) return;
    ring->GetGameObject().SetActive(true);
    glm::vec2 parentSize(0);
    if (engine::RectTransform* parent = ring->ParentRectTransform()) parentSize = parent->Size();
    float w = parentSize.x;
    float h = parentSize.y;
    ring->SetAnchorMin(glm::vec2(0, 1));
    ring->SetAnchorMax(glm::vec2(0, 1));
    // Viewport y grows upwards from the bottom, while the ring is anchored to the parent's top
    // left corner, hence the negative height. In a parent of 800 by 400, o = (0.25, 0.25) gives
    // (200, -300).
    ring->SetAnchoredPosition(glm::vec2(o.x * w, -(1 - o.y) * h));
    if (engine::RectTransform* knob = _touchJoystickButton.Get()) {
        // The terms reduce to (p - o) scaled by the parent's size. In the same parent, p = (0.35,
        // 0.25) gives a knob offset of (80, 0).
        glm::vec2 offset(p.x * w - o.x * w, -(1 - p.y) * h + (1 - o.y) * h);
        float r = ring->Size().x / 2;
        // Keeps the knob within the ring: with a ring 100 wide, r is 50 and an offset of 80 is cut
        // to 50. A ring of zero width leaves the offset as it is.
        if (glm::length(offset) > r && r > 0) offset = glm::normalize(offset) * r;
        knob->SetAnchoredPosition(offset);
    }
}

glm::vec3 PlayerController::ScreenToViewport(glm::vec2 screen) const {
    engine::Camera* camera = _playerCam ? _playerCam->Cam() : engine::Camera::Main();
    if (camera) return camera->ScreenToViewportPoint(glm::vec3(screen, 0));
    const auto& size = engine::Application::Screen();
    // Without a camera, pixels are divided by the screen size. The lower bound of 1 prevents a
    // division by zero.
    return glm::vec3(screen.x / std::max(size.width, 1), screen.y / std::max(size.height, 1), 0);
}

glm::vec3 PlayerController::WorldToViewport(glm::vec3 world) const {
    engine::Camera* camera = _playerCam ? _playerCam->Cam() : engine::Camera::Main();
    // Without a camera the player is taken to stand in the middle of the viewport.
    return camera ? camera->WorldToViewportPoint(world) : glm::vec3(0.5f, 0.5f, 0);
}

void PlayerController::PlayRunning() {
    // OnMove calls this for every moving input, so the check keeps a running sound from being
    // started over.
    if (_audio && !_audio->IsPlaying(kRunningSound)) _audio->Play(kRunningSound);
}

void PlayerController::StopRunning() {
    if (_audio) _audio->Stop(kRunningSound);
}

void PlayerController::SetDestination(glm::vec3 position, std::function<void()> onComplete) {
    if (_agent) _agent->SetDestination(position);
    // Walking along a path does not pass through OnMove, so the sound is started here and stopped
    // by the poll below.
    PlayRunning();
    // Arrival is polled once a frame, from 0.1 s on, by an endless dummy tween.
    auto poll = std::make_shared<engine::Tween>();
    *poll = engine::Tweens::Value<float>(0, 1, 2, nullptr)
                .SetEase(engine::Ease::Linear)
                .SetDelay(0.1)
                .SetLoops(-1)
                .SetOwner(engine::Ref<PlayerController>(this))
                .OnUpdate([this, poll, onComplete = std::move(onComplete)] {
                    engine::NavMeshAgent* agent = _agent.Get();
                    // The end of the path is the only sign of arrival. A path that was dropped or
                    // never found, or a missing agent, also counts, and onComplete still runs.
                    if (agent && agent->HasPath()) return;
                    if (agent) {
                        agent->ResetPath();
                        agent->SetVelocity(glm::vec3(0));
                    }
                    // Steer had copied the agent's velocity into _movement. Left there, it would
                    // be read as input once the path is gone and keep the player going.
                    _movement = glm::vec3(0);
                    // Killed before onComplete runs, so a callback that calls SetDestination again
                    // does not find this poll still active.
                    poll->Kill();
                    StopRunning();
                    if (onComplete) onComplete();
                });
}

void PlayerController::Teleport(glm::vec3 position) {
    // The agent stays disabled across the jump, and Steer leaves a disabled agent alone. The move
    // comes after 0.1 s and the agent returns another 0.1 s later, so callers must not expect the
    // new position on return.
    if (_agent) _agent->SetEnabled(false);
    Timer::Set(this, 0.1f)->OnEnd([this, position] {
        engine::Log::Info("Player teleported to (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
                          ", " + std::to_string(position.z) + ")");
        GetTransform().SetPosition(position);
        // Must follow SetPosition, so that the camera snaps to the new place and not the old one.
        if (_playerCam) _playerCam->SnapToPlayer();
        Timer::Set(this, 0.1f)->OnEnd([this] {
            if (_agent) _agent->SetEnabled(true);
        });
    });
}

void PlayerController::MoveTo(glm::vec3 position) {
    // Move takes an offset, so the agent's current position is subtracted from the target.
    if (_agent) _agent->Move(position - _agent->GetTransform().Position());
}

void PlayerController::SwitchToState(const std::string& value) {
    // An unknown name changes nothing: above all it must not take the boat
    // away from a boating player.
    if (!IsKnownState(value)) {
        engine::Log::Warning("Unknown player state: " + value);
        return;
    }
    // Puts the boat and the character back at rest before SetBoatingLook may record rest poses
    // again. Otherwise a switch from boating to boating would store a pose from the middle of a
    // swing.
    KillBoatingTweens();
    SetBoatingLook(value == States::Boating);
    RefreshHud();
    // Has to come after SetBoatingLook, which has just put the default controller back for every
    // state but boating.
    if (value == States::Dream) SetAnimatorController(DreamAnimator);
    _currentState = value;
    WriteStoryState(value);
    if (value == States::Sleeping) {
        SetBoatToDefaultDock();
        // The sleep transition is triggered only from the world scene; elsewhere just the state
        // and the dock change.
        if (SceneNames::IsLoaded(SceneNames::World)) {
            if (auto* loader = GetComponent<TriggerSceneLoader>()) loader->TriggerWithId("Sleep", SceneNames::World);
        }
    }
}

void PlayerController::KillBoatingTweens() {
    for (engine::Tween& tween : _coracleTweens) tween.Kill();
    _coracleTweens.clear();
    // The bobbing tween is also in _coracleTweens and was killed in the loop above, so this only
    // drops the handle.
    _coracleBobbingTween = engine::Tween();
    // Restored after the kill, so no running tween can move the objects away again.
    for (const RestPose& rest : _boatingRest) {
        if (engine::GameObject* object = rest.object.Get()) {
            object->GetTransform().SetLocalPosition(rest.localPosition);
            object->GetTransform().SetLocalEulerAngles(rest.localEulerAngles);
        }
    }
    // With the list empty a second call changes nothing. SwitchToState relies on that, since
    // SetBoatingLook(false) calls this method again.
    _boatingRest.clear();
}

void PlayerController::SetBoatingLook(bool on) {
    engine::GameObject* character = CharacterObject();
    engine::GameObject* head = Child(character, "Head");
    engine::GameObject* coracle = Child(&GetGameObject(), "Coracle");
    if (head) head->SetActive(on);
    if (coracle) coracle->SetActive(on);
    if (!on) {
        KillBoatingTweens();
        SetAnimatorController(_defaultAnimationController);
        // Played after the controller is swapped, so the state is started in the default
        // controller.
        PlayAnimatorState(Params::Movement);
        return;
    }
    SetAnimatorController(CoracleMovementAnimator);
    // Kept for SortBoatSprites, which runs from the bobbing tween long after this call.
    _head = head;
    _coracle = coracle;
    StartBobbing(coracle, character);
}

void PlayerController::StartBobbing(engine::GameObject* coracle, engine::GameObject* character) {
    // Moves an object by the given offset and back without end, 0.76 s each way. The tween holds a
    // reference instead of a pointer, so an object destroyed meanwhile is skipped.
    auto bob = [](engine::GameObject& object, glm::vec3 by) {
        engine::Ref<engine::GameObject> target(&object);
        return engine::Tweens::To(
                   [target] { return target ? target->GetTransform().LocalPosition() : glm::vec3(0); },
                   [target](glm::vec3 v) {
                       if (target) target->GetTransform().SetLocalPosition(v);
                   },
                   by, 0.76)
            .SetRelative()
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetTarget(target);
    };
    // Must run before the object's tween starts, because KillBoatingTweens returns the object to
    // exactly the pose stored here.
    auto rest = [this](engine::GameObject& object) {
        _boatingRest.push_back(RestPose{engine::Ref<engine::GameObject>(&object), object.GetTransform().LocalPosition(),
                                        object.GetTransform().LocalEulerAngles()});
    };
    // Boat and character share this offset, the duration and the easing, so the character does not
    // slide about in the boat.
    const glm::vec3 drift(0.08f, 0, 0.19f);
    if (coracle) {
        rest(*coracle);
        engine::Ref<engine::GameObject> boat(coracle);
        _coracleTweens.push_back(bob(*coracle, drift));
        auto turn = [boat](float y) {
            if (!boat) return;
            glm::vec3 e = boat->GetTransform().LocalEulerAngles();
            // Only the heading is written; the current tilt on the other two axes is kept.
            boat->GetTransform().SetLocalEulerAngles(glm::vec3(e.x, y, e.z));
        };
        auto heading = [boat] { return boat ? boat->GetTransform().LocalEulerAngles().y : 0.0f; };
        _coracleTweens.push_back(engine::Tweens::To(heading, turn, 0.81f, 0.76)
                                     .SetRelative()
                                     .SetLoops(-1, engine::LoopType::Yoyo)
                                     .SetEase(engine::Ease::InOutSine)
                                     .SetTarget(boat));
    }
    if (!character) return;
    rest(*character);
    _coracleBobbingTween = bob(*character, drift);
    engine::Ref<PlayerController> self(this);
    // Sorting is repeated with each update of the bobbing because SortByDepth can change the
    // character's order as the boat moves.
    _coracleBobbingTween.OnUpdate([self] {
        if (self) self->SortBoatSprites();
    });
    _coracleTweens.push_back(_coracleBobbingTween);
}

// Head above the character, the boat below it, the boat's top above and its
// reflection just above the boat.
void PlayerController::SortBoatSprites() {
    if (!_characterSprite) return;
    // With the character at 40, the head gets 41, the boat 39, its top 41 and its reflection 40.
    int order = _characterSprite->SortingOrder();
    engine::GameObject* coracle = _coracle.Get();
    engine::RendererComponent* boat = ChildRenderer(coracle);
    if (engine::RendererComponent* r = ChildRenderer(_head.Get())) r->SetSortingOrder(order + 1);
    if (boat) boat->SetSortingOrder(order - 1);
    // The order of the boat's children matters: the first must be the top and the second the
    // reflection. With fewer than two, neither is touched.
    if (coracle && coracle->GetTransform().ChildCount() >= 2) {
        if (auto* top = ChildRenderer(&coracle->GetTransform().GetChild(0)->GetGameObject())) {
            top->SetSortingOrder(order + 1);
        }
        if (auto* reflection = ChildRenderer(&coracle->GetTransform().GetChild(1)->GetGameObject())) {
            reflection->SetSortingOrder((boat ? boat->SortingOrder() : order - 1) + 1);
        }
    }
}

void PlayerController::WriteStoryState(const std::string& value) {
    // Before the conversation system is up (a test, the first frame) there is nowhere to mirror it.
    StoryVariables story;
    if (story.IsAvailable()) story.SetPlayerState(value);
}

void PlayerController::SetBoatToDefaultDock() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const engine::ItemCatalog* catalog = inventory.Catalog();
    if (!catalog) return;
    const engine::ItemDefinition* boat = catalog->FindDefinition("coracleBoat");
    if (!boat) return;
    // Only the property of the held item changes. A player without the boat item is left as is.
    if (engine::ItemPtr item = inventory.FirstItem(*boat)) item->SetProperty("DockedAt", "MuthuDock");
}

void PlayerController::OnMenuPanelOpen() {
    engine::GameObject* panel = engine::GameObject::FindWithTag(Constants::UI::PlayerChoicePanelTag);
    engine::GameObject* line = Child(&GetGameObject(), "DialogueLine");
    if (!panel || !line || panel->GetTransform().ChildCount() == 0) return;
    engine::GameObject& menu = panel->GetTransform().GetChild(0)->GetGameObject();
    // The menu opens where the line ends: the spline's last point.
    auto* spline = line->GetComponent<BezierSpline>();
    // The spline's parameter counts curves, so with three curves the value 3 is the end of the
    // last one. Without a spline the line's own position is used.
    glm::vec3 end = spline ? spline->GetPoint(static_cast<float>(spline->CurveCount())) : line->GetTransform().Position();
    engine::Camera* camera = engine::Camera::Main();
    if (auto* rect = menu.GetComponent<engine::RectTransform>(); rect && camera) {
        glm::vec2 anchor(camera->WorldToViewportPoint(end));
        // Both anchors take the same viewport point, which pins the menu to that spot instead of
        // stretching it.
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
    }
    auto* renderer = line->GetComponent<BezierLineRenderer>();
    if (renderer) renderer->Animate();
    engine::Transform* menuParent = menu.GetTransform().Parent();
    auto* responses = menuParent ? menuParent->GetGameObject().GetComponent<engine::UiResponseMenuPanel>() : nullptr;
    if (!responses) return;
    // Closing the menu hides the line, and only that.
    engine::Ref<BezierLineRenderer> lineRenderer(renderer);
    // Replacing the listeners keeps them from piling up each time the menu opens. The captured
    // reference covers a line that is destroyed before the menu closes.
    responses->ReplaceCloseListeners([lineRenderer] {
        if (lineRenderer) lineRenderer->Hide();
    });
}

void PlayerController::SetAnimatorFloat(const std::string& name, float value) {
    if (CharacterAnimator) CharacterAnimator->SetFloat(name, value);
}

void PlayerController::SetAnimatorController(const std::shared_ptr<engine::AnimatorController>& controller) {
    // A controller that was not set in the editor is ignored, and the animator keeps the one it
    // has.
    if (CharacterAnimator && controller) CharacterAnimator->SetRuntimeAnimatorController(controller);
}

void PlayerController::PlayAnimatorState(const std::string& state) {
    if (CharacterAnimator && CharacterAnimator->RuntimeAnimatorController()) CharacterAnimator->Play(state);
}
