/*
 * Makes pickups that fly out of a spot and end up with the player or with another owner. The
 * Create functions look up a sprite and pass it to Spawn, which loads the object, fills it in and
 * throws it. Land then decides: an owner's pickup is collected at once, the player's waits for a
 * touch through OnTriggerEnter. Both go through FlyInto to Arrive, which destroys the object, but
 * only the player's is credited. The _credited flag keeps one pickup from paying twice, whichever
 * of Arrive and OnDestroy comes first.
 */
#include "Scripts/inventory/CollectibleItem.h"

#include <glm/geometric.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Tween/TransformTweens.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/shell/AudioPlay.h"

TEATIME_COMPONENT(CollectibleItem);

using engine::Ease;
using engine::TransformTweens;

namespace {

// The player is found by tag but recognised by name, so the object has to carry both. With the tag
// alone it would be treated as another owner and credited nothing.
constexpr const char* PlayerName = "Player";
constexpr const char* PlayerTag = "Player";
constexpr const char* SpriteChanged = "SpriteChanged";

}  // namespace

void CollectibleItem::Reflect(engine::TypeBuilder& type) {
    type.Field("ItemKey", &CollectibleItem::ItemKey)
        .Field("IsCurrency", &CollectibleItem::IsCurrency)
        .Field("CurrencyAmount", &CollectibleItem::CurrencyAmount);
}

// A null owner means that the pickup is for the player. An unknown key or a missing sprite address
// is logged and makes nothing.
void CollectibleItem::Create(glm::vec3 atPosition, const std::string& itemKey, engine::Transform* belongsTo) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(itemKey) : nullptr;
    if (!definition) {
        engine::Log::Error("CollectibleItem: no item definition \"" + itemKey + "\"; no pickup made");
        return;
    }
    std::string sprite = ItemStatics::SpriteAddress(*definition);
    if (sprite.empty()) {
        engine::Log::Error("CollectibleItem: \"" + itemKey + "\" has no SpriteAddress; no pickup made");
        return;
    }
    // The null test is passed on separately, because the owner may be destroyed during the load.
    // An empty Ref then still means "owner gone" and does not turn the pickup into the player's.
    Spawn(atPosition, sprite, itemKey, false, 0, engine::Ref<engine::GameObject>(belongsTo ? &belongsTo->GetGameObject() : nullptr),
          belongsTo == nullptr);
}

bool CollectibleItem::CreatePaid(glm::vec3 atPosition, const std::string& itemKey) {
    // The item is added before anything is shown, so the result does not depend on the loads or
    // the flight. If it cannot be added, no pickup appears.
    if (!CreditPlayer(itemKey)) return false;
    ShowHandOver(atPosition, itemKey);
    return true;
}

void CollectibleItem::ShowHandOver(glm::vec3 atPosition, const std::string& itemKey) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(itemKey) : nullptr;
    std::string sprite = definition ? ItemStatics::SpriteAddress(*definition) : std::string();
    // Only for show: the last argument marks the pickup as paid already, so its arrival adds
    // nothing. Without a sprite address the show is left out silently.
    if (!sprite.empty()) Spawn(atPosition, sprite, itemKey, false, 0, {}, true, true);
}

void CollectibleItem::CreateMoney(glm::vec3 atPosition, std::int64_t amount) {
    const engine::CurrencyDefinition* currency = engine::InventorySystem::Instance().Currency();
    std::string sprite = currency ? ItemStatics::SpriteAddress(*currency) : std::string();
    if (sprite.empty()) {
        engine::Log::Error("CollectibleItem: the currency has no SpriteAddress; no pickup made");
        return;
    }
    Spawn(atPosition, sprite, "", true, amount, {}, true);
}

