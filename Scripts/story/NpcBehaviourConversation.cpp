// The villager's conversations: nametag and outline, the blocking pose, the
// news tag, the walk to the talk spot, speech bubbles and close-ups.
#include <exception>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/DialogueEntry.h"
#include "Engine/Dialogue/UiResponseMenuPanel.h"
#include "Engine/Dialogue/UiSubtitlePanel.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Lib/Bezier/BezierLineRenderer.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/ClickContinue.h"
#include "Scripts/story/NpcBehaviour.h"
#include "Scripts/story/StoryVariables.h"

namespace {

constexpr const char* NametagAddress = "UI/Nametag.template";
constexpr const char* ResponseTagAddress = "UI/ResponseTag.template";
constexpr const char* SpeechBubbleAddress = "UI/SpeechBubble.template";
constexpr const char* PlayerCloseupAddress = "RezCloseup.template";
constexpr const char* CloseupFadeAddress = "UI/CloseupFade.template";
constexpr const char* NametagName = "Nametag";
constexpr const char* ResponseTagName = "ResponseTag";
constexpr const char* DialogueLineName = "DialogueLine";
constexpr const char* CharacterName = "Character";
constexpr const char* IdleDirection = "idleDirection";
constexpr float NametagScale = 1.3f;
constexpr float CloseupFadeAlpha = 0.5f;
constexpr float CloseupFadeSeconds = 0.3f;
constexpr float SequencerMessageDelay = 0.1f;

// Clears the caller's reference as well, so that later tests of it find nothing there.
void DestroyQuietly(engine::Ref<engine::GameObject>& object) {
    if (object) engine::GameObject::Destroy(object);
    object = nullptr;
}

// The canvas that draws `object`, given the main camera to draw with.
void UseCamera(engine::GameObject& object, engine::Camera* camera) {
    if (!camera) return;
    // Looks on the object first, then above it and last below it, so a panel gets the canvas it is
    // drawn on before one nested inside it.
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas) canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas) canvas = object.GetComponentInChildren<engine::Canvas>(true);
    if (canvas) canvas->SetWorldCamera(&camera->GetGameObject());
}

void PlaceAtCamera(engine::GameObject& object, engine::Camera* camera) {
    if (!camera) return;
    const glm::vec3 at = camera->GetGameObject().GetTransform().Position();
    // Follows the camera in x and z but stays at height 0, whatever the camera's own height.
    object.GetTransform().SetPosition({at.x, 0, at.z});
}

// A tag drawn on a canvas of its own keeps its place in its rectangle.
void PlaceTag(engine::GameObject& tag, const glm::vec3& local) {
    tag.GetTransform().SetLocalPosition(local);
    if (auto* rect = tag.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({local.x, local.y});
}

engine::Animator* CharacterAnimator(engine::GameObject& object) {
    engine::Transform* character = object.GetTransform().Find(CharacterName);
    return character ? character->GetGameObject().GetComponent<engine::Animator>() : nullptr;
}

bool ReadsTrue(const engine::DialogueValue& value) {
    if (value.GetKind() == engine::DialogueValue::Kind::Bool) return value.AsBool();
    const std::string text = value.AsText();
    return text == "true" || text == "True" || text == "TRUE";
}

std::string CurrentLanguage() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager ? manager->System().Localization().Language() : std::string("en");
}

}  // namespace

// Searches direct children only. Objects already destroyed are passed over, since they can still
// be in the list, and `besides` lets a freshly loaded tag look for an older one without finding
// itself.
engine::GameObject* NpcBehaviour::Child(const char* name, const engine::GameObject* besides) const {
    for (engine::Transform* child : GetGameObject().GetTransform().Children()) {
        engine::GameObject& object = child->GetGameObject();
        if (&object != besides && !object.IsDestroyed() && object.Name() == name) return &object;
    }
    return nullptr;
}

engine::ConversationActor* NpcBehaviour::Actor() const {
    return GetGameObject().GetComponent<engine::ConversationActor>();
}

