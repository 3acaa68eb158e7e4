/*
 * Runs the window in which the player picks a save slot, from building it out of a template to
 * handing the chosen slot number to the caller. Selecting a slot starts a listing task that fills
 * the rows; interacting goes through Choose, which reports the slot, asks for confirmation or
 * restores a backup first. Both endings set _closed before they call out and then destroy the
 * object, while _busy shuts out input during slow work. The event handlers and the tasks share the
 * selected slot, the selected file name and the listing number.
 */
#include "Scripts/saving/SaveSlotUI.h"

#include <algorithm>
#include <exception>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/story/QuestTracker.h"

using engine::Log;

TEATIME_COMPONENT(SaveSlotUI);

namespace {

// InteractName and EscapeName are compared with the action names from the input map; EscapeName is
// also the name of a button that ButtonClick treats as a request to leave.
constexpr const char* InteractName = "Interact";
constexpr const char* EscapeName = "Escape";
constexpr const char* SlotPrefix = "Slot";
// The first child of SavesContainer must carry this name, or AddRow makes no rows.
constexpr const char* RowTemplateName = "Save";
constexpr const char* CurrentSaveName = "AutoSave";
constexpr engine::Color LitColour{0.86f, 0.62f, 0.28f};

// Starting rfind at position 0 tests the beginning alone and does not search the rest: "Slot2"
// matches "Slot", "MySlot" does not.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void SaveSlotUI::Reflect(engine::TypeBuilder& type) {
    type.Field("ConfirmationDialog", &SaveSlotUI::ConfirmationDialog)
        .Field("ActionMap", &SaveSlotUI::ActionMap)
        .Field("SwitchActionMap", &SaveSlotUI::SwitchActionMap)
        .Field("Slots", &SaveSlotUI::Slots)
        .Field("NamingContainer", &SaveSlotUI::NamingContainer)
        .Field("SlotsContainer", &SaveSlotUI::SlotsContainer)
        .Field("SavesContainer", &SaveSlotUI::SavesContainer)
        .Message("ButtonSelected", &SaveSlotUI::ButtonSelected)
        .Message("ButtonClick", &SaveSlotUI::ButtonClick)
        .Message("OnInteract", &SaveSlotUI::OnInteract)
        .Message("OnEscape", &SaveSlotUI::OnEscape);
}

namespace {
// The template loads asynchronously, so setup runs in the completion callback, which captures the
// handle because the result is read from it there. If the template yields no SaveSlotUI, an error
// is logged and neither of the caller's callbacks is called.
void OpenWindow(std::function<void(SaveSlotUI&)> setup) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(SaveSlotUI::TemplateAddress);
    made.OnCompleted([made, setup] {
        engine::GameObject* object = made.Result().Get();
        SaveSlotUI* window = object ? object->GetComponent<SaveSlotUI>() : nullptr;
        if (!window) {
            Log::Error(std::string("No save-slot window could be shown: ") + SaveSlotUI::TemplateAddress +
                       " made no SaveSlotUI");
            return;
        }
        setup(*window);
    });
}
}  // namespace

void SaveSlotUI::Open(std::function<void(int)> onAction, std::function<void()> onClose) {
    OpenWindow([onAction, onClose](SaveSlotUI& window) { window.Setup(onAction, onClose, false); });
}

void SaveSlotUI::OpenForNaming(std::function<void(int)> onAction, std::function<void()> onClose) {
    OpenWindow([onAction, onClose](SaveSlotUI& window) { window.Setup(onAction, onClose, true); });
}

// Exactly one of the two views is switched on. The callbacks are stored for Report and Close,
// which call at most one of them between them.
void SaveSlotUI::Setup(std::function<void(int)> onAction, std::function<void()> onClose, bool naming) {
    _onAction = std::move(onAction);
    _onClose = std::move(onClose);
    SetActive(SlotsContainer.Get(), !naming);
    SetActive(NamingContainer.Get(), naming);
    if (naming) SetDefaultName();
}

// The field keeps its text when the container, its "Input" child, the InputField or the quest
// tracker is missing.
void SaveSlotUI::SetDefaultName() {
    engine::Transform* input = NamingContainer ? NamingContainer->GetTransform().Find("Input") : nullptr;
    auto* field = input ? input->GetGameObject().GetComponent<engine::InputField>() : nullptr;
    QuestTracker* tracker = QuestTracker::Instance();
    if (field && tracker) field->SetText(tracker->GetLastActiveQuest());
}

engine::GameObject* SaveSlotUI::Fade() const {
    engine::Transform* child = GetTransform().Find("Fade");
    return child ? &child->GetGameObject() : nullptr;
}

