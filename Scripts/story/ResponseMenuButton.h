#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class HorizontalLayoutGroup;
class TypeBuilder;
}  // namespace engine

// A response button of the conversation menu: its text keeps clear of the
// button's right edge.
class ResponseMenuButton : public engine::Component {
public:
    static constexpr float RightPadding = 40;

    static void Reflect(engine::TypeBuilder& type);
    void Start() override;

private:
    engine::Ref<engine::HorizontalLayoutGroup> _hg;
};
