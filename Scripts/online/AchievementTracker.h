#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"

namespace engine {
class TypeBuilder;
}

// Turns game events into progress on the phone platform's achievements.
// Gameplay reports (category, item, quantity); each report counts for every
// row of the fixed table that listens to the category and, where the row
// says so, the item or a tag of the item's catalog definition, and is
// submitted to the platform as an unlock or an increment. Device-id players
// count but submit nothing. The component sits in the base scene: reports
// count from 100 ms after its first frame, for the rest of the process.
class AchievementTracker : public engine::Component {
public:
    static constexpr int StartDelayMs = 100;

    struct Achievement {
        std::string Id;
        std::string Name;
        std::string Category;
        std::string Item;
        std::string ItemTag;
        std::uint32_t Value = 0;
        std::uint32_t UnlockValue = 1;
    };

    static void Reflect(engine::TypeBuilder& type);

    static void Report(const std::string& category, const std::string& item, std::uint32_t quantity);
    static void Report(const std::string& category, std::uint32_t quantity) { Report(category, "", quantity); }

    static std::vector<Achievement>& Achievements();
    static bool Initialized() { return _initialized; }
    static void ResetForTests();

    void Start() override;

private:
    static void Submit(const Achievement& achievement, std::uint32_t quantity);
    engine::Task<> BecomeReady();

    static inline bool _initialized = false;
};
