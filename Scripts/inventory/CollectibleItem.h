#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
class TypeBuilder;
}  // namespace engine

// A pickup: the visible hand-over of one item or an amount of money. It is
// thrown from a point, lands near its owner and flies into it. Only a pickup
// of the player's adds to the inventory, at the moment it reaches the
// player; one owned by a villager or customer only flies there and vanishes.
//
// A pickup of the player's that is destroyed before it was collected (its
// scene unloaded under it) still credits its item or money then, while the
// item facility runs, so no hand-over is ever lost. A pickup that content
// placed in a scene lies there landed until the player walks into it.
class CollectibleItem : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "BaseCollectibleItem.template";
    static constexpr const char* CoinClip = "coin";

    static void Reflect(engine::TypeBuilder& type);

    // Throws one item of `itemKey` from `atPosition` to `belongsTo`, or to
    // the player without one. Fire and forget; a key the catalog lacks, or
    // one without "SpriteAddress", makes no pickup (logged).
    static void Create(glm::vec3 atPosition, const std::string& itemKey, engine::Transform* belongsTo = nullptr);
    // Throws `amount` of the currency to the player.
    static void CreateMoney(glm::vec3 atPosition, std::int64_t amount);
    // For a yield whose source is used up in the same frame (a harvest, a
    // swapped can, a gathering): the item is the player's at once, so every
    // save holds either the source or the yield, and the pickup only shows
    // the hand-over. False (logged) when nothing could be added.
    static bool CreatePaid(glm::vec3 atPosition, const std::string& itemKey);
    // A pickup of an item already credited: it flies to the player and adds
    // nothing on arrival.
    static void ShowHandOver(glm::vec3 atPosition, const std::string& itemKey);
    // One item of `itemKey` to the player: one more in the first stack, or a
    // new item. False (logged) for a key the catalog lacks.
    static bool CreditPlayer(const std::string& itemKey);

    std::string ItemKey;
    bool IsCurrency = false;
    std::int64_t CurrencyAmount = 0;

    void BelongsTo(engine::Transform* actor);
    bool Landed() const { return _activated; }
    bool Collected() const { return _credited; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    static void Spawn(glm::vec3 atPosition, const std::string& spriteAddress, const std::string& itemKey,
                      bool isCurrency, std::int64_t amount, engine::Ref<engine::GameObject> owner, bool toPlayer,
                      bool paid = false);
    void Throw();
    void Land();
    void CollectByPlayer();
    void CollectByOwner();
    void FlyInto(engine::Transform& target);
    void Arrive(bool credit);
    void Credit();

    bool _activated = false;
    bool _triggered = false;
    bool _collecting = false;
    bool _credited = false;
    bool _forPlayer = false;
    bool _thrown = false;
    // The owner's object: a transform lives and dies with it.
    engine::Ref<engine::GameObject> _belongsTo;
    engine::Tween _hop;
};
