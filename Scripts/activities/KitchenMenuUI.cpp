#include "Scripts/activities/KitchenMenuUI.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/activities/RecipeObject.h"
#include "Scripts/activities/StationRows.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/inventory/ItemTexts.h"
#include "Scripts/inventory/ItemTransfer.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(KitchenMenuUI);

using Actions = Constants::InputActions;

namespace {

constexpr const char* FoodTag = "CategoryFood";
constexpr const char* PrepareLabel = "<sprite=2> Prepare";
constexpr const char* UtensilNotFound = "UtensilNotFound";
constexpr const char* StandPrefix = "Tandoor";
constexpr const char* UtensilFolder = "Cooking/";

engine::InventorySystem& Inventory() { return engine::InventorySystem::Instance(); }

void Fade(engine::GameObject* object, float alpha, double seconds) {
    auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    if (seconds <= 0) group->SetAlpha(alpha);
    else engine::UiTweens::Fade(*group, alpha, seconds);
}

void PlayState(engine::GameObject& object, bool running, bool includeChildren) {
    if (auto* animator = object.GetComponent<engine::Animator>()) {
        const char* state = running ? "Processing" : "Default";
        if (animator->HasState(0, state)) animator->Play(state);
    }
    auto* particles = includeChildren ? object.GetComponentInChildren<engine::ParticleSystem>()
                                      : object.GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    if (running) particles->Play();
    else particles->Stop();
}

// A portion can be made once the count is known and above 0, every utensil is there and shown.
bool Ready(int n, bool enabled, int pending, bool recipe) { return recipe && n > 0 && enabled && pending == 0; }

std::string Format(std::string text, const std::string& value) {
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

void KitchenMenuUI::Reflect(engine::TypeBuilder& type) {
    type.Field("AlertContainer", &KitchenMenuUI::AlertContainer)
        .Field("KitchenContainer", &KitchenMenuUI::KitchenContainer)
        .Field("InventoryContainer", &KitchenMenuUI::InventoryContainer)
        .Field("InventoryContainerItems", &KitchenMenuUI::InventoryContainerItems)
        .Field("MenuContainer", &KitchenMenuUI::MenuContainer)
        .Field("DefaultRecipes", &KitchenMenuUI::DefaultRecipes)
        .Message("ButtonClick", &KitchenMenuUI::ButtonClick)
        .Message("Prepare", &KitchenMenuUI::Prepare);
}

namespace {
int openCount = 0;
}  // namespace

int KitchenMenuUI::OpenCount() { return openCount; }

void KitchenMenuUI::Open() {
    ++openCount;
    engine::AssetLoader::Current().InstantiateAsync(TemplateAddress).OnCompleted([] {});
}

engine::GameObject* KitchenMenuUI::Part(const char* name) const {
    return InventoryContainer ? StationRows::Child(&InventoryContainer->GetGameObject(), name) : nullptr;
}

void KitchenMenuUI::Start() {
    PlayerController* player = PlayerController::Instance();
    _player = engine::Ref<PlayerController>(player);
    if (player) {
        player->OnBlockingUIOpened(true);
        player->AttachInput(engine::InputActionHandler(this, &KitchenMenuUI::HandleAction));
    }
    if (engine::GameObject* progress = Part("Progress")) {
        engine::Transform& bar = progress->GetTransform();
        if (bar.ChildCount() > 0) _progBar = engine::Ref<engine::UIImage>(bar.GetChild(0)->GetGameObject().GetComponent<engine::UIImage>());
    }
    _started = true;
    // Work left queued by an earlier visit (a save or a stop mid-cook) goes on.
    _queue.Restore();
    ShowRestoredOutputs();
    if (_progBar) _progBar->SetFillAmount(_queue.Fill());
    if (AlertContainer) AlertContainer->SetActive(false);
    UpdatePrepareButton();
    BuildMenu();
}

void KitchenMenuUI::ShowRestoredOutputs() {
    engine::GameObject* outputs = Part("OutputItems");
    if (!outputs) return;
    for (const CookingQueue::Process& process : _queue.Portions()) {
        StationRows::RaiseOutput(outputs->GetTransform(), process.Output, process.Quantity, true);
    }
}

void KitchenMenuUI::OnDestroy() { _selection++; }

void KitchenMenuUI::HandleAction(const engine::InputActionContext& context) {
    if (!context.Performed()) return;
    if (context.actionName == Actions::Interact) Prepare();
    else if (context.actionName == Actions::Escape) OnEscape();
}

void KitchenMenuUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == "Escape") OnEscape();
    else if (button->Name() == "Button") Prepare();
}

