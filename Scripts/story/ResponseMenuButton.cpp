/*
 * On start, replaces one component of the layout group's padding with RightPadding and keeps the
 * other three; without a layout group it changes nothing.
 */
#include "Scripts/story/ResponseMenuButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/HorizontalLayoutGroup.h"

TEATIME_COMPONENT(ResponseMenuButton);

void ResponseMenuButton::Reflect(engine::TypeBuilder&) {}

void ResponseMenuButton::Start() {
    _hg = GetGameObject().GetComponent<engine::HorizontalLayoutGroup>();
    if (!_hg) return;
    glm::vec4 padding = _hg->Padding();
    padding.y = RightPadding;
    _hg->SetPadding(padding);
}
