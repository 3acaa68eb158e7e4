/*
 * Draws a painting step by step in a blocking window, then saves a picture of it on Escape. Open
 * loads the window and Begin starts a chain of delays through LoadPainting and DrawSketch, which
 * schedules the background, the elements and the moment Escape starts to count. OnEscape runs
 * CaptureAndSave, whose result reaches OnSaved and, on success, MarkCompleted and Close.
 * _paintingCompleted admits Escape, _elementsShown admits the capture, and _saving and _closed
 * keep either from happening twice.
 */
#include "Scripts/Painting/PaintingReveal.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Constants.h"
#include "Scripts/Painting/PaintingCapture.h"
#include "Scripts/Painting/PaintingUI.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SettingsWindow.h"

TEATIME_COMPONENT(PaintingReveal);

namespace {

constexpr const char* DrawState = "Draw";
constexpr const char* PluckId = "pluck";
constexpr const char* SaveFailedPopup = "Could not save the painting. Press Escape to try again";
// How far in front of the camera the frame stands; the template is laid out
// for this distance.
constexpr float FrameDistance = 10.0f;

}  // namespace

void PaintingReveal::Reflect(engine::TypeBuilder& type) {
    type.Field("PaintingKey", &PaintingReveal::PaintingKey)
        .Field("PaintingContainer", &PaintingReveal::PaintingContainer)
        .Message("OnEscape", &PaintingReveal::OnEscape)
        .Message("OnPointerUp", &PaintingReveal::OnPointerUp);
}

// The elements begin at child index 2, so two children or fewer leave nothing to wait for. With 5
// children the last one is done at 6 + 0.5 = 6.5 s and the 7 s minimum wins; with 8 it is done at
// 9 + 0.5 = 9.5 s, which is the result.
float PaintingReveal::CaptureFrom(int childCount) {
    if (childCount <= 2) return CompletedAfter;
    return std::max(CompletedAfter, ElementStart(childCount - 1) + ElementFade);
}

void PaintingReveal::Open(const std::string& paintingKey, std::function<void()> onClose) {
    // The player is blocked before the load begins; the failure branch below and Close each
    // release this.
    if (PlayerController* player = PlayerController::Instance()) player->OnBlockingUIOpened(true);
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made, paintingKey, onClose] {
        engine::GameObject* object = made.Result().Get();
        auto* window = object ? object->GetComponent<PaintingReveal>() : nullptr;
        if (!window) {
            engine::Log::Error(std::string("No painting could be revealed: ") + TemplateAddress +
                               " made no PaintingReveal");
            if (PlayerController* player = PlayerController::Instance()) player->OnBlockingUIOpened(false);
            if (object) engine::GameObject::Destroy(object);
            return;
        }
        window->Begin(paintingKey, onClose);
    });
}

engine::Task<std::shared_ptr<engine::Texture>> PaintingReveal::GetSavedPainting(std::string paintingKey) {
    co_return co_await PaintingUI::GetSavedPainting(std::move(paintingKey));
}

void PaintingReveal::Awake() {
    _audio = engine::Ref<AudioPlay>(GetGameObject().GetComponent<AudioPlay>());
    _cam = engine::Ref<engine::Camera>(engine::Camera::Main());
    // The canvas gets its camera only if a main camera exists when the window wakes.
    if (auto* canvas = GetGameObject().GetComponent<engine::Canvas>(); canvas && _cam) {
        canvas->SetWorldCamera(&_cam->GetGameObject());
    }
}

void PaintingReveal::Start() {
    PlaceInFrontOfCamera();
    if (PlayerController* player = PlayerController::Instance()) {
        // Paired with DetachInput in Close, as the music fade below is paired with the fade back
        // in OnSaved and CloseWithoutPainting.
        player->AttachInput(engine::InputActionHandler(this, &PaintingReveal::HandleInput));
    }
    AudioPlay::MusicMixerFadeTo(0, MusicFade);
}

// The frame is a world object: it stands square to the camera at a fixed
// distance, wherever the camera is when the window opens.
void PaintingReveal::PlaceInFrontOfCamera() {
    engine::Transform* frame = PaintingContainer ? PaintingContainer->GetTransform().Parent() : nullptr;
    // Without a container, its parent or a camera the frame stays where the template put it.
    if (!frame || !_cam) return;
    engine::Transform& camera = _cam->GetTransform();
    frame->SetPosition(camera.Position() + camera.Forward() * FrameDistance);
    frame->SetRotation(camera.Rotation());
}

void PaintingReveal::Begin(const std::string& paintingKey, std::function<void()> onClose) {
    _onClose = std::move(onClose);
    // Key and callback are stored before the timer is set, since LoadPainting builds the address
    // from the key and Close calls the callback.
    PaintingKey = paintingKey;
    Timer::Set(this, WaitBeforeDrawing)->OnEnd([this] { LoadPainting(); });
}

