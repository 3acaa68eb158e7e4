#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Input/InputActionMapReference.h"
#include "Scripts/shell/ScreenActionMap.h"

namespace engine {
class GameObject;
class RectTransform;
class TypeBuilder;
class UIText;
}  // namespace engine

class SelectableButton;

// The title menu of "Scenes/Init", and the program's start. Once per process
// its first frame reads the settings, applies them and the language, and
// signs the player in; every step is caught, so a failing one leaves its
// defaults and the menu still appears. Then it offers "Continue" or "New
// Game" for the active slot, the slots, the settings, the credits, quitting
// on desktops and the game's pages. Starting fades the title music and loads
// the base scene behind the loading screen.
class MenuScreen : public engine::Component {
public:
    static constexpr const char* BaseScene = "Scenes/WorldBase";
    static constexpr const char* CreditsScene = "Scenes/Ending";
    // Sign-in that has not answered by then goes on signed out.
    static constexpr double SignInTimeoutSeconds = 10;

    static void Reflect(engine::TypeBuilder& type);

    engine::Ref<SelectableButton> ContinueBtn;
    engine::Ref<SelectableButton> SavedGamesBtn;
    engine::Ref<SelectableButton> QuitButton;
    engine::Ref<engine::UIText> VersionString;
    engine::Ref<engine::RectTransform> ButtonsContainer;
    engine::Ref<engine::RectTransform> ConfirmationDialog;
    engine::Ref<engine::RectTransform> UserInfo;
    engine::Ref<engine::RectTransform> LoadingAnim;
    engine::Ref<engine::RectTransform> SocialButtonsContainer;
    engine::Ref<engine::GameObject> House;
    engine::InputActionMapReference ActionMap;
    engine::InputActionMapReference SwitchActionMap;
    // The pages the social buttons open; only http, https and mailto open.
    std::string DiscordLink;
    std::string RedditLink;
    std::string InstagramLink;
    std::string WhatsappLink;
    std::string YoutubeLink;

    // The once-per-process start-up has run (returns to the title skip it).
    static bool Initialized() { return _initialized; }
    static void ResetForTests() { _initialized = false; }

    void ButtonSelected(engine::GameObject* button);
    void ButtonClick(engine::GameObject* button);
    void OnInteract();
    void OnEscape();

    bool ButtonsShown() const;
    bool ConfirmationOpen() const;
    bool StartingGame() const { return _alreadyStartingGame; }
    // "Continue" or "New Game", as the slot's contents decided.
    const std::string& ContinueLabel() const { return _continueLabel; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> StartUp();
    engine::Task<> InitializeOnce();
    engine::Task<> SignIn();
    engine::Task<> SetUpButtons();
    void ShowSignedInPlayer();
    void SetUpInput();
    bool FirstStartCheck();
    void ShowMenuButtons(bool shown);
    void SelectContinue();
    void StartGame();
    void OpenSettings();
    void OpenSlots();
    void ShowCredits();
    void OpenLink(const std::string& link);
    void SetActive(const engine::Ref<engine::RectTransform>& part, bool active);
    void OnAction(const std::string& action);

    static inline bool _initialized = false;

    ScreenActionMap _input;
    engine::Ref<engine::GameObject> _selectedButton;
    std::string _continueLabel;
    bool _actionJustEnabled = false;
    bool _alreadyStartingGame = false;
    bool _creditsLoaded = false;
};
