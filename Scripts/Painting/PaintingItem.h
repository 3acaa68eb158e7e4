#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// A piece of a painting in the grid window: the cells where it belongs and
// the cells it may not be dropped on ("row,column").
class PaintingItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::vector<std::string> CorrectPlacements;
    std::vector<std::string> InvalidPlacements;

    bool IsCorrect(const std::string& cell) const;
    bool IsInvalid(const std::string& cell) const;
};
