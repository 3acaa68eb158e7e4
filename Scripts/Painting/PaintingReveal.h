#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Texture;
class Transform;
class TypeBuilder;
struct InputActionContext;
}  // namespace engine
class AudioPlay;

// The window that draws a painting on its own once all its references are
// found: the sketch, the background, then each element with a pluck. Escape,
// once the drawing is done, captures the framed area into the painting's PNG
// and, only after the file is written, marks the painting completed, makes
// its "finishedPainting" record and closes. A failed write shows the popup,
// marks nothing and leaves the window open for Escape to try again.
//
// Every step is a Timer on the window's object, so closing it ends them.
class PaintingReveal : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/PaintingUI.template";
    static constexpr float WaitBeforeDrawing = 2.0f;
    static constexpr float WaitAfterArrival = 0.3f;
    static constexpr float BackgroundAfter = 0.6f;
    static constexpr float ElementsAfter = 3.0f;
    static constexpr float CompletedAfter = 7.0f;
    static constexpr float ElementFade = 0.5f;
    static constexpr float MusicFade = 5.0f;

    // Seconds after the sketch starts (T) at which the element at child
    // index `childIndex` (2 and up) begins to appear.
    static float ElementStart(int childIndex) { return ElementsAfter + static_cast<float>(childIndex - 1); }
    // When the capture may run for a painting of `childCount` children: not
    // before Escape counts, and not before the last element has faded in.
    static float CaptureFrom(int childCount);

    static void Reflect(engine::TypeBuilder& type);
    static void Open(const std::string& paintingKey, std::function<void()> onClose = {});
    // The saved image of a painting, read through the save store.
    static engine::Task<std::shared_ptr<engine::Texture>> GetSavedPainting(std::string paintingKey);

    std::string PaintingKey;
    engine::Ref<engine::GameObject> PaintingContainer;

    bool PaintingCompleted() const { return _paintingCompleted; }
    bool Saving() const { return _saving; }
    // Seconds since the sketch started, or below zero before it.
    float SinceSketch() const;

    void OnEscape();
    void OnPointerUp() {}

    void Awake() override;
    void Start() override;

private:
    void Begin(const std::string& paintingKey, std::function<void()> onClose);
    void LoadPainting();
    void DrawSketch();
    void DrawBackground();
    void DrawElements();
    void HandleInput(const engine::InputActionContext& context);
    void PlaceInFrontOfCamera();
    engine::Task<> CaptureAndSave();
    void OnSaved(bool stored);
    void MarkCompleted();
    void Close();
    void CloseWithoutPainting(const std::string& why);
    engine::GameObject* PaintingObject() const;

    engine::Ref<engine::Camera> _cam;
    engine::Ref<AudioPlay> _audio;
    std::function<void()> _onClose;
    std::vector<engine::Ref<engine::Animator>> _backgroundAnimators;
    bool _paintingCompleted = false;
    bool _elementsShown = false;
    bool _saving = false;
    bool _closed = false;
    double _sketchAt = -1;
};
