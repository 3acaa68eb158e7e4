/*
 * Runs the in-game pause menu from the request to show it until the player resumes, returns to the
 * title or quits. The static Open starts an asynchronous load, and a ticket number decides whether
 * the finished menu is still wanted. Awake then silences the sound, and Start wires the buttons
 * and takes the player's input. Button clicks and the Interact key meet in EntryAction, which
 * picks the action by the button's object name. Entries that open a window or save hide the
 * buttons and turn input handling off, and SettingsClosed undoes both. The flags _silenced and
 * _blocking record what this menu still has to give back.
 */
#include "Scripts/shell/PauseMenuUI.h"

#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Scripts/story/QuestTracker.h"

TEATIME_COMPONENT(PauseMenuUI);

using engine::GameObject;
using engine::Log;
using engine::Platform;

namespace {
constexpr const char* LinksSection = "links";

std::string LinkSetting(const char* name) {
    // A missing section, a missing key and a value that is not a string each give an empty string,
    // which OpenLink ignores. The contains test must come before links[name], because indexing a
    // const json object with an absent key is undefined.
    const nlohmann::json& links = engine::ProjectSettings::Current().Section(LinksSection);
    if (!links.is_object() || !links.contains(name) || !links[name].is_string()) return {};
    return links[name].get<std::string>();
}

// Every byte but the unreserved ones, so that no name can end the subject
// early or add fields of its own ("&", "?", "#", "%").
std::string PercentEncoded(const std::string& text) {
    std::string out;
    // The loop reads unsigned bytes: a negative char would be widened to an int and print as more
    // than two hex digits. A space becomes "%20", and a two-byte UTF-8 letter such as C3 A9
    // becomes "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Accepts null, so ApplyPlatform can pass on the result of a search that found nothing.
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Searches depth first, the root itself included, and returns the first match. With duplicate
// names the one earlier in the hierarchy wins.
GameObject* FindBelow(GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (engine::Transform* child : root.GetTransform().Children()) {
        if (GameObject* found = FindBelow(child->GetGameObject(), name)) return found;
    }
    return nullptr;
}

bool IsXbox(Platform platform) { return platform == Platform::XboxOne || platform == Platform::XboxSeries; }

void OpenLink(const std::string& link) {
    if (link.empty()) return;
    if (!engine::Application::OpenURL(link)) Log::Warning("Link not opened: " + link);
}
}  // namespace

void PauseMenuUI::Reflect(engine::TypeBuilder& type) {
    type.Message("ButtonSelected", &PauseMenuUI::ButtonSelected);
}

std::string PauseMenuUI::StorePageLink() { return LinkSetting("StorePageLink"); }
std::string PauseMenuUI::DiscussionPageLink() { return LinkSetting("DiscussionPageLink"); }
std::string PauseMenuUI::SupportMailAddress() { return LinkSetting("SupportMailAddress"); }

// Only the variable text is encoded; the "?subject=" and "&body=" separators must stay literal.
// Player "p1" with backend id "B2" gives the subject "An%20issue%20with%20user%20p1%28B2%29".
std::string PauseMenuUI::MailLink(const std::string& address, const std::string& playerId,
                                  const std::string& backendId) {
    return "mailto:" + address + "?subject=" + PercentEncoded("An issue with user " + playerId + "(" + backendId + ")") +
           "&body=" + PercentEncoded("Please describe the problem here.");
}

void PauseMenuUI::Open() {
    // The flag covers a menu that is still loading. The tag search covers one that exists while
    // the flag is down, as during Leave, which clears _opened before the menu is gone.
    if (_opened || GameObject::FindWithTag(Tag)) return;
    // Set before the load starts, so that a second call during the load returns above.
    _opened = true;
    const int ticket = ++_openTicket;
    GameObject* hud = GameObject::FindWithTag(Constants::UI::HudTag);
    auto made = engine::AssetLoader::Current().InstantiateAsync(Template, hud ? &hud->GetTransform() : nullptr);
    made.OnCompleted([made, ticket] { Made(made.Result().Get(), ticket); });
}

// A menu that could not be made must not keep the game thinking one is open:
// nothing would ever clear it, and Escape and the quest log would be dead.
void PauseMenuUI::Made(GameObject* menu, int ticket) {
    // Open hands out ticket 1, Close raises the counter to 2, and the menu arriving with ticket 1
    // is destroyed. A later Open gets ticket 3 and is not confused with the first.
    if (ticket != _openTicket) {
        // Closed before it was made.
        if (menu) GameObject::Destroy(menu);
        return;
    }
    if (menu && menu->GetComponent<PauseMenuUI>()) return;
    Log::Error("The pause menu could not be shown: " + Template + " made no PauseMenuUI");
    if (menu) GameObject::Destroy(menu);
    _opened = false;
}

void PauseMenuUI::Close() {
    // Raised even when a menu is found, so that a load still under way is discarded by Made when
    // it completes.
    ++_openTicket;
    if (GameObject* menu = GameObject::FindWithTag(Tag)) {
        if (auto* pause = menu->GetComponent<PauseMenuUI>()) pause->CloseMenu();
    }
    _opened = false;
}

// Hides entries by object name. Mobile platforms lose the desktop group, "Quit Game" and "Save";
// consoles lose the first two but keep "Save". A platform not listed leaves the template as it is.
void PauseMenuUI::ApplyPlatform(GameObject& menu, Platform platform) {
    GameObject* desktop = FindBelow(menu, DesktopGroupName);
    GameObject* quitGame = FindBelow(menu, "Quit Game");
    switch (platform) {
        case Platform::OSXPlayer:
        case Platform::WindowsPlayer:
        case Platform::LinuxPlayer: SetActive(desktop, true); break;
        case Platform::Android:
        case Platform::IPhonePlayer:
            SetActive(desktop, false);
            SetActive(quitGame, false);
            SetActive(FindBelow(menu, "Save"), false);
            break;
        case Platform::Switch:
        case Platform::XboxOne:
        case Platform::XboxSeries:
            SetActive(desktop, false);
            SetActive(quitGame, false);
            break;
    }
}

// Also sets _opened, so a menu that did not come through Open counts as open too. The music fades
// out over MusicFadeSeconds while the effects are cut at once.
void PauseMenuUI::Awake() {
    _opened = true;
    ApplyPlatform(GetGameObject(), engine::Application::GetPlatform());
    AudioPlay::MusicMixerFadeTo(0, MusicFadeSeconds);
    AudioPlay::SfxMixerSetTo(0);
    _silenced = true;
    // An idle paused device may sleep.
    Timer::Set(this, SleepTimeoutDelay)->OnEnd([] { engine::Application::Screen().neverSleep = false; });
}

void PauseMenuUI::Start() {
    engine::Ref<PauseMenuUI> self(this);
    if (GameObject* layout = ButtonLayout()) {
        std::vector<SelectableButton*> buttons;
        layout->GetComponentsInChildren(buttons, true);
        for (SelectableButton* button : buttons) {
            engine::Ref<GameObject> entry(&button->GetGameObject());
            // The listener holds references to the menu and the entry and tests both, since a
            // click may arrive after either was destroyed.
            button->OnClick().AddListener([self, entry] {
                if (self && entry) self->EntryAction(entry.Get());
            });
        }
    }
    if (PlayerController* player = PlayerController::Instance()) {
        player->OnBlockingUIOpened(true);
        // Remembered so that CloseMenu releases the blocking screen only if this menu took it.
        _blocking = true;
        player->AttachInput(engine::InputActionHandler(this, &PauseMenuUI::InputHandler));
    }
    SelectFirstEntry();
}

// The last safety net for the volumes, for a menu destroyed without CloseMenu or a completed
// leave. Those two clear _silenced first; otherwise the immediate restore here would cut off the
// fade that CloseMenu has just begun.
void PauseMenuUI::OnDestroy() {
    _opened = false;
    engine::Application::Screen().neverSleep = true;
    if (_silenced) RestoreVolumes(false);
}

// Interact acts on the entry remembered here, which SelectFirstEntry also sets.
void PauseMenuUI::ButtonSelected(engine::Ref<GameObject> button) { _selectedBtn = button; }

void PauseMenuUI::InputHandler(const engine::InputActionContext& context) {
    if (!context.Performed()) return;
    if (context.actionName == Constants::InputActions::Interact) {
        if (_selectedBtn) EntryAction(_selectedBtn.Get());
    } else if (context.actionName == Constants::InputActions::Escape) {
        // Ignored while leaving, because closing would destroy the menu whose SaveThenLeave has
        // yet to run.
        if (!_leaving) CloseMenu();
    }
}

// One key may be both the UI's submit and "Interact": the entry runs once
// for it. Once leaving has begun, nothing more runs: a second "Quit" would
// save and leave twice.
void PauseMenuUI::EntryAction(GameObject* button) {
    if (!button || !Enabled() || _leaving) return;
    PlayerController* player = PlayerController::Instance();
    // ShowEntries(false) switches this off, so no entry runs behind the settings window or a save
    // popup.
    if (player && !player->HandleInputActive()) return;
    const std::int64_t frame = engine::Time::FrameCount();
    // After an action in frame 100, frame 101 is refused and frame 102 accepted. The test for a
    // negative value lets the very first action through: at frame 0 the difference from the
    // initial -1 would be 1 and count as a repeat.
    if (_lastActionFrame >= 0 && frame - _lastActionFrame <= 1) return;
    _lastActionFrame = frame;

    const std::string name = button->Name();
    engine::Ref<PauseMenuUI> self(this);
    if (name == "Resume") {
        CloseMenu();
    } else if (name == "Settings" || name == "Controls") {
        ShowEntries(false);
        SettingsWindow::Open(name, [self] {
            if (self) self->SettingsClosed();
        });
    } else if (name == "Save") {
        Save();
    } else if (name == "Quit Game") {
        Leave(false);
    } else if (name == "Quit") {
        Leave(true);
    } else if (name == "Report") {
        Report();
    } else if (name == "Wishlist") {
        OpenLink(StorePageLink());
    } else if (name == "Feedback") {
        OpenLink(DiscussionPageLink());
    }
}

// Hides the entries for the length of the save, so every outcome has to reach SettingsClosed
// through `back`. After a saved or skipped result that happens by way of the popup; without a
// player it happens immediately.
void PauseMenuUI::Save() {
    ShowEntries(false);
    PlayerController* player = PlayerController::Instance();
    engine::Ref<PauseMenuUI> self(this);
    auto back = [self] {
        if (self) self->SettingsClosed();
    };
    if (!player) {
        back();
        return;
    }
    player->SaveGame([self, back](SaveResult result) {
        if (!self) return;
        switch (result) {
            case SaveResult::Saved: PopupNotify::Open(SavedNotice, back); break;
            case SaveResult::Skipped: PopupNotify::Open(SaveSkippedNotice, back); break;
            // The save's own popup tells of the failure and offers a retry;
            // the menu comes back under it.
            case SaveResult::Failed: back(); break;
        }
    });
}

// Both flags change before the save is requested, so no other entry can run while its result is
// pending. Without a player there is nothing to save, and the result Skipped lets the leave go on.
void PauseMenuUI::Leave(bool toTitle) {
    PlayerController* player = PlayerController::Instance();
    _leaving = true;
    _opened = false;
    engine::Ref<PauseMenuUI> self(this);
    if (!player) {
        SaveThenLeave(toTitle, SaveResult::Skipped);
        return;
    }
    player->SaveGame([self, toTitle](SaveResult result) {
        if (self) self->SaveThenLeave(toTitle, result);
    });
}

// A failed save keeps the player here, menu open, with the failure popup and
// its retry: leaving would lose the game since the last save.
void PauseMenuUI::SaveThenLeave(bool toTitle, SaveResult result) {
    // Undoes what Leave set, so the entries and Escape work again. Skipped is not a failure: the
    // player leaves without a new save.
    if (result == SaveResult::Failed) {
        _leaving = false;
        _opened = true;
        return;
    }
    // Restored at once instead of faded, since the menu is about to go. Clearing _silenced keeps
    // OnDestroy from doing it a second time.
    RestoreVolumes(false);
    _silenced = false;
    if (!toTitle) {
        engine::Application::Quit();
        return;
    }
    if (engine::DialogueManager* dialogue = engine::DialogueManager::Instance()) {
        GameObject::Destroy(&dialogue->GetGameObject());
    }
    engine::SceneManager::Current().LoadSceneAsync(TitleScene, engine::LoadSceneMode::Single);
}

void PauseMenuUI::Report() {
    const std::string address = SupportMailAddress();
    const Platform platform = engine::Application::GetPlatform();
    // Consoles only show the address to write to; no mail link is opened and no save is sent.
    if (platform == Platform::Switch || IsXbox(platform)) {
        PopupNotify::Open(MailAskPrefix + address);
        return;
    }
    // Sending the save is optional: an exception here is logged and the mail is still offered.
    try {
        engine::Scheduler::Current().Start(OnlinePlayer::UpdatePlayerSave(SaveLoadSystem::GetGameDataAsJson()));
    } catch (const std::exception& failure) {
        Log::Error(std::string("The save could not be sent with the report: ") + failure.what());
    }
    // Built now and captured by value, so the popup's action does not need this menu to be alive.
    const std::string link = MailLink(address, OnlinePlayer::GetPlayerId(), OnlinePlayer::PlayFabId());
    PopupNotify::OpenForAction(MailOfferPrefix + address + "?", [link] { OpenLink(link); });
}

// Reverses ShowEntries(false). The input has to be switched on here because ShowEntries(true)
// leaves it alone, and the entries are shown before the first one is selected.
void PauseMenuUI::SettingsClosed() {
    ShowEntries(true);
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(true);
    SelectFirstEntry();
    if (QuestTracker* tracker = QuestTracker::Instance()) tracker->RefreshUI();
    GetGameObject().BroadcastMessage("ApplyLanguage");
}

// The path shared by Resume, Escape and the static Close. Clearing _blocking and _silenced before
// the object is destroyed means a repeated call cannot release the blocking screen twice and
// OnDestroy leaves the fade running.
void PauseMenuUI::CloseMenu() {
    if (PlayerController* player = PlayerController::Instance()) {
        player->DetachInput();
        if (_blocking) player->OnBlockingUIOpened(false);
    }
    _blocking = false;
    RestoreVolumes(true);
    _silenced = false;
    _opened = false;
    GameObject::Destroy(&GetGameObject());
}

// Reads the volumes from the current settings, so a change made in the settings window while
// paused takes effect here. Only the music can fade; the effects return at once.
void PauseMenuUI::RestoreVolumes(bool fade) {
    const float music = SettingsWindow::Values::MusicVolume();
    if (fade) {
        AudioPlay::MusicMixerFadeTo(music, MusicFadeSeconds);
    } else {
        AudioPlay::MusicMixerSetTo(music);
    }
    AudioPlay::SfxMixerSetTo(SettingsWindow::Values::SfxVolume());
}

GameObject* PauseMenuUI::ButtonLayout() const { return FindBelow(const_cast<GameObject&>(GetGameObject()), ButtonLayoutName); }

GameObject* PauseMenuUI::FirstEntry() const {
    GameObject* layout = ButtonLayout();
    if (!layout) return nullptr;
    std::vector<SelectableButton*> buttons;
    layout->GetComponentsInChildren(buttons, false);
    return buttons.empty() ? nullptr : &buttons.front()->GetGameObject();
}

void PauseMenuUI::SelectFirstEntry() {
    GameObject* first = FirstEntry();
    if (!first) return;
    _selectedBtn = engine::Ref<GameObject>(first);
    if (auto* events = engine::EventSystem::Current()) events->SetSelectedGameObject(first);
}

// Hiding also turns the player's input handling off, but showing does not turn it on again:
// SettingsClosed does that.
void PauseMenuUI::ShowEntries(bool shown) {
    SetActive(ButtonLayout(), shown);
    if (PlayerController* player = PlayerController::Instance(); player && !shown) player->SetHandleInputActive(false);
}