// A sprite that fails to load leaves the pickup without one: it still flies
// and hands over its item.
void CollectibleItem::Spawn(glm::vec3 atPosition, const std::string& spriteAddress, const std::string& itemKey,
                            bool isCurrency, std::int64_t amount, engine::Ref<engine::GameObject> owner,
                            bool toPlayer, bool paid) {
    auto sprite = engine::AssetLoader::Current().LoadAsync<engine::Sprite>(spriteAddress);
    // Everything is captured by value, since Spawn has returned by the time the loads finish.
    sprite.OnCompleted([=](std::shared_ptr<engine::Sprite> loaded) {
        auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
        made.OnCompleted([=] {
            engine::GameObject* object = made.Result().Get();
            auto* pickup = object ? object->GetComponent<CollectibleItem>() : nullptr;
            if (!pickup) return;
            if (auto* renderer = object->GetComponent<engine::SpriteRenderer>(); renderer && loaded) {
                renderer->SetSprite(loaded);
            }
            pickup->ItemKey = itemKey;
            // Looked up after the loads, so it is the player present at that moment. If the target
            // is gone, the pickup is thrown without a direction and Land destroys it.
            engine::GameObject* target = toPlayer ? engine::GameObject::FindWithTag(PlayerTag) : owner.Get();
            pickup->BelongsTo(target ? &target->GetTransform() : nullptr);
            pickup->IsCurrency = isCurrency;
            pickup->CurrencyAmount = amount;
            pickup->_credited = paid;
            // Comes before Throw, which works out its direction from this position and moves
            // relative to it.
            object->GetTransform().SetPosition(atPosition);
            pickup->Throw();
        });
    });
}

// A pickup that content placed in a scene (never thrown) lies there landed,
// for the player to walk into.
void CollectibleItem::Start() {
    // A thrown pickup already has its owner, which must not be replaced by the player here. One
    // with neither key nor currency stays inactive.
    if (_thrown || (ItemKey.empty() && !IsCurrency)) return;
    engine::GameObject* player = engine::GameObject::FindWithTag(PlayerTag);
    BelongsTo(player ? &player->GetTransform() : nullptr);
    _activated = true;
}

void CollectibleItem::BelongsTo(engine::Transform* actor) {
    _belongsTo = engine::Ref<engine::GameObject>(actor ? &actor->GetGameObject() : nullptr);
    _forPlayer = actor && actor->GetGameObject().Name() == PlayerName;
}

// Three relative moves at once that add up: a hop up, a drop back starting
// halfway through it, and the throw towards the owner.
void CollectibleItem::Throw() {
    _thrown = true;
    if (auto* effects = GetComponent<SpriteShaderProperties>()) {
        effects->SpriteChanged();
        effects->EnableOutline();
    }
    if (auto* audio = GetComponent<AudioPlay>()) audio->PlayClipIndex(0, 4);
    GetGameObject().SendMessage(SpriteChanged);

    engine::Transform& self = GetTransform();
    glm::vec3 direction(0);
    if (engine::GameObject* owner = _belongsTo.Get()) {
        glm::vec3 towards = owner->GetTransform().Position() - self.Position();
        // Normalizing a vector of no length would give NaN, so a pickup thrown from the owner's
        // own position gets no direction and just drops by 1 in z.
        if (glm::length(towards) > 0.00001f) direction = glm::normalize(towards);
    }
    float distance = engine::Random::Range(4.0f, 8.0f);
    TransformTweens::BlendableMoveBy(self, {0, 0, 4}, 0.3).SetEase(Ease::OutBack);
    // Starts at 0.15 and ends at 0.45 seconds, so hop and drop cancel out before the throw ends at
    // 0.6. With an owner along +x and a distance of 6, the pickup lands at (6, 0, -1) from its
    // start.
    TransformTweens::BlendableMoveBy(self, {0, 0, -4}, 0.3).SetDelay(0.15).SetEase(Ease::OutBounce);
    engine::Ref<CollectibleItem> ref(this);
    TransformTweens::BlendableMoveBy(self, direction * distance + glm::vec3(0, 0, -1), 0.6)
        .SetEase(Ease::OutQuad)
        .OnComplete([ref] {
            if (ref) ref->Land();
        });
}

void CollectibleItem::Land() {
    _activated = true;
    if (_forPlayer) {
        // Without a touch so far the pickup stays where it is, and OnTriggerEnter collects it
        // later.
        if (_triggered) CollectByPlayer();
    } else if (_belongsTo) {
        CollectByOwner();
    } else {
        // The villager left before the pickup landed: nobody takes it.
        engine::GameObject::Destroy(&GetGameObject());
    }
}

