#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Input/InputActionMapReference.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/shell/ScreenActionMap.h"

namespace engine {
class GameObject;
class RectTransform;
class TypeBuilder;
}  // namespace engine

class SelectableButton;

// The window in which the player picks the slot to play: one button per
// slot; selecting one lists its saves (a "New Game" row, the current save
// "AutoSave", the dated backups). Choosing a row starts a new game in the
// slot (after a confirmation that deletes the slot's saves, when it has
// any), continues the current save, or first restores the backup over it.
// It reports the chosen slot at most once and destroys itself.
//
// Only the selected slot's latest listing fills the rows, and a choice waits
// for it. While a delete or a restore runs, input is ignored.
class SaveSlotUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/SaveSlotUI.template";
    static constexpr const char* NewGameLabel = "New Game";
    static constexpr double ScrollSeconds = 0.2;

    static void Reflect(engine::TypeBuilder& type);

    static void Open(std::function<void(int slot)> onAction, std::function<void()> onClose);
    // The naming view; nothing in the game opens it.
    static void OpenForNaming(std::function<void(int slot)> onAction, std::function<void()> onClose);

    engine::Ref<engine::GameObject> ConfirmationDialog;
    engine::InputActionMapReference ActionMap;
    engine::InputActionMapReference SwitchActionMap;
    std::vector<engine::Ref<SelectableButton>> Slots;
    engine::Ref<engine::GameObject> NamingContainer;
    engine::Ref<engine::GameObject> SlotsContainer;
    engine::Ref<engine::RectTransform> SavesContainer;

    void Start() override;
    void OnDestroy() override;

    void ButtonSelected(engine::GameObject* button);
    void ButtonClick(engine::GameObject* button);
    void OnInteract();
    void OnEscape();

    int SelectedSlot() const { return _selectedSlot; }
    const std::string& SelectedFile() const { return _selectedFile; }
    bool ConfirmationShown() const;
    bool Busy() const { return _busy; }
    // The names of the listed rows, the new-game row first.
    std::vector<std::string> RowNames() const;
    engine::GameObject* Row(const std::string& name) const;
    const ScreenActionMap& Input() const { return _input; }

    // The naming view starts with the name of the quest last put on the HUD.
    void SetDefaultName();

private:
    void Setup(std::function<void(int)> onAction, std::function<void()> onClose, bool naming);
    void ListSaves();
    engine::Task<> FillRows(int slot, int generation);
    engine::GameObject* AddRow(const std::string& name, const std::string& label);
    void ClearRows();
    engine::Task<> Choose();
    engine::Task<> LoadSelectedSave(int slot, std::string file);
    void Report(int slot);
    void Close();
    void ShowConfirmation(bool shown);
    void Light(int slot, const char* trigger);
    void ScrollTo(engine::GameObject& row);
    engine::GameObject* Fade() const;

    std::function<void(int)> _onAction;
    std::function<void()> _onClose;
    engine::Ref<engine::GameObject> _selectedBtn;
    int _selectedSlot = 0;
    std::string _selectedFile;
    bool _selectedSlotHasSavedFile = false;
    bool _gamepadConnected = false;
    // Each listing's number; a listing that is not the latest adds nothing.
    int _listing = 0;
    bool _listingPending = false;
    bool _busy = false;
    bool _closed = false;
    ScreenActionMap _input;
    engine::Tween _scrollTween;
    std::vector<std::optional<engine::Color>> _slotColours;
};