void SaveSlotUI::Start() {
    ShowConfirmation(false);
    engine::Ref<SaveSlotUI> self(this);
    // The handler holds a Ref and tests it, since an action could still arrive once the window has
    // been destroyed.
    _input.Enable(ActionMap, SwitchActionMap, [self](const std::string& action) {
        if (!self) return;
        if (action == InteractName) self->OnInteract();
        if (action == EscapeName) self->OnEscape();
    });
    auto* input = engine::InputSystem::Current();
    _gamepadConnected = input && input->AnyGamepad();
    if (Slots.empty()) return;
    // The stored slot may not fit this window's buttons. With three buttons 0 to 2 are valid, so a
    // stored 3 is logged and slot 0 is shown; the setting itself is left as it was.
    int slot = SavedSettings::GetInt(Constants::SettingKeys::ActiveSlot, 0);
    if (slot < 0 || slot >= static_cast<int>(Slots.size())) {
        Log::Warning("The active slot " + std::to_string(slot) + " has no button; slot 0 is shown");
        slot = 0;
    }
    SelectableButton* button = Slots[slot].Get();
    if (!button) return;
    if (auto* events = engine::EventSystem::Current()) events->SetSelectedGameObject(&button->GetGameObject());
    // Without an event system (or when the button was already selected) the
    // selection report does not come; the slot is listed all the same.
    if (_selectedBtn.Get() != &button->GetGameObject()) ButtonSelected(&button->GetGameObject());
}

// The dialog's own active flag is the state, with no separate variable to keep in step. Without a
// dialog object this is false, so Choose never reaches its delete branch.
bool SaveSlotUI::ConfirmationShown() const {
    engine::GameObject* dialog = ConfirmationDialog.Get();
    return dialog && dialog->ActiveSelf();
}

void SaveSlotUI::ShowConfirmation(bool shown) {
    SetActive(ConfirmationDialog.Get(), shown);
    SetActive(Fade(), shown);
}

// Handles both slot buttons and save rows, told apart by name first and by parent second. A
// repeated report for the same button is dropped, so it does not restart the listing.
void SaveSlotUI::ButtonSelected(engine::GameObject* button) {
    if (!button || _busy || _closed || button == _selectedBtn.Get()) return;
    _selectedBtn = engine::Ref<engine::GameObject>(button);
    if (StartsWith(button->Name(), SlotPrefix)) {
        // A newly selected slot has no row chosen yet, and Choose does nothing while this is
        // empty.
        _selectedFile.clear();
        auto found = std::find_if(Slots.begin(), Slots.end(),
                                  [button](const auto& slot) { return slot.Get() && &slot->GetGameObject() == button; });
        if (found != Slots.end()) _selectedSlot = static_cast<int>(found - Slots.begin());
        ListSaves();
        Log::Info("Save slot selected no " + std::to_string(_selectedSlot));
        return;
    }
    // Buttons outside the rows container are remembered as the selection but change neither the
    // slot nor the file.
    if (button->GetTransform().Parent() != &SavesContainer->GetTransform()) return;
    _selectedFile = button->Name();
    Light(_selectedSlot, "Highlighted");
    // The gamepad flag is read once in Start, so a pad connected later does not turn this
    // scrolling on.
    if (_gamepadConnected) ScrollTo(*button);
}

// The trigger for the animator, and the slot's own colour, so that the slot
// stays lit while one of its rows is selected.
void SaveSlotUI::Light(int slot, const char* trigger) {
    if (slot < 0 || slot >= static_cast<int>(Slots.size()) || !Slots[slot]) return;
    engine::GameObject& button = Slots[slot]->GetGameObject();
    if (auto* animator = button.GetComponent<engine::Animator>()) {
        animator->StopPlayback();
        animator->SetTrigger(trigger);
    }
    if (auto* image = button.GetComponent<engine::UIImage>()) {
        // The colour is kept the first time a slot is lit or dimmed, before any tint is applied.
        // Blending from that kept colour stops repeated highlights from drifting towards
        // LitColour.
        if (_slotColours.size() != Slots.size()) _slotColours.assign(Slots.size(), std::nullopt);
        if (!_slotColours[slot]) _slotColours[slot] = image->GetColor();
        bool lit = std::string(trigger) == "Highlighted";
        // The blend goes 0.6 of the way to LitColour: a white slot's red becomes 1 + (0.86 - 1) *
        // 0.6 = 0.916.
        image->SetColor(lit ? engine::Color::Lerp(*_slotColours[slot], LitColour, 0.6f) : *_slotColours[slot]);
    }
}

