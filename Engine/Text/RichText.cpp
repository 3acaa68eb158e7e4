/*
 * Holds a marked-up text with its settings and lays it out lazily. Setters record a value and mark
 * the text dirty; the next reader goes through Refresh, which runs Relayout once for all pending
 * changes. Relayout builds the layout, renews the per-character colours and offsets when needed,
 * passes overflow to a linked text and then raises TextChanged. Character edits live in _states
 * beside the layout, so they outlast a change that affects placement alone, provided the character
 * count stays the same.
 */
#include "Engine/Text/RichText.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace engine {

RichText::RichText(std::shared_ptr<FontSet> fonts) : _fonts(fonts ? std::move(fonts) : FontSet::Shared()) {}

Event<RichText&>& RichText::TextChanged() {
    // One event serves every text; listeners tell them apart by the argument.
    static Event<RichText&> changed;
    return changed;
}

void RichText::SetText(std::string_view text) {
    // The check on _runs lets a first SetText("") through, although it equals the initial empty
    // text.
    if (text == _text && !_runs.empty()) return;
    _text = std::string(text);
    _runs = RichTextParser::Parse(_text);
    MarkDirty(true);
}

void RichText::SetLanguage(std::string language) {
    if (language == _settings.language) return;
    _settings.language = std::move(language);
    MarkDirty(true);
}

void RichText::SetFontFace(std::optional<FontFace> face) {
    _settings.face = std::move(face);
    MarkDirty(true);
}

void RichText::SetFontSize(float size) {
    // Sizes below 1 become 1. Passing false keeps character edits, since the characters themselves
    // do not change.
    _settings.fontSize = std::max(size, 1.0f);
    MarkDirty(false);
}

void RichText::SetColor(const Color& color) {
    _settings.color = color;
    // Counts as a content change because _states holds a copy of each character's colour, which
    // must be taken again.
    MarkDirty(true);
}

void RichText::SetBoxSize(float width, float height) {
    _settings.width = std::max(width, 0.0f);
    _settings.height = std::max(height, 0.0f);
    MarkDirty(false);
}

void RichText::SetWordWrap(bool wrap) {
    _settings.wordWrap = wrap;
    MarkDirty(false);
}

void RichText::SetLineSpacing(float spacing) {
    _settings.lineSpacing = std::max(spacing, 0.0f);
    MarkDirty(false);
}

void RichText::SetAlignment(TextAlignment alignment) {
    _settings.alignment = alignment;
    MarkDirty(false);
}

void RichText::SetVerticalAlignment(TextVerticalAlignment alignment) {
    _settings.verticalAlignment = alignment;
    MarkDirty(false);
}

void RichText::SetOverflowMode(TextOverflowMode mode) {
    _settings.overflow = mode;
    MarkDirty(false);
}

void RichText::SetSpriteAsset(std::shared_ptr<const SpriteAsset> sprites) {
    _sprites = std::move(sprites);
    MarkDirty(true);
}

void RichText::SetLinkedText(RichText* linked) {
    if (linked == this) {
        Log::Warning("a text cannot be its own linked overflow text");
        // Linking a text to itself is treated as removing the link.
        linked = nullptr;
    }
    _linked = Ref<RichText>(linked);
    MarkDirty(false);
}

void RichText::MarkDirty(bool contentChanged) {
    _dirty = true;
    // The flag accumulates: a text change followed by a resize before the next layout must still
    // reset the states.
    _statesStale = _statesStale || contentChanged;
}

void RichText::Refresh() {
    if (_dirty) Relayout();
}

const TextLayout& RichText::Layout() {
    Refresh();
    return _layout;
}

