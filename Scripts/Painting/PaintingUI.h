#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Task.h"

namespace engine {
class Texture;
}

// The painting grid window's static side: the reader of saved painting
// images that the wall and the window share.
class PaintingUI {
public:
    // Asks the save store for the PNG bytes; absent or empty bytes, or bytes
    // that do not decode within the size bound, give nothing.
    static engine::Task<std::shared_ptr<engine::Texture>> GetSavedPainting(std::string paintingKey);
};
