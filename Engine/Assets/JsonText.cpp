/*
 * Parses JSON text strictly and reads optional members out of the result, putting failures into
 * words. Parse feeds the text to the library's SAX parser through TrackingIterator, which counts
 * the characters read, while StrictBuilder assembles the document from the callbacks and can stop
 * the parse. The shared counter gives the builder's own refusals a position, and Positioned turns
 * a position into line and column. The ReadMember overloads and ReadList look members up through
 * Member and report a wrong kind through WrongKind.
 */
#include "Engine/Assets/JsonText.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr size_t QuoteLimit = 40;

// Counts bytes: a text of 40 stays whole, one of 41 becomes its first 40 and "...".
std::string Cut(std::string text) {
    if (text.size() <= QuoteLimit) return text;
    text.resize(QuoteLimit);
    return text + "...";
}

// Reads characters for the parser and notes how far it has read, so errors
// found while building (a key twice, too deep) have a position too.
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The counter belongs to the caller and is shared by copies, so the count is right only while
    // a single copy is being advanced.
    TrackingIterator(const char* at, size_t* read) : _at(at), _read(read) {}
    reference operator*() const { return *_at; }
    TrackingIterator& operator++() {
        ++_at;
        ++*_read;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackingIterator& other) const { return _at == other._at; }

private:
    const char* _at;
    size_t* _read;
};

// Builds the document as the parser reads it, refusing what the library
// would let through.
template <class json>
class StrictBuilder {
public:
    // Keeps a reference to the counter, so the counter must outlive the builder.
    explicit StrictBuilder(const size_t& read) : _read(read) {}