void PaintingReveal::LoadPainting() {
    // The load can finish after the window is gone, so its callback holds a Ref and not this.
    engine::Ref<PaintingReveal> self(this);
    std::string address = "Paintings/" + PaintingKey + ".template";
    auto made = engine::AssetLoader::Current().InstantiateAsync(address, PaintingContainer ? &PaintingContainer->GetTransform() : nullptr);
    made.OnCompleted([self, made, address] {
        if (!self) {
            // No window is left to show or remove this painting, so it is destroyed here.
            engine::GameObject::Destroy(made.Result());
            return;
        }
        engine::GameObject* painting = made.Result().Get();
        if (!painting) {
            self->CloseWithoutPainting("no painting template " + address);
            return;
        }
        // PaintingObject finds the painting under the container by this name; without the renaming
        // DrawSketch would find nothing and close the window.
        painting->SetName(self->PaintingKey);
        Timer::Set(self.Get(), WaitAfterArrival)->OnEnd([self] { self->DrawSketch(); });
    });
}

engine::GameObject* PaintingReveal::PaintingObject() const {
    engine::Transform* painting = PaintingContainer ? PaintingContainer->GetTransform().Find(PaintingKey) : nullptr;
    return painting ? &painting->GetGameObject() : nullptr;
}

void PaintingReveal::DrawSketch() {
    engine::GameObject* painting = PaintingObject();
    if (!painting) {
        CloseWithoutPainting("the painting " + PaintingKey + " is not under the window");
        return;
    }
    // The zero point of the window's schedule: the three delays set below and CaptureFrom count
    // from here.
    _sketchAt = engine::Time::TimeSinceStart();
    engine::Transform* sketch = painting->GetTransform().Find("sketch");
    engine::Transform* background = painting->GetTransform().Find("background");
    // A missing sketch or background is only logged; the elements still appear and the painting
    // can still be saved.
    if (!sketch || !background) engine::Log::Warning("The painting " + PaintingKey + " lacks its sketch or background");
    if (background) {
        std::vector<engine::Animator*> animators;
        background->GetGameObject().GetComponentsInChildren<engine::Animator>(animators);
        for (engine::Animator* animator : animators) {
            // Only animators active at this moment are kept, to be played 0.6 s later in
            // DrawBackground.
            if (animator->IsActiveAndEnabled()) _backgroundAnimators.emplace_back(animator);
        }
    }
    if (auto* animator = sketch ? sketch->GetGameObject().GetComponent<engine::Animator>() : nullptr) {
        animator->Play(DrawState);
    }
    if (_audio) _audio->Play();
    Timer::Set(this, BackgroundAfter)->OnEnd([this] { DrawBackground(); });
    Timer::Set(this, ElementsAfter)->OnEnd([this] { DrawElements(); });
    Timer::Set(this, CompletedAfter)->OnEnd([this] { _paintingCompleted = true; });
}

void PaintingReveal::DrawBackground() {
    for (auto& animator : _backgroundAnimators) {
        // An animator may have gone since DrawSketch collected it, so each reference is tested
        // again.
        if (animator) animator->Play(DrawState);
    }
}

void PaintingReveal::DrawElements() {
    engine::GameObject* painting = PaintingObject();
    if (!painting) return;
    engine::Transform& parts = painting->GetTransform();
    std::vector<AudioPlay*> sounds;
    if (PaintingContainer) PaintingContainer->GetComponents<AudioPlay>(sounds);
    std::vector<engine::Ref<AudioPlay>> plucks;
    for (AudioPlay* sound : sounds) {
        if (sound->ID == PluckId) plucks.emplace_back(sound);
    }
    for (int i = 2; i < parts.ChildCount(); ++i) {
        engine::Transform* element = parts.GetChild(i);
        element->GetGameObject().SetActive(true);
        // Elements follow one second apart: index 2 waits 1 s and index 3 waits 2 s. As this
        // method runs at 3 s, they begin at 4 s and 5 s, in step with ElementStart.
        float delay = static_cast<float>(i - 1);
        if (auto* sprite = element->GetGameObject().GetComponent<engine::SpriteRenderer>()) {
            // Made transparent right away, because the object is already active and the fade
            // begins only after its delay.
            sprite->SetAlpha(0);
            engine::UiTweens::Fade(*sprite, 1, ElementFade).SetDelay(delay);
        }
        // The template's own scale is read before the tween starts from zero, so each element
        // grows to its intended size.
        glm::vec3 scale = element->LocalScale();
        engine::TransformTweens::LocalScale(*element, scale, ElementFade)
            .From(glm::vec3(0))
            .SetDelay(delay)
            .SetEase(engine::Ease::OutBack);
        // The same delay as the tweens keeps the pluck on the element's appearance. The list is
        // captured by value because it is local to this method.
        Timer::Set(this, delay)->OnEnd([plucks] {
            for (const auto& pluck : plucks) {
                if (pluck) pluck->Play();
            }
        });
    }
    // CaptureFrom counts from the sketch and this timer from now, 3 s later, so the difference is
    // taken off: 8 children give 9.5 - 3 = 6.5 s, two give 4 s.
    float settled = CaptureFrom(parts.ChildCount()) - ElementsAfter;
    Timer::Set(this, settled)->OnEnd([this] { _elementsShown = true; });
}

