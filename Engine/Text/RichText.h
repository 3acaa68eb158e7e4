#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Text/TextLayout.h"

namespace engine {

// A rich text: its source with tags, how it is set (font, size, box,
// alignment, overflow), its layout, and the per-character state that text
// animation drives (colour, alpha, offset). Layout is lazy: setters mark it
// stale and the next read, or Refresh(), lays it out again.
//
// Character indices count every character of the text (letters, spaces, line
// breaks, sprites), including those before FirstVisibleCharacter() in a linked
// overflow text, so index i means the same character in a text and its link.
class RichText : public Object {
public:
    explicit RichText(std::shared_ptr<FontSet> fonts = FontSet::Shared());

    // Raised after every new layout, with the text laid out.
    static Event<RichText&>& TextChanged();

    void SetText(std::string_view text);
    const std::string& Text() const { return _text; }

    const TextLayoutSettings& Settings() const { return _settings; }
    void SetLanguage(std::string language);
    void SetFontFace(std::optional<FontFace> face);
    void SetFontSize(float size);
    void SetColor(const Color& color);
    void SetBoxSize(float width, float height);
    void SetWordWrap(bool wrap);
    void SetLineSpacing(float spacing);
    void SetAlignment(TextAlignment alignment);
    void SetVerticalAlignment(TextVerticalAlignment alignment);
    void SetOverflowMode(TextOverflowMode mode);
    TextOverflowMode OverflowMode() const { return _settings.overflow; }

    void SetSpriteAsset(std::shared_ptr<const SpriteAsset> sprites);
    const SpriteAsset* Sprites() const { return _sprites.get(); }

    // The text that receives what does not fit when the overflow mode is
    // Linked. It shows this text from the first character that did not fit.
    void SetLinkedText(RichText* linked);
    RichText* LinkedText() const { return _linked.Get(); }

    bool NeedsLayout() const { return _dirty; }
    // Lays out now if anything changed.
    void Refresh();
    const TextLayout& Layout();

    int CharacterCount();
    int FirstVisibleCharacter();
    int FirstOverflowCharacter();
    // Null for an index outside the text.
    const TextCharacter* Character(int index);
    bool IsSprite(int index);

    Color CharacterColor(int index);
    void SetCharacterColor(int index, const Color& color);
    float CharacterAlpha(int index);
    void SetCharacterAlpha(int index, float alpha);
    glm::vec3 CharacterOffset(int index);
    void SetCharacterOffset(int index, const glm::vec3& offset);
    // Every character back to the colour of its tags and no offset.
    void ResetCharacterStates();
    // Marks per-character changes as ready to draw; drawers compare Version().
    void ApplyCharacterChanges() { ++_version; }
    std::uint64_t Version() const { return _version; }
    // Rises with each new layout only, not with per-character changes.
    std::uint64_t LayoutVersion() const { return _layoutVersion; }
    // Whether some character is moved or has another alpha than its tags
    // give, as of the last ApplyCharacterChanges() or layout.
    bool HasCharacterChanges();

private:
    struct CharacterState {
        Color color;
        glm::vec3 offset{0};
    };

    void MarkDirty(bool contentChanged);
    void Relayout();
    void ReceiveOverflow(const std::string& text, int firstCharacter);
    CharacterState* State(int index);

    std::shared_ptr<FontSet> _fonts;
    std::shared_ptr<const SpriteAsset> _sprites;
    std::string _text;
    std::vector<RichTextRun> _runs;
    TextLayoutSettings _settings;
    TextLayout _layout;
    std::vector<CharacterState> _states;
    Ref<RichText> _linked;
    int _firstCharacter = 0;
    bool _dirty = true;
    bool _statesStale = true;
    bool _laying = false;
    std::uint64_t _version = 0;
    std::uint64_t _layoutVersion = 0;
    std::uint64_t _changesCheckedAt = ~std::uint64_t{0};
    bool _hasChanges = false;
};

}  // namespace engine
