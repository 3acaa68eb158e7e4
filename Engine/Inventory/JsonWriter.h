#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Inventory/PropertyValue.h"

namespace engine {

// Appends compact JSON to a string without building a document first; the
// data layer writes every save through it. Text that is not valid UTF-8 gets
// U+FFFD for each bad byte, so whatever it writes the reader accepts.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : _out(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The member name of the next value inside an object.
    void Key(std::string_view name);

    void String(std::string_view text);
    void Integer(std::int64_t value);
    // Always with a decimal point or an exponent, so it reads back as a real.
    void Real(double value);
    void Bool(bool value);
    void Property(const PropertyValue& value);

private:
    void Open(char bracket);
    void Close(char bracket);
    void Separate();
    void AppendEscaped(std::string_view text);

    std::string& _out;
    bool _first = true;
};

}  // namespace engine