void KitchenMenuUI::BuildMenu() {
    if (!MenuContainer) return;
    engine::Ref<KitchenMenuUI> self(this);
    StationRows::BuildMenu(*MenuContainer, *this, RecordKind, FoodTag, DefaultRecipes,
                           [self](engine::GameObject* first) {
                               if (!self) return;
                               self->_menuBuilt = true;
                               engine::EventSystem* events = engine::EventSystem::Current();
                               if (events && first) events->SetSelectedGameObject(first);
                           });
}

void KitchenMenuUI::OnItemSelected(InventoryUIItem* item) {
    if (!item || item == _selectedMenuItem.Get() || _closing) return;
    PlayerController* player = _player.Get();
    if (!player || player->InputControlScheme() != Constants::ControlSchemes::Touch) ScrollTo(*item);
    if (InventoryContainerItems) StationRows::DestroyChildren(InventoryContainerItems->GetTransform());
    bool chosenBefore = _selectedMenuItem.Get() != nullptr;
    std::uint64_t stamp = ++_selection;
    _recipe = nullptr;
    _productQuantity = -1;
    _selectedMenuItem = engine::Ref<InventoryUIItem>(item);
    if (item->InventoryKey == StationRows::Placeholder || item->InventoryKey.empty()) {
        SlidePanel(chosenBefore, true);
        _selectedMenuItem = {};
        UpdatePrepareButton();
        return;
    }
    SlidePanel(chosenBefore, false);
    UpdatePrepareButton();
    LoadRecipe(item->InventoryKey, stamp);
}

void KitchenMenuUI::SlidePanel(bool chosenBefore, bool away) {
    engine::RectTransform* panel = InventoryContainer.Get();
    if (!panel) return;
    glm::vec2 at = panel->AnchoredPosition();
    if (away) {
        engine::UiTweens::AnchorPos(*panel, {10, at.y}, 0.3).SetEase(engine::Ease::OutBack);
        return;
    }
    if (chosenBefore) panel->SetAnchoredPosition({10, at.y});
    engine::UiTweens::AnchorPos(*panel, {506, at.y}, 0.3).SetEase(engine::Ease::OutBack);
}

void KitchenMenuUI::ScrollTo(InventoryUIItem& widget) {
    engine::RectTransform* list = MenuContainer.Get();
    auto* rect = widget.GetComponent<engine::RectTransform>();
    auto* scroll = list ? list->GetGameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!rect || !scroll) return;
    float h = rect->Size().y;
    float y = rect->AnchoredPosition().y;
    float H = list->Size().y;
    float t = std::clamp(((-y * h / (h / 2 + 90)) - h) / (H + 0.1f), 0.0f, 1.0f);
    engine::UiTweens::VerticalNormalizedPos(*scroll, 1 - t, 0.2);
}

void KitchenMenuUI::LoadRecipe(const std::string& key, std::uint64_t stamp) {
    const engine::ItemCatalog* catalog = Inventory().Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(key) : nullptr;
    std::string address = definition ? ItemStatics::RecipeAddress(*definition) : std::string();
    if (address.empty()) {
        engine::Log::Error("The dish '" + key + "' has no recipe; it cannot be prepared");
        return;
    }
    engine::Ref<KitchenMenuUI> self(this);
    engine::AssetLoader::Current().LoadAsync<RecipeObject>(address).OnCompleted(
        [self, stamp, key](std::shared_ptr<RecipeObject> recipe) {
            if (!self || self->_selection != stamp) return;
            if (!recipe || !self->RecipeUsable(*recipe, key)) {
                engine::Log::Error("The recipe of '" + key + "' did not load; it cannot be prepared");
                return;
            }
            self->_recipe = std::move(recipe);
            self->CheckUtensils(stamp);
            self->FillIngredientRows(stamp);
        });
}

