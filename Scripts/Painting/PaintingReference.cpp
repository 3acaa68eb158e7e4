/*
 * Runs a pickup from its first visibility check to the diary that opens after collection. A placed
 * pickup goes through Start, FirstCheck and ShowHide and waits for the player, while a thrown one
 * goes from Create to Throw; both end in Collect. Collect updates items and quest at once, then
 * flies the pickup to the player and opens the diary. Closing the diary sends ShowHide to the
 * tagged pickups, so references of a painting just gained can appear. Four flags keep these paths
 * from overlapping.
 */
#include "Scripts/Painting/PaintingReference.h"

#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/TextTable.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/RendererComponent.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/story/DiaryUI.h"
#include "Scripts/story/QuestFields.h"
#include "Scripts/story/QuestTracker.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(PaintingReference);

namespace {

constexpr const char* ParticleChild = "Particle System";

// An empty key is never owned, so a blank PaintingKey or ReferenceKey cannot match an item.
bool Owned(const std::string& key) {
    return !key.empty() && ItemRecords::CountOf(engine::InventorySystem::Instance(), key) > 0;
}

// Without a dialogue manager the key itself serves as the text.
std::string Localized(const std::string& key) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager ? manager->GetLocalizedText(key) : key;
}

// Found(1, 3) ends in "(1 of 3)" after the localized label.
std::string Found(int found, int total) {
    return Localized("ReferencesFound") + " (" + std::to_string(found) + " of " + std::to_string(total) + ")";
}

}  // namespace

void PaintingReference::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("PaintingKey", &PaintingReference::PaintingKey)
        .Field("ReferenceKey", &PaintingReference::ReferenceKey)
        .Field("Condition", &PaintingReference::Condition)
        .Message("ShowHide", &PaintingReference::ShowHide);
}

// Gives 0 when the catalog or the painting's definition is absent, and the quest text then reads
// "0 of 0".
int PaintingReference::ReferenceTotal(const std::string& paintingKey) {
    const engine::ItemCatalog* catalog = engine::InventorySystem::Instance().Catalog();
    const engine::ItemDefinition* painting = catalog ? catalog->FindDefinition(paintingKey) : nullptr;
    return painting ? static_cast<int>(ItemStatics::PaintingReferences(*painting).size()) : 0;
}

void PaintingReference::Create(glm::vec3 atPosition, const std::string& paintingKey, const std::string& referenceKey) {
    PlayerController* player = PlayerController::Instance();
    // Input goes off before the asynchronous load, so the player stands still while the template
    // arrives. From here each outcome has to turn it on again.
    if (player) player->SetHandleInputActive(false);
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made, atPosition, paintingKey, referenceKey] {
        engine::GameObject* object = made.Result().Get();
        auto* pickup = object ? object->GetComponent<PaintingReference>() : nullptr;
        if (!pickup) {
            engine::Log::Error(std::string("No pickup could be thrown: ") + TemplateAddress);
            if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(true);
            return;
        }
        pickup->PaintingKey = paintingKey;
        pickup->ReferenceKey = referenceKey;
        // Hands the duty to restore input to the pickup: Unfreeze does nothing unless this flag is
        // set, and this path has not gone through Freeze.
        pickup->_frozen = true;
        object->GetTransform().SetPosition(atPosition);
        pickup->Throw();
    });
}

void PaintingReference::Start() {
    // A thrown pickup needs no check, as Throw sets _initialized itself on landing.
    if (!_thrown) StartTask(FirstCheck());
}

engine::Task<> PaintingReference::FirstCheck() {
    // _initialized follows the check, so a player already standing on the pickup cannot collect it
    // before its visibility is decided.
    co_await engine::EndOfFrame{};
    ShowHide();
    _initialized = true;
}

// Switches the parts and leaves the object itself active, so a later ShowHide can bring a
// reference back. Each part is optional.
void PaintingReference::SetVisible(bool visible) {
    if (auto* renderer = GetGameObject().GetComponent<engine::RendererComponent>()) renderer->SetEnabled(visible);
    if (auto* collider = GetGameObject().GetComponent<engine::SphereCollider>()) collider->SetEnabled(visible);
    if (engine::Transform* particles = GetTransform().Find(ParticleChild)) particles->GetGameObject().SetActive(visible);
}

