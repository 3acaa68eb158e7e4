/*
 * Writes a log line for each hook, for the Ping message and, if asked, for every so many frames.
 */
#include "Engine/Core/LifecycleLogger.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {

TEATIME_COMPONENT_AS(LifecycleLogger, LifecycleLogger);

void LifecycleLogger::Reflect(TypeBuilder& type) {
    type.Field("label", &LifecycleLogger::_label)
        .Field("logEveryFrames", &LifecycleLogger::_logEveryFrames)
        .Message("Ping", &LifecycleLogger::Ping);
}

void LifecycleLogger::Write(const char* hook) const {
    // An empty label falls back to the object's name.
    Log::Info((_label.empty() ? Name() : _label) + ": " + hook);
}

void LifecycleLogger::Awake() { Write("Awake"); }
void LifecycleLogger::OnEnable() { Write("OnEnable"); }
void LifecycleLogger::Start() { Write("Start"); }
void LifecycleLogger::OnDisable() { Write("OnDisable"); }
void LifecycleLogger::OnDestroy() { Write("OnDestroy"); }
void LifecycleLogger::Ping() { Write("Ping"); }

void LifecycleLogger::Update() {
    ++_frames;
    // Zero or less turns this off and also keeps zero out of the division. A value of 60 logs
    // frames 60, 120 and so on.
    if (_logEveryFrames > 0 && _frames % _logEveryFrames == 0) {
        Log::Info((_label.empty() ? Name() : _label) + ": frame " + std::to_string(_frames));
    }
}

}  // namespace engine
