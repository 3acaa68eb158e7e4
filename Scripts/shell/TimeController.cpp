/*
 * Runs the day clock and what hangs on it: captions, light, sky, shadows, the sun dial, alarms and
 * the minimap. StartClock takes the time from the story variables, and Update then calls Tick
 * about once a second. Tick works out TimeOfDay, stores it back, derives the state and runs that
 * state's action when it changes. Night comes through a scene change: Nightfall triggers it, and
 * the scene that loads starts the clock anew from the stored time. Minimap markers load
 * asynchronously, one at a time, with the newest request kept waiting.
 */
#include "Scripts/shell/TimeController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Material.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/MapTargets.h"
#include "Scripts/shell/NotificationUI.h"
#include "Scripts/shell/PauseMenuUI.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/shell/TriggerSceneLoader.h"
#include "Scripts/story/QuestTracker.h"
#include "Scripts/story/QuestUI.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(TimeController);

namespace {

const char* StateName(TimeState state) {
    switch (state) {
        case TimeState::Day: return "Day";
        case TimeState::Teatime: return "Teatime";
        case TimeState::Night: return "Night";
        case TimeState::Sleep: return "Sleep";
    }
    return "?";
}

// Shared by all callers of Instance; OnDestroy empties it when the clock it refers to goes.
engine::Ref<TimeController> cachedInstance;

}  // namespace

void TimeController::Reflect(engine::TypeBuilder& type) {
    type.Field("TimeOfDay", &TimeController::TimeOfDay)
        .Field("TeaTime", &TimeController::TeaTime)
        .Field("TimeSpeed", &TimeController::TimeSpeed)
        .Field("DebugTimeInDay", &TimeController::DebugTimeInDay)
        .Field("DebugNightDuration", &TimeController::DebugNightDuration)
        .Field("Dial", &TimeController::Dial)
        .Field("SunContainer", &TimeController::SunContainer)
        .Field("Map", &TimeController::Map)
        .Field("MapTargets", &TimeController::MapTargets)
        .Field("TimeDisplay", &TimeController::TimeDisplay)
        .Field("WorldLight", &TimeController::WorldLight)
        .Field("LightIntensity", &TimeController::LightIntensity)
        .Field("ShadowMaterial", &TimeController::ShadowMaterial)
        .Field("LightColours", &TimeController::LightColours)
        .Field("ShadowColours", &TimeController::ShadowColours)
        .Field("SkyColours", &TimeController::SkyColours)
        .Field("MapData", &TimeController::MapData)
        .Field("MarkerTemplate", &TimeController::MarkerTemplate)
        .Field("MapOffset", &TimeController::MapOffset)
        .Field("MapFactor", &TimeController::MapFactor)
        .Message("OnPlayerInteract", &TimeController::OnPlayerInteract);
}

TimeController* TimeController::Instance() {
    // Searching by tag happens only while no clock is cached. A search that finds none is not
    // remembered as a failure, so the next call looks again.
    if (TimeController* cached = cachedInstance.Get()) return cached;
    engine::GameObject* dial = engine::GameObject::FindWithTag(Constants::UI::TimeDialTag);
    TimeController* clock = dial ? dial->GetComponent<TimeController>() : nullptr;
    cachedInstance = engine::Ref<TimeController>(clock);
    return clock;
}

bool TimeController::Running() { return _timeRunning; }

// Stopping does not halt Tick: it still stores the time, adds play time and refreshes the visuals,
// but the day and night counts stand still.
void TimeController::SetRunning(bool running) {
    engine::Log::Info(std::string("Time is ") + (running ? "running" : "stopped"));
    _timeRunning = running;
}

TimeState TimeController::CurrentState() { return _state; }

const std::map<std::string, float>& TimeController::TimeLimits() {
    // Fractions of the day on the scale of TimeOfDay, where 1.0 is the moment night begins.
    static const std::map<std::string, float> limits = {
        {"Morning", 0.2f}, {"Noon", 0.4f}, {"Evening", 0.68f}, {"Night", 1.0f}};
    return limits;
}

