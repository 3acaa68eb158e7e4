#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object is
// destroyed, so a Ref reads empty at once while the memory lives on until the
// end of the frame.
struct ObjectLife {
    Object* target = nullptr;
    bool destroyed = false;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return _instanceId; }
    // True from the moment Destroy is asked for.
    bool IsDestroyed() const { return _life->destroyed; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    // A copy is a new object: its own identity and life, nothing shared.
    Object(const Object& other);
    void MarkDestroyed() { _life->destroyed = true; }

private:
    std::shared_ptr<ObjectLife> _life;
    std::uint64_t _instanceId;
};

}  // namespace engine