    // Put returns the place of the stored value, which is not null, so these callbacks accept what
    // they get; refusals come from key, Open and parse_error.
    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(typename json::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(typename json::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(typename json::number_float_t value, const typename json::string_t&) { return Put(value) != nullptr; }
    bool string(typename json::string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(typename json::binary_t& value) { return Put(json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // The parser reports a key before its value, so the slot made here is what the next Put fills.
    // In {"a":1,"a":2} the second "a" is refused after 10 characters, before its value is read.
    bool key(typename json::string_t& name) {
        json& object = *_open.back();
        if (object.contains(name)) return Refuse("the key " + QuoteText(name) + " appears twice in one object");
        _slot = &object[name];
        return true;
    }

    // Returning false makes sax_parse return false, with the position and the shortened reason
    // kept for Parse.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& exception) {
        _position = position;
        _message = exception.what();
        // The library's text repeats the kind and the position; keep the reason.
        if (auto at = _message.find("error while parsing"); at != std::string::npos) {
            _message = "syntax " + _message.substr(at);
        } else if (auto bracket = _message.find("] "); bracket != std::string::npos) {
            _message = _message.substr(bracket + 2);
        }
        if (auto token = _message.find("last read: '"); token != std::string::npos) {
            // The searched text is 12 characters long, so this is the first character after its
            // opening quote.
            size_t start = token + 12;
            std::string read = _message.substr(start, _message.size() - start - (_message.back() == '\'' ? 1 : 0));
            _message = _message.substr(0, start) + Cut(read) + "'";
        }
        // Comes last because it replaces the whole message, whatever the steps above made of it.
        if (_message.find("number overflow") != std::string::npos) {
            _message = "a number too large for a double (overflow)";
        }
        return false;
    }

    json& Root() { return _root; }
    size_t Position() const { return _position; }
    const std::string& Message() const { return _message; }

private:
    // Stores a value as the root when nothing is open, else at the end of the open list or in the
    // slot of the latest key. The pointer returned stays good while that value is open, since its
    // parent gets no new member until it is closed.
    template <class Value>
    json* Put(Value&& value) {
        if (_open.empty()) {
            _root = json(std::forward<Value>(value));
            return &_root;
        }
        json& parent = *_open.back();
        if (parent.is_array()) {
            parent.push_back(json(std::forward<Value>(value)));
            return &parent.back();
        }
        *_slot = json(std::forward<Value>(value));
        return _slot;
    }

    bool Open(json container) {
        // Checked before the container is stored: with 128 open, the next one is refused.
        if (_open.size() >= static_cast<size_t>(MaxJsonDepth)) {
            return Refuse("values nest more than " + std::to_string(MaxJsonDepth) + " deep");
        }
        _open.push_back(Put(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    bool Refuse(std::string message) {
        _position = _read;
        _message = std::move(message);
        return false;
    }

    const size_t& _read;
    json _root;
    // The containers still open, outermost first; they point into _root, so _root must not be
    // moved before the parse has ended.
    std::vector<json*> _open;
    json* _slot = nullptr;
    size_t _position = 0;
    std::string _message;
};

std::string Positioned(std::string_view text, const std::string& source, size_t offset, const std::string& message) {
    // A parser that stops at the end of the text can report a position past the last character.
    if (offset > text.size()) offset = text.size();
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return source + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

template <class Json>
bool Parse(std::string_view text, const std::string& source, Json& out, std::string& error) {
    // The library takes a NUL for the end of the text and would ignore what follows.
    if (auto nul = text.find('\0'); nul != std::string_view::npos) {
        error = Positioned(text, source, nul, "a NUL byte in the text");
        return false;
    }
    size_t read = 0;
    StrictBuilder<Json> builder(read);
    TrackingIterator first(text.data(), &read);
    TrackingIterator last(text.data() + text.size(), &read);
    if (!Json::sax_parse(first, last, &builder)) {
        size_t position = builder.Position();
        // The position is a count of characters read, so one less is the offset of the last of
        // them.
        error = Positioned(text, source, position > 0 ? position - 1 : 0, builder.Message());
        return false;
    }
    // Reached only after a complete parse, which is what leaves the caller's value untouched on
    // failure.
    out = std::move(builder.Root());
    return true;
}

}  // namespace

bool ParseJson(std::string_view text, const std::string& source, nlohmann::json& out, std::string& error) {
    return Parse(text, source, out, error);
}

// An ordered object searches its keys one after another, so the duplicate check grows slower with
// the number of keys in an object.
bool ParseJson(std::string_view text, const std::string& source, nlohmann::ordered_json& out, std::string& error) {
    return Parse(text, source, out, error);
}

namespace {

// Null has two meanings, told apart by `ok`: true for an absent member, false for a value that is
// no object. Callers therefore return `ok` when they get null.
const json* Member(const json& object, const char* key, std::string& error, bool& ok) {
    ok = object.is_object();
    if (!ok) {
        error = "expected an object, found " + QuoteJson(object);
        return nullptr;
    }
    auto found = object.find(key);
    if (found == object.end()) return nullptr;
    return &*found;
}

// Returns false so that a reader can report and fail in one statement.
bool WrongKind(const char* key, const char* kind, const json& value, std::string& error) {
    error = std::string("\"") + key + "\" must be " + kind + ", found " + QuoteJson(value);
    return false;
}

}  // namespace

bool ReadMember(const nlohmann::json& object, const char* key, float& out, std::string& error) {
    bool ok = true;
    const json* value = Member(object, key, error, ok);
    if (!value) return ok;
    // The negated comparison refuses NaN as well as values too large: 1e39 fits a double but not a
    // float. A JSON null is a member of the wrong kind here, not an absent one.
    if (!value->is_number() || !(std::abs(value->get<double>()) <= std::numeric_limits<float>::max())) {
        return WrongKind(key, "a number", *value, error);
    }
    out = static_cast<float>(value->get<double>());
    return true;
}

bool ReadMember(const nlohmann::json& object, const char* key, bool& out, std::string& error) {
    bool ok = true;
    const json* value = Member(object, key, error, ok);
    if (!value) return ok;
    if (!value->is_boolean()) return WrongKind(key, "true or false", *value, error);
    out = value->get<bool>();
    return true;
}

bool ReadMember(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
    bool ok = true;
    const json* value = Member(object, key, error, ok);
    if (!value) return ok;
    if (!value->is_string()) return WrongKind(key, "a text", *value, error);
    out = value->get<std::string>();
    return true;
}

bool ReadList(const nlohmann::json& object, const char* key, const nlohmann::json*& out, std::string& error) {
    // One shared empty list, so `out` can point to it after the call has returned.
    static const json empty = json::array();
    bool ok = true;
    const json* value = Member(object, key, error, ok);
    // Set before the checks, so `out` is usable even when the read fails. A list that is found
    // belongs to `object` and lives no longer than it.
    out = &empty;
    if (!value) return ok;
    if (!value->is_array()) return WrongKind(key, "a list", *value, error);
    out = value;
    return true;
}

std::string QuoteJson(const nlohmann::json& value) {
    // Texts go their own way so that a cut one still has its closing quote.
    if (value.is_string()) return QuoteText(value.get_ref<const std::string&>());
    return Cut(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string QuoteText(std::string_view text) {
    bool cut = text.size() > QuoteLimit;
    // Cutting comes before quoting, so escapes and quotes may push the result past 40 bytes. The
    // cut can split a UTF-8 character; the replace handler keeps dump from throwing on the broken
    // half.
    std::string quoted = json(std::string(text.substr(0, QuoteLimit))).dump(-1, ' ', false, json::error_handler_t::replace);
    return cut ? quoted + "..." : quoted;
}

}  // namespace engine