float TimeController::Fraction(double elapsed, double length, double fallbackLength) {
    // Written as a negated comparison so that NaN is caught along with zero and negative lengths.
    // An elapsed 150 of 600 gives 0.25; the result is not clamped and can pass 1.
    if (!(length > 0) || !std::isfinite(length)) length = fallbackLength;
    return static_cast<float>(elapsed / length);
}

// Swings the sun evenly from 44 degrees at time 0 through 0 at 0.5 to -44 at 1; nightShift carries
// it further the same way.
float TimeController::SunAngle(float timeOfDay, float nightShift) { return (timeOfDay + nightShift) * -88 + 44; }

// Start-up ---------------------------------------------------------------

void TimeController::Start() {
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        if (engine::Camera* camera = engine::Camera::Main()) canvas->SetWorldCamera(&camera->GetGameObject());
    }
    // Must be noted before the first nightfall, because Nightfall writes a path into the loader
    // and the field would no longer be empty.
    if (auto* loader = GetComponent<TriggerSceneLoader>()) _reloadAtNightfall = loader->ScenePath.empty();
    if (!ShadowMaterial.address.empty()) {
        _shadowMaterial = engine::AssetLoader::Current().Load<engine::Material>(ShadowMaterial.address);
    }
    if (!MapData.address.empty()) _mapData = engine::AssetLoader::Current().Load<::MapTargets>(MapData.address);
    engine::Ref<TimeController> self(this);
    // The handle is kept in _sceneLoaded until OnDestroy, and the callback tests self before using
    // it.
    _sceneLoaded = engine::SceneManager::Current().SceneLoaded.Subscribe(
        self, [self](engine::Scene& scene, engine::LoadSceneMode) {
            if (self) self->OnSceneLoaded(scene);
        });
    // A scene that was already there before the subscription brings no event of its own, so the
    // clock is started here.
    if (HasSceneOnTop() && !InOpening()) StartClock();
}

void TimeController::OnDestroy() {
    _sceneLoaded = {};
    // Only this clock's own entry is cleared; if another clock has been cached since, it stays.
    if (cachedInstance.Get() == this) cachedInstance = {};
}

bool TimeController::HasSceneOnTop() const {
    engine::SceneManager& scenes = engine::SceneManager::Current();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        // Any scene besides the clock's own counts as being on top.
        if (scenes.GetSceneAt(i) != GetGameObject().GetScene()) return true;
    }
    return false;
}

// The opening is the night before the first day: no clock runs there, and
// the dial is not shown.
bool TimeController::InOpening() {
    // Asked several times a frame by every clock; scenes change between frames.
    static std::int64_t askedInFrame = -1;
    static bool inOpening = false;
    if (askedInFrame != engine::Time::FrameCount()) {
        askedInFrame = engine::Time::FrameCount();
        inOpening = SceneNames::IsLoaded(SceneNames::Opening);
    }
    return inOpening;
}

// Each scene that arrives beside the clock's own restarts the clock. The time carries over because
// Tick has stored it in the story variables.
void TimeController::OnSceneLoaded(engine::Scene& scene) {
    // Asked afresh: the scenes have just changed.
    if (&scene != GetGameObject().GetScene() && !SceneNames::IsLoaded(SceneNames::Opening)) StartClock();
}

void TimeController::StartClock() {
    StoryVariables story;
    // A debug length above 0 overrides the story's; 0 or less leaves the story's in force.
    _timeInDay = DebugTimeInDay > 0 ? DebugTimeInDay : static_cast<float>(story.TimeInDay());
    _nightDuration = DebugNightDuration > 0 ? DebugNightDuration : static_cast<float>(story.NightDuration());
    TimeOfDay = static_cast<float>(story.TimeOfDay());
    TimeOfNight = static_cast<float>(story.TimeOfNight());
    _maxLimit = static_cast<float>(story.TimeLimit());
    // Fixed for this run of the clock: it decides whether Tick counts the day or the night, and
    // whether reaching the night state changes the scene.
    _startedInNightTime = TimeOfDay >= 1;
    if (_startedInNightTime) {
        if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
            manager->ShowAlert(NightAlert, NightAlertSeconds);
        }
        SetCaption(LocalizedText::Get("night"));
    }
    // Turns the stored fraction back into a count: 0.25 of a 600 day resumes at 150.
    _timeElapsed = TimeOfDay * _timeInDay;
    _nightTimeElapsed = TimeOfNight * _nightDuration;
    // With no previous state, the first Tick runs the action of whatever state it finds, even the
    // one that held before the restart.
    _previousState.reset();
    _teaTimeInvoked = false;
    _aSecond = 1;
    _started = true;
    // Comes before Tick, which advances the count only while the clock is running.
    SetRunning(true);
    Tick();
}

