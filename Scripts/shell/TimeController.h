#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Rendering/AnimationCurve.h"
#include "Engine/Rendering/Gradient.h"
#include "Scripts/shell/IInteractableUI.h"

namespace engine {
class CanvasGroup;
class Light;
class Material;
class RectTransform;
class Scene;
class TypeBuilder;
class UIImage;
class UIText;
}  // namespace engine

class MapTargets;

enum class TimeState { Day = 0, Teatime = 1, Night = 2, Sleep = 3 };

// The day clock on the HUD dial (tag "UI/TimeDial"). Once a second of scaled
// time it moves "TimeOfDay" on, turns the sun, colours the world light, the
// sky and the shadow material, and moves the day through its states, running
// each state's action once when it is entered: the caption, the tea-time
// prompt, the nightfall scene change, the player falling asleep. Every frame
// it keeps the minimap centred on the player.
//
// The dial lives in the base scene, so a scene loaded on top stands for a
// freshly loaded clock: the clock starts again from the story variables, as
// the first clock of that scene. It holds while no scene is on top (the
// start-up before the save is applied, the middle of a scene change) and in
// the opening scene, where the dial is hidden too.
class TimeController : public engine::Component, public IInteractableUI {
public:
    static constexpr const char* DefaultMarkerTemplate = "UI/MapTarget.template";
    static constexpr const char* NightAlert = "NightTimeAlert";
    static constexpr float NightAlertSeconds = 5;
    // A marked place farther than this from the centre (in minimap units,
    // squared) is held on the rim, RimRadius from the centre.
    static constexpr float RimDistanceSquared = 7900;
    static constexpr float RimRadius = 89;

    struct MapTarget {
        glm::vec3 Location{0};
        engine::Ref<engine::RectTransform> Marker;
        engine::Ref<engine::RectTransform> Label;
    };

    static void Reflect(engine::TypeBuilder& type);
    static TimeController* Instance();

    // The switch world actions and blocking screens turn; it outlives scenes.
    static bool Running();
    static void SetRunning(bool running);
    static TimeState CurrentState();
    // "Morning" 0.2, "Noon" 0.4, "Evening" 0.68, "Night" 1.
    static const std::map<std::string, float>& TimeLimits();

    // elapsed ÷ length; a length that is not a positive number (it can reach
    // the clock from content or a save) takes `fallbackLength` instead.
    static float Fraction(double elapsed, double length, double fallbackLength);
    // The degrees the sun container turns to: 44 at morning, −44 at nightfall.
    static float SunAngle(float timeOfDay, float nightShift);

    float TimeOfDay = 0;
    float TimeOfNight = 0;
    float TeaTime = 0.7f;
    float TimeSpeed = 1;
    // Content's short days for trying things out: clock units in a day and
    // in a night that replace "TimeInDay" and "NightDuration" when above 0.
    float DebugTimeInDay = 0;
    float DebugNightDuration = 0;

    engine::Ref<engine::RectTransform> Dial;
    engine::Ref<engine::RectTransform> SunContainer;
    engine::Ref<engine::RectTransform> Map;
    engine::Ref<engine::RectTransform> MapTargets;
    engine::Ref<engine::UIText> TimeDisplay;
    engine::Ref<engine::Light> WorldLight;
    engine::AnimationCurve LightIntensity;
    engine::AssetReference ShadowMaterial;
    engine::Gradient LightColours;
    engine::Gradient ShadowColours;
    // The main camera's background by TimeOfDay; no keys leaves it as it is.
    engine::Gradient SkyColours;
    engine::AssetReference MapData;
    engine::AssetReference MarkerTemplate{DefaultMarkerTemplate};
    glm::vec2 MapOffset{0};
    float MapFactor = 0;

    void SetMapVisible(bool visible);
    bool MapVisible() const { return _mapVisible; }
    void SetLimit(const std::string& limit);
    // Marks a place of MapData on the minimap. While the marker is being
    // made, the newest request (a place, or none) waits for it.
    void HighlightMapTarget(const std::string& target);
    void RemoveMapHighlight();
    const std::optional<MapTarget>& HighlightedLocation() const { return _highlightedLocation; }
    const std::string& HighlightedName() const { return _highlightedName; }
    bool IsNight() const { return TimeOfDay >= 1; }
    // A one-shot callback when TimeOfDay reaches atTime (only when that is
    // later than now); the id cancels it.
    int SetAlarm(float atTime, std::function<void()> action);
    void RemoveAlarm(int alarm);
    glm::vec2 CalcMapOffset(const glm::vec3& worldPosition) const;

    void OnPlayerEnter() override {}
    void OnPlayerExit() override {}
    void OnPlayerInteract() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Alarm {
        float atTime = 0;
        std::function<void()> action;
    };

    static inline bool _timeRunning = true;
    static inline TimeState _state = TimeState::Day;

    static bool InOpening();
    bool HasSceneOnTop() const;
    void ShowDial(bool shown);
    void OnSceneLoaded(engine::Scene& scene);
    void StartClock();
    void Tick();
    TimeState WorkOutState() const;
    void RunStateAction(TimeState state);
    void Nightfall();
    void SetCaption(const std::string& text);
    void UpdateVisuals();
    void UpdateMinimap();
    void RingAlarms();
    void PlaceMarker(const glm::vec3& location) const;
    void OnMarkerMade(engine::GameObject* marker, const std::string& name, glm::vec3 location);
    void DestroyMarker();

    bool _started = false;
    bool _mapVisible = true;
    float _aSecond = 1;
    float _timeElapsed = 0;
    float _timeInDay = 1;
    float _maxLimit = 1;
    float _nightDuration = 1;
    float _nightTimeElapsed = 0;
    bool _teaTimeInvoked = false;
    bool _startedInNightTime = false;
    bool _reloadAtNightfall = false;
    std::optional<TimeState> _previousState;
    std::shared_ptr<engine::Material> _shadowMaterial;
    std::shared_ptr<::MapTargets> _mapData;

    bool _addingMapHighlight = false;
    // The newest request that came while the marker was being made: a
    // place's name, or "" to mark nothing.
    std::optional<std::string> _pendingHighlight;
    std::optional<MapTarget> _highlightedLocation;
    std::string _highlightedName;

    std::map<int, Alarm> _alarms;
    int _nextAlarm = 1;
    engine::Subscription _sceneLoaded;
    // Asked every frame, so found once.
    engine::Ref<engine::CanvasGroup> _dialGroup;
    std::optional<glm::vec2> _mapCentre;
};