glm::vec3 NpcBehaviour::TagsPosition() const {
    return _currentState ? _currentState->LocalTagsPosition : DefaultTagsPosition;
}

void NpcBehaviour::OnPlayerEnter() {
    _playerNear = true;
    CheckForBlockingCondition();
    if (engine::GameObject* old = Child(NametagName)) engine::GameObject::Destroy(old);
    if (engine::GameObject* tag = Child(ResponseTagName)) tag->SetActive(false);
    StartTask(ShowNametag(++_nametagRequest));
    if (auto* outline = GetGameObject().GetComponent<SpriteShaderProperties>()) outline->EnableOutline();
}

// A tag that comes after the player left, or after a newer request, is
// thrown away: only the latest request may show one.
engine::Task<> NpcBehaviour::ShowNametag(std::uint64_t request) {
    engine::Ref<NpcBehaviour> self(this);
    engine::Ref<engine::GameObject> tag =
        co_await engine::AssetLoader::Current().InstantiateAsync(NametagAddress, &GetGameObject().GetTransform());
    if (!tag) co_return;
    // A player who enters, leaves and enters again raises the number to 1, 2 and 3. The tag loaded
    // for request 1 then finds 3 and is destroyed, although the player is near again.
    if (!self || request != _nametagRequest || !_playerNear) {
        engine::GameObject::Destroy(tag);
        co_return;
    }
    if (engine::GameObject* old = Child(NametagName, tag.Get())) engine::GameObject::Destroy(old);
    tag->SetName(NametagName);
    engine::Transform& transform = tag->GetTransform();
    PlaceTag(*tag, TagsPosition());
    const float ownScale = GetGameObject().GetTransform().LocalScale().x;
    // The tag is a child and inherits the villager's scale, so that scale is divided out to give
    // tags the same size on villagers of different sizes. At a villager scale of 2 the factor is
    // 0.65, and 2 * 0.65 is 1.3 again. A scale of 0 is left out, as it cannot be divided by.
    if (ownScale != 0) transform.SetLocalScale(transform.LocalScale() * (NametagScale / ownScale));
    UseCamera(*tag, engine::Camera::Main());
    if (auto* label = tag->GetComponentInChildren<engine::UIText>(true)) {
        label->SetText(ActorFields(_actorName).LocalizedName(CurrentLanguage()));
    }
}

// The condition is a Lua expression that is true when the way is open. If it is false, or there is
// no dialogue manager to ask, the villager takes the blocking pose and the obstacle is switched
// on. Without a condition the way is open and the highlight pose plays; a condition that holds
// plays neither pose.
void NpcBehaviour::CheckForBlockingCondition() {
    bool open = true;
    if (!BlockingWayCondition.empty()) {
        engine::DialogueManager* manager = engine::DialogueManager::Instance();
        open = manager && manager->System().Lua().IsTrue(BlockingWayCondition);
        if (!open) PlayPose(BlockingWayPose);
    } else {
        PlayPose(HighlightPose);
    }
    if (BlockingObstacle) BlockingObstacle->SetActive(!open);
}

void NpcBehaviour::OnPlayerExit() {
    _playerNear = false;
    ++_nametagRequest;
    // Entering can only have changed the pose of a villager that has one of these two, so the
    // others keep their animation running undisturbed.
    if (!HighlightPose.empty() || !BlockingWayPose.empty()) PlayCurrentPose();
    if (engine::GameObject* tag = Child(NametagName)) engine::GameObject::Destroy(tag);
    if (auto* outline = GetGameObject().GetComponent<SpriteShaderProperties>()) outline->DisableOutline();
}

void NpcBehaviour::OnPlayerInteract() {
    if (_subtitlePanel) {
        engine::GameObject::Destroy(&_subtitlePanel->GetGameObject());
        _subtitlePanel = nullptr;
    }
    if (_currentState && !_currentState->NonInteractive) StartConversation();
}

