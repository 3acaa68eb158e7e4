/*
 * Turns tagged source text into styled runs in one forward pass. Run finds each bracketed stretch,
 * ReadTag splits it into a name, a value and attributes, and Apply or Close changes the current
 * style, which AppendText and ApplySprite copy into the runs they add. Colours, alphas and sizes
 * keep stacks of outer values, while the four on/off styles keep counters, so different kinds of
 * tag may overlap without nesting. A helper that can't read its input returns nothing, and that
 * failure travels up to Run, which then keeps the tag's source as text.
 */
#include "Engine/Text/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>
#include <utility>

#include "Engine/Text/Utf8.h"

namespace engine {

namespace {

// Works byte by byte, so the result is as long as the input; SkipNoParse relies on that to use
// offsets from the lowered copy in the original. The lambda takes unsigned char because
// std::tolower is undefined for negative values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A line break does not count, so inside a tag it becomes part of the name or unquoted value
// around it.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The value belongs to the tag's own name, the attributes to the words after it: sprite=3 has the
// value 3 and no attributes, sprite name=x has no value and one attribute.
struct Tag {
    bool closing = false;
    std::string name;
    std::optional<std::string> value;
    std::vector<std::pair<std::string, std::string>> attributes;

    // The first of several equal keys wins. The pointer is into this tag and lasts no longer than
    // it does.
    const std::string* Attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes) {
            if (k == key) return &v;
        }
        return nullptr;
    }
};

// A value after '=': quoted with " or ', or up to the next space.
std::optional<std::string> ReadValue(std::string_view inner, std::size_t& pos) {
    if (pos < inner.size() && (inner[pos] == '"' || inner[pos] == '\'')) {
        char quote = inner[pos];
        std::size_t end = inner.find(quote, pos + 1);
        // A quote that is never closed makes ReadTag reject the whole tag.
        if (end == std::string_view::npos) return std::nullopt;
        std::string value(inner.substr(pos + 1, end - pos - 1));
        pos = end + 1;
        return value;
    }
    // An unquoted value may come out empty, as in "color=". That is still a value here; the parser
    // of that value turns it down.
    std::size_t start = pos;
    while (pos < inner.size() && !IsSpace(inner[pos])) ++pos;
    return std::string(inner.substr(start, pos - start));
}

std::optional<Tag> ReadTag(std::string_view inner) {
    Tag tag;
    std::size_t pos = 0;
    if (!inner.empty() && inner[0] == '/') {
        tag.closing = true;
        pos = 1;
    }
    // The colour shorthand has no name of its own, so everything between the brackets, '#'
    // included, becomes the value that ParseColor reads.
    if (!tag.closing && !inner.empty() && inner[0] == '#') {
        tag.name = "#";
        tag.value = std::string(inner);
        return tag;
    }
    std::size_t start = pos;
    while (pos < inner.size() && inner[pos] != '=' && !IsSpace(inner[pos])) ++pos;
    tag.name = Lower(inner.substr(start, pos - start));
    // A space right after the bracket gives an empty name, so "a < b > c" stays text.
    if (tag.name.empty()) return std::nullopt;
    if (pos < inner.size() && inner[pos] == '=') {
        ++pos;
        tag.value = ReadValue(inner, pos);
        if (!tag.value) return std::nullopt;
    }
    while (pos < inner.size()) {
        while (pos < inner.size() && IsSpace(inner[pos])) ++pos;
        if (pos >= inner.size()) break;
        start = pos;
        while (pos < inner.size() && inner[pos] != '=' && !IsSpace(inner[pos])) ++pos;
        std::string key = Lower(inner.substr(start, pos - start));
        std::string value;
        if (pos < inner.size() && inner[pos] == '=') {
            ++pos;
            auto read = ReadValue(inner, pos);
            if (!read) return std::nullopt;
            value = *read;
        }
        // Reached when '=' follows a space, as in "sprite =3"; the tag is rejected rather than
        // read as sprite with value 3.
        if (key.empty()) return std::nullopt;
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    // A closing tag carries a name and at most trailing spaces.
    if (tag.closing && (tag.value || !tag.attributes.empty())) return std::nullopt;
    return tag;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check refuses "12x".
    // Negative numbers are refused too, which keeps -1 free to mean that a run has no sprite
    // index.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as !(value >= 0) so that NaN, which from_chars accepts, fails as well; infinity
    // fails the upper bound.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 10000) {
        return std::nullopt;
    }
    return value;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') return RichTextParser::NamedColor(Lower(value));
    std::string hex(value);
    // The sizes count the '#': #F80 becomes #FF8800 and #F80C becomes #FF8800CC.
    if (hex.size() == 4 || hex.size() == 5) {  // #RGB and #RGBA: each digit doubled
        std::string longForm = "#";
        for (std::size_t i = 1; i < hex.size(); ++i) longForm += std::string(2, hex[i]);
        hex = longForm;
    }
    Color color;
    if (!Color::TryParseHtml(hex.c_str(), color)) return std::nullopt;
    return color;
}