// The clock ---------------------------------------------------------------

void TimeController::Update() {
    // Done ahead of the early return, so that the dial is also hidden while the opening is loaded.
    ShowDial(_mapVisible && !InOpening());
    if (!_started || !HasSceneOnTop() || InOpening()) return;
    _aSecond -= engine::Time::DeltaTime();
    if (_aSecond <= 0) {
        // Set back to a full second without carrying the overshoot: with 0.3 left, a frame of 0.5
        // gives one tick, and the extra 0.2 is dropped. A long frame likewise gives one tick, not
        // several.
        _aSecond = 1;
        Tick();
    }
    RingAlarms();
    UpdateMinimap();
}

// TimeOfDay is taken before the count moves on, so it lags the count by one
// tick; a clock that started at night keeps TimeOfDay where it was and
// counts the night instead.
void TimeController::Tick() {
    StoryVariables story;
    // With a count of 60, a day of 600 and a TimeSpeed of 1, this tick reports 0.1 and leaves the
    // count at 61 for the next.
    if (Running()) TimeOfDay = Fraction(_timeElapsed, _timeInDay, StoryVariables::DefaultTimeInDay);
    story.SetTimeOfDay(TimeOfDay);
    if (Running() && !_startedInNightTime) _timeElapsed += TimeSpeed;
    story.AddPlayTime();

    TimeState state = WorkOutState();
    // Stored before the action runs, so code called from it already sees the new state through
    // CurrentState.
    _state = state;
    if (state != _previousState) {
        // Remembering the state makes its action run on entry and not at every tick.
        _previousState = state;
        RunStateAction(state);
    }

    if (_startedInNightTime) {
        // Counted after the state was worked out, so the change to Sleep shows one tick after the
        // count reaches the night's length. TimeOfNight is taken after the count and does not lag
        // as TimeOfDay does.
        if (Running()) _nightTimeElapsed += TimeSpeed;
        TimeOfNight = Fraction(_nightTimeElapsed, _nightDuration, StoryVariables::DefaultNightDuration);
        story.SetTimeOfNight(TimeOfNight);
    }
    UpdateVisuals();
}

// Exactly at tea time the state stays as it was.
TimeState TimeController::WorkOutState() const {
    const float t = TimeOfDay;
    // Tested before tea time, since a time of 1 or more usually lies past TeaTime as well and
    // would be taken for it.
    if (t >= 1) return _nightTimeElapsed < _nightDuration ? TimeState::Night : TimeState::Sleep;
    if (t < TeaTime) return TimeState::Day;
    if (t > TeaTime) return TimeState::Teatime;
    return _state;
}

void TimeController::RunStateAction(TimeState state) {
    engine::Log::Info(std::string("Day clock: ") + StateName(state));
    switch (state) {
        case TimeState::Day:
            SetCaption(LocalizedText::Get("day") + " " + std::to_string(StoryVariables().ShownDayNumber()));
            break;
        case TimeState::Teatime: {
            SetCaption(LocalizedText::Get("teatime"));
            QuestTracker* tracker = QuestTracker::Instance();
            // The flag is set only once the notice has opened, and StartClock clears it, so coming
            // back to this state within one run does not open it again.
            if (!_teaTimeInvoked && tracker && tracker->CanShowTeaTime()) {
                NotificationUI::OpenTeaTime();
                _teaTimeInvoked = true;
            }
            break;
        }
        case TimeState::Night:
            SetCaption(LocalizedText::Get("night"));
            // A clock that began at night is already past the scene change; triggering it again
            // would reload the scene, restart the clock and repeat without end.
            if (!_startedInNightTime) Nightfall();
            break;
        case TimeState::Sleep:
            if (PlayerController* player = PlayerController::Instance()) {
                player->SwitchToState(Constants::PlayerStates::Sleeping);
            }
            break;
    }
}

