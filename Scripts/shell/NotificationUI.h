#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionMapReference.h"
#include "Engine/Inventory/InventoryItem.h"
#include "Scripts/shell/ScreenActionMap.h"

namespace engine {
class GameObject;
class RectTransform;
class TypeBuilder;
class UIImage;
class UIText;
}  // namespace engine
class Timer;

// The notice card, in two uses: cards announcing a newly unlocked recipe,
// pottery or crafting record, shown one after another from a queue shared by
// all cards and closing by themselves after 3 s; and the tea-time prompt,
// which asks whether to go to the teashop now. Like the popup it answers
// "Interact" and "Escape" on a map of its own, and destroys itself after
// fading out on closing.
class NotificationUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/NotificationUI.template";
    static constexpr const char* TeaTimeIcon = "PackedTextures/Indicators.png[tea_time_icon]";
    static constexpr float AutoCloseSeconds = 3.0f;
    static constexpr float FadeSeconds = 0.3f;

    static void Reflect(engine::TypeBuilder& type);

    // Queues the card of a "recipeItem", "potteryItem" or "craftingItem" record.
    static void OpenWithItem(const engine::ItemPtr& item);
    static void OpenTeaTime();
    // Records waiting, the head's card on screen (or loading).
    static size_t QueuedCount() { return Queue().size(); }
    static engine::ItemPtr QueueHead();
    // Forgets every waiting record (a fresh game; tests).
    static void ClearQueue() { Queue().clear(); }

    engine::Ref<engine::UIText> Title;
    engine::Ref<engine::UIText> ItemTitle;
    engine::InputActionMapReference ActionMap;
    engine::InputActionMapReference SwitchActionMap;
    engine::Ref<engine::UIImage> ItemImage;
    engine::Ref<engine::GameObject> ActionButtons;
    // The card body that grows in on opening and fades out on closing.
    engine::Ref<engine::RectTransform> CardBody;

    void SetAutoClose(bool autoClose);
    void CloseUI();
    // "ButtonClick": "Action" acts and closes, "Close" closes.
    void ButtonClick(engine::GameObject* button);

    bool Closing() const { return _closing; }
    const ScreenActionMap& Input() const { return _input; }

    void Start() override;
    void OnDestroy() override;

private:
    struct Queued {
        std::uint64_t id;
        engine::ItemPtr item;
    };
    static std::deque<Queued>& Queue();
    static void OpenQueued(bool onUiClosed);
    static void ShowQueued(engine::GameObject* card, const Queued& record);
    static std::string CardKind(const std::string& recordKey);

    void ShowRecord(const Queued& record);
    void ShowTeaTime();
    void SetIcon(const std::string& address);
    void SetButtonLabel(const char* button, const std::string& text);
    void PlayOpening();
    void SetupInput();
    void OnAction(const std::string& action);
    void Act();
    void Dismiss();

    std::function<void()> _onAction;
    std::function<void()> _onClose;
    ScreenActionMap _input;
    engine::Ref<Timer> _autoCloseTimer;
    // The queue record this card shows; 0 for the tea-time prompt.
    std::uint64_t _queueId = 0;
    bool _closing = false;
    // Only a freeze of the player's input that this card made is undone by it.
    bool _frozeInput = false;
};
