#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {

class TypeBuilder;

// Logs each life-cycle hook of its object; the demo scene uses it to show
// the engine runs, and it helps when checking the order of hooks by eye.
class LifecycleLogger : public Component {
public:
    static void Reflect(TypeBuilder& type);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Write(const char* hook) const;
    void Ping();

    std::string _label;
    int _logEveryFrames = 0;
    long _frames = 0;
};

}  // namespace engine