// The collider decides, not the renderer: a pickup without a SphereCollider never counts as shown,
// and a collected one stops counting as soon as Collect disables its collider.
bool PaintingReference::Shown() const {
    auto* collider = GetGameObject().GetComponent<engine::SphereCollider>();
    return collider && collider->Enabled();
}

void PaintingReference::ShowHide() {
    // A pickup in flight or already taken must not be hidden or destroyed here, since its tween
    // callbacks still have to finish the collection.
    if (_collected || _thrown) return;
    if (IsIdea()) {
        bool conditionFalse = false;
        if (!Condition.empty()) {
            engine::DialogueManager* manager = engine::DialogueManager::Instance();
            // A non-empty condition counts as false when there is no dialogue manager to evaluate
            // it; an empty one never hides the idea.
            conditionFalse = !manager || !manager->System().Lua().IsTrue(Condition);
        }
        // Never shown again by the check: a hidden idea stays hidden in this scene.
        if (Owned(PaintingKey) || conditionFalse) SetVisible(false);
        return;
    }
    if (Owned(ReferenceKey)) {
        engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    // For an unowned reference visibility follows the painting both ways: hidden while the
    // painting is missing, shown at the first check after it is gained.
    SetVisible(Owned(PaintingKey));
}

void PaintingReference::OnPlayerEnter() {
    if (_initialized && !_thrown) Collect();
}

void PaintingReference::Freeze() {
    _frozen = true;
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(false);
}

// Gives input back once per freeze. The flag makes the later call from OnDestroy harmless after a
// normal landing, when something else may have switched input off.
void PaintingReference::Unfreeze() {
    if (!_frozen) return;
    _frozen = false;
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(true);
}

// Three moves that add up: up and down again in an arc, and across to the
// player; the pickup is collected where it lands.
void PaintingReference::Throw() {
    // Set before the tweens start, so touching the player in mid-air does not collect the pickup
    // early through OnPlayerEnter.
    _thrown = true;
    PlayerController* player = PlayerController::Instance();
    // The way is measured once: from (1,2,0) to a player at (5,2,0) it is (4,0,0). Without a
    // player it is zero and the pickup lands where it started.
    glm::vec3 toPlayer = player ? player->GetTransform().Position() - GetTransform().Position() : glm::vec3(0);
    engine::Transform& t = GetTransform();
    engine::TransformTweens::BlendableMoveBy(t, {0, 0, 4}, 0.3).SetEase(engine::Ease::OutBack);
    // Starts while the rise is still running, and the two add up to zero height. It ends at 0.45
    // s, before the 0.6 s move across, so the landing point is exactly the start plus toPlayer.
    engine::TransformTweens::BlendableMoveBy(t, {0, 0, -4}, 0.3).SetDelay(0.15).SetEase(engine::Ease::OutBounce);
    engine::Ref<PaintingReference> self(this);
    engine::TransformTweens::BlendableMoveBy(t, toPlayer, 0.6).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (!self) return;
        self->_initialized = true;
        self->Collect();
    });
}

