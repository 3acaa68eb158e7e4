/*
 * Brings up the title menu and routes its actions. Start runs a coroutine that reads the settings,
 * waits a limited time for sign-in, sets up the buttons and only then shows them and enables
 * input. Clicks and the Interact action meet in OnInteract, which acts on the selected button by
 * its object name, while OnEscape leaves the credits, closes the confirmation dialog or opens it.
 * Windows opened from here hide the menu first and bring it back through callbacks, which hold a
 * Ref and test it because the menu may be gone by then.
 */
#include "Scripts/shell/MenuScreen.h"

#include <exception>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/UI/RawImage.h"
#include "Scripts/online/CustomLogHandler.h"
#include "Scripts/online/ExtrasPanel.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/online/WallClockDelay.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/saving/SaveSlotUI.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/LangSelectionUI.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/shell/SettingsWindow.h"

using engine::Log;

TEATIME_COMPONENT(MenuScreen);

namespace {
constexpr const char* LanguageSetting = "SetLanguage";
constexpr float StartFadeSeconds = 1.0f;
constexpr float MusicVolumeWhileStarting = 0.2f;


// Looked up afresh on each call; null when no object has the tag or it has no AudioPlay, so
// callers must test the result.
AudioPlay* TitleMusic() {
    engine::GameObject* music = engine::GameObject::FindWithTag(AudioPlay::MusicTag);
    return music ? music->GetComponent<AudioPlay>() : nullptr;
}
}  // namespace

void MenuScreen::Reflect(engine::TypeBuilder& type) {
    type.Field("ContinueBtn", &MenuScreen::ContinueBtn)
        .Field("SavedGamesBtn", &MenuScreen::SavedGamesBtn)
        .Field("QuitButton", &MenuScreen::QuitButton)
        .Field("VersionString", &MenuScreen::VersionString)
        .Field("ButtonsContainer", &MenuScreen::ButtonsContainer)
        .Field("ConfirmationDialog", &MenuScreen::ConfirmationDialog)
        .Field("UserInfo", &MenuScreen::UserInfo)
        .Field("LoadingAnim", &MenuScreen::LoadingAnim)
        .Field("SocialButtonsContainer", &MenuScreen::SocialButtonsContainer)
        .Field("House", &MenuScreen::House)
        .Field("ActionMap", &MenuScreen::ActionMap)
        .Field("SwitchActionMap", &MenuScreen::SwitchActionMap)
        .Field("DiscordLink", &MenuScreen::DiscordLink)
        .Field("RedditLink", &MenuScreen::RedditLink)
        .Field("InstagramLink", &MenuScreen::InstagramLink)
        .Field("WhatsappLink", &MenuScreen::WhatsappLink)
        .Field("YoutubeLink", &MenuScreen::YoutubeLink)
        .Message("ButtonSelected", &MenuScreen::ButtonSelected)
        .Message("ButtonClick", &MenuScreen::ButtonClick);
}

// Parts that content leaves unset are skipped, so callers need no null test of their own.
void MenuScreen::SetActive(const engine::Ref<engine::RectTransform>& part, bool active) {
    if (part) part->GetGameObject().SetActive(active);
}

void MenuScreen::Awake() {
    // A loading screen that outlived the game (a return to the title during a
    // change) would cover the menu.
    if (engine::GameObject* leftover = engine::GameObject::Find("LoadingScreen")) engine::GameObject::Destroy(leftover);
    // Stays hidden until StartUp has settled which buttons to show; OnInteract also ignores clicks
    // until then.
    SetActive(ButtonsContainer, false);
    if (engine::Application::IsConsole()) SetActive(SocialButtonsContainer, false);
    CustomLogHandler::Create();
}

void MenuScreen::Start() { StartTask(StartUp()); }

// Pairs with SetUpInput, so that the action maps do not stay enabled once the menu is gone.
void MenuScreen::OnDestroy() { _input.Disable(); }

// ---- start-up ----