void NpcBehaviour::StartConversation() {
    engine::ConversationActor* actor = Actor();
    std::string title = _currentState ? _currentState->Conversation : std::string();
    // The state's own conversation comes first, then the name of the actor component, and the
    // stored name when the object has no such component.
    if (title.empty()) title = actor ? actor->ActorName() : _actorName;
    PrepareForConversation(title);
}

void NpcBehaviour::SetIdleDirection(float facing) {
    if (_player && _player->CharacterAnimator) _player->CharacterAnimator->SetFloat(IdleDirection, facing);
}

// Tidies up as if the player had left, so that nametag and outline are gone during the talk, then
// brings the player to the talk spot and opens the bubble. _startingConversation refuses a second
// start while the player is walking or the bubble is loading; OnConversationStart or
// AbandonConversation clears it.
void NpcBehaviour::PrepareForConversation(const std::string& title) {
    _player = PlayerController::Instance();
    OnPlayerExit();
    if (engine::GameObject* tag = Child(ResponseTagName)) engine::GameObject::Destroy(tag);
    // Also turns away a news tag that is still loading, which the search among the children cannot
    // find.
    ++_responseTagRequest;
    if (!_currentState || _startingConversation || !_player) return;
    _startingConversation = true;
    const float facing = _currentState->PlayerFlip ? -1.0f : 1.0f;
    engine::Ref<NpcBehaviour> self(this);
    // Runs on arrival, or at once when the state lets the player stand anywhere. By then the
    // villager may be gone, hence the reference in place of a plain pointer.
    auto open = [self, title, facing] {
        if (!self) return;
        self->SetIdleDirection(facing);
        self->OpenSpeechBubble(title, [self](const std::string& ready) {
            if (self) self->StartConversationNow(ready);
        });
    };
    if (_currentState->FreePlayerPosition) {
        open();
        return;
    }
    // The player must not steer away during the walk. Input is given back when the bubble is set
    // up, or by AbandonConversation if the start fails.
    _player->SetHandleInputActive(false);
    _player->SetDestination(GetGameObject().GetTransform().TransformPoint(PlayerPositionLocal), open);
}

void NpcBehaviour::OpenSpeechBubble(const std::string& title, std::function<void(const std::string&)> onComplete) {
    StartTask(OpenSpeechBubbleTask(title, std::move(onComplete)));
}

