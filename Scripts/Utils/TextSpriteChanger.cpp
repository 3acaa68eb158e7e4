#include "Scripts/Utils/TextSpriteChanger.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(TextSpriteChanger);

namespace {
std::vector<TextSpriteChanger*>& Live() {
    static std::vector<TextSpriteChanger*> live;
    return live;
}
}  // namespace

const std::vector<TextSpriteChanger*>& TextSpriteChanger::LiveInstances() { return Live(); }

void TextSpriteChanger::Awake() { Live().push_back(this); }

void TextSpriteChanger::OnDestroy() { std::erase(Live(), this); }
