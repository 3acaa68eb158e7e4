#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/TypeBuilder.h"
#include "Engine/Rendering/AnimationCurve.h"
#include "Engine/Rendering/Gradient.h"

// Sets up a content scene by the time of day when it starts: its light, and
// objects switched on or off by day, by night or in the evening teashop.
// It reads "TimeOfDay" once, on its first frame.
class TimeBasedChange : public engine::Component {
public:
    static constexpr const char* EveningTeashopScene = "World_EveningTeashop";

    enum class When { Day = 0, Night = 1, Teatime = 2 };

    struct ChangeObject {
        When Time = When::Day;
        std::vector<engine::Ref<engine::GameObject>> EnableObjects;
        std::vector<engine::Ref<engine::GameObject>> DisableObjects;
    };

    static void Reflect(engine::TypeBuilder& type);

    bool UpdateLight = false;
    engine::Gradient LightColour;
    engine::AnimationCurve LightIntensity;
    std::vector<ChangeObject> Changes;

    void Start() override;

private:
    bool Applies(When when, double timeOfDay) const;
};

namespace engine {

// {"Time": 0|1|2, "EnableObjects": [{"ref": "id"}], "DisableObjects": [...]}
template <>
struct FieldCodec<TimeBasedChange::ChangeObject> {
    static bool Read(const nlohmann::json& value, TimeBasedChange::ChangeObject& out, FieldContext& context);
};

}  // namespace engine