// Both sides load at once; a side that fails to load counts as arrived, so
// the start (or the close-up change) always goes on and ends what it must.
engine::Task<> NpcBehaviour::OpenSpeechBubbleTask(std::string title,
                                                  std::function<void(const std::string&)> onComplete) {
    engine::Ref<NpcBehaviour> self(this);
    engine::Camera* camera = engine::Camera::Main();
    engine::Ref<engine::Camera> cameraRef(camera);
    engine::AssetLoader& loader = engine::AssetLoader::Current();
    // Read once before the waits, so this run loads and sets up one kind of bubble throughout,
    // even if the member changes in the meantime.
    const bool closeup = _enableCloseup;
    std::string address = SpeechBubbleAddress;
    std::optional<engine::Promise<engine::Ref<engine::GameObject>>> playerSide;
    if (closeup) {
        CloseupFadeActive(true);
        playerSide = loader.InstantiateAsync(PlayerCloseupAddress);
        address = CloseupSpeechBubble;
    }
    auto villagerSide = loader.InstantiateAsync(address);
    // The villager's side is already loading here, so waiting for the player's side first costs no
    // extra time and only fixes the order of the setup.
    if (playerSide) {
        engine::Ref<engine::GameObject> made = co_await *playerSide;
        if (!self) co_return;
        if (!made) {
            engine::Log::Error("The close-up of the player for " + _actorName + " could not be made");
        } else {
            _playerBubbleHandle = made;
            PlaceAtCamera(*made, cameraRef.Get());
            if (auto* menu = made->GetComponentInChildren<engine::UiResponseMenuPanel>(true)) {
                UseCamera(menu->GetGameObject(), cameraRef.Get());
                if (_player) {
                    if (auto* playerActor = _player->GetGameObject().GetComponent<engine::ConversationActor>()) {
                        // During a close-up the answers appear on the player's own side;
                        // EndCloseupObjects switches back to the default menu.
                        playerActor->UseCustomResponseMenuPanel(menu);
                    }
                }
            }
            _playerPoseAnimator = CharacterAnimator(*made);
        }
    }
    engine::Ref<engine::GameObject> bubble = co_await villagerSide;
    if (!self) co_return;
    if (!bubble) {
        engine::Log::Error("The speech bubble \"" + address + "\" of " + _actorName + " could not be made");
    } else {
        try {
            // Stored before the checks below can throw, so that ReleaseBubble still finds and
            // destroys a bubble that was only half set up.
            _bubbleHandle = bubble;
            // From here on poses play on the close-up figure; _defaultPoseAnimator still holds the
            // villager's usual animator.
            if (closeup) PoseAnimator = CharacterAnimator(*bubble);
            PlaceAtCamera(*bubble, cameraRef.Get());
            _subtitlePanel = bubble->GetComponentInChildren<engine::UiSubtitlePanel>(true);
            // The catch below logs this, and StartConversationNow then finds no panel and abandons
            // the start.
            if (!_subtitlePanel) throw std::runtime_error("it has no subtitle panel");
            UseCamera(_subtitlePanel->GetGameObject(), cameraRef.Get());
            _continue = _subtitlePanel->GetGameObject().GetComponentInChildren<ClickContinue>(true);
            if (_player) {
                // Ends the input block set for the walk and attaches the handler that lets clicks
                // move the lines on. DetachInput takes it off again at the end of the conversation
                // or when the start is abandoned.
                _player->SetHandleInputActive(true);
                if (_continue) _player->AttachInput(engine::InputActionHandler(_continue.Get(), &ClickContinue::InputHandler));
            }
            if (engine::ConversationActor* actor = Actor()) actor->UseCustomSubtitlePanel(_subtitlePanel.Get());
        } catch (const std::exception& exception) {
            engine::Log::Error("Error setting up speech bubble for " + _actorName + ": " + exception.what());
        }
    }
    // The title is handed back as it came in. The two close-up changes pass an empty one and
    // ignore it.
    if (onComplete) onComplete(title);
}

// The blocking count rises only for a conversation that really started, so
// a content error never leaves the clock stopped or the villager untalkable.
void NpcBehaviour::StartConversationNow(const std::string& title) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    // Walking and loading took time and may have failed, so everything the conversation needs is
    // tested here again.
    if (!_bubbleHandle || !_subtitlePanel) return AbandonConversation(title, "its speech bubble is gone");
    if (!manager || !manager->ConversationExists(title)) {
        return AbandonConversation(title, "the conversation database has no such conversation");
    }
    if (!_player) return AbandonConversation(title, "there is no player");
    // An ordinary bubble is tied to the villager's place on the screen. A close-up bubble keeps
    // the position it was given at the camera.
    if (!_enableCloseup) SetBubblePosition();
    // Raised ahead of the start and taken back below if the start is refused. After a successful
    // start OnConversationEnd lowers it, so each rise has its fall.
    _player->OnBlockingUIOpened(true);
    if (!manager->StartConversation(title, &_player->GetGameObject(), &GetGameObject())) {
        _player->OnBlockingUIOpened(false);
        AbandonConversation(title, "the conversation did not start");
    }
}