// The clock's own scene change, with the player standing where it stands.
// Without a scene of its own it loads the scene on top again, so the night
// comes to whichever place the player is in.
void TimeController::Nightfall() {
    auto* loader = GetComponent<TriggerSceneLoader>();
    if (!loader) {
        engine::Log::Warning("The day clock has no scene change for nightfall");
        return;
    }
    // Without a player, the position already set on the loader is used.
    if (PlayerController* player = PlayerController::Instance()) {
        loader->PlayerPosition = player->GetTransform().Position();
    }
    std::string onTop;
    engine::SceneManager& scenes = engine::SceneManager::Current();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        engine::Scene* scene = scenes.GetSceneAt(i);
        // Overwritten at each match, so with several other scenes the last in the list counts as
        // the one on top.
        if (scene != GetGameObject().GetScene()) onTop = scene->Name();
    }
    // The same scene is both loaded and unloaded. The flag from Start is tested, not ScenePath,
    // which an earlier nightfall may have filled.
    if (_reloadAtNightfall) {
        loader->ScenePath = onTop;
        loader->UnloadScenePath = onTop;
    }
    loader->Trigger();
}

void TimeController::SetCaption(const std::string& text) {
    if (engine::UIText* caption = TimeDisplay.Get()) caption->SetText(text);
}

void TimeController::UpdateVisuals() {
    // During the night the shift grows from 0.1 to 0.24. With TimeOfDay at 1 the sun thus goes on
    // from -52.8 to about -65.1 degrees, although TimeOfDay itself stands still.
    const float nightShift = _startedInNightTime ? TimeOfNight * 0.14f + 0.1f : 0;
    if (engine::RectTransform* sun = SunContainer.Get()) {
        sun->GetTransform().SetLocalEulerAngles({0, 0, SunAngle(TimeOfDay, nightShift)});
    }
    engine::Light* light = WorldLight.Get();
    if (light) {
        light->SetColor(LightColours.Evaluate(TimeOfDay));
        light->SetIntensity(LightIntensity.Evaluate(TimeOfDay));
    }
    // A gradient without colour keys leaves the camera's background as it is.
    if (!SkyColours.ColorKeys().empty()) {
        if (engine::Camera* camera = engine::Camera::Main()) camera->SetBackgroundColor(SkyColours.Evaluate(TimeOfDay));
    }
    if (_shadowMaterial) {
        // Moves from -4 at time 0 to 4 and stays there from about 0.77 on, where 1.3 times the
        // time passes 1; at 0.5 it is 1.2.
        const float lean = std::clamp(TimeOfDay * 1.3f, 0.0f, 1.0f) * 8 - 4;
        _shadowMaterial->SetVector("_Light", {lean, 0.6f, 0, 0});
        _shadowMaterial->SetColor("_ShadowColor", ShadowColours.Evaluate(TimeOfDay));
    }
    engine::RectTransform* map = Map.Get();
    // The rest concerns the minimap alone; visuals that must work without a map belong above this
    // line.
    if (!map) return;
    if (light) {
        // Tints the map with the light's colour, so it darkens and warms along with the world.
        if (auto* image = map->GetGameObject().GetComponent<engine::UIImage>()) image->SetColor(light->GetColor());
    }
    if (engine::RectTransform* targets = MapTargets.Get()) {
        // Gives the marker layer the size at which the map is drawn: a map 400 wide at a scale of
        // 0.5 makes it 200 wide.
        targets->SetSizeDelta(map->Size() * map->GetTransform().LocalScale().x);
    }
}

// Limits, alarms, the dial ------------------------------------------------

