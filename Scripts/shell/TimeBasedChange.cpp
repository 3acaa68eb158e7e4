/*
 * Applies a time-dependent setup in Start: the story's time of day picks the light's colour and
 * strength, then the changes are walked in list order and those that Applies accepts switch their
 * objects. The FieldCodec at the end reads such a change from JSON and turns away unknown keys and
 * times that Applies has no case for.
 */
#include "Scripts/shell/TimeBasedChange.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Light.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(TimeBasedChange);

void TimeBasedChange::Reflect(engine::TypeBuilder& type) {
    type.Field("UpdateLight", &TimeBasedChange::UpdateLight)
        .Field("LightColour", &TimeBasedChange::LightColour)
        .Field("LightIntensity", &TimeBasedChange::LightIntensity)
        .Field("Changes", &TimeBasedChange::Changes);
}

void TimeBasedChange::Start() {
    // Read once, so the light and all the changes go by the same time.
    const double timeOfDay = StoryVariables().TimeOfDay();
    if (UpdateLight) {
        if (auto* light = GetComponent<engine::Light>()) {
            light->SetColor(LightColour.Evaluate(static_cast<float>(timeOfDay)));
            light->SetIntensity(LightIntensity.Evaluate(static_cast<float>(timeOfDay)));
        }
    }
    // Order matters for an object named more than once: the last change that applies wins, and
    // within one change disabling comes after enabling, so an object in both lists ends up
    // inactive.
    for (const ChangeObject& change : Changes) {
        if (!Applies(change.Time, timeOfDay)) continue;
        for (const auto& object : change.EnableObjects) {
            if (object) object->SetActive(true);
        }
        for (const auto& object : change.DisableObjects) {
            if (object) object->SetActive(false);
        }
    }
}

bool TimeBasedChange::Applies(When when, double timeOfDay) const {
    // Day and Night are exact opposites, so one of them holds at any time. Teatime ignores the
    // clock and looks only at the scene's name, so it can apply together with either.
    switch (when) {
        case When::Day: return !StoryVariables::IsNight(timeOfDay);
        case When::Night: return StoryVariables::IsNight(timeOfDay);
        case When::Teatime: {
            const engine::Scene* scene = GetGameObject().GetScene();
            return scene && SceneNames::Name(scene->Name()) == EveningTeashopScene;
        }
    }
    return false;
}

namespace engine {

// Fills out key by key. A key that is absent leaves its member as it was, and a failure part way
// leaves the earlier keys already written.
bool FieldCodec<TimeBasedChange::ChangeObject>::Read(const nlohmann::json& value, TimeBasedChange::ChangeObject& out,
                                                     FieldContext& context) {
    if (!value.is_object()) {
        context.Error("expected a change like {\"Time\": 0, \"EnableObjects\": [...]}, found " + value.dump());
        return false;
    }
    for (const auto& [key, field] : value.items()) {
        bool ok = true;
        if (key == "Time") {
            ok = FieldCodec<TimeBasedChange::When>::Read(field, out.Time, context);
            const int when = static_cast<int>(out.Time);
            // Checked after the read, as an enum can hold a number that names none of its values:
            // 3 is reported here instead of becoming a change that never applies.
            if (ok && (when < 0 || when > 2)) {
                context.Error("a change's \"Time\" is 0 (day), 1 (night) or 2 (tea time), found " + field.dump());
                ok = false;
            }
        } else if (key == "EnableObjects") {
            ok = FieldCodec<std::vector<Ref<GameObject>>>::Read(field, out.EnableObjects, context);
        } else if (key == "DisableObjects") {
            ok = FieldCodec<std::vector<Ref<GameObject>>>::Read(field, out.DisableObjects, context);
        } else {
            // An unknown key fails the read, so a misspelt one is reported and not silently
            // ignored.
            context.Error("a change has no field \"" + key + "\"");
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine
