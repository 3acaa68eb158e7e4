#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// A tea-time guest. Until the evening teashop seats guests it carries only
// what the conversation bridge asks of a speaker: its food request, its
// timer and how often it was served.
class CustomerBehaviour : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    // The food request, "none" when there is none.
    std::string GetFoodRequest() const { return _foodRequest.empty() ? "none" : _foodRequest; }
    bool IsTimerRunning() const { return false; }
    bool CanServeFood() const { return _timesServed < 3; }

private:
    std::string _foodRequest;
    int _timesServed = 0;
};