// A touch during the flight is remembered and honoured on landing.
void CollectibleItem::OnTriggerEnter(engine::Collider& other) {
    if (!_forPlayer || other.GetGameObject().Name() != PlayerName) return;
    _triggered = true;
    if (_activated) CollectByPlayer();
}

void CollectibleItem::CollectByPlayer() {
    // More touches may come while the pickup is already flying in; the flag keeps a second flight
    // from starting.
    if (_collecting || !_belongsTo) return;
    _collecting = true;
    if (auto* audio = GetComponent<AudioPlay>()) {
        if (IsCurrency) audio->PlayClip(CoinClip);
        else audio->PlayClipIndex(4, 5);
    }
    FlyInto(_belongsTo->GetTransform());
}

void CollectibleItem::CollectByOwner() {
    if (_collecting || !_belongsTo) return;
    _collecting = true;
    if (auto* audio = GetComponent<AudioPlay>()) audio->PlayClipIndex(4, 5);
    FlyInto(_belongsTo->GetTransform());
}

void CollectibleItem::FlyInto(engine::Transform& target) {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
    engine::Transform& self = GetTransform();
    // Kept because the hop lasts 0.3 seconds and the flight only 0.2: it is still running on
    // arrival, and Arrive has to stop it before the object goes.
    _hop = TransformTweens::BlendableMoveBy(self, {0, 0, 3}, 0.3).SetEase(Ease::OutBack);
    bool credit = _forPlayer;
    engine::Ref<CollectibleItem> ref(this);
    // The target's position is read once. If the target walks on, the pickup ends where it stood
    // when the flight began.
    TransformTweens::BlendableMoveBy(self, target.Position() - self.Position(), 0.2)
        .SetEase(Ease::InCubic)
        .OnComplete([ref, credit] {
            if (ref) ref->Arrive(credit);
        });
}

void CollectibleItem::Arrive(bool credit) {
    // Credited before the object is destroyed, so the call from OnDestroy finds the flag set and
    // adds nothing.
    if (credit) Credit();
    _hop.Kill();
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
    engine::GameObject::Destroy(&GetGameObject());
}

// Money: the whole amount at once. An item: one more in the first stack, or
// one new item (a new stack is made as a stack of one, never raised to two).
void CollectibleItem::Credit() {
    if (_credited) return;
    _credited = true;
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    if (!inventory.IsInitialized()) return;
    if (IsCurrency) {
        std::int64_t balance = 0;
        // A sum past the 64-bit limit is held at the maximum: a balance 5 below it plus 10 gives
        // the maximum instead of wrapping to a negative number.
        if (__builtin_add_overflow(inventory.Balance(), CurrencyAmount, &balance)) balance = INT64_MAX;
        auto set = inventory.SetBalance(balance);
        if (!set.Ok()) engine::Log::Error("CollectibleItem: " + set.Error());
        return;
    }
    CreditPlayer(ItemKey);
}

// True only if the inventory really took the item, which CreatePaid relies on before it shows
// anything.
bool CollectibleItem::CreditPlayer(const std::string& itemKey) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    if (!inventory.IsInitialized()) return false;
    const engine::ItemDefinition* definition = inventory.Catalog()->FindDefinition(itemKey);
    if (!definition) {
        engine::Log::Error("CollectibleItem: no item definition \"" + itemKey + "\"; nothing added");
        return false;
    }
    engine::ItemPtr first = inventory.FirstItem(*definition);
    if (first && definition->IsStackable()) {
        auto set = inventory.SetQuantity(*first, first->Quantity() + 1);
        if (!set.Ok()) engine::Log::Error("CollectibleItem: " + set.Error());
        return set.Ok();
    }
    return inventory.CreateItem(*definition) != nullptr;
}

// Only a hand-over is credited: a pickup placed in a scene that unloads is
// simply left behind.
void CollectibleItem::OnDestroy() {
    // Covers a thrown pickup that is destroyed before it was collected, as when its scene unloads
    // in mid-flight: the player still gets what it held. One thrown to another owner gives the
    // player nothing.
    if (_forPlayer && _thrown) Credit();
}