// Undoes the preparation from whichever point it had reached: the start guard, the close-up, the
// bubble and the input block. Steps that were not reached are harmless to undo, as the handles are
// tested first. Afterwards the villager can be talked to again.
void NpcBehaviour::AbandonConversation(const std::string& title, const std::string& why) {
    engine::Log::Error("Villager " + _actorName + " cannot start the conversation \"" + title + "\": " + why);
    _startingConversation = false;
    if (_enableCloseup) EndCloseupObjects();
    _dialoguePanel = nullptr;
    ReleaseBubble();
    if (_player) {
        _player->DetachInput();
        _player->SetHandleInputActive(true);
    }
    _allowcheckForResponses = true;
}

void NpcBehaviour::SetBubblePosition() {
    if (!_subtitlePanel) return;
    engine::Transform& panel = _subtitlePanel->GetGameObject().GetTransform();
    engine::Transform* first = panel.ChildCount() > 0 ? panel.GetChild(0) : nullptr;
    // The first child of the subtitle panel is the part that gets moved. Setting _dialoguePanel is
    // also what switches LateUpdate on; while it is null, nothing follows the villager.
    _dialoguePanel = first ? first->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::GameObject* line = Child(DialogueLineName);
    auto* spline = line ? line->GetComponent<BezierSpline>() : nullptr;
    // The point comes from the spline on the dialogue line, with the curve count as its parameter,
    // so 3 for three curves. Without a spline the villager's own position serves.
    _dialogueWorldPoint = spline ? spline->GetPoint(static_cast<float>(spline->CurveCount()))
                                 : GetGameObject().GetTransform().Position();
    // Called directly so that the panel is in place right away and does not first show at its old
    // anchors.
    LateUpdate();
    engine::Ref<BezierLineRenderer> renderer(line ? line->GetComponent<BezierLineRenderer>() : nullptr);
    // Replacing the listeners keeps repeated conversations from piling them up. The line is drawn
    // when the panel opens and hidden when it closes; the reference covers a line that is gone by
    // then.
    _subtitlePanel->ReplaceOpenListeners([renderer] {
        if (renderer) renderer->Animate();
    });
    _subtitlePanel->ReplaceCloseListeners([renderer] {
        if (renderer) renderer->Hide();
    });
}

void NpcBehaviour::LateUpdate() {
    if (!_dialoguePanel) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec3 viewport = camera->WorldToViewportPoint(_dialogueWorldPoint);
    // Both anchors get the same point, which pins the panel there without stretching it; a point
    // in the middle of the view gives 0.5 and 0.5. Doing this on each late update keeps the panel
    // on the villager while the camera moves.
    _dialoguePanel->SetAnchorMin({viewport.x, viewport.y});
    _dialoguePanel->SetAnchorMax({viewport.x, viewport.y});
}

void NpcBehaviour::OnConversationStart() {
    // The start has succeeded, so the guard that refused a second one is released.
    _startingConversation = false;
    AudioPlay::MusicMixerFadeTo(_currentState ? _currentState->BackgroundMusicVolume : DefaultMusicVolume,
                                MusicFadeSeconds);
    // Becoming visible sets this again, but until then no news check runs while the villager is
    // talking.
    _allowcheckForResponses = false;
}

void NpcBehaviour::OnConversationEnd() {
    if (_player) {
        _player->DetachInput();
        _player->OnBlockingUIOpened(false);
    }
    // Has to come before CheckForBlockingCondition below: it puts the usual pose animator back,
    // and without that the pose would go to the close-up figure.
    if (_enableCloseup) EndCloseupObjects();
    _dialoguePanel = nullptr;
    StoryVariables().ClearNPCTransactionItem();
    // The line is a child of the villager, not of the bubble, so destroying the bubble would leave
    // it drawn.
    if (engine::GameObject* line = Child(DialogueLineName)) {
        if (auto* renderer = line->GetComponent<BezierLineRenderer>()) renderer->Hide();
    }
    // Fades to the volume in the settings, not to the one heard before the talk, so a change made
    // in between holds.
    AudioPlay::MusicMixerFadeTo(SettingsWindow::Values::MusicVolume(), MusicFadeSeconds);
    _allowcheckForResponses = true;
    // The talk may have changed what the condition reads, so the way can open without the player
    // having to leave and come back.
    CheckForBlockingCondition();
    ReleaseBubble();
    // A close-up change cut short by the end must not leave the gate shut
    // for every later bubble.
    ClickContinue::InputEnabled = true;
}