void PaintingReference::Collect() {
    // The landing of a throw and the player's touch both lead here; the flag lets the first call
    // through and drops the rest.
    if (_collected) return;
    _collected = true;
    if (auto* collider = GetGameObject().GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
    Freeze();
    PlayerController* player = PlayerController::Instance();
    // Without a player p equals q, so the flight has no length but its completion still runs.
    glm::vec3 p = player ? player->GetTransform().Position() : GetTransform().Position();
    glm::vec3 q = GetTransform().Position();
    engine::Transform& t = GetTransform();
    engine::Tween lift = engine::TransformTweens::BlendableMoveBy(t, {0, 0, 3}, 0.3).SetEase(engine::Ease::OutBack);
    // Done before the flight rather than on arrival, so items and quest are already updated if the
    // pickup is removed on its way.
    Bookkeeping();
    engine::Ref<PaintingReference> self(this);
    engine::TransformTweens::BlendableMoveBy(t, p - q, 0.2).SetEase(engine::Ease::InCubic).OnComplete([self, lift] {
        if (!self) return;
        engine::Tween stop = lift;
        // The lift lasts 0.3 s and the flight 0.2 s, so the lift is still running on arrival and
        // has to be ended before the object goes.
        stop.Kill();
        self->GetGameObject().SetActive(false);
        // Must come before the diary opens: with _frozen still set, OnDestroy would switch the
        // player's input on behind the open diary.
        self->Unfreeze();
        DiaryUI::Open(self->PaintingKey, self->ReferenceKey, &PaintingReference::CloseNotification);
        engine::GameObject::Destroy(&self->GetGameObject());
    });
}

// The items and the quest change once per pickup, and never for a key the
// player already owns (a second idea would reset the quest's count).
void PaintingReference::Bookkeeping() {
    if (IsIdea()) {
        if (!Owned(PaintingKey)) AddPainting();
    } else if (!Owned(ReferenceKey)) {
        AddReference();
    }
}

void PaintingReference::AddPainting() {
    // The item is added even without a dialogue manager; only the quest is skipped then.
    PlayerController::AddToInventory(PaintingKey, 1);
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager) return;
    std::string language = manager->System().Localization().Language();
    // The key stands in as title when the text table cannot be loaded.
    std::string title = PaintingKey;
    if (auto texts = engine::DialogueManager::LoadTextTable(TextsAddress)) {
        texts->SetCurrentLanguage(language);
        title = texts->GetFieldText(PaintingKey);
    }
    engine::QuestLog& quests = manager->System().Quests();
    // The quest starts Unassigned and turns Active in the last step, after its name, both entries
    // and its count are filled in.
    quests.AddQuest(PaintingKey, "", engine::QuestState::Unassigned);
    QuestFields quest(manager->System(), PaintingKey);
    quest.SetDisplayName(language, title);
    quest.SetGroup(Constants::QuestGroups::Painting);
    int total = ReferenceTotal(PaintingKey);
    quest.SetEntryCount(2);
    quests.SetEntryText(PaintingKey, 1, Found(0, total));
    // The count is kept as numbers beside the entry text, because AddReference raises it from here
    // and does not parse the text.
    quest.SetRefCount({0, total});
    quest.SetOwner(1);
    quests.SetEntryText(PaintingKey, 2, Localized("PutUpPainting"));
    quest.SetLocation(2, "Hall");
    quest.SetState(engine::QuestState::Active);
}

void PaintingReference::AddReference() {
    PlayerController::AddToInventory(ReferenceKey, 1);
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager) return;
    QuestFields quest(manager->System(), PaintingKey);
    auto count = quest.RefCount();
    // The reference is already in the inventory at this point; without a count only the quest
    // stays unchanged.
    if (!count) {
        engine::Log::Error("The painting quest " + PaintingKey + " has no reference count");
        return;
    }
    count->Collected += 1;
    manager->System().Quests().SetEntryText(PaintingKey, 1, Found(count->Collected, count->Needed));
    if (QuestTracker* tracker = QuestTracker::Instance()) tracker->RefreshQuestEntry(PaintingKey, 1);
    // Writes the raised count back for the next reference to build on. With three needed, the
    // third pickup makes it 3 of 3 and completes entry 1, while entry 2 stays open.
    quest.SetRefCount(*count);
    if (count->Collected == count->Needed) quest.SetEntryState(1, engine::QuestState::Success);
}

void PaintingReference::CloseNotification() {
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
    // The pickup that opened the diary may still be found here, but its _collected flag makes
    // ShowHide return at once.
    for (engine::GameObject* pickup : engine::GameObject::FindGameObjectsWithTag(Tag)) {
        pickup->SendMessage("ShowHide");
    }
}

// A pickup removed mid-flight (its scene left) still gives the input back.
void PaintingReference::OnDestroy() { Unfreeze(); }
