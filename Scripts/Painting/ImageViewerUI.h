#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class Texture;
class TypeBuilder;
class UIImage;
struct InputActionContext;
}  // namespace engine

// One picture full screen until Escape or a button closes it: a sprite asset
// by address or a texture in memory. Giving the input back is the close
// callback's business.
class ImageViewerUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/ImageViewer.template";

    static void Reflect(engine::TypeBuilder& type);
    static void Open(const std::string& imageAddress, std::function<void()> onClose);
    static void OpenWithTexture(std::shared_ptr<engine::Texture> texture, std::function<void()> onClose);
    // The whole texture, pivot at the bottom left; null when it cannot be made.
    static std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Texture>& texture);

    engine::Ref<engine::UIImage> Image;

    void LoadImage(const std::string& imageAddress);
    void LoadTexture(const std::shared_ptr<engine::Texture>& texture);
    void OnEscape();
    void ButtonClick(engine::GameObject* button);
    bool Closed() const { return _closed; }

    void Start() override;

private:
    static void OpenThen(std::function<void(ImageViewerUI&)> load, std::function<void()> onClose);
    void HandleInput(const engine::InputActionContext& context);

    std::function<void()> _onClose;
    bool _counted = false;
    bool _closed = false;
};
