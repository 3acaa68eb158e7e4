/*
 * Implements the two sequence commands that show and hide parts of the scene's painting. Each
 * takes its first parameter through PartName, looks the part up under the tagged painting with
 * Part, acts on it and stops within Start. An unreadable name, an absent painting and an unknown
 * part all arrive as a null part.
 */
#include "Scripts/Painting/PaintingCommand.h"

#include <regex>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Dialogue/Sequencer.h"
#include "Scripts/Painting/PaintingManager.h"
#include "Scripts/Utils/SpriteMultiply.h"

namespace {

// Nothing reads this constant; its initializer exists to register both factories during static
// initialization.
const bool registered [[maybe_unused]] = [] {
    engine::Sequencer::RegisterCommandForAll("Draw", [] { return std::make_unique<DrawCommand>(); });
    engine::Sequencer::RegisterCommandForAll("Erase", [] { return std::make_unique<EraseCommand>(); });
    return true;
}();

}  // namespace

std::string PaintingCommand::PartName(const std::string& parameter) {
    // With "tree" in quotes the group captures tree; a parameter that is empty or only quotes
    // gives an empty name, which Part rejects.
    static const std::regex pattern("\"*?([^\"]+)\"*?");
    std::smatch match;
    return std::regex_search(parameter, match, pattern) ? match[1].str() : std::string();
}

engine::GameObject* PaintingCommand::CurrentPainting() { return engine::GameObject::FindWithTag(PaintingManager::Tag); }

engine::Transform* PaintingCommand::Part(engine::GameObject* painting, const std::string& name) {
    if (!painting || name.empty()) return nullptr;
    for (engine::Transform* child : painting->GetTransform().Children()) {
        if (child->GetGameObject().Name() == name) return child;
    }
    return nullptr;
}

void DrawCommand::Start() {
    std::string name = PartName(GetParameter(0));
    engine::GameObject* painting = CurrentPainting();
    engine::Transform* part = Part(painting, name);
    if (!part) {
        engine::Log::Info("Item not found " + name);
        Stop();
        return;
    }
    engine::GameObject& object = part->GetGameObject();
    auto* animator = object.GetComponent<engine::Animator>();
    // Erase leaves a part inactive, so it is switched on before its multiply and animation start.
    object.SetActive(true);
    if (auto* multiply = object.GetComponent<SpriteMultiply>()) multiply->Init();
    if (animator) animator->Play("Draw");
    Stop();
}

void EraseCommand::Start() {
    if (engine::Transform* part = Part(CurrentPainting(), PartName(GetParameter(0)))) {
        part->GetGameObject().SetActive(false);
    }
    Stop();
}
