#pragma once

#include <string>

#include "Engine/Dialogue/SequencerCommand.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the painting commands of a sequence share: the scene's painting (the
// object tagged "CurrentPainting") and its parts by name.
class PaintingCommand : public engine::SequencerCommand {
public:
    // The first run of characters other than a double quote: "tree" and
    // tree name the same part.
    static std::string PartName(const std::string& parameter);
    static engine::GameObject* CurrentPainting();
    // The direct child of that name, or none.
    static engine::Transform* Part(engine::GameObject* painting, const std::string& name);
};

// Draw(name): shows one part of the painting and plays its drawing.
class DrawCommand : public PaintingCommand {
public:
    void Start() override;
};

// Erase(name): hides one part.
class EraseCommand : public PaintingCommand {
public:
    void Start() override;
};