float PaintingReveal::SinceSketch() const {
    return _sketchAt < 0 ? -1.0f : static_cast<float>(engine::Time::TimeSinceStart() - _sketchAt);
}

void PaintingReveal::HandleInput(const engine::InputActionContext& context) {
    if (context.Performed() && context.actionName == "Escape") OnEscape();
}

void PaintingReveal::OnEscape() {
    // Escape is dropped before 7 s, during a save and after closing. With 8 children an Escape at
    // 7 s is accepted, but the capture waits until 9.5 s.
    if (!_paintingCompleted || _saving || _closed) return;
    // Set before the task starts, so a second Escape during the wait cannot start another capture.
    _saving = true;
    StartTask(CaptureAndSave());
}

// The picture is read once every element has faded in, after the frame that
// shows it has been drawn.
engine::Task<> PaintingReveal::CaptureAndSave() {
    while (!_elementsShown) co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    // The mask is searched from the container's parent, the frame, and it bounds the area that is
    // captured.
    engine::SpriteMask* mask =
        PaintingContainer ? PaintingCapture::FirstActiveMask(PaintingContainer->GetTransform().Parent()) : nullptr;
    std::string png = mask && _cam ? PaintingCapture::CapturePng(*mask, *_cam) : std::string();
    PlayerController* player = PlayerController::Instance();
    auto* saving = player ? player->GetGameObject().GetComponent<SaveLoadSystem>() : nullptr;
    // A missing mask or camera also ends here, as an empty PNG. Going through OnSaved(false)
    // clears _saving, so Escape works again.
    if (png.empty() || !saving) {
        engine::Log::Error("The painting " + PaintingKey + " could not be captured or has no save facade");
        OnSaved(false);
        co_return;
    }
    engine::Ref<PaintingReveal> self(this);
    saving->SavePainting(PaintingKey, std::move(png), [self](bool stored) {
        if (self) self->OnSaved(stored);
    });
}

void PaintingReveal::OnSaved(bool stored) {
    if (!stored) {
        // _paintingCompleted stays true, so clearing this flag is enough to allow another try. The
        // window stays open and the music stays faded out.
        _saving = false;
        PopupNotify::Open(SaveFailedPopup);
        return;
    }
    // The records are written before Close, so the caller's close callback already finds them.
    MarkCompleted();
    AudioPlay::MusicMixerFadeTo(SettingsWindow::Values::MusicVolume(), MusicFade);
    Close();
}

// Both records together, and only once the image is on disk: a painting
// marked completed always has a picture to hang.
void PaintingReveal::MarkCompleted() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    // Without an initialized inventory neither the property nor the record is written.
    if (!inventory.IsInitialized()) return;
    if (engine::ItemPtr painting = ItemRecords::ItemOf(inventory, PaintingKey)) {
        painting->SetProperty(Constants::ItemMutableNames::Completed, true);
    }
    inventory.CreateItem(Constants::ItemRecordKinds::FinishedPainting,
                         engine::PropertyMap{{Constants::ItemMutableNames::PaintingKey, PaintingKey}});
}

void PaintingReveal::Close() {
    if (_closed) return;
    // Set first, so a repeated call cannot release the player or run the callback a second time.
    _closed = true;
    if (PlayerController* player = PlayerController::Instance()) {
        player->OnBlockingUIOpened(false);
        player->DetachInput();
    }
    engine::GameObject::Destroy(&GetGameObject());
    // Called last, after the player is released, so a callback that opens another blocking window
    // does not have that undone here. The local copy keeps the function alive during its own call.
    if (auto close = _onClose) close();
}

// Ends the window when there is nothing to draw: no image or record is made, but the music returns
// and the caller's callback still runs through Close.
void PaintingReveal::CloseWithoutPainting(const std::string& why) {
    engine::Log::Error("The painting reveal closes: " + why);
    AudioPlay::MusicMixerFadeTo(SettingsWindow::Values::MusicVolume(), MusicFade);
    Close();
}
