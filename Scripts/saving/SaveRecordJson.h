#pragma once

#include <optional>
#include <string>
#include <string_view>

// A small JSON reader and writer for the save record alone. The record is one
// object of three text members whose values are large (whole inner JSON
// texts), so a general-purpose parser spends most of a save's time building
// and copying; this one goes over the bytes once. It is strict JSON all the
// same: anything a general parser would refuse is refused here.
class SaveRecordJson {
public:
    static void AppendString(std::string& out, std::string_view text);
    static void AppendMember(std::string& out, std::string_view name, const std::optional<std::string>& value, bool first);

    struct Member {
        std::string name;
        std::optional<std::string> text;  // null for a JSON null
        bool isText = false;
    };
    // Reads the whole text as one JSON value: null, or an object whose
    // members are handed to `onMember` (non-text values come as isText false).
    template <class F>
    static bool Read(std::string_view text, bool& isNull, F&& onMember, std::string& error);

    // Test hook: off, the byte-shuffle paths are passed by even where the
    // processor has them, so both ways can be checked on one machine.
    static void SetShufflesAllowed(bool allowed);

private:
    SaveRecordJson(std::string_view text) : _text(text) {}
    void SkipSpace();
    bool ReadString(std::string& out);
    bool ReadUnicodeEscape(char32_t& codepoint);
    bool SkipValue(int depth);
    bool ReadLiteral(std::string_view literal);
    bool ReadNumber();
    bool Fail(const char* what);

    std::string_view _text;
    size_t _at = 0;
    std::string _error;

    template <class F>
    bool ReadObject(F&& onMember);
};

template <class F>
bool SaveRecordJson::Read(std::string_view text, bool& isNull, F&& onMember, std::string& error) {
    SaveRecordJson reader(text);
    reader.SkipSpace();
    bool ok;
    isNull = false;
    if (reader.ReadLiteral("null")) {
        isNull = true;
        ok = true;
    } else {
        ok = reader.ReadObject(onMember);
    }
    reader.SkipSpace();
    if (ok && reader._at != text.size()) ok = reader.Fail("unexpected text after the record");
    if (!ok) error = "save record, byte " + std::to_string(reader._at) + ": " + reader._error;
    return ok;
}

template <class F>
bool SaveRecordJson::ReadObject(F&& onMember) {
    if (_at >= _text.size() || _text[_at] != '{') return Fail("the save record is not a JSON object");
    ++_at;
    SkipSpace();
    if (_at < _text.size() && _text[_at] == '}') {
        ++_at;
        return true;
    }
    for (;;) {
        SkipSpace();
        Member member;
        if (!ReadString(member.name)) return false;
        SkipSpace();
        if (_at >= _text.size() || _text[_at] != ':') return Fail("expected ':'");
        ++_at;
        SkipSpace();
        if (_at < _text.size() && _text[_at] == '"') {
            std::string value;
            if (!ReadString(value)) return false;
            member.text = std::move(value);
            member.isText = true;
        } else if (ReadLiteral("null")) {
            member.isText = true;
        } else if (!SkipValue(0)) {
            return false;
        }
        onMember(member);
        SkipSpace();
        if (_at < _text.size() && _text[_at] == ',') {
            ++_at;
            continue;
        }
        if (_at < _text.size() && _text[_at] == '}') {
            ++_at;
            return true;
        }
        return Fail("expected ',' or '}'");
    }
}
