/*
 * Turns a painting key into a texture in two steps: Read awaits the stored bytes, and Decode
 * unpacks them as PNG. Callers get null on failure, so they need to test the result instead of
 * catching load errors.
 */
#include "Scripts/Painting/SavedPaintingImage.h"

#include <exception>
#include <optional>
#include <span>

#include "Engine/Core/Log.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Texture.h"
#include "Scripts/saving/SaveLoadSystem.h"

engine::Task<std::shared_ptr<engine::Texture>> SavedPaintingImage::Read(std::string paintingKey) {
    std::optional<std::string> bytes;
    std::exception_ptr failure;
    // An exception from the store is held here and logged below, so it does not reach whoever
    // awaits Read.
    try {
        bytes = co_await SaveLoadSystem::LoadSavedPainting(paintingKey);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Error("The painting " + paintingKey + " could not be read: " + engine::Log::Describe(failure));
        co_return nullptr;
    }
    if (!bytes || bytes->empty()) co_return nullptr;
    co_return Decode(*bytes, paintingKey);
}

std::shared_ptr<engine::Texture> SavedPaintingImage::Decode(const std::string& bytes, const std::string& paintingKey) {
    // The span only views the string's memory, which has to stay alive until decoding returns.
    std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    engine::ImageDecodeResult decoded = engine::PngCodec::Decode(data, MaxPixels);
    if (!decoded) {
        engine::Log::Error("The painting " + paintingKey + " does not decode: " + decoded.error);
        return nullptr;
    }
    return std::make_shared<engine::Texture>(std::move(*decoded.image));
}
