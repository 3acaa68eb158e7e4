#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Sprite;
class Transform;
class TypeBuilder;
class UIImage;
class UIText;
struct InputActionContext;
}  // namespace engine
class TextEffect;

// The painting diary: the painting's picture, title and description and one
// slot per reference, filled anew from the inventory each time it opens.
// A first press finishes a running reveal or typewriter; the next acts.
// Every way out calls the close callback (or gives the input back), tells a
// waiting sequence "DiaryClosed", and opens the painting's reveal once all
// references are found and it is not yet completed.
class DiaryUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/Diary.template";
    static constexpr const char* RevealState = "UIImageReveal";
    static constexpr float TextDelay = 1.6f;

    static void Reflect(engine::TypeBuilder& type);
    // The window is made and filled before this returns; its pictures come later.
    static void Open(const std::string& painting, const std::string& currentReference, std::function<void()> onClose);

    engine::Ref<engine::Animator> DiaryAnimator;
    engine::Ref<engine::UIImage> TitleImage;
    engine::Ref<engine::UIText> Title;
    engine::Ref<engine::UIText> Desc;
    std::vector<engine::Ref<engine::UIImage>> Images;
    std::vector<engine::Ref<engine::UIText>> Texts;
    engine::Ref<engine::GameObject> ActionButton;

    bool AllReferencesCollected() const { return _allReferencesCollected; }
    bool PaintingCompleted() const { return _paintingCompleted; }
    const std::string& PaintingKey() const { return _paintingKey; }

    bool AnimationsFinished();
    void OnInteract();
    void OnEscape();
    void ButtonClick(engine::GameObject* button);

    void Start() override;

private:
    void FillData(const std::string& currentReference);
    void FillEntry(size_t slot, const std::string& spriteAddress, const std::string& description, bool animated);
    void Reveal(engine::Transform* beside, std::function<void()> then);
    void Type(engine::UIText& text, const std::string& value);
    void Close();
    void HandleInput(const engine::InputActionContext& context);
    void ReplayUnknownMarkers();

    std::string _paintingKey;
    std::function<void()> _onClose;
    bool _allReferencesCollected = false;
    bool _paintingCompleted = false;
    bool _closed = false;
    engine::Ref<TextEffect> _animatedEffect;
    engine::Ref<engine::Animator> _revealAnimator;
};
