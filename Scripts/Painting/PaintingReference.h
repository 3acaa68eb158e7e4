#pragma once

#include <string>

#include <glm/glm.hpp>

#include "Engine/Core/Task.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class TypeBuilder;
}

// A pickup of a painting: its idea (no reference key) or one of its
// references. Hidden until it makes sense (a reference shows once its
// painting is owned; an owned reference removes itself), collected by
// walking into it: it flies to the player, the items and the painting's quest
// are updated, and the diary opens. A villager can throw one to the player.
//
// Collection happens once per pickup, and the bookkeeping never for a key
// already owned; a pickup that took the player's input always gives it back.
class PaintingReference : public InteractableItem {
public:
    static constexpr const char* Tag = "PaintingReference";
    static constexpr const char* TemplateAddress = "Paintings/ReferenceItemBase.template";
    static constexpr const char* TextsAddress = "Paintings/PaintingsText.asset";

    static void Reflect(engine::TypeBuilder& type);
    static void Create(glm::vec3 atPosition, const std::string& paintingKey, const std::string& referenceKey);
    // The diary's close callback: it outlives the pickup, so it holds nothing of it.
    static void CloseNotification();
    // The painting's references that the content names (Ref1 to Ref4, non-empty).
    static int ReferenceTotal(const std::string& paintingKey);

    std::string PaintingKey;
    std::string ReferenceKey;
    std::string Condition;

    bool IsIdea() const { return ReferenceKey.empty(); }
    bool Initialized() const { return _initialized; }
    bool Collected() const { return _collected; }
    bool Shown() const;

    void ShowHide();
    void OnPlayerEnter() override;
    void OnPlayerExit() override {}
    void OnPlayerInteract() override {}

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> FirstCheck();
    void Throw();
    void Collect();
    void Bookkeeping();
    void AddPainting();
    void AddReference();
    void SetVisible(bool visible);
    void Freeze();
    void Unfreeze();

    bool _initialized = false;
    bool _collected = false;
    bool _thrown = false;
    bool _frozen = false;
};
