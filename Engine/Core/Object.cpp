/*
 * Gives each object, copies included, an ascending id and its own life record, which the
 * destructor clears for remaining Refs.
 */
#include "Engine/Core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(nextInstanceId++) {
    _life->target = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    _life->destroyed = true;
    _life->target = nullptr;
}

}  // namespace engine