std::optional<float> ParseAlpha(std::string_view value) {
    if (value.size() != 3 || value[0] != '#') return std::nullopt;
    int alpha = 0;
    auto [end, error] = std::from_chars(value.data() + 1, value.data() + 3, alpha, 16);
    if (error != std::errc() || end != value.data() + 3) return std::nullopt;
    // #80 reads as 128 and gives about 0.502.
    return alpha / 255.0f;
}

// Holds the state of one pass. Run moves the runs out and does not reset the style, so each text
// needs a new Parser.
class Parser {
public:
    std::vector<RichTextRun> Run(std::string_view text) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t open = text.find('<', pos);
            if (open == std::string_view::npos) {
                AppendText(text.substr(pos));
                break;
            }
            // Added before the tag is applied, so the text in front of a tag keeps the style it
            // had.
            AppendText(text.substr(pos, open - pos));
            pos = open + 1;
            std::size_t close = text.find('>', pos);
            std::size_t nextOpen = text.find('<', pos);
            // Only the bracket itself becomes text and the scan resumes right after it, so in "1 <
            // 2 <b>" the later tag is still found. Quotes are not looked at here, so a quoted
            // value can't contain either bracket.
            if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
                AppendText("<");
                continue;
            }
            std::string_view inner = text.substr(pos, close - pos);
            auto tag = ReadTag(inner);
            // Handled here and not in Apply because it moves the read position past its whole
            // content.
            if (tag && !tag->closing && tag->name == "noparse" && !tag->value) {
                pos = SkipNoParse(text, close + 1);
                continue;
            }
            // Apply must leave the style and runs untouched when it returns false, since the tag
            // is then shown as it was written.
            if (!tag || !Apply(*tag)) {
                AppendText(text.substr(open, close + 1 - open));
            }
            pos = close + 1;
        }
        return std::move(_runs);
    }