void RichText::Relayout() {
    // Stays set while the overflow is passed on, so that a chain leading back here can be noticed
    // in ReceiveOverflow.
    _laying = true;
    _layout = TextLayout::Build(_runs, _settings, *_fonts, _sprites.get(), _firstCharacter);
    // Must be cleared before ResetCharacterStates, which calls Refresh and would otherwise start
    // this layout again without end.
    _dirty = false;
    std::size_t count = _layout.Characters().size();
    if (_statesStale || _states.size() != count) {
        // Sized first, because the reset fills just the entries that exist.
        _states.resize(count);
        ResetCharacterStates();
        _statesStale = false;
    }
    ++_version;
    ++_layoutVersion;
    if (RichText* linked = _linked.Get(); linked && _settings.overflow == TextOverflowMode::Linked) {
        // The linked text gets the full text and a start index, not a cut string: with first
        // overflow character 120, it starts its own layout at 120.
        linked->ReceiveOverflow(_text, _layout.FirstOverflowCharacter());
    }
    _laying = false;
    // Raised last, so listeners see a finished layout and may read it without causing another.
    TextChanged().Raise(*this);
}

void RichText::ReceiveOverflow(const std::string& text, int firstCharacter) {
    // With A linked to B and B back to A, A is still laying out when B hands its overflow over,
    // and the chain ends here.
    if (_laying) {
        Log::Warning("linked overflow texts form a loop; the loop is cut here");
        return;
    }
    if (text != _text) {
        _text = text;
        _runs = RichTextParser::Parse(_text);
        _statesStale = true;
    }
    _firstCharacter = firstCharacter;
    _dirty = true;
    // Laid out at once rather than on the next read, so the whole chain is up to date when the
    // first text finishes.
    Relayout();
}

int RichText::CharacterCount() { return Layout().CharacterCount(); }

int RichText::FirstVisibleCharacter() { return Layout().FirstCharacter(); }

int RichText::FirstOverflowCharacter() { return Layout().FirstOverflowCharacter(); }

const TextCharacter* RichText::Character(int index) {
    const auto& characters = Layout().Characters();
    // The pointer leads into _layout and is good until the next layout replaces it. An index out
    // of range gives null.
    return index >= 0 && index < static_cast<int>(characters.size()) ? &characters[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

bool RichText::IsSprite(int index) {
    const TextCharacter* c = Character(index);
    return c && c->isSprite;
}

RichText::CharacterState* RichText::State(int index) {
    // Pending changes are laid out first, as that may resize or reset _states and undo an edit
    // made before it.
    Refresh();
    return index >= 0 && index < static_cast<int>(_states.size()) ? &_states[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

Color RichText::CharacterColor(int index) {
    CharacterState* state = State(index);
    return state ? state->color : Color::Clear();
}

void RichText::SetCharacterColor(int index, const Color& color) {
    if (CharacterState* state = State(index)) state->color = color;
}

float RichText::CharacterAlpha(int index) { return CharacterColor(index).a; }

void RichText::SetCharacterAlpha(int index, float alpha) {
    // Held to 0 to 1, so 1.5 is stored as 1; an index out of range is ignored.
    if (CharacterState* state = State(index)) state->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

glm::vec3 RichText::CharacterOffset(int index) {
    CharacterState* state = State(index);
    return state ? state->offset : glm::vec3(0);
}

void RichText::SetCharacterOffset(int index, const glm::vec3& offset) {
    if (CharacterState* state = State(index)) state->offset = offset;
}

bool RichText::HasCharacterChanges() {
    Refresh();
    // Drawers ask every frame; the answer only changes with the version.
    if (_changesCheckedAt == _version) return _hasChanges;
    // The scan runs at most once per version and stops at the first difference.
    _changesCheckedAt = _version;
    _hasChanges = false;
    const auto& characters = _layout.Characters();
    for (std::size_t i = 0; i < _states.size() && i < characters.size() && !_hasChanges; ++i) {
        // Alpha and offset are compared; red, green and blue are not, so a new tint alone does not
        // count as a change.
        _hasChanges = _states[i].color.a != characters[i].color.a || _states[i].offset != glm::vec3(0);
    }
    return _hasChanges;
}

void RichText::ResetCharacterStates() {
    // Does nothing when called from Relayout, which has already cleared _dirty; for other callers
    // it brings the layout up to date before its colours are copied.
    Refresh();
    const auto& characters = _layout.Characters();
    for (std::size_t i = 0; i < _states.size() && i < characters.size(); ++i) {
        _states[i] = {characters[i].color, glm::vec3(0)};
    }
}

}  // namespace engine
