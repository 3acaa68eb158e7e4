#include "Engine/Input/InputActionHandler.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The bare class name: log lines name "PlayerController", not its namespace.
    auto templateStart = name.find('<');
    auto lastColon = name.rfind("::", templateStart);
    if (lastColon != std::string::npos) {
        name = name.substr(lastColon + 2);
    }
    return name;
}

}  // namespace engine