// Keys the catalog lacks make a recipe that cannot be cooked.
bool KitchenMenuUI::RecipeUsable(const RecipeObject& recipe, const std::string& key) const {
    const engine::ItemCatalog* catalog = Inventory().Catalog();
    if (!catalog) return false;
    std::vector<std::string> keys = recipe.UtensilsRequired;
    keys.push_back(recipe.OutputKey);
    for (const RecipeObject::Ingredient& ingredient : recipe.KeyIngredients) keys.push_back(ingredient.Key);
    for (const std::string& needed : keys) {
        if (!catalog->FindDefinition(needed)) {
            engine::Log::Error("The recipe of '" + key + "' names '" + needed + "', which the catalog lacks");
            return false;
        }
    }
    return true;
}

void KitchenMenuUI::CheckUtensils(std::uint64_t stamp) {
    if (AlertContainer) AlertContainer->SetActive(false);
    Fade(KitchenContainer.Get(), 1, 0);
    _cookingEnabled = true;
    _pendingUtensils = 0;
    for (auto& utensil : _utensils) {
        if (utensil) engine::GameObject::Destroy(utensil.Get());
    }
    _utensils.clear();
    _lastUtensilAnimStatus = false;
    const std::vector<std::string>& keys = _recipe->UtensilsRequired;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (ItemRecords::CountOf(Inventory(), keys[i]) == 0) {
            UtensilMissing(keys[i]);
            return;
        }
        std::string standName = StandPrefix + std::to_string(i + 1);
        engine::GameObject* stand = StationRows::Child(KitchenContainer.Get(), standName.c_str());
        if (stand) ShowUtensil(keys[i], *stand, stamp);
    }
}

// The address is made from content: the loader keeps it inside the content
// folder, and a utensil whose template is refused or missing is as good as
// one the player lacks.
void KitchenMenuUI::ShowUtensil(const std::string& key, engine::GameObject& stand, std::uint64_t stamp) {
    std::string address = UtensilFolder + key + ".template";
    std::string error;
    if (key.find('/') != std::string::npos || engine::AssetLoader::Current().Resolve(address, error).empty() ||
        !engine::AssetLoader::Current().Exists(address)) {
        engine::Log::Error("No utensil template at \"" + address + "\"" + (error.empty() ? "" : ": " + error));
        UtensilMissing(key);
        return;
    }
    ++_pendingUtensils;
    engine::Ref<KitchenMenuUI> self(this);
    auto made = engine::AssetLoader::Current().InstantiateAsync(address, &stand.GetTransform());
    made.OnCompleted([self, made, stamp, key, address] {
        engine::GameObject* utensil = made.Result().Get();
        if (!self || self->_selection != stamp) {
            if (utensil) engine::GameObject::Destroy(utensil);
            return;
        }
        --self->_pendingUtensils;
        if (!utensil) {
            engine::Log::Error("The utensil template \"" + address + "\" could not be made");
            self->UtensilMissing(key);
            return;
        }
        self->_utensils.emplace_back(utensil);
        bool running = self->_queue.Count() > 0;
        self->_lastUtensilAnimStatus = !running;
        self->SetUtensilsRunning(running);
        self->UpdatePrepareButton();
    });
}

void KitchenMenuUI::UtensilMissing(const std::string& key) {
    if (!_cookingEnabled) return;
    _cookingEnabled = false;
    engine::GameObject* alert = AlertContainer.Get();
    if (alert) {
        const engine::ItemDefinition* definition = Inventory().Catalog() ? Inventory().Catalog()->FindDefinition(key) : nullptr;
        engine::GameObject* imageObject = StationRows::Child(alert, "Image");
        auto* image = imageObject ? imageObject->GetComponent<engine::UIImage>() : nullptr;
        std::string sprite = definition ? ItemStatics::SpriteAddress(*definition) : std::string();
        if (image && !sprite.empty()) {
            engine::Ref<engine::UIImage> imageRef(image);
            engine::AssetLoader::Current().LoadAsync<engine::Sprite>(sprite).OnCompleted(
                [imageRef](std::shared_ptr<engine::Sprite> loaded) {
                    if (imageRef && loaded) imageRef->SetSprite(std::move(loaded));
                });
        }
        std::vector<engine::UIText*> texts;
        alert->GetComponentsInChildren(texts, true);
        for (engine::UIText* text : texts) {
            text->SetText(Format(StationRows::Localized(UtensilNotFound), ItemTexts::Name(key)));
        }
        Fade(alert, 0, 0);
        alert->SetActive(true);
        Fade(alert, 1, 0.3);
    }
    Fade(KitchenContainer.Get(), 0.6f, 0.3);
    UpdatePrepareButton();
}