private:
    // Searches a lowered copy so the closing tag matches in any case, but appends from the
    // original. Without a closing tag the rest of the text is literal. Returns where parsing goes
    // on.
    std::size_t SkipNoParse(std::string_view text, std::size_t from) {
        std::string lower = Lower(text.substr(from));
        std::size_t end = lower.find("</noparse>");
        if (end == std::string::npos) {
            AppendText(text.substr(from));
            return text.size();
        }
        AppendText(text.substr(from, end));
        return from + end + std::string_view("</noparse>").size();
    }

    void AppendText(std::string_view text) {
        if (text.empty()) return;
        // Text in an unchanged style joins the last run, so an empty bold pair between "x" and "y"
        // still yields the single run "xy". A sprite in between starts a new run.
        if (_runs.empty() || _runs.back().kind != RichTextRun::Kind::Text || !(_runs.back().style == _style)) {
            _runs.push_back({RichTextRun::Kind::Text, {}, _style, -1, {}});
        }
        _runs.back().text += text;
    }

    bool Apply(const Tag& tag) {
        if (tag.closing) return Close(tag.name);
        const std::string& name = tag.name;
        if (name == "b" || name == "i" || name == "s" || name == "u") {
            if (tag.value || !tag.attributes.empty()) return false;
            ++Counter(name);
        } else if (name == "br") {
            if (tag.value) return false;
            AppendText("\n");
            return true;
        } else if (name == "color" || name == "#") {
            auto color = tag.value ? ParseColor(*tag.value) : std::nullopt;
            if (!color) return false;
            // Saves the outer colour even when it is none, so closing the outermost colour tag
            // returns to the text's own colour.
            _colors.push_back(_style.color);
            _style.color = color;
            return true;
        } else if (name == "alpha") {
            auto alpha = tag.value ? ParseAlpha(*tag.value) : std::nullopt;
            if (!alpha) return false;
            _alphas.push_back(_style.alpha);
            _style.alpha = *alpha;
            return true;
        } else if (name == "size") {
            return tag.value && ApplySize(*tag.value);
        } else if (name == "sprite") {
            return ApplySprite(tag);
        } else {
            return false;
        }
        UpdateFlags();
        return true;
    }

    bool ApplySize(std::string_view value) {
        bool percent = !value.empty() && value.back() == '%';
        if (percent) value.remove_suffix(1);
        // Needs something before the unit, so a bare "px" is left whole and fails as a number.
        if (!percent && value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
        auto number = ParseFloat(value);
        if (!number || *number <= 0) return false;
        _sizes.emplace_back(_style.size, _style.sizePercent);
        if (percent) {
            // With no absolute size, ResolveSize takes the percentage of the text's base size, not
            // of the enclosing tag: at base 20, 50% inside 200% gives 10, not 20.
            _style.size.reset();
            _style.sizePercent = *number;
        } else {
            _style.size = *number;
        }
        return true;
    }

    bool ApplySprite(const Tag& tag) {
        RichTextRun run{RichTextRun::Kind::Sprite, {}, _style, -1, {}};
        // An index attribute goes before a name, and a name before the tag's own value. A
        // malformed index rejects the tag even when a name is present.
        if (const std::string* index = tag.Attribute("index")) {
            auto value = ParseInt(*index);
            if (!value) return false;
            run.spriteIndex = *value;
        } else if (const std::string* spriteName = tag.Attribute("name")) {
            if (spriteName->empty()) return false;
            run.spriteName = *spriteName;
        } else if (tag.value) {
            auto value = ParseInt(*tag.value);
            if (!value) return false;
            run.spriteIndex = *value;
        } else {
            return false;
        }
        _runs.push_back(std::move(run));
        return true;
    }

    // A known closing tag with nothing open is consumed without effect. Names that have no closing
    // form here, such as br or sprite, return false and stay as text.
    bool Close(const std::string& name) {
        if (name == "b" || name == "i" || name == "s" || name == "u") {
            int& counter = Counter(name);
            // Without the floor at zero, a stray closing tag would leave -1 and cancel the next
            // opening one.
            counter = std::max(0, counter - 1);
            UpdateFlags();
        } else if (name == "color") {
            if (!_colors.empty()) {
                _style.color = _colors.back();
                _colors.pop_back();
            }
        } else if (name == "alpha") {
            if (!_alphas.empty()) {
                _style.alpha = _alphas.back();
                _alphas.pop_back();
            }
        } else if (name == "size") {
            if (!_sizes.empty()) {
                std::tie(_style.size, _style.sizePercent) = _sizes.back();
                _sizes.pop_back();
            }
        } else {
            return false;
        }
        return true;
    }

    // Looks at the first letter only, so callers must already have matched one of the four names;
    // others would count as underline.
    int& Counter(const std::string& name) {
        switch (name[0]) {
            case 'b': return _bold;
            case 'i': return _italic;
            case 's': return _strike;
            default: return _underline;
        }
    }

    // Two opening b tags and one closing leave a count of 1, so the text stays bold until the
    // second closing.
    void UpdateFlags() {
        _style.bold = _bold > 0;
        _style.italic = _italic > 0;
        _style.strikethrough = _strike > 0;
        _style.underline = _underline > 0;
    }

    std::vector<RichTextRun> _runs;
    TextStyle _style;
    // Each entry of these three stacks is the value in force before its tag opened; Close puts it
    // back.
    std::vector<std::optional<Color>> _colors;
    std::vector<float> _alphas;
    std::vector<std::pair<std::optional<float>, float>> _sizes;
    int _bold = 0, _italic = 0, _strike = 0, _underline = 0;
};

}  // namespace

std::vector<RichTextRun> RichTextParser::Parse(std::string_view text) { return Parser().Run(text); }

std::string RichTextParser::PlainText(std::string_view text) {
    std::string plain;
    for (const RichTextRun& run : Parse(text)) {
        if (run.kind == RichTextRun::Kind::Text) {
            plain += run.text;
        } else {
            // One character per sprite, so a sprite takes one place in the plain text as it does
            // in the layout.
            Utf8::Append(plain, 0xFFFC);
        }
    }
    return plain;
}

// The match is exact and the names are lower case; ParseColor lowers its input first, other
// callers must do so themselves.
std::optional<Color> RichTextParser::NamedColor(std::string_view name) {
    static const std::pair<std::string_view, Color> Named[] = {
        {"white", {1, 1, 1}},          {"black", {0, 0, 0}},          {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},          {"blue", {0, 0, 1}},           {"yellow", {1, 1, 0}},
        {"orange", {1, 0.5f, 0}},      {"purple", {0.63f, 0.12f, 0.94f}}, {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}},  {"lightblue", {0.68f, 0.85f, 0.9f}}, {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}},
    };
    for (const auto& [key, color] : Named) {
        if (key == name) return color;
    }
    return std::nullopt;
}

}  // namespace engine