// The limit is kept, as the story variable "TimeLimit" too; nothing in the
// game sets one, so reaching it later does not stop the clock.
void TimeController::SetLimit(const std::string& limit) {
    auto found = TimeLimits().find(limit);
    // An unknown name changes neither the limit nor whether the clock runs.
    if (found == TimeLimits().end()) {
        engine::Log::Error("Setting invalid time limit " + limit);
        return;
    }
    _maxLimit = found->second;
    StoryVariables().SetTimeLimit(_maxLimit);
    // Works both ways: at time 0.5 the limit "Noon" (0.4) stops the clock, and a following
    // "Evening" (0.68) starts it again.
    SetRunning(TimeOfDay <= _maxLimit);
}

int TimeController::SetAlarm(float atTime, std::function<void()> action) {
    // 0 tells the caller that no alarm was set, because its time has already come or there is
    // nothing to call.
    if (atTime <= TimeOfDay || !action) return 0;
    const int id = _nextAlarm++;
    _alarms[id] = Alarm{atTime, std::move(action)};
    return id;
}

// An alarm that has rung is no longer in the map, so removing it late does nothing.
void TimeController::RemoveAlarm(int alarm) { _alarms.erase(alarm); }

void TimeController::RingAlarms() {
    for (auto it = _alarms.begin(); it != _alarms.end();) {
        // TimeOfDay moves in steps, so an alarm rings at the first value that reaches or passes
        // its time, not necessarily at the exact one.
        if (TimeOfDay < it->second.atTime) {
            ++it;
            continue;
        }
        // Moved out before the erase, which destroys the stored copy. By the time the action runs
        // its own alarm is gone, so removing that id from inside does nothing.
        std::function<void()> action = std::move(it->second.action);
        it = _alarms.erase(it);
        action();
    }
}

void TimeController::SetMapVisible(bool visible) {
    // Remembered because Update applies it anew each frame; the call below only makes the change
    // show at once.
    _mapVisible = visible;
    ShowDial(visible && !InOpening());
}

void TimeController::ShowDial(bool shown) {
    // Looked up on first use, so SetMapVisible also works before the first Update.
    if (!_dialGroup) _dialGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    engine::CanvasGroup* group = _dialGroup.Get();
    const float alpha = shown ? 1.0f : 0.0f;
    if (group && group->Alpha() != alpha) group->SetAlpha(alpha);
}

void TimeController::OnPlayerInteract() {
    if (!PauseMenuUI::Opened()) QuestUI::Open();
}

// The minimap -------------------------------------------------------------

glm::vec2 TimeController::CalcMapOffset(const glm::vec3& worldPosition) const {
    // World units per map unit: a MapFactor of 3 makes 40 world units 10 on the map. The map
    // slides against the player's movement, hence the minus signs: with an offset of 100, a player
    // at x 40 puts it at 90.
    const float f = MapFactor + 1;
    return {MapOffset.x - worldPosition.x / f, MapOffset.y - worldPosition.z / f};
}

void TimeController::UpdateMinimap() {
    PlayerController* player = PlayerController::Instance();
    engine::RectTransform* map = Map.Get();
    engine::RectTransform* targets = MapTargets.Get();
    if (!player || !map || !targets) return;
    const glm::vec3 p = player->GetTransform().Position();
    const glm::vec2 centre = CalcMapOffset(p);
    // Placing a rectangle lays it out against its parents: only when the player moved.
    if (!_mapCentre || *_mapCentre != centre) {
        map->SetAnchoredPosition(centre);
        targets->SetAnchoredPosition(centre);
        _mapCentre = centre;
    }
    if (!_highlightedLocation) return;
    engine::RectTransform* marker = _highlightedLocation->Marker.Get();
    if (!marker) return;
    const glm::vec3& l = _highlightedLocation->Location;
    const float f = MapFactor + 1;
    // The way from the player to the target in map units; world z becomes the map's y.
    const glm::vec2 v{(l.x - p.x) / f, (l.z - p.z) / f};
    if (glm::dot(v, v) > RimDistanceSquared) {
        // A target too far off is shown on a circle around the player, in its direction. The
        // marker sits inside the targets layer, so that layer's own position is taken off. If v is
        // (300, 400) and the radius 100, the marker appears at (60, 80) from the centre.
        marker->SetAnchoredPosition(glm::normalize(v) * RimRadius - targets->AnchoredPosition());
    } else {
        // Back in range, the marker must be returned from the rim to its real place.
        PlaceMarker(l);
    }
}