void SaveSlotUI::ScrollTo(engine::GameObject& row) {
    engine::RectTransform* container = SavesContainer.Get();
    auto* rect = row.GetComponent<engine::RectTransform>();
    auto* scroll = container ? container->GetGameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!rect || !scroll) return;
    // Turns the row's depth in the list into a fraction of the container's height. With y = -250
    // and a height of 399, t is 200 / 400 = 0.5; a row at y = 0 gives a negative value, clamped to
    // 0. The added 1 keeps the divisor from being zero for an empty container.
    float t = std::clamp(-(rect->AnchoredPosition().y + 50) / (container->Rect().height + 1), 0.0f, 1.0f);
    // The previous scroll is stopped first so that two tweens do not pull the same view to
    // different places.
    _scrollTween.Kill();
    _scrollTween = engine::UiTweens::VerticalNormalizedPos(*scroll, 1 - t, ScrollSeconds);
}

void SaveSlotUI::ClearRows() {
    engine::RectTransform* container = SavesContainer.Get();
    if (!container) return;
    engine::Transform& rows = container->GetTransform();
    // Stops at index 1 because child 0 is the template that AddRow copies. Counting down keeps the
    // indices still to be visited valid even if a row leaves the list.
    for (int i = rows.ChildCount() - 1; i >= 1; --i) {
        engine::GameObject& row = rows.GetChild(i)->GetGameObject();
        // Out of the listing at once, though the object goes at the end of the frame.
        row.SetActive(false);
        row.SetName("");
        engine::GameObject::Destroy(&row);
    }
}

// Copies the template row, giving it a name and a label separately: the name is what Choose later
// reads as the file, the label is what the player sees. Returns null when the container or the
// template is missing.
engine::GameObject* SaveSlotUI::AddRow(const std::string& name, const std::string& label) {
    engine::RectTransform* container = SavesContainer.Get();
    if (!container || container->GetTransform().ChildCount() == 0) return nullptr;
    engine::Transform* original = container->GetTransform().GetChild(0);
    if (original->GetGameObject().Name() != RowTemplateName) return nullptr;
    engine::GameObject* row = engine::GameObject::Instantiate(original->GetGameObject(), &container->GetTransform());
    row->SetName(name);
    if (auto* text = row->GetComponentInChildren<engine::UIText>(true)) text->SetText(label);
    row->SetActive(true);
    return row;
}

// Shows the new-game row at once and leaves the saves to FillRows, so the window responds before
// the files have been looked up.
void SaveSlotUI::ListSaves() {
    Light(_selectedSlot, "Normal");
    // The slot buttons' holders are in slot order.
    if (engine::Transform* parent = _selectedBtn ? _selectedBtn->GetTransform().Parent() : nullptr) {
        _selectedSlot = parent->SiblingIndex();
    }
    Light(_selectedSlot, "Highlighted");
    ClearRows();
    // The row's name begins with "New", which is how Choose tells it from a save; slot 2 gives
    // "New_2".
    AddRow("New_" + std::to_string(_selectedSlot), LocalizedText::Get(NewGameLabel));
    _selectedSlotHasSavedFile = false;
    _listingPending = true;
    // Each listing gets the next number. If listing 5 is still running when another slot is
    // selected, that one becomes 6, and 5 finds on resuming that it is out of date.
    StartTask(FillRows(_selectedSlot, ++_listing));
}

// Resumes after the file lookup and must compare its number before touching any shared state. A
// failed lookup is logged and treated as no names, and still clears _listingPending, so a Choose
// waiting on it can go on.
engine::Task<> SaveSlotUI::FillRows(int slot, int generation) {
    std::vector<std::string> names;
    try {
        names = co_await SaveLoadSystem::FindSavesInSlot(slot);
    } catch (const std::exception& failure) {
        Log::Error(std::string("Listing the saves of slot ") + std::to_string(slot) + " failed: " + failure.what());
    }
    // A listing of a slot selected before the latest one adds nothing.
    if (generation != _listing) co_return;
    for (const auto& name : names) {
        AddRow(name, name);
        _selectedSlotHasSavedFile = true;
    }
    _listingPending = false;
}

// A click on a slot only selects it, while a click on a row selects and chooses in one step. Other
// buttons fall through to OnInteract and act on the current selection.
void SaveSlotUI::ButtonClick(engine::GameObject* button) {
    if (!button || _busy || _closed) return;
    if (button->Name() == EscapeName) {
        OnEscape();
        return;
    }
    if (StartsWith(button->Name(), SlotPrefix)) {
        ButtonSelected(button);
        return;
    }
    if (button->GetTransform().Parent() == &SavesContainer->GetTransform()) {
        // Set directly instead of through ButtonSelected, which would return early if this row
        // were already selected.
        _selectedBtn = engine::Ref<engine::GameObject>(button);
        _selectedFile = button->Name();
    }
    OnInteract();
}

void SaveSlotUI::OnInteract() {
    if (_busy || _closed) return;
    StartTask(Choose());
}