// Takes down the player's side, the fade and the borrowed pose animator. The villager's own bubble
// stays, and callers release it with ReleaseBubble.
void NpcBehaviour::EndCloseupObjects() {
    if (_player) {
        if (auto* playerActor = _player->GetGameObject().GetComponent<engine::ConversationActor>()) {
            playerActor->UseDefaultResponseMenuPanel();
        }
    }
    DestroyQuietly(_playerBubbleHandle);
    _playerPoseAnimator = nullptr;
    PoseAnimator = _defaultPoseAnimator;
    CloseupFadeActive(false);
    // Also turns away a fade that is still loading, since ShowCloseupFade tests this flag when its
    // object arrives.
    _enableCloseup = false;
}

void NpcBehaviour::ReleaseBubble() {
    // The actor returns to its default panel before the custom one is destroyed, so it is not left
    // pointing at a panel that is gone.
    if (engine::ConversationActor* actor = Actor()) actor->UseDefaultSubtitlePanel();
    DestroyQuietly(_bubbleHandle);
    _subtitlePanel = nullptr;
    _continue = nullptr;
}

// Looks ahead at the first line of the villager's conversation, without starting it, and shows or
// removes the news tag accordingly. It does nothing while checks are switched off, or without a
// dialogue manager or a player.
void NpcBehaviour::CheckForImportantResponse() {
    if (!_allowcheckForResponses) return;
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    PlayerController* player = PlayerController::Instance();
    if (!manager || !player) return;
    std::string title = _currentState ? _currentState->Conversation : std::string();
    if (title.empty()) title = _actorName;
    const engine::DialogueEntry* entry = nullptr;
    if (auto model = manager->ModelFor(title, &player->GetGameObject(), &GetGameObject())) {
        engine::ConversationState state = model->FirstState();
        // A first line that belongs to the conversation's actor, which is the player here, is no
        // news from the villager.
        if (state.Line.Entry && !model->IsActorEntry(*state.Line.Entry)) {
            entry = state.Line.Entry;
            // An opening entry without text says nothing itself, so the first villager response
            // that has an entry stands in for it. Only this one level is followed: if that
            // response is empty too, its fields still decide.
            if (state.Line.Text.empty()) {
                entry = nullptr;
                for (const engine::DialogueResponse& next : state.NpcResponses) {
                    if (next.Entry) {
                        entry = next.Entry;
                        break;
                    }
                }
            }
        }
    }
    const engine::DialogueValue* important = entry ? entry->Fields.Find("Important") : nullptr;
    if (important && ReadsTrue(*important)) {
        // A tag that is already there is kept, so repeated checks do not load another.
        if (!Child(ResponseTagName)) StartTask(ShowResponseTag(++_responseTagRequest));
        return;
    }
    // Raised although nothing is loaded: a tag still on its way from an earlier check then arrives
    // out of date and is destroyed.
    ++_responseTagRequest;
    if (engine::GameObject* tag = Child(ResponseTagName)) engine::GameObject::Destroy(tag);
}

// At most one tag: one that arrives late, or finds another already there,
// is thrown away.
engine::Task<> NpcBehaviour::ShowResponseTag(std::uint64_t request) {
    engine::Ref<NpcBehaviour> self(this);
    engine::Ref<engine::GameObject> tag =
        co_await engine::AssetLoader::Current().InstantiateAsync(ResponseTagAddress, &GetGameObject().GetTransform());
    if (!tag) co_return;
    // Child reads the villager's own object, so it may be asked only while the villager still
    // exists.
    engine::GameObject* other = self ? Child(ResponseTagName, tag.Get()) : nullptr;
    if (!self || request != _responseTagRequest || other) {
        engine::GameObject::Destroy(tag);
        co_return;
    }
    tag->SetName(ResponseTagName);
    PlaceTag(*tag, TagsPosition());
    UseCamera(*tag, engine::Camera::Main());
}

