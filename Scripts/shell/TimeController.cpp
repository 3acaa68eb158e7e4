#include "Scripts/shell/TimeController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(TimeController);

void TimeController::Reflect(engine::TypeBuilder& type) {
    type.Field("Running", &TimeController::Running)
        .Field("TimeOfDay", &TimeController::TimeOfDay)
        .Field("TeaTime", &TimeController::TeaTime);
}

TimeController* TimeController::Instance() {
    engine::GameObject* dial = engine::GameObject::FindWithTag("UI/TimeDial");
    return dial ? dial->GetComponent<TimeController>() : nullptr;
}

void TimeController::SetMapVisible(bool visible) { _mapVisible = visible; }
