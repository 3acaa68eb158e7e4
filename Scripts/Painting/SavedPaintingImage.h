#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Engine/Core/Task.h"

namespace engine {
class Texture;
}

// The one reader of painting images: the bytes come from the save store
// (whose plain-name check guards the key) and are decoded with a size bound,
// since a file on disk is outside input.
class SavedPaintingImage {
public:
    // Larger than any screen the capture can come from.
    static constexpr std::size_t MaxPixels = std::size_t{4096} * 4096;

    // Absent when there is no file, it is empty, the key is refused or the
    // bytes do not decode within the bound (each logged).
    static engine::Task<std::shared_ptr<engine::Texture>> Read(std::string paintingKey);
    static std::shared_ptr<engine::Texture> Decode(const std::string& bytes, const std::string& paintingKey);
};
