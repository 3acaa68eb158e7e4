#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Rendering/Gradient.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class GameObject;
class Light;
class NavMeshObstacle;
class Sprite;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

class PlayerController;

// The bed in the player's house, where one day ends and the next begins.
// Used at night it puts the player to sleep and moves on to the next
// morning; during the day it asks whether to nap till tea time, sleep
// through the night or not yet; too early it refuses. When the house starts
// with the player asleep (after the next day's reload) it puts the player to
// bed and wakes them, and that waking writes the day's dated backup.
//
// Its timers live on its own object, so the reload that destroys the bed
// cancels whatever it still had pending.
class VirsBedItem : public InteractableItem {
public:
    // On "TimeOfDay", all strict.
    static constexpr double NightAfter = 0.9;
    static constexpr double MaySleepAfter = 0.2;
    static constexpr double MorningBefore = 0.1;
    static constexpr double NapTimeOfDay = 0.71;
    static constexpr int SleepingSortingOrder = -45;

    static constexpr const char* Conversation = "Rez/BedChoices";
    static constexpr const char* NapChoice = "Nap till Teatime";
    static constexpr const char* SleepChoice = "Sleep through the night";
    static constexpr const char* NotYetChoice = "Not yet";
    static constexpr const char* CantSleepAlert = "CantSleepAlert";
    static constexpr const char* ControlsAlert = "Controls Alert";
    static constexpr const char* JoystickControlsAlert = "JoystickControls";
    static constexpr const char* JoystickControlsShownSetting = "JoystickControlsShown";
    static constexpr const char* NapTriggerId = "teashop";
    static constexpr const char* HouseScene = "Scenes/VirsHouse";

    static bool IsNight(double timeOfDay) { return timeOfDay > NightAfter; }
    static bool MaySleep(double timeOfDay) { return timeOfDay > MaySleepAfter; }
    static bool IsMorning(double timeOfDay) { return timeOfDay < MorningBefore; }
    // "Day-" and the shown day in at least two digits: 3 gives Day-03.
    static std::string BackupName(std::int64_t shownDay);

    static void Reflect(engine::TypeBuilder& type);

    VirsBedItem() = default;

    // Editor-set.
    glm::vec3 BedsidePosition{0};
    glm::vec3 SleepingPosition{0};
    glm::vec3 SleepingCamPosition{0};
    std::shared_ptr<engine::Sprite> BedMade;
    std::shared_ptr<engine::Sprite> BedUnmade;
    engine::Ref<engine::Light> DirectionalLight;
    engine::Gradient LightColour;
    engine::Ref<engine::NavMeshObstacle> NavObstacle;

    void Start() override;
    void OnDestroy() override;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

    void InputHandler(const engine::InputActionContext& context);
    void OnConversationLine(std::string line);
    void OnConversationEnd(engine::Ref<engine::GameObject> actor);

    // From the first press that sleeps until the player is up again.
    bool Sleeping() const { return _sleeping; }
    const std::string& BedChoice() const { return _bedChoice; }

private:
    void GoToSleep(std::function<void()> followUp);
    void Nap();
    void ContinueToNextDay();
    void NextDay();
    void PutToBedOnStart();
    void WakeUp(float delay);
    void PlayerUp();
    void ShowWakingAlert();
    void SetObstacle(bool on);
    void ShowBed(bool made);
    void PlayCharacter(const char* state);
    void FreezeWhileAsleep();

    engine::Ref<PlayerController> _player;
    int _initSortingOrder = 0;
    engine::Ref<engine::SpriteRenderer> _renderer;
    std::string _bedChoice;
    bool _sleeping = false;
    bool _inConversation = false;
    // A scene change that ends while the player lies here gives the input
    // back; asleep it must stay frozen.
    engine::Subscription _changeEnded;
};