// Decides what an interaction means from the state at that moment: with the confirmation showing
// it agrees to the delete, otherwise it acts on the selected row. The slot is copied first so that
// each step after a suspension works on the same one.
engine::Task<> SaveSlotUI::Choose() {
    int slot = _selectedSlot;
    if (ConfirmationShown()) {
        _busy = true;
        // Input stays off until the delete ends. On success Report closes the window, so only the
        // failure path switches it on again.
        _input.Disable();
        std::exception_ptr failure;
        try {
            co_await SaveLoadSystem::DeleteSaveInSlot(slot);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            Report(slot);
            co_return;
        }
        // The old save is still there: a new game would go on from it.
        std::string message = Log::Describe(failure);
        Log::Error("Deleting the saves of slot " + std::to_string(slot) + " failed: " + message);
        PopupNotify::Open(message);
        ShowConfirmation(false);
        // Both _busy and the input map have to be restored here, or the window would stay open and
        // ignore the player.
        _busy = false;
        engine::Ref<SaveSlotUI> self(this);
        _input.Enable(ActionMap, SwitchActionMap, [self](const std::string& action) {
            if (!self) return;
            if (action == InteractName) self->OnInteract();
            if (action == EscapeName) self->OnEscape();
        });
        co_return;
    }
    if (_selectedFile.empty()) co_return;
    std::string file = _selectedFile;
    if (StartsWith(file, "New")) {
        // Whether the slot has saves is unknown until its listing ends. Going on now could skip
        // the confirmation for a slot whose saves have not been listed yet.
        if (_listingPending) {
            _busy = true;
            engine::WaitUntil listed{[this] { return !_listingPending; }};
            co_await listed;
            _busy = false;
            // The state is checked again after the wait, because the answer counts only for the
            // slot that was chosen and a window still open.
            if (_closed || slot != _selectedSlot) co_return;
        }
        if (_selectedSlotHasSavedFile) {
            ShowConfirmation(true);
        } else {
            Report(slot);
        }
        co_return;
    }
    co_await LoadSelectedSave(slot, file);
}

// Each path through here ends in Report, so _busy and the input are not set back.
engine::Task<> SaveSlotUI::LoadSelectedSave(int slot, std::string file) {
    _busy = true;
    _input.Disable();
    // The current save needs no restore and goes straight to Report.
    if (file != CurrentSaveName) {
        Log::Info("Restoring from " + file);
        std::exception_ptr failure;
        try {
            co_await SaveLoadSystem::RestoreBackupInSlot(slot, file);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            std::string message = Log::Describe(failure);
            Log::Error(message);
            PopupNotify::Open(message);
        }
    }
    Report(slot);
}

// _closed is set before the callback runs, so a callback that leads back here or into OnEscape
// finds the window finished. Destruction comes last, after the callback has returned.
void SaveSlotUI::Report(int slot) {
    if (_closed) return;
    _closed = true;
    _input.Disable();
    if (auto action = _onAction) action(slot);
    engine::GameObject::Destroy(&GetGameObject());
}

// Escape steps back one level: it hides a showing confirmation first, and closes the window only
// when there is none.
void SaveSlotUI::OnEscape() {
    if (_busy || _closed) return;
    if (ConfirmationShown()) {
        ShowConfirmation(false);
        return;
    }
    Close();
}

void SaveSlotUI::Close() {
    _closed = true;
    _input.Disable();
    if (auto close = _onClose) close();
    engine::GameObject::Destroy(&GetGameObject());
}

// Index 0 is the template, and inactive rows are those ClearRows has already dropped but the
// engine has not yet removed. Row applies the same two rules.
std::vector<std::string> SaveSlotUI::RowNames() const {
    std::vector<std::string> names;
    engine::RectTransform* container = SavesContainer.Get();
    if (!container) return names;
    engine::Transform& rows = container->GetTransform();
    for (int i = 1; i < rows.ChildCount(); ++i) {
        engine::GameObject& row = rows.GetChild(i)->GetGameObject();
        if (row.ActiveSelf()) names.push_back(row.Name());
    }
    return names;
}

engine::GameObject* SaveSlotUI::Row(const std::string& name) const {
    engine::RectTransform* container = SavesContainer.Get();
    if (!container) return nullptr;
    engine::Transform& rows = container->GetTransform();
    for (int i = 1; i < rows.ChildCount(); ++i) {
        engine::GameObject& row = rows.GetChild(i)->GetGameObject();
        if (row.ActiveSelf() && row.Name() == name) return &row;
    }
    return nullptr;
}

// Covers a window destroyed from outside, which passes through neither Report nor Close.
void SaveSlotUI::OnDestroy() {
    _input.Disable();
    _scrollTween.Kill();
}