void TimeController::PlaceMarker(const glm::vec3& location) const {
    if (!_highlightedLocation) return;
    engine::RectTransform* marker = _highlightedLocation->Marker.Get();
    const float f = MapFactor + 1;
    // Together with the layer's position from CalcMapOffset this gives the distance from the
    // player. With MapFactor 3 and an offset of 100, a target at x 80 gets -80; a player at 40
    // puts the layer at 90, and the sum 10 is (80 - 40) / 4.
    if (marker) marker->SetAnchoredPosition({location.x / f - MapOffset.x, location.z / f - MapOffset.y});
}

// The marker's template loads on a later frame. Requests that come meanwhile
// are not dropped: the newest is carried out when the load completes, and a
// load that fails frees the way for the next one.
void TimeController::HighlightMapTarget(const std::string& target) {
    if (_addingMapHighlight) {
        _pendingHighlight = target;
        return;
    }
    // The old marker goes before the new name is looked up, so an unknown target leaves the map
    // without one.
    DestroyMarker();
    const ::MapTargets::Location* location = _mapData ? _mapData->Find(target) : nullptr;
    if (!location) return;
    engine::RectTransform* parent = MapTargets.Get();
    // Set before the request, because OnMarkerMade clears it; set afterwards, it could stay on if
    // the load completed at once.
    _addingMapHighlight = true;
    engine::Ref<TimeController> self(this);
    auto made = engine::AssetLoader::Current().InstantiateAsync(
        MarkerTemplate.address, parent ? &parent->GetTransform() : nullptr);
    // Name and point are captured as copies, since the caller's string and the map data may be
    // gone when the load completes.
    made.OnCompleted([self, made, name = target, point = location->Point] {
        engine::GameObject* marker = made.Result().Get();
        if (!self) {
            if (marker) engine::GameObject::Destroy(marker);
            return;
        }
        self->OnMarkerMade(marker, name, point);
    });
}

void TimeController::RemoveMapHighlight() {
    if (_addingMapHighlight) {
        // An empty name in the waiting slot stands for removal. It replaces any target waiting
        // there, so the last request wins.
        _pendingHighlight = std::string();
        return;
    }
    DestroyMarker();
}

void TimeController::OnMarkerMade(engine::GameObject* marker, const std::string& name, glm::vec3 location) {
    // Cleared first, or the calls at the end of this method would only queue their request again.
    _addingMapHighlight = false;
    if (marker) {
        _highlightedLocation = MapTarget{location, engine::Ref<engine::RectTransform>(
                                                       marker->GetComponent<engine::RectTransform>()), {}};
        _highlightedName = name;
        // PlaceMarker needs _highlightedLocation, which is why that is filled in above. If the
        // target is far away, the next UpdateMinimap moves the marker to the rim.
        PlaceMarker(location);
    } else {
        engine::Log::Error("No minimap marker could be made from " + MarkerTemplate.address);
    }
    if (!_pendingHighlight) return;
    // Taken out and the slot emptied before acting on it, so that the same request is not carried
    // out again when the next load completes.
    std::string next = std::move(*_pendingHighlight);
    _pendingHighlight.reset();
    if (next.empty()) {
        RemoveMapHighlight();
    } else if (next != _highlightedName || !_highlightedLocation) {
        // If the newest request names the marker that has just been placed, it is kept and not
        // loaded a second time.
        HighlightMapTarget(next);
    }
}

void TimeController::DestroyMarker() {
    if (_highlightedLocation) {
        // The marker may already have gone along with its parent; the name and location are
        // cleared either way.
        if (engine::RectTransform* marker = _highlightedLocation->Marker.Get()) {
            engine::GameObject::Destroy(&marker->GetGameObject());
        }
    }
    _highlightedLocation.reset();
    _highlightedName.clear();
}
