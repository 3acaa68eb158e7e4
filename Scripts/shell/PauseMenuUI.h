#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionContext.h"
#include "Scripts/saving/SaveResult.h"

namespace engine {
class GameObject;
class TypeBuilder;
enum class Platform;
}  // namespace engine

// The in-game menu over the HUD: resume, settings and controls, save, report
// a problem, back to the title, quit, and on desktops the store and
// discussion links. Opening it silences the music and the effects and makes
// it a blocking screen (the clock stops, the HUD hides); closing it gives
// both back. Leaving the game from it always saves first.
//
// Every way out (closing, the title, quitting, a menu destroyed by a scene
// change) puts the volumes back from the settings: the title applies the
// settings only once per process, so a menu left silent would leave the
// whole rest of the run silent.
class PauseMenuUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/PauseMenu.template";
    static constexpr const char* Tag = "UI/PauseMenu";
    static constexpr const char* ButtonLayoutName = "ButtonLayout";
    static constexpr const char* DesktopGroupName = "SteamButtons";
    static constexpr const char* TitleScene = "Scenes/Init";
    static constexpr float SleepTimeoutDelay = 1.0f;
    static constexpr float MusicFadeSeconds = 1.0f;

    static constexpr const char* SavedNotice = "Saved Successfully";
    static constexpr const char* SaveSkippedNotice = "Saving is not possible here";
    static constexpr const char* MailOfferPrefix = "Do you want to send an email to ";
    static constexpr const char* MailAskPrefix = "Please send an email to ";

    static void Reflect(engine::TypeBuilder& type);

    // The template Open makes (another in a test).
    static inline std::string Template = TemplateAddress;

    // Makes the menu under the HUD, unless one is open or on its way.
    static void Open();
    static bool Opened() { return _opened; }
    // Closes the open menu as "Resume" does; clears the open state in any case.
    static void Close();

    // The link settings of the build (Content/ProjectSettings.json, "links").
    static std::string StorePageLink();
    static std::string DiscussionPageLink();
    static std::string SupportMailAddress();
    // The report's mail link; the subject and body are percent-encoded, since
    // the player's ids come from outside.
    static std::string MailLink(const std::string& address, const std::string& playerId,
                                const std::string& backendId);
    // Shows and hides entries of a menu as the platform wants them.
    static void ApplyPlatform(engine::GameObject& menu, engine::Platform platform);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ButtonSelected(engine::Ref<engine::GameObject> button);
    void InputHandler(const engine::InputActionContext& context);
    // The action of the entry, by its object name.
    void EntryAction(engine::GameObject* button);
    // After the settings window or a save popup closes.
    void SettingsClosed();
    void CloseMenu();

    engine::GameObject* SelectedButton() const { return _selectedBtn.Get(); }
    bool Leaving() const { return _leaving; }

private:
    static void Made(engine::GameObject* menu, int ticket);
    engine::GameObject* ButtonLayout() const;
    engine::GameObject* FirstEntry() const;
    void SelectFirstEntry();
    void ShowEntries(bool shown);
    void Save();
    void Leave(bool toTitle);
    void SaveThenLeave(bool toTitle, SaveResult result);
    void Report();
    static void RestoreVolumes(bool fade);

    static inline bool _opened = false;
    // Which open request a menu being made answers; Close forgets them all.
    static inline int _openTicket = 0;
    engine::Ref<engine::GameObject> _selectedBtn;
    bool _leaving = false;
    bool _silenced = false;
    bool _blocking = false;
    std::int64_t _lastActionFrame = -1;
};
