/*
 * Makes a viewer from its template asynchronously, then starts loading the picture into it and
 * stores the close callback. Start reports a blocking UI to the player and attaches the input
 * handler; OnEscape, reached by the Escape action or a button, runs the callback, reports the UI
 * closed and destroys the object. When the template yields no viewer, the callback runs at once.
 */
#include "Scripts/Painting/ImageViewerUI.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/UI/UIImage.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(ImageViewerUI);

void ImageViewerUI::Reflect(engine::TypeBuilder& type) {
    type.Field("Image", &ImageViewerUI::Image)
        .Message("ButtonClick", &ImageViewerUI::ButtonClick)
        .Message("OnEscape", &ImageViewerUI::OnEscape);
}

void ImageViewerUI::Open(const std::string& imageAddress, std::function<void()> onClose) {
    OpenThen([imageAddress](ImageViewerUI& viewer) { viewer.LoadImage(imageAddress); }, std::move(onClose));
}

void ImageViewerUI::OpenWithTexture(std::shared_ptr<engine::Texture> texture, std::function<void()> onClose) {
    OpenThen([texture](ImageViewerUI& viewer) { viewer.LoadTexture(texture); }, std::move(onClose));
}

void ImageViewerUI::OpenThen(std::function<void(ImageViewerUI&)> load, std::function<void()> onClose) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    // The lambda keeps its own copy of `made`, because the local one is gone if loading finishes
    // after this method returns.
    made.OnCompleted([made, load, onClose] {
        engine::GameObject* object = made.Result().Get();
        auto* viewer = object ? object->GetComponent<ImageViewerUI>() : nullptr;
        if (!viewer) {
            engine::Log::Error(std::string("No picture could be shown: ") + TemplateAddress + " made no ImageViewerUI");
            // An object without the component would have nothing to close it.
            if (object) engine::GameObject::Destroy(object);
            // The caller froze nothing itself; its callback gives the input back.
            if (onClose) onClose();
            return;
        }
        load(*viewer);
        viewer->_onClose = onClose;
    });
}

std::shared_ptr<engine::Sprite> ImageViewerUI::SpriteOf(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    return engine::Sprite::Create(texture, {0, 0, texture->Width(), texture->Height()}, {0, 0});
}

void ImageViewerUI::LoadImage(const std::string& imageAddress) {
    // The lambda holds this Ref and not `this`: the viewer may be closed before the sprite
    // arrives, and the check then drops the sprite.
    engine::Ref<engine::UIImage> image = Image;
    engine::AssetLoader::Current().LoadAsync<engine::Sprite>(imageAddress).OnCompleted(
        [image](std::shared_ptr<engine::Sprite> sprite) {
            if (!image || !sprite) return;
            image->GetGameObject().SetActive(true);
            image->SetSprite(std::move(sprite));
        });
}

void ImageViewerUI::LoadTexture(const std::shared_ptr<engine::Texture>& texture) {
    engine::UIImage* image = Image.Get();
    if (!image) return;
    image->GetGameObject().SetActive(true);
    std::shared_ptr<engine::Sprite> sprite = SpriteOf(texture);
    if (!sprite) {
        engine::Log::Error("Failed to load texture: " + std::string(texture ? "it has no pixels" : "there is none"));
        return;
    }
    image->SetSprite(std::move(sprite));
}

void ImageViewerUI::Start() {
    if (PlayerController* player = PlayerController::Instance()) {
        player->OnBlockingUIOpened(true);
        // Remembers that the opening was reported, so that OnEscape reports a closing only to
        // match it. A viewer closed before Start, or started without a player, reports neither.
        _counted = true;
        player->AttachInput(engine::InputActionHandler(this, &ImageViewerUI::HandleInput));
    }
}

void ImageViewerUI::HandleInput(const engine::InputActionContext& context) {
    if (context.Performed() && context.actionName == "Escape") OnEscape();
}

void ImageViewerUI::ButtonClick(engine::GameObject*) { OnEscape(); }

void ImageViewerUI::OnEscape() {
    if (_closed) return;
    // Set before the callback runs, so that a second press, or a callback that calls OnEscape
    // itself, does not close twice.
    _closed = true;
    // Calls a copy, which stays alive even if the callback leads to _onClose being replaced.
    if (auto close = _onClose) close();
    if (PlayerController* player = PlayerController::Instance(); player && _counted) player->OnBlockingUIOpened(false);
    engine::GameObject::Destroy(&GetGameObject());
}
