#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace engine {
class GameObject;
class TypeBuilder;
}  // namespace engine

// The game's delay: counts scaled frame time on the object that owns the
// delay, calls its end listeners once, reports progress on the way and
// removes itself when done. Destroying it (or its owner) cancels the delay.
class Timer : public engine::Component {
public:
    static constexpr const char* NewObjName = "TimerNewObject";

    float Seconds = 0;
    bool ActiveOnStart = true;
    std::string ID;
    bool DestroyOnComplete = false;

    static void Reflect(engine::TypeBuilder& type);

    Timer() = default;

    // A counting timer on the owner's object, or on a new object of its own
    // when there is no owner; it removes itself when it ends.
    static Timer* Set(engine::Component* owner, float seconds);
    static Timer* Set(engine::GameObject* owner, float seconds);
    static Timer* Set(float seconds);

    Timer* OnEnd(std::function<void()> action);
    Timer* OnUpdate(std::function<void(float)> action);

    void StartTimer();
    // Restarts every timer on this object whose ID is `id`.
    void StartTimer(const std::string& id);

    bool Counting() const { return _active > 0; }
    float Elapsed() const { return _timer; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void End();
    void ClearListeners();

    std::unique_ptr<engine::Event<>> _timerEndEvent;
    std::unique_ptr<engine::Event<float>> _timerUpdateEvent;
    float _timer = 0;
    float _active = 0;
};
