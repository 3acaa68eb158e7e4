#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Assets/Asset.h"
#include "Engine/Core/FieldCodec.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // kept for content; sprite frames switch at once
    float offset = 0;    // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

// A state's clip chosen by parameters: the motion whose position (or
// threshold, with one parameter) is nearest to the parameters' values.
struct BlendMotion {
    glm::vec2 position{0.0f};
    std::shared_ptr<AnimationClip> clip;
};
struct BlendTree {
    std::string parameterX;
    std::string parameterY;  // empty: one-dimensional on parameterX
    std::vector<BlendMotion> motions;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    std::unique_ptr<BlendTree> blend;
    float speed = 1;
    std::vector<std::string> behaviours;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int FindState(const std::string& name) const;
};

// A state machine per layer, the parameters its transitions test and the
// clips its states play. Read from content of type "AnimatorController".
class AnimatorController : public Asset {
public:
    static std::shared_ptr<AnimatorController> Read(const nlohmann::json& data, const std::string& source,
                                                    std::string& error);

    const std::string& Name() const { return _name; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    const AnimatorParameter* FindParameter(const std::string& name) const;

private:
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
};

// Content names a controller by address; it loads while the object is built.
template <>
struct FieldCodec<std::shared_ptr<AnimatorController>> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<AnimatorController>& out, FieldContext& context);
};

}  // namespace engine
