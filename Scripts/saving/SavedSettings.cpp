/*
 * Keeps the game's settings in memory as a list of named values and stores them as one JSON object
 * scrambled with a key. Init must run first: it reads and decodes the file, or starts empty and
 * sets a damaged file aside. The setters go through Store, which only marks the list as changed;
 * Save and SaveAsync then bring it to disk through WriteToFile. Encode and Decode mirror each
 * other, and the checks in the setters keep out values that Decode could not read back.
 */
#include "Scripts/saving/SavedSettings.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Core/Scheduler.h"
#include "Scripts/Utils/Utils.h"
#include "Scripts/saving/SaveData.h"
#include "Scripts/saving/SaveLoadSystem.h"

using engine::Log;

namespace {

// Writes a JSON string. Bytes from 0x20 up, UTF-8 sequences included, pass unchanged apart from
// the quote and the backslash. The loop variable is unsigned because a signed char would make a
// byte such as 0xC3 negative and send it to the control-character branch.
void AppendText(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// The shortest text that reads back as the same float, always with a
// decimal point or an exponent (1 is written 1.0).
void AppendFloat(std::string& out, float value) {
    // JSON has no infinity or NaN. Null is what ReadValue takes as an absent member.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out += text;
    // The exponent has to be looked for as well: "1e+20" is already a valid number, and adding
    // ".0" to it would break it.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

// All four members are written, the unset ones as null. An integer 3 becomes
// {"Int":3,"Float":null,"String":null,"Bool":null}.
void AppendValue(std::string& out, const SavedSettings::SettingValue& value) {
    out += "{\"Int\":";
    out += value.Int ? std::to_string(*value.Int) : "null";
    out += ",\"Float\":";
    if (value.Float) {
        AppendFloat(out, *value.Float);
    } else {
        out += "null";
    }
    out += ",\"String\":";
    if (value.String) {
        AppendText(out, *value.String);
    } else {
        out += "null";
    }
    out += ",\"Bool\":";
    out += value.Bool ? (*value.Bool ? "true" : "false") : "null";
    out += '}';
}

// The file is an object of flat objects: anything nested deeper is damage,
// refused before the parser sees it.
bool ShallowEnough(std::string_view text) {
    // Counts open brackets outside strings. {"a":{"Int":1}} reaches depth 2 and passes; a list
    // inside the inner object would make 3 and is refused. Balance is not checked here, as the
    // parser does that.
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets inside text are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inText = false;
            continue;
        }
        if (c == '"') inText = true;
        else if (c == '{' || c == '[') {
            if (++depth > 2) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// Turns one setting's object into a value and throws on a wrong type, which makes Decode reject
// the whole file. Unknown members are ignored.
SavedSettings::SettingValue ReadValue(const std::string& key, const nlohmann::ordered_json& value) {
    if (!value.is_object()) throw std::runtime_error("the setting \"" + key + "\" is not an object");
    SavedSettings::SettingValue read;
    auto member = [&](const char* name) -> const nlohmann::ordered_json* {
        auto found = value.find(name);
        // A missing member and a null one are treated alike: the value stays unset.
        return found == value.end() || found->is_null() ? nullptr : &*found;
    };
    auto wrong = [&](const char* name) { return std::runtime_error("the setting \"" + key + "\" has a bad " + name); };
    if (const auto* v = member("Int")) {
        // A number written as 1.0 is a float to the parser and is refused here, while Float below
        // also accepts whole numbers.
        if (!v->is_number_integer()) throw wrong("Int");
        // The parser keeps positive whole numbers unsigned.
        bool fits = v->is_number_unsigned()
                        ? v->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                        : v->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                              v->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        // 2147483647 passes and 2147483648 does not. Unsigned numbers are compared as unsigned,
        // since converting a huge one to a signed type first could turn it negative and let it
        // through.
        if (!fits) throw wrong("Int");
        read.Int = static_cast<std::int32_t>(v->get<std::int64_t>());
    }
    if (const auto* v = member("Float")) {
        if (!v->is_number()) throw wrong("Float");
        read.Float = v->get<float>();
    }
    if (const auto* v = member("String")) {
        if (!v->is_string()) throw wrong("String");
        read.String = v->get<std::string>();
    }
    if (const auto* v = member("Bool")) {
        if (!v->is_boolean()) throw wrong("Bool");
        read.Bool = v->get<bool>();
    }
    return read;
}

}  // namespace

// ---- the file ----

std::string SavedSettings::CipherKey() {
    // Reading and writing both ask here, so they agree as long as the project setting stays the
    // same. A file written with a different key would normally fail Decode and be handled as
    // damaged.
    const nlohmann::json& section = engine::ProjectSettings::Current().Section("settingsFile");
    if (!section.is_object() || !section.contains("cipherKey")) return std::string(DefaultCipherKey);
    const nlohmann::json& key = section["cipherKey"];
    bool usable = key.is_string() && !key.get_ref<const std::string&>().empty();
    if (usable) {
        for (unsigned char c : key.get_ref<const std::string&>()) usable &= c >= 0x20 && c < 0x7f;
    }
    if (!usable) {
        Log::Error("The project setting settingsFile.cipherKey must be printable ASCII text; the default key is used");
        return std::string(DefaultCipherKey);
    }
    return key.get<std::string>();
}

std::string SavedSettings::Encode(const Entries& entries, std::string_view key) {
    std::string text = "{";
    for (const auto& [name, value] : entries) {
        // The text holds just the opening brace before the first entry, so a size above 1 means a
        // comma is due.
        if (text.size() > 1) text += ',';
        AppendText(text, name);
        text += ':';
        AppendValue(text, value);
    }
    text += '}';
    Utils::Encryption::XorWithKey(text, key);
    return text;
}

// Undoes Encode and reports failure through error. On failure out is left empty, never half
// filled. An empty file and a JSON null both count as success with no settings.
bool SavedSettings::Decode(std::string bytes, std::string_view key, Entries& out, std::string& error) {
    out.clear();
    if (bytes.empty()) return true;
    if (bytes.size() > MaxFileBytes) {
        error = "the settings file is " + std::to_string(bytes.size()) + " bytes, far more than settings take";
        return false;
    }
    // XOR with the same key undoes itself, so this is the call Encode makes too.
    Utils::Encryption::XorWithKey(bytes, key);
    if (!IsValidUtf8(bytes)) {
        error = "the settings file is not UTF-8 text (damaged, or scrambled with another key)";
        return false;
    }
    if (!ShallowEnough(bytes)) {
        error = "the settings file nests deeper than settings do";
        return false;
    }
    try {
        // Ordered: the file keeps the order the settings were first stored in.
        nlohmann::ordered_json root = nlohmann::ordered_json::parse(bytes);
        if (root.is_null()) return true;
        if (!root.is_object()) throw std::runtime_error("the settings file is not a JSON object");
        for (const auto& [name, value] : root.items()) out.emplace_back(name, ReadValue(name, value));
    } catch (const std::exception& failure) {
        // Entries read before the bad one are dropped as well.
        out.clear();
        error = std::string("the settings file cannot be read: ") + failure.what();
        return false;
    }
    return true;
}

namespace {
// The data folder whose settings were read: one per process in the game.
std::optional<std::string> initializedFor;
}

// An unset optional equals no string, so this is false before the first Init. It turns false again
// if the data folder changes.
bool SavedSettings::Initialized() { return initializedFor == engine::Application::PersistentDataPath(); }

engine::Task<> SavedSettings::Init() {
    // Set before the first suspension, so Initialized is already true while the file is being
    // read; the settings held until then stay in place meanwhile.
    initializedFor = engine::Application::PersistentDataPath();
    _saveRequired = true;
    _writesHeld = false;
    std::optional<std::string> bytes;
    std::string error;
    try {
        bytes = co_await SaveLoadSystem::ReadSettingsFile();
    } catch (const std::exception& failure) {
        // The failure is carried out of the handler as text because C++ does not allow co_await
        // inside a catch block, and the recovery below has to await.
        error = failure.what();
    }
    Entries read;
    if (error.empty() && bytes && Decode(*bytes, CipherKey(), read, error)) {
        _settings = std::move(read);
        co_return;
    }
    _settings.clear();
    Log::Info(error.empty() ? std::string("No settings file") : "Settings start from their defaults: " + error);
    // With no bytes read there is nothing to keep aside.
    if (!bytes || bytes->empty()) co_return;
    // A damaged file is kept aside before anything may replace it.
    std::string keepError;
    try {
        co_await SaveLoadSystem::KeepDamagedSettingsFile(*bytes);
    } catch (const std::exception& failure) {
        keepError = failure.what();
    }
    if (keepError.empty()) {
        Log::Info(std::string("The damaged settings file is kept as ") + FileName + ".bad");
    } else {
        // Holds back every write until the next Init, so that the only copy of the damaged file is
        // not overwritten.
        _writesHeld = true;
        Log::Error(std::string("The damaged settings file could not be kept aside, so it is not replaced: ") +
                   keepError);
    }
}

// ---- values ----

SavedSettings::SettingValue* SavedSettings::Find(const std::string& key) {
    // A linear search that gives a pointer into the list. Callers here use it at once and do not
    // keep it across a change.
    for (auto& [name, value] : _settings) {
        if (name == key) return &value;
    }
    return nullptr;
}

// An existing key is replaced in its place, which preserves the file's order. The whole value is
// replaced, so SetBool on a key that held an integer leaves GetInt with its fallback.
void SavedSettings::Store(const std::string& key, SettingValue value) {
    if (SettingValue* held = Find(key)) {
        *held = std::move(value);
    } else {
        _settings.emplace_back(key, std::move(value));
    }
    _saveRequired = true;
}

void SavedSettings::SetInt(const std::string& key, std::int32_t value) {
    SettingValue stored;
    stored.Int = value;
    Store(key, std::move(stored));
}
void SavedSettings::SetFloat(const std::string& key, float value) {
    // Such a value would be written as null and be lost on the next read; the earlier value is
    // kept instead.
    if (!std::isfinite(value)) {
        Log::Error("Could not store preference value");
        return;
    }
    SettingValue stored;
    stored.Float = value;
    Store(key, std::move(stored));
}
void SavedSettings::SetString(const std::string& key, std::string value) {
    // One badly encoded string would make Decode refuse the entire file, taking the other settings
    // with it.
    if (!IsValidUtf8(value)) {
        Log::Error("Could not store preference value");
        return;
    }
    SettingValue stored;
    stored.String = std::move(value);
    Store(key, std::move(stored));
}
void SavedSettings::SetBool(const std::string& key, bool value) {
    SettingValue stored;
    stored.Bool = value;
    Store(key, std::move(stored));
}

// The getters do not convert between types: a key stored as a float gives GetInt the fallback.
std::int32_t SavedSettings::GetInt(const std::string& key, std::int32_t fallback) {
    const SettingValue* value = Find(key);
    return value && value->Int ? *value->Int : fallback;
}
float SavedSettings::GetFloat(const std::string& key, float fallback) {
    const SettingValue* value = Find(key);
    return value && value->Float ? *value->Float : fallback;
}
std::string SavedSettings::GetString(const std::string& key, const std::string& fallback) {
    const SettingValue* value = Find(key);
    // A stored empty string also yields the fallback, although HasKey is true for it.
    return value && value->String && !value->String->empty() ? *value->String : fallback;
}
bool SavedSettings::GetBool(const std::string& key, bool fallback) {
    const SettingValue* value = Find(key);
    return value && value->Bool ? *value->Bool : fallback;
}
bool SavedSettings::HasKey(const std::string& key) { return Find(key) != nullptr; }

void SavedSettings::DeleteKey(const std::string& key) {
    std::erase_if(_settings, [&key](const auto& entry) { return entry.first == key; });
    // Marked as changed even when no entry had that key.
    _saveRequired = true;
}

void SavedSettings::DeleteAll() {
    _settings.clear();
    _saveRequired = true;
}

// ---- writing ----

engine::Task<> SavedSettings::SaveAsync() {
    // Writes without delay and lets the caller await the result; it does nothing when no change is
    // pending.
    if (_saveRequired) co_await WriteToFile();
}

void SavedSettings::Save() { engine::Scheduler::Current().Start(SaveDelayed(DelayedWriteMs)); }

engine::Task<> SavedSettings::SaveDelayed(int milliseconds) {
    // Requests made during the delay are folded into the one already waiting, which encodes the
    // values after the delay and so includes their changes.
    if (_saving) co_return;
    _saving = true;
    // A destructor resets the flag however the coroutine ends, an exception included; a flag left
    // set would block later calls to Save.
    struct Clear {
        ~Clear() { _saving = false; }
    } clear;
    co_await engine::DelayRealtime{milliseconds};
    co_await WriteToFile();
}

// Clean from the moment the write begins, so changes made while it runs are
// written by the next; a failed write leaves the store dirty for a retry.
engine::Task<> SavedSettings::WriteToFile() {
    // The change flag is left as it is, since nothing has been written.
    if (_writesHeld) {
        Log::Warning("Settings not written: the damaged settings file could not be kept aside");
        co_return;
    }
    Log::Info("Writing settings file");
    _saveRequired = false;
    bool written = false;
    try {
        // Encode runs before the coroutine suspends, so the bytes match the moment the flag was
        // cleared, and a setter called during the write sets it again.
        written = co_await SaveLoadSystem::WriteSettingsFile(Encode(_settings, CipherKey()));
    } catch (const std::exception& failure) {
        Log::Error(std::string("Failed to write settings file: ") + failure.what());
    }
    if (!written) _saveRequired = true;
}
