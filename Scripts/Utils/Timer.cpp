/*
 * Counts frame time up to Seconds, then raises its end event once and, if asked, removes itself.
 * Set builds a running one-shot timer, on a given object or on a new one of its own, and returns
 * it so that OnEnd and OnUpdate can be chained. Update does the counting and passes to End when
 * the time is up.
 */
#include "Scripts/Utils/Timer.h"

#include <exception>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(Timer);

void Timer::Reflect(engine::TypeBuilder& type) {
    // The cast picks the StartTimer overload that takes no id.
    type.Field("Seconds", &Timer::Seconds)
        .Field("ActiveOnStart", &Timer::ActiveOnStart)
        .Field("ID", &Timer::ID)
        .Field("DestroyOnComplete", &Timer::DestroyOnComplete)
        .Message("StartTimer", static_cast<void (Timer::*)()>(&Timer::StartTimer));
}

Timer* Timer::Set(engine::Component* owner, float seconds) {
    return Set(owner ? &owner->GetGameObject() : nullptr, seconds);
}

Timer* Timer::Set(engine::GameObject* owner, float seconds) {
    engine::GameObject* host = owner ? owner : engine::GameObject::Create(NewObjName);
    Timer* timer = host->AddComponent<Timer>();
    timer->Seconds = seconds;
    timer->DestroyOnComplete = true;
    // Start sets _active from this field, so without it the timer would stop again there.
    timer->ActiveOnStart = true;
    timer->_timer = 0;
    timer->_active = 1;
    return timer;
}

Timer* Timer::Set(float seconds) { return Set(static_cast<engine::GameObject*>(nullptr), seconds); }

Timer* Timer::OnEnd(std::function<void()> action) {
    if (!_timerEndEvent) _timerEndEvent = std::make_unique<engine::Event<>>();
    _timerEndEvent->Listen(engine::Ref<Timer>(this), std::move(action));
    return this;
}

Timer* Timer::OnUpdate(std::function<void(float)> action) {
    if (!_timerUpdateEvent) _timerUpdateEvent = std::make_unique<engine::Event<float>>();
    _timerUpdateEvent->Listen(engine::Ref<Timer>(this), std::move(action));
    return this;
}

void Timer::StartTimer() {
    _timer = 0;
    _active = 1;
}

void Timer::StartTimer(const std::string& id) {
    std::vector<Timer*> timers;
    GetGameObject().GetComponents(timers);
    for (Timer* timer : timers) {
        // Restarts all timers on this object that carry the ID, this one included if it matches.
        if (timer->ID == id) timer->StartTimer();
    }
}

void Timer::Start() {
    _timer = 0;
    _active = ActiveOnStart ? 1.0f : 0.0f;
}

void Timer::Update() {
    // _active is 0 or 1 and works as a factor: a stopped timer keeps its elapsed time.
    _timer += engine::Time::DeltaTime() * _active;
    if (_active > 0 && _timer >= Seconds) {
        End();
        return;
    }
    // With Seconds at 4 and 1 second gone, listeners get 0.25. They are told while the timer is
    // stopped too, but not in the frame that ends it. The 1 stands in where a division by zero
    // would occur.
    if (_timerUpdateEvent) _timerUpdateEvent->Raise(Seconds > 0 ? _timer / Seconds : 1.0f);
}

void Timer::End() {
    // Cleared before the listeners run, so that one of them can call StartTimer without being
    // undone here.
    _active = 0;
    if (_timerEndEvent) {
        // An exception from a listener is logged and goes no further, so the clearing and removal
        // below still happen.
        try {
            _timerEndEvent->Raise();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Timer end event threw an exception: ") + error.what());
        } catch (...) {
            engine::Log::Error("Timer end event threw an exception: unknown exception");
        }
        // End listeners serve one run; a restarted timer needs a new OnEnd.
        _timerEndEvent->Clear();
    }
    // A listener may already have destroyed this timer.
    if (!DestroyOnComplete || IsDestroyed()) return;
    // The name alone tells an object made by Set, which goes as a whole, from a given owner, which
    // loses just this component.
    if (GetGameObject().Name() == NewObjName) {
        engine::GameObject::Destroy(&GetGameObject());
    } else {
        engine::GameObject::Destroy(this);
    }
}

void Timer::OnDestroy() { ClearListeners(); }

void Timer::ClearListeners() {
    if (_timerEndEvent) _timerEndEvent->Clear();
    if (_timerUpdateEvent) _timerUpdateEvent->Clear();
}
