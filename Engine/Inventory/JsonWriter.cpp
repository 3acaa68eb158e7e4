/*
 * Appends JSON tokens straight to the caller's string. The one piece of state is `_first`, which
 * says that the next value needs no comma: Open and Key set it, Separate and Close clear it.
 * Values call Separate before writing, so commas need no stack of open brackets. Nesting is not
 * checked, so callers must pair Begin with End and call Key before each member's value.
 */
#include "Engine/Inventory/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence at `text[at]`, or 0 when it is not
// one. Same acceptance as a strict JSON reader: no overlong forms, no
// surrogates, nothing above U+10FFFF.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    // char may be signed, in which case bytes from 0x80 up would compare as negative.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    auto continuation = [&](size_t i, unsigned low, unsigned high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    unsigned lead = byte(at);
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(at + 1, 0x80, 0xBF) ? 2 : 0;
    }
    // The second byte's range narrows for two leads: E0 needs at least A0, which bars overlong
    // forms, and ED at most 9F, which bars surrogates. So E2 82 AC gives 3, but ED A0 80 gives 0.
    if (lead >= 0xE0 && lead <= 0xEF) {
        unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2, 0x80, 0xBF) &&
                       continuation(at + 3, 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

}  // namespace

void JsonWriter::Open(char bracket) {
    Separate();
    _out += bracket;
    _first = true;
}

void JsonWriter::Close(char bracket) {
    // No comma is written here, and clearing `_first` even after an empty container makes the next
    // sibling start with one.
    _out += bracket;
    _first = false;
}

void JsonWriter::Separate() {
    if (!_first) {
        _out += ',';
    }
    _first = false;
}

// The name goes through String, which brings the comma and the escaping. Setting `_first` again
// keeps a comma from appearing between the colon and the value.
void JsonWriter::Key(std::string_view name) {
    String(name);
    _out += ':';
    _first = true;
}

void JsonWriter::String(std::string_view text) {
    Separate();
    _out += '"';
    AppendEscaped(text);
    _out += '"';
}

void JsonWriter::AppendEscaped(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = Utf8SequenceLength(text, i);
            _out += length ? text.substr(i, length) : std::string_view("\xEF\xBF\xBD");
            // A bad byte advances by one, so the bytes after it are examined afresh: E2 82 41
            // becomes two replacement characters and then "A".
            i += length ? length : 1;
            continue;
        }
        switch (c) {
        case '"': _out += "\\\""; break;
        case '\\': _out += "\\\\"; break;
        case '\n': _out += "\\n"; break;
        case '\r': _out += "\\r"; break;
        case '\t': _out += "\\t"; break;
        default:
            // The remaining control characters need the four-digit form; 0x1F splits into the
            // digits 1 and f.
            if (c < 0x20) {
                _out += "\\u00";
                _out += hex[c >> 4];
                _out += hex[c & 0xF];
            } else {
                _out += static_cast<char>(c);
            }
        }
        ++i;
    }
}

void JsonWriter::Integer(std::int64_t value) {
    Separate();
    // The longest 64-bit value, with its sign, takes 20 characters. to_chars adds no terminator,
    // hence the append up to `end`.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _out.append(buffer, end);
}

void JsonWriter::Real(double value) {
    Separate();
    if (!std::isfinite(value)) {
        // Never stored (writes refuse them); keep the text valid regardless.
        value = 0.0;
    }
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string_view digits(buffer, static_cast<size_t>(end - buffer));
    _out += digits;
    // to_chars gives the shortest text that reads back exactly, so 2.0 comes out as "2" and needs
    // ".0" to remain a real; 1e+30 is left alone.
    if (digits.find_first_of(".e") == std::string_view::npos) {
        _out += ".0";
    }
}

void JsonWriter::Bool(bool value) {
    Separate();
    _out += value ? "true" : "false";
}

// Dereferencing the optionals relies on Type() naming the kind actually held.
void JsonWriter::Property(const PropertyValue& value) {
    switch (value.Type()) {
    case PropertyType::Integer: Integer(*value.AsInteger()); break;
    case PropertyType::Real: Real(*value.AsReal()); break;
    case PropertyType::Bool: Bool(*value.AsBool()); break;
    case PropertyType::Text: String(value.TextOrAddress()); break;
    case PropertyType::Asset:
        BeginObject();
        Key("asset");
        String(value.TextOrAddress());
        EndObject();
        break;
    }
}

}  // namespace engine
