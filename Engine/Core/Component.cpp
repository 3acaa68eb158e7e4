/*
 * Forwards a component's everyday calls to its game object, the world and the scheduler. Enabling
 * and disabling go through the world, while tasks and delayed messages are handed to the scheduler
 * with the component as their owner.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"

namespace engine {

namespace {
const std::string invokePrefix = "invoke:";
}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || IsDestroyed()) {
        // A destroyed component only records the flag; the world is not told.
        _enabled = enabled;
        return;
    }
    _enabled = enabled;
    // Without an active, non-dormant game object only the flag changes here.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _gameObject->_dormant) {
        return;
    }
    if (enabled) {
        World::Current().Activate(*this);
    } else {
        World::Current().Deactivate(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SendMessage(std::string_view message, const MessageArg& arg, SendMessageOptions options) const {
    _gameObject->SendMessage(message, arg, options);
}

TaskHandle Component::StartTask(Task<> task) { return Scheduler::Current().Start(std::move(task), Ref<Object>(this)); }

void Component::Invoke(const std::string& message, float seconds) { InvokeRepeating(message, seconds, 0); }

void Component::InvokeRepeating(const std::string& message, float seconds, float repeatRate) {
    // The handler is looked up once and copied, so an undeclared name is logged at once and no
    // timer is added.
    const auto* handler = _type ? _type->FindMessage(message) : nullptr;
    if (!handler) {
        Log::Error("Invoke: '" + message + "' is not a message of " + (_type ? _type->Name() : "this component"));
        return;
    }
    // The timer holds a Ref instead of this, so firing after the component is gone does nothing.
    Ref<Component> self(this);
    auto call = *handler;
    Scheduler::Current().AddTimer(Ref<Object>(this), invokePrefix + message, seconds, repeatRate, [self, call] {
        if (Component* component = self.Get()) {
            call(*component, {});
        }
    });
}

void Component::CancelInvoke(const std::string& message) {
    // Must be built exactly as in InvokeRepeating: cancelling Fire looks for the tag invoke:Fire.
    std::string tag = invokePrefix + message;
    Scheduler::Current().CancelTimers(this, &tag);
}

void Component::CancelInvoke() { Scheduler::Current().CancelTimers(this, nullptr); }

bool Component::IsInvoking(const std::string& message) const {
    std::string tag = invokePrefix + message;
    return Scheduler::Current().HasTimer(this, &tag);
}

}  // namespace engine
