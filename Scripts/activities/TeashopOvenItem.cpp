/*
 * Prepares the teashop when the oven wakes and decides what using the oven does. Awake sets
 * camera, player and clock by the scene's name and shows the pot if the inventory holds one.
 * Interaction runs through Gate, which tests the quest before the clock and falls back on the
 * kitchen menu. InEveningScene steers both, choosing the setup on waking and keeping the gate from
 * changing scene twice.
 */
#include "Scripts/activities/TeashopOvenItem.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/activities/KitchenMenuUI.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/shell/PlayerCam.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/shell/TriggerSceneLoader.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(TeashopOvenItem);

namespace {

// Matches whole path segments: for the name "Shop", "Maps/Shop" fits but "Maps/OldShop" does not,
// as no slash stands before the name. The size test comes first so that the unsigned subtractions
// cannot wrap.
bool EndsWithName(const std::string& path, const std::string& name) {
    if (path == name) return true;
    return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

}  // namespace

void TeashopOvenItem::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("TeashopQuestName", &TeashopOvenItem::TeashopQuestName)
        .Field("CookPot", &TeashopOvenItem::CookPot)
        .Field("CameraMin", &TeashopOvenItem::CameraMin)
        .Field("CameraMax", &TeashopOvenItem::CameraMax)
        .Message("ShowCookpot", &TeashopOvenItem::ShowCookpot);
}

// An oven without a scene counts as not being in the evening.
bool TeashopOvenItem::InEveningScene() const {
    engine::Scene* scene = GetGameObject().GetScene();
    return scene && EndsWithName(scene->Name(), EveningScene);
}

void TeashopOvenItem::Awake() {
    InteractableItem::Awake();
    SetupTeatimeTeashop();
    if (CookPot) {
        // Ownership is read once, on waking; a pot gained later appears through ShowCookpot.
        const bool owned = ItemRecords::TotalOf(engine::InventorySystem::Instance(), CookPotKey) > 0;
        CookPot->SetActive(owned);
    }
}

void TeashopOvenItem::SetupTeatimeTeashop() {
    PlayerController* player = PlayerController::Instance();
    PlayerCam* cam = player ? player->PlayerCam() : nullptr;
    if (InEveningScene()) {
        if (cam) {
            cam->ChangeCameraLimits(CameraMin, CameraMax);
            cam->AttachCamera();
        }
        if (player) {
            player->SetHandleInputActive(true);
            player->SwitchToState(Constants::PlayerStates::Walking);
        }
        // Stands outside the player check, so the time is set even when no player exists yet.
        StoryVariables().SetTimeOfDay(EveningTimeOfDay);
        return;
    }
    // Outside the evening scene the limits set for it are taken back.
    if (cam) {
        cam->RevertCameraLimits();
        cam->AttachCamera();
    }
}

void TeashopOvenItem::Outline(bool on) {
    std::vector<SpriteShaderProperties*> outlines;
    // The true argument takes in inactive children, so a hidden part is switched along with the
    // rest.
    GetGameObject().GetComponentsInChildren(outlines, true);
    for (SpriteShaderProperties* outline : outlines) {
        if (on) {
            outline->EnableOutline();
        } else {
            outline->DisableOutline();
        }
    }
}

void TeashopOvenItem::OnPlayerEnter() {
    Outline(true);
}
void TeashopOvenItem::OnPlayerExit() {
    Outline(false);
}
void TeashopOvenItem::OnPlayerInteract() {
    Gate();
}

void TeashopOvenItem::ShowCookpot() {
    if (CookPot) CookPot->SetActive(true);
}

// Returns what was done, which OnPlayerInteract ignores. An active quest leads to the kitchen at
// any hour; only a finished one can lead to the evening scene.
TeashopOvenItem::GateResult TeashopOvenItem::Gate() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    // Clears an alert left by an earlier try before a new one may be shown.
    if (manager) manager->HideAlert();
    // Without a dialogue manager the quest counts as unassigned, so the gate refuses without an
    // alert.
    const engine::QuestState state =
        manager ? manager->System().Quests().GetQuestState(TeashopQuestName) : engine::QuestState::Unassigned;
    if (state != engine::QuestState::Success && state != engine::QuestState::Active) {
        if (manager) manager->ShowAlert(NotEnabledAlert);
        return GateResult::Refused;
    }
    TimeController* clock = TimeController::Instance();
    // Already in the evening teashop the gate leads on to the kitchen: a
    // second change would load the evening scene on top of itself.
    const bool teaTime = clock && clock->TeaTime <= clock->TimeOfDay && clock->TimeOfDay < 1.0f;
    if (state == engine::QuestState::Success && teaTime && !InEveningScene()) {
        if (auto* loader = GetGameObject().GetComponent<TriggerSceneLoader>()) {
            loader->Trigger();
            return GateResult::EveningTeashop;
        }
        // Falls through after logging, so the player still gets the kitchen menu.
        engine::Log::Error("The oven has no scene change to the evening teashop");
    }
    KitchenMenuUI::Open();
    return GateResult::Kitchen;
}
