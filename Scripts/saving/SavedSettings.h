#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Task.h"

// The player's choices and a little bookkeeping (the active slot, the
// cloud-save switch, the backend player id, shown-once alerts) as typed values
// under exact string keys, process-wide, persisted in "playersettings.dat"
// through the save facade. Read once at start-up (Init); written as the first
// step of every game save when something changed, and 500 ms after Save.
//
// The file is the JSON of the values, scrambled by XOR with a key text. The
// scrambling only hides the text from a casual look; the file is written
// owner-only, and no value is ever logged.
class SavedSettings {
public:
    // One value, exactly one member filled by the setters.
    struct SettingValue {
        std::optional<std::int32_t> Int;
        std::optional<float> Float;
        std::optional<std::string> String;
        std::optional<bool> Bool;
        friend bool operator==(const SettingValue&, const SettingValue&) = default;
    };
    using Entries = std::vector<std::pair<std::string, SettingValue>>;

    static constexpr const char* FileName = "playersettings.dat";
    static constexpr const char* ContainerName = "GameSettings";
    // The key that every settings file so far was scrambled with; content may
    // name another in the project settings ("settingsFile": {"cipherKey"}).
    static constexpr std::string_view DefaultCipherKey =
        "Rez-keeps-the-teashop-lamp-lit:every-evening,whatever-the-rain!";
    // A settings file is a few hundred bytes; anything far larger is damaged.
    static constexpr size_t MaxFileBytes = 1 << 20;
    static constexpr int DelayedWriteMs = 500;

    static engine::Task<> Init();
    // Init has run for this data folder (tests use many in a process).
    static bool Initialized();

    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, std::string value);
    static void SetBool(const std::string& key, bool value);
    static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    // The fallback also for an empty text.
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static bool GetBool(const std::string& key, bool fallback = false);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file when something changed since the last write began.
    static engine::Task<> SaveAsync();
    // Writes the file 500 ms from now; further requests meanwhile join it.
    static void Save();

    static bool SaveRequired() { return _saveRequired; }
    static const Entries& All() { return _settings; }

    // The file's bytes and back. Decode fails with a reason, never throws.
    static std::string Encode(const Entries& entries, std::string_view key);
    static bool Decode(std::string bytes, std::string_view key, Entries& out, std::string& error);
    static std::string CipherKey();

private:
    static SettingValue* Find(const std::string& key);
    static void Store(const std::string& key, SettingValue value);
    static engine::Task<> SaveDelayed(int milliseconds);
    static engine::Task<> WriteToFile();

    static inline Entries _settings;
    static inline bool _saveRequired = false;
    static inline bool _saving = false;
    // Set while a damaged file could not be kept aside: it is not replaced.
    static inline bool _writesHeld = false;
};
