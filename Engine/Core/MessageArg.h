#pragma once

#include <string>
#include <variant>

#include "Engine/Core/Ref.h"

namespace engine {

class GameObject;

// The one optional argument of a message sent by name.
using MessageArg = std::variant<std::monostate, std::string, double, bool, Ref<GameObject>>;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

std::string DescribeMessageArg(const MessageArg& arg);

}  // namespace engine
