#pragma once

#include <map>
#include <string>

#include "Engine/Dialogue/FieldList.h"

namespace engine {

// An actor of the database: a villager, the player, a world object that speaks.
struct DialogueActor {
    int Id = 0;
    std::string Name;
    bool IsPlayer = false;
    // Language code to name; a missing or empty one falls back to Name.
    std::map<std::string, std::string> LocalizedNames;
    FieldList Fields;

    std::string LocalizedName(const std::string& languageCode) const {
        auto found = LocalizedNames.find(languageCode);
        return found != LocalizedNames.end() && !found->second.empty() ? found->second : Name;
    }
};

}  // namespace engine