void KitchenMenuUI::FillIngredientRows(std::uint64_t stamp) {
    if (!InventoryContainerItems || !_recipe) return;
    std::vector<ItemCountList::Entry> needs;
    for (const RecipeObject::Ingredient& ingredient : _recipe->KeyIngredients) {
        needs.push_back({ingredient.Key, ingredient.Quantity});
    }
    engine::Ref<KitchenMenuUI> self(this);
    StationRows::FillNeeds(
        InventoryContainerItems->GetTransform(), needs, [self, stamp] { return self && self->_selection == stamp; },
        [self](int n) {
            self->_productQuantity = n;
            self->UpdatePrepareButton();
        });
}

void KitchenMenuUI::UpdatePrepareButton() {
    bool ready = Ready(_productQuantity, _cookingEnabled, _pendingUtensils, _recipe != nullptr);
    StationRows::SetButton(Part("Button"), PrepareLabel, std::max(0, _productQuantity), ready);
}

void KitchenMenuUI::Prepare() {
    if (_closing) return;
    if (_selectedMenuItem && _recipe &&
        Ready(_productQuantity, _cookingEnabled, _pendingUtensils, true)) {
        --_productQuantity;
        CookingQueue::Process process;
        process.Output = _recipe->OutputKey;
        process.Quantity = _recipe->OutputQuantity;
        process.ProcessTime = _recipe->ProcessingTime;
        std::vector<ItemCountList::Entry> needs;
        for (const RecipeObject::Ingredient& ingredient : _recipe->KeyIngredients) {
            needs.push_back({ingredient.Key, ingredient.Quantity});
            // What was taken is what a close gives back.
            std::int64_t taken = ItemTransfer::Take(ingredient.Key, ingredient.Quantity);
            if (taken > 0) process.UsingItems.push_back({ingredient.Key, taken});
        }
        _queue.Add(process);
        if (InventoryContainerItems) StationRows::LowerShownCounts(InventoryContainerItems->GetTransform(), needs);
        if (engine::GameObject* outputs = Part("OutputItems")) {
            StationRows::RaiseOutput(outputs->GetTransform(), process.Output, process.Quantity, true);
        }
        SetUtensilsRunning(true);
    }
    UpdatePrepareButton();
}

void KitchenMenuUI::Update() {
    if (!_started || _closing) return;
    switch (_queue.Advance(engine::Time::DeltaTime())) {
    case CookingQueue::Step::Counting:
        if (_progBar) _progBar->SetFillAmount(_queue.Fill());
        break;
    case CookingQueue::Step::Idle:
        SetUtensilsRunning(false);
        break;
    case CookingQueue::Step::Delivered:
        if (engine::GameObject* outputs = Part("OutputItems")) StationRows::ShowOutputsDone(outputs->GetTransform());
        break;
    }
}

float KitchenMenuUI::ProgressFill() const { return _progBar ? _progBar->FillAmount() : _queue.Fill(); }

void KitchenMenuUI::SetUtensilsRunning(bool running) {
    if (running == _lastUtensilAnimStatus) return;
    for (const auto& utensil : _utensils) {
        engine::GameObject* object = utensil.Get();
        if (!object) continue;
        PlayState(*object, running, true);
        engine::Transform* parent = object->GetTransform().Parent();
        if (parent && parent->GetGameObject().Name().rfind(StandPrefix, 0) == 0) {
            PlayState(parent->GetGameObject(), running, false);
        }
    }
    _lastUtensilAnimStatus = running;
}

void KitchenMenuUI::OnEscape() {
    if (_closing) return;
    _closing = true;
    _queue.GiveBack();
    if (PlayerController* player = _player.Get()) {
        player->DetachInput();
        player->OnBlockingUIOpened(false);
    }
    engine::GameObject::Destroy(&GetGameObject());
}