engine::Task<> MenuScreen::StartUp() {
    SetActive(LoadingAnim, true);
    if (!_initialized) co_await InitializeOnce();
    // Awaited before the container is shown, so the player never sees the start button with an
    // unsettled label.
    co_await SetUpButtons();
    ShowSignedInPlayer();
    SetActive(LoadingAnim, false);
    SetActive(ButtonsContainer, true);
    SetActive(ConfirmationDialog, false);
    if (VersionString) VersionString->SetText("Version: " + engine::Application::Version());
    SetUpInput();
    // Must come after the buttons are shown and input is enabled: on a first start it undoes both
    // until the language window is done.
    bool firstStart = FirstStartCheck();
    GetGameObject().BroadcastMessage("ApplyLanguage");
    // On a first start the selection is left to ShowMenuButtons, which the language window's
    // callbacks call.
    if (!firstStart) {
        engine::Ref<MenuScreen> self(this);
        engine::Scheduler::Current().AddTimer(engine::Ref<engine::Object>(this), "select", 1.0, 0, [self] {
            if (self) self->SelectContinue();
        });
    }
}

// Each step on its own: a failing one is logged and leaves its defaults, so
// the menu always comes up.
engine::Task<> MenuScreen::InitializeOnce() {
    std::exception_ptr failure;
    try {
        co_await SavedSettings::Init();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Log::Error("Reading the settings failed: " + Log::Describe(failure));
    try {
        // Runs after the settings have been read, since it applies what they hold; if reading
        // failed, it still runs.
        SettingsWindow::ApplyAllSettings();
        if (ContinueBtn) ContinueBtn->GetGameObject().BroadcastMessage("ResetLanguage");
    } catch (const std::exception& exception) {
        Log::Error(std::string("Applying the settings failed: ") + exception.what());
    }
    co_await SignIn();
    // Set even when a step above has failed and been logged, so a failure does not cause these
    // steps to be repeated.
    _initialized = true;
}

// Sign-in that never answers must not hold the menu: after the time-out the
// game goes on signed out.
engine::Task<> MenuScreen::SignIn() {
    // Two tasks race to settle this promise, and the first one to call TrySetResult lets the menu
    // go on. Losing the race does not cancel the sign-in, which may still finish later.
    engine::Promise<bool> answered;
    // The promise is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures live in the lambda object, which is gone once SignIn returns. After a
    // time-out this task can outlast it.
    auto signIn = [](engine::Promise<bool> done) -> engine::Task<> {
        std::exception_ptr failure;
        try {
            co_await OnlinePlayer::Init();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) Log::Error("Signing in failed: " + Log::Describe(failure));
        // True means that sign-in has ended, not that it worked; it is set after a failure too.
        // Whether a player is signed in is asked of OnlinePlayer.
        done.TrySetResult(true);
    };
    engine::Scheduler::Current().Start(signIn(answered), engine::Ref<engine::Object>(this));
    // On the wall clock: the answers come in real time, however fast frames run.
    auto giveUp = [](engine::Promise<bool> done) -> engine::Task<> {
        co_await WallClockDelay::Wait(SignInTimeoutSeconds);
        // TrySetResult gives false when sign-in has already answered, so the warning appears only
        // if the time-out came first.
        if (done.TrySetResult(false)) Log::Warning("Sign-in did not answer; playing signed out");
    };
    engine::Scheduler::Current().Start(giveUp(answered), engine::Ref<engine::Object>(this));
    co_await answered;
}

engine::Task<> MenuScreen::SetUpButtons() {
    // Stays false when the lookup throws, so the menu then offers "New Game" and hides the saved
    // games.
    bool saved = false;
    std::exception_ptr failure;
    try {
        saved = co_await SaveLoadSystem::HasDataInSlot(SaveLoadSystem::ActiveSlot());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Log::Error("Could not look at the saved games: " + Log::Describe(failure));
    // This is both the localisation key and the fallback text. The button's object name is not
    // touched, so OnInteract still finds "Continue" under either label.
    _continueLabel = saved ? "Continue" : "New Game";
    if (ContinueBtn) {
        if (auto* label = ContinueBtn->GetGameObject().GetComponentInChildren<engine::UIText>(true)) {
            label->SetText(LocalizedText::Get(_continueLabel));
        }
    }
    if (SavedGamesBtn) SavedGamesBtn->GetGameObject().SetActive(saved);
    if (QuitButton) QuitButton->GetGameObject().SetActive(engine::Application::IsDesktop());
}

void MenuScreen::ShowSignedInPlayer() {
    SetActive(UserInfo, OnlinePlayer::IsLoggedIn());
    if (!OnlinePlayer::IsLoggedIn() || !UserInfo) return;
    if (engine::Transform* name = UserInfo->GetGameObject().GetTransform().Find("Name")) {
        if (auto* text = name->GetGameObject().GetComponent<engine::UIText>()) text->SetText(OnlinePlayer::GetPlayerId());
    }
    engine::Transform* image = UserInfo->GetGameObject().GetTransform().Find("Image");
    engine::Ref<engine::RawImage> picture(image ? image->GetGameObject().GetComponent<engine::RawImage>() : nullptr);
    if (!picture) return;
    // The image may arrive after the menu has been destroyed, so the callback holds a Ref and
    // tests it. Bytes that give no texture leave the picture as it was.
    OnlinePlayer::GetPlayerImage([picture](std::string bytes) {
        std::string error;
        auto texture = engine::Texture::FromBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
        if (picture && texture) picture->SetTexture(std::move(texture));
    });
}

void MenuScreen::SetUpInput() {
    engine::Ref<MenuScreen> self(this);
    _input.Enable(ActionMap, SwitchActionMap, [self](const std::string& action) {
        if (self) self->OnAction(action);
    });
}

void MenuScreen::OnAction(const std::string& action) {
    if (action == "Interact") OnInteract();
    if (action == "Escape") {
        // The escape that closed the settings window is not also the menu's.
        if (_actionJustEnabled) {
            _actionJustEnabled = false;
            return;
        }
        OnEscape();
    }
}

// A first start (no language chosen yet) asks for the language first.
bool MenuScreen::FirstStartCheck() {
    if (!SavedSettings::GetString(LanguageSetting).empty()) return false;
    ShowMenuButtons(false);
    engine::Ref<MenuScreen> self(this);
    LangSelectionUI::Open(
        [self](const std::string& code) {
            // The choice is stored and applied before `self` is tested, so it counts even if the
            // menu has gone in the meantime.
            SettingsWindow::SetLanguage(code);
            SettingsWindow::ApplyLanguage();
            if (!self) return;
            self->GetGameObject().BroadcastMessage("ApplyLanguage");
            self->ShowMenuButtons(true);
        },
        [self] {
            if (self) self->ShowMenuButtons(true);
        });
    return true;
}

// Visibility and input change together, so an open window does not share its key presses with the
// menu beneath. On the way back the language is broadcast again, because the window may have
// changed it.
void MenuScreen::ShowMenuButtons(bool shown) {
    SetActive(ButtonsContainer, shown);
    SetActive(UserInfo, shown && OnlinePlayer::IsLoggedIn());
    if (!shown) {
        _input.Disable();
        return;
    }
    SetUpInput();
    SelectContinue();
    GetGameObject().BroadcastMessage("ApplyLanguage");
}

void MenuScreen::SelectContinue() {
    if (!ContinueBtn) return;
    // OnInteract acts on this field, not on the event system's selection, so both are set to the
    // same button.
    _selectedButton = engine::Ref<engine::GameObject>(&ContinueBtn->GetGameObject());
    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        events->SetSelectedGameObject(&ContinueBtn->GetGameObject());
    }
}

bool MenuScreen::ButtonsShown() const { return ButtonsContainer && ButtonsContainer->GetGameObject().ActiveSelf(); }

bool MenuScreen::ConfirmationOpen() const {
    return ConfirmationDialog && ConfirmationDialog->GetGameObject().ActiveSelf();
}

// ---- buttons ----

void MenuScreen::ButtonSelected(engine::GameObject* button) { _selectedButton = engine::Ref<engine::GameObject>(button); }

// The click selects its button first and then takes the same path as the Interact action, so both
// obey the same checks.
void MenuScreen::ButtonClick(engine::GameObject* button) {
    _selectedButton = engine::Ref<engine::GameObject>(button);
    OnInteract();
}

// The order of the checks matters: credits first, then the confirmation dialog, then the menu
// itself. While the credits are up, any interaction closes them, whichever button is selected.
void MenuScreen::OnInteract() {
    if (_creditsLoaded) {
        OnEscape();
        return;
    }
    engine::GameObject* button = _selectedButton.Get();
    if (!button) return;
    const std::string& name = button->Name();
    if (ConfirmationOpen()) {
        // In the dialog a button named "Escape" cancels; any other selected button quits after a
        // short timer.
        if (name == "Escape") {
            OnEscape();
        } else {
            engine::Scheduler::Current().AddTimer(engine::Ref<engine::Object>(this), "quit", 0.5, 0,
                                                  [] { engine::Application::Quit(); });
        }
        return;
    }
    // Disabling the input maps does not stop click messages, so a hidden menu has to turn them
    // away here.
    if (!ButtonsShown()) return;
    if (name == "Continue") StartGame();
    else if (name == "Load Game") OpenSlots();
    else if (name == "Settings") OpenSettings();
    else if (name == "Credits") ShowCredits();
    else if (name == "Quit") OnEscape();
    else if (name == "Discord") OpenLink(DiscordLink);
    else if (name == "Reddit") OpenLink(RedditLink);
    else if (name == "Instagram") OpenLink(InstagramLink);
    else if (name == "Whatsapp") OpenLink(WhatsappLink);
    else if (name == "Youtube") OpenLink(YoutubeLink);
    else if (name == "Extras") ExtrasPanel::Open();
}

void MenuScreen::OnEscape() {
    if (_creditsLoaded) {
        engine::Ref<MenuScreen> self(this);
        engine::SceneManager::Current().UnloadSceneAsync(CreditsScene).OnCompleted([self] {
            if (!self) return;
            if (self->House) self->House->SetActive(true);
            self->ShowMenuButtons(true);
            if (AudioPlay* music = TitleMusic()) music->Play();
            // Cleared only once the scene is unloaded; until then OnInteract and OnEscape still
            // treat the credits as open.
            self->_creditsLoaded = false;
        });
        return;
    }
    if (ConfirmationOpen()) {
        SetActive(ConfirmationDialog, false);
        SelectContinue();
        return;
    }
    // On a console the dialog is never opened from here, so Escape does nothing on the plain menu.
    if (engine::Application::IsConsole()) return;
    SetActive(ConfirmationDialog, true);
}

void MenuScreen::StartGame() {
    // The loading screen may open only after its template is made, so a second press could arrive
    // in between and start the game twice.
    if (_alreadyStartingGame) return;
    _alreadyStartingGame = true;
    if (AudioPlay* music = TitleMusic()) {
        music->FadeToVolume(MusicVolumeWhileStarting);
        // Without looping, the title track plays out at low volume and does not begin again during
        // the load.
        music->Loop = false;
    }
    _input.Disable();
    LoadingScreen::Open([](LoadingScreen& screen) {
        // The load starts from the fade's completion callback, so the title scene is replaced
        // behind black. Neither lambda captures the menu, so both work even if it is gone.
        screen.Fadeout(StartFadeSeconds, [] {
            engine::SceneManager::Current().LoadSceneAsync(BaseScene, engine::LoadSceneMode::Single);
        }, false);
    });
}

void MenuScreen::OpenSlots() {
    ShowMenuButtons(false);
    engine::Ref<MenuScreen> self(this);
    SaveSlotUI::Open(
        [self](int slot) {
            // The slot is stored before StartGame, so it is already the active one when the game
            // starts to load.
            SavedSettings::SetInt(Constants::SettingKeys::ActiveSlot, slot);
            if (self) self->StartGame();
        },
        [self] {
            if (self) self->ShowMenuButtons(true);
        });
}

void MenuScreen::OpenSettings() {
    ShowMenuButtons(false);
    engine::Ref<MenuScreen> self(this);
    SettingsWindow::Open("Settings", [self] {
        if (!self) return;
        // Set before ShowMenuButtons, which enables the input again; the Escape press that closed
        // the window could otherwise reach OnAction with the flag still unset.
        self->_actionJustEnabled = true;
        self->ShowMenuButtons(true);
    });
}

void MenuScreen::ShowCredits() {
    if (!engine::ProjectSettings::Current().IsSceneListed(CreditsScene)) {
        Log::Info("The credits come with the ending scene");
        return;
    }
    if (House) House->SetActive(false);
    if (AudioPlay* music = TitleMusic()) music->Stop();
    // The parts are hidden one by one because ShowMenuButtons(false) would also disable input, and
    // the credits are closed by Interact or Escape.
    SetActive(ButtonsContainer, false);
    SetActive(UserInfo, false);
    engine::Ref<MenuScreen> self(this);
    // Additive loading keeps the title scene, and with it this component, which has to unload the
    // credits later.
    auto loaded = engine::SceneManager::Current().LoadSceneAsync(CreditsScene, engine::LoadSceneMode::Additive);
    loaded.OnCompleted([self, loaded] {
        if (self && loaded.Result()) self->_creditsLoaded = true;
    });
}

// Links come from content: only the web and mail are opened, and never
// through a shell.
void MenuScreen::OpenLink(const std::string& link) {
    // A link left empty in content is skipped without a warning.
    if (link.empty()) return;
    if (!engine::Application::OpenURL(link)) Log::Warning("Link not opened: " + link);
}
