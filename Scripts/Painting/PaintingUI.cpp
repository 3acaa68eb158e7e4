#include "Scripts/Painting/PaintingUI.h"

#include "Engine/Rendering/Texture.h"
#include "Scripts/Painting/SavedPaintingImage.h"

engine::Task<std::shared_ptr<engine::Texture>> PaintingUI::GetSavedPainting(std::string paintingKey) {
    co_return co_await SavedPaintingImage::Read(std::move(paintingKey));
}
