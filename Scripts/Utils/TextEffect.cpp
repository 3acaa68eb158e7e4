#include "Scripts/Utils/TextEffect.h"

#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(TextEffect);

void TextEffect::Reflect(engine::TypeBuilder& type) {
    type.Field("PlayAuto", &TextEffect::PlayAuto)
        .Field("AppearanceDelay", &TextEffect::AppearanceDelay)
        .Field("CharacterDelay", &TextEffect::CharacterDelay)
        .Field("CommaDelay", &TextEffect::CommaDelay)
        .Field("SentenceDelay", &TextEffect::SentenceDelay)
        .Field("FadeDuration", &TextEffect::FadeDuration)
        .Message("CheckForTags", &TextEffect::CheckForTags)
        .Message("OnConversationLine", &TextEffect::OnConversationLine);
}
