/*
 * Loads the picture saved under PaintingKey and sets it on the first mesh renderer found in the
 * children, at Start and at each Display. Texture and tint share that renderer's property block,
 * so LoadPicture and SetColor each read the block before changing their own entry. ShowPainting
 * fetches the picture again by key and does not wait for the canvas to have it.
 */
#include "Scripts/Painting/FramedPainting.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/MaterialProperties.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture.h"
#include "Scripts/Painting/ImageViewerUI.h"
#include "Scripts/Painting/PaintingUI.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(FramedPainting);

void FramedPainting::Reflect(engine::TypeBuilder& type) {
    type.Field("PaintingKey", &FramedPainting::PaintingKey)
        .Message("Display", &FramedPainting::Display)
        .Message("ShowPainting", &FramedPainting::ShowPainting);
}

void FramedPainting::Start() { Display(); }

void FramedPainting::Display() {
    if (!PaintingKey.empty()) StartTask(LoadPicture());
}

// The task belongs to this component, so a picture that arrives after the
// frame was destroyed is dropped.
engine::Task<> FramedPainting::LoadPicture() {
    std::shared_ptr<engine::Texture> texture = co_await PaintingUI::GetSavedPainting(PaintingKey);
    // Without a saved picture the canvas and _picture stay as they are.
    if (!texture) co_return;
    _picture = texture;
    if (auto* canvas = GetGameObject().GetComponentInChildren<engine::MeshRenderer>()) {
        engine::MaterialPropertyBlock block;
        // Starting from the current block keeps a tint that SetColor set before the picture
        // arrived.
        canvas->GetPropertyBlock(block);
        block.SetTexture("_MainTex", texture);
        canvas->SetPropertyBlock(block);
    }
}

void FramedPainting::SetColor(const engine::Color& color) {
    // Repeating the last tint ends here, before any component lookup.
    if (color.r == _setColor.r && color.g == _setColor.g && color.b == _setColor.b && color.a == _setColor.a) return;
    if (auto* canvas = GetGameObject().GetComponentInChildren<engine::MeshRenderer>()) {
        engine::MaterialPropertyBlock block;
        canvas->GetPropertyBlock(block);
        block.SetColor("_Color", color);
        canvas->SetPropertyBlock(block);
    }
    _setColor = color;
    if (auto* frame = GetGameObject().GetComponent<engine::SpriteRenderer>()) frame->SetColor(color);
}

void FramedPainting::ShowPainting() {
    if (!PaintingKey.empty()) StartTask(OpenViewer());
}

engine::Task<> FramedPainting::OpenViewer() {
    std::shared_ptr<engine::Texture> texture = co_await PaintingUI::GetSavedPainting(PaintingKey);
    if (!texture) co_return;
    // The viewer attaches its input handler in Start and leaves detaching to this callback. The
    // player is looked up at closing time, as it may have gone by then.
    ImageViewerUI::OpenWithTexture(texture, [] {
        if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
    });
}
