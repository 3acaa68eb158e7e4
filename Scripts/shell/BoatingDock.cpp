/*
 * Moves the player between walking and boating at a dock, and shows the parked coracle where its
 * inventory record says it lies. OnPlayerInteract chooses Land or Board from the player's state
 * and runs it inside a loading screen fade. Land writes this dock's name into the record and then
 * calls ShowParkedCoracle, which loads the object asynchronously; Board removes that object again.
 */
#include "Scripts/shell/BoatingDock.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(BoatingDock);

namespace {

// Null when there is no catalog, when it does not define the boat, or when the inventory holds
// none.
engine::ItemPtr CoracleRecord() {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    const engine::ItemCatalog* catalog = inventory.Catalog();
    const engine::ItemDefinition* boat = catalog ? catalog->FindDefinition(Constants::ItemKeys::CoracleBoat) : nullptr;
    return boat ? inventory.FirstItem(*boat) : nullptr;
}

void Outline(engine::GameObject* object, bool on) {
    if (!object) return;
    auto* effects = object->GetComponentInChildren<SpriteShaderProperties>();
    if (!effects) return;
    if (on) {
        effects->EnableOutline();
    } else {
        effects->DisableOutline();
    }
}

}  // namespace

void BoatingDock::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("InWaterPosition", &BoatingDock::InWaterPosition)
        .Field("OnLandPosition", &BoatingDock::OnLandPosition)
        .Field("BoatSpawnPoint", &BoatingDock::BoatSpawnPoint)
        .Message("AcquiredBoat", &BoatingDock::AcquiredBoat);
}

bool BoatingDock::Boating() const {
    PlayerController* player = PlayerController::Instance();
    return player && player->State() == Constants::PlayerStates::Boating;
}

void BoatingDock::Start() { ShowParkedCoracle(); }

void BoatingDock::OnDestroy() {
    // The dock owns the coracle it made, so both go together. One still loading is destroyed by
    // the load's callback instead.
    if (engine::GameObject* coracle = _coracleObj.Get()) engine::GameObject::Destroy(coracle);
    _coracleObj.Reset();
}

// A load in flight counts as shown: asking again before it arrives must not
// make a second coracle.
void BoatingDock::ShowParkedCoracle() {
    _coracleInInventory = CoracleRecord();
    if (!_coracleInInventory || Boating() || ShowsCoracle()) return;
    // Only the dock named in the record shows the coracle. A missing entry is read as an empty
    // name.
    if (_coracleInInventory->GetText(Constants::ItemMutableNames::DockedAt).value_or("") != GetGameObject().Name()) return;
    // Set before the request, so that a load completing at once can still clear it in the
    // callback.
    _coracleLoading = true;
    engine::Ref<BoatingDock> self(this);
    auto made = engine::AssetLoader::Current().InstantiateAsync(CoracleTemplate);
    made.OnCompleted([self, made] {
            engine::Ref<engine::GameObject> coracle = made.Result();
            if (!self) {
                if (coracle) engine::GameObject::Destroy(coracle.Get());
                return;
            }
            // Cleared before the result is checked, so that a failed load does not block a later
            // attempt.
            self->_coracleLoading = false;
            if (!coracle) return;
            self->_coracleObj = coracle;
            coracle->GetTransform().SetPosition(self->GetTransform().TransformPoint(self->BoatSpawnPoint));
        });
}

void BoatingDock::OnPlayerEnter() {
    // The outline marks what an interaction would use: the dock when arriving by water, the parked
    // coracle when on foot.
    if (Boating()) {
        Outline(&GetGameObject(), true);
    } else if (CoracleRecord() && _coracleObj) {
        Outline(_coracleObj.Get(), true);
    }
}

void BoatingDock::OnPlayerExit() {
    // Both are cleared because the player may have boarded or landed since entering, which changes
    // which one was lit.
    Outline(&GetGameObject(), false);
    Outline(_coracleObj.Get(), false);
}

void BoatingDock::OnPlayerInteract() {
    if (Boating()) {
        engine::Ref<BoatingDock> self(this);
        LoadingScreen::FadeInOut([self] {
            if (self) self->Land();
        });
        return;
    }
    engine::ItemPtr record = CoracleRecord();
    // Boarding works only at the dock where the coracle lies, even if the player owns one.
    if (!record || record->GetText(Constants::ItemMutableNames::DockedAt).value_or("") != GetGameObject().Name()) return;
    engine::Ref<BoatingDock> self(this);
    LoadingScreen::FadeInOut([self] {
        if (self) self->Board();
    });
}

// The order matters: ShowParkedCoracle returns early while the player is boating or while the
// record names another dock, so the state and DockedAt must both be changed first.
void BoatingDock::Land() {
    PlayerController* player = PlayerController::Instance();
    if (player) {
        player->SwitchToState(Constants::PlayerStates::Walking);
        player->Teleport(GetTransform().TransformPoint(OnLandPosition));
    }
    if (engine::ItemPtr record = CoracleRecord()) {
        record->SetProperty(Constants::ItemMutableNames::DockedAt, GetGameObject().Name());
    }
    ShowParkedCoracle();
}

// DockedAt is left as it was, so on a trip from dock A to dock B the record says A until Land
// writes B. Meanwhile the boating state keeps A from showing a coracle.
void BoatingDock::Board() {
    PlayerController* player = PlayerController::Instance();
    if (player) {
        player->SwitchToState(Constants::PlayerStates::Boating);
        player->Teleport(GetTransform().TransformPoint(InWaterPosition));
    }
    if (engine::GameObject* coracle = _coracleObj.Get()) engine::GameObject::Destroy(coracle);
    _coracleObj.Reset();
}

// Does not write DockedAt, so a coracle appears only if the record already names this dock. The
// player is moved to the landing point either way.
void BoatingDock::AcquiredBoat() {
    engine::Ref<BoatingDock> self(this);
    LoadingScreen::FadeInOut([self] {
        if (!self) return;
        self->ShowParkedCoracle();
        if (PlayerController* player = PlayerController::Instance()) {
            player->Teleport(self->GetTransform().TransformPoint(self->OnLandPosition));
        }
    });
}
