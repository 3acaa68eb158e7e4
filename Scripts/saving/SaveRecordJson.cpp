#include "Scripts/saving/SaveRecordJson.h"

#include "Engine/Text/Utf8.h"

#include <cctype>

namespace {
constexpr int MaxDepth = 64;

// Bytes that end a plain run inside a JSON text: quote, backslash, controls.
constexpr bool IsSpecial(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }
struct SpecialTable {
    bool special[256];
    constexpr SpecialTable() : special() {
        for (int c = 0; c < 256; ++c) special[c] = IsSpecial(static_cast<unsigned char>(c));
    }
};
constexpr SpecialTable specials;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void SaveRecordJson::AppendString(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    // Size the output once, then fill it: saves are large and dense with quotes.
    size_t extra = 0;
    for (unsigned char c : text) {
        if (specials.special[c]) extra += c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\b' && c != '\f' ? 5 : 1;
    }
    size_t start = out.size();
    out.resize(start + text.size() + extra + 2);
    char* at = out.data() + start;
    *at++ = '"';
    for (unsigned char c : text) {
        if (!specials.special[c]) {
            *at++ = static_cast<char>(c);
            continue;
        }
        *at++ = '\\';
        switch (c) {
        case '"': *at++ = '"'; break;
        case '\\': *at++ = '\\'; break;
        case '\n': *at++ = 'n'; break;
        case '\r': *at++ = 'r'; break;
        case '\t': *at++ = 't'; break;
        case '\b': *at++ = 'b'; break;
        case '\f': *at++ = 'f'; break;
        default:
            *at++ = 'u';
            *at++ = '0';
            *at++ = '0';
            *at++ = hex[c >> 4];
            *at++ = hex[c & 0xf];
        }
    }
    *at++ = '"';
}

void SaveRecordJson::AppendMember(std::string& out, std::string_view name, const std::optional<std::string>& value,
                                  bool first) {
    if (!first) out += ',';
    AppendString(out, name);
    out += ':';
    if (value) {
        AppendString(out, *value);
    } else {
        out += "null";
    }
}

bool SaveRecordJson::Fail(const char* what) {
    if (_error.empty()) _error = what;
    return false;
}

void SaveRecordJson::SkipSpace() {
    while (_at < _text.size() &&
           (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t')) {
        ++_at;
    }
}

bool SaveRecordJson::ReadLiteral(std::string_view literal) {
    if (_text.substr(_at, literal.size()) != literal) return false;
    _at += literal.size();
    return true;
}

bool SaveRecordJson::ReadString(std::string& out) {
    if (_at >= _text.size() || _text[_at] != '"') return Fail("expected a text");
    ++_at;
    out.clear();
    for (;;) {
        size_t runStart = _at;
        while (_at < _text.size()) {
            if (specials.special[static_cast<unsigned char>(_text[_at])]) break;
            ++_at;
        }
        out.append(_text.data() + runStart, _at - runStart);
        if (_at >= _text.size()) return Fail("a text is not closed");
        char c = _text[_at];
        if (c == '"') {
            ++_at;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a text");
        if (++_at >= _text.size()) return Fail("a text is not closed");
        char escape = _text[_at++];
        switch (escape) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            auto readUnit = [&](unsigned& unit) {
                if (_at + 4 > _text.size()) return false;
                unit = 0;
                for (int k = 0; k < 4; ++k) {
                    int value = HexValue(_text[_at + k]);
                    if (value < 0) return false;
                    unit = unit * 16 + static_cast<unsigned>(value);
                }
                _at += 4;
                return true;
            };
            unsigned unit = 0;
            if (!readUnit(unit)) return Fail("a bad \\u escape");
            if (unit >= 0xdc00 && unit <= 0xdfff) return Fail("a lone low surrogate");
            if (unit >= 0xd800 && unit <= 0xdbff) {
                unsigned low = 0;
                if (_text.substr(_at, 2) != "\\u") return Fail("a lone high surrogate");
                _at += 2;
                if (!readUnit(low) || low < 0xdc00 || low > 0xdfff) return Fail("a bad surrogate pair");
                unit = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
            }
            engine::Utf8::Append(out, static_cast<char32_t>(unit));
            break;
        }
        default: return Fail("an unknown escape in a text");
        }
    }
}

bool SaveRecordJson::ReadNumber() {
    size_t start = _at;
    if (_at < _text.size() && _text[_at] == '-') ++_at;
    if (_at >= _text.size() || !std::isdigit(static_cast<unsigned char>(_text[_at]))) return Fail("a bad value");
    if (_text[_at] == '0') {
        ++_at;
    } else {
        while (_at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_at]))) ++_at;
    }
    auto digits = [&] {
        size_t from = _at;
        while (_at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_at]))) ++_at;
        return _at > from;
    };
    if (_at < _text.size() && _text[_at] == '.') {
        ++_at;
        if (!digits()) return Fail("a bad number");
    }
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
        ++_at;
        if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
        if (!digits()) return Fail("a bad number");
    }
    return _at > start;
}

bool SaveRecordJson::SkipValue(int depth) {
    if (depth > MaxDepth) return Fail("values nest too deeply");
    SkipSpace();
    if (_at >= _text.size()) return Fail("the record ends early");
    char c = _text[_at];
    if (c == '"') {
        std::string ignored;
        return ReadString(ignored);
    }
    if (c == '{' || c == '[') {
        char close = c == '{' ? '}' : ']';
        ++_at;
        SkipSpace();
        if (_at < _text.size() && _text[_at] == close) {
            ++_at;
            return true;
        }
        for (;;) {
            if (c == '{') {
                std::string key;
                SkipSpace();
                if (!ReadString(key)) return false;
                SkipSpace();
                if (_at >= _text.size() || _text[_at] != ':') return Fail("expected ':'");
                ++_at;
            }
            if (!SkipValue(depth + 1)) return false;
            SkipSpace();
            if (_at < _text.size() && _text[_at] == ',') {
                ++_at;
                continue;
            }
            if (_at < _text.size() && _text[_at] == close) {
                ++_at;
                return true;
            }
            return Fail("expected ',' or the end of a list");
        }
    }
    if (ReadLiteral("true") || ReadLiteral("false") || ReadLiteral("null")) return true;
    return ReadNumber();
}