void NpcBehaviour::ShiftToCloseup() {
    if (CloseupSpeechBubble.empty()) return;
    // Clicks are held back while one bubble is swapped for the other. CloseupReady lets them
    // through again, also when a side failed to load.
    ClickContinue::InputEnabled = false;
    // Already in close-up, there is nothing to load, but the message still goes out for a sequence
    // that waits on it.
    if (_enableCloseup) return CloseupReady();
    ReleaseBubble();
    _dialoguePanel = nullptr;
    // Must be set before OpenSpeechBubble, whose task reads it to choose between the close-up and
    // the ordinary bubble.
    _enableCloseup = true;
    engine::Ref<NpcBehaviour> self(this);
    OpenSpeechBubble({}, [self](const std::string&) {
        if (self) self->CloseupReady();
    });
}

void NpcBehaviour::EndCloseup() {
    ClickContinue::InputEnabled = false;
    if (!_enableCloseup) return CloseupEnded();
    // Clears _enableCloseup, so the bubble opened below is the ordinary one; called after
    // OpenSpeechBubble it would come too late for that.
    EndCloseupObjects();
    ReleaseBubble();
    engine::Ref<NpcBehaviour> self(this);
    OpenSpeechBubble({}, [self](const std::string&) {
        if (self) self->CloseupEnded();
    });
}

void NpcBehaviour::CloseupReady() {
    ClickContinue::InputEnabled = true;
    SendLater("CloseupReady");
}

void NpcBehaviour::CloseupEnded() {
    ClickContinue::InputEnabled = true;
    SendLater("CloseupEnded");
}

void NpcBehaviour::SendLater(const char* message) {
    // The callback runs after this call has returned, so it takes a copy of the text and the
    // caller's pointer need not last that long.
    std::string name = message;
    Timer::Set(this, SequencerMessageDelay)->OnEnd([name] {
        if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->SendSequencerMessage(name);
    });
}

void NpcBehaviour::CloseupFadeActive(bool active) {
    if (active) {
        StartTask(ShowCloseupFade());
        return;
    }
    engine::Ref<engine::GameObject> fade = _closeupFadeObject;
    // Cleared before the fade-out starts, so the next close-up can bring its own fade while this
    // one is still vanishing. The callback below keeps a reference of its own to destroy the old
    // object.
    _closeupFadeObject = nullptr;
    if (!fade) return;
    auto* image = fade->GetComponentInChildren<engine::UIImage>(true);
    // Without an image there is nothing to fade, and the completion callback that destroys the
    // object would not be set up, so it goes at once.
    if (!image) {
        engine::GameObject::Destroy(fade);
        return;
    }
    engine::UiTweens::Fade(*image, 0, CloseupFadeSeconds).OnComplete([fade] {
        if (fade) engine::GameObject::Destroy(fade);
    });
}

engine::Task<> NpcBehaviour::ShowCloseupFade() {
    engine::Ref<NpcBehaviour> self(this);
    engine::Ref<engine::GameObject> fade = co_await engine::AssetLoader::Current().InstantiateAsync(CloseupFadeAddress);
    if (!fade) co_return;
    // By the time the object has loaded, the close-up may be over or another fade may be in place.
    // The new one is then dropped, which leaves at most one fade held here.
    if (!self || !_enableCloseup || _closeupFadeObject) {
        engine::GameObject::Destroy(fade);
        co_return;
    }
    _closeupFadeObject = fade;
    UseCamera(*fade, engine::Camera::Main());
    if (auto* image = fade->GetComponentInChildren<engine::UIImage>(true)) {
        engine::UiTweens::Fade(*image, CloseupFadeAlpha, CloseupFadeSeconds);
    }
}
