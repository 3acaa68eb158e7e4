/*
 * Turns parsed JSON into a list of named points and looks them up by name. A static initialiser
 * registers the reader with the asset loader, so content of this type is read through Read, which
 * either returns a complete list or fails as a whole with a message.
 */
#include "Scripts/shell/MapTargets.h"

#include <cmath>

#include "Engine/Assets/AssetLoader.h"

namespace {

// On failure `out` may already hold the first coordinates, so the caller must drop it, as Read
// does.
bool ReadPoint(const nlohmann::json& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// Only the initialiser's side effect matters; nothing reads the value.
[[maybe_unused]] const bool registered = [] {
    engine::AssetLoader::RegisterDataType(
        "MapTargets", [](const nlohmann::json& data, const std::string& source, std::string& error) {
            return std::static_pointer_cast<engine::Asset>(MapTargets::Read(data, source, error));
        });
    return true;
}();

}  // namespace

std::shared_ptr<MapTargets> MapTargets::Read(const nlohmann::json& data, const std::string& source,
                                             std::string& error) {
    auto targets = std::make_shared<MapTargets>();
    const auto found = data.find("Locations");
    // A file without "Locations" is valid and gives an empty list; null is kept for malformed
    // content.
    if (found == data.end()) return targets;
    if (!found->is_array()) {
        error = source + ": \"Locations\" must be a list";
        return nullptr;
    }
    for (size_t i = 0; i < found->size(); ++i) {
        const nlohmann::json& entry = (*found)[i];
        Location location;
        const bool named = entry.is_object() && entry.contains("Name") && entry["Name"].is_string() &&
                           !entry["Name"].get<std::string>().empty();
        if (!named || !entry.contains("Point") || !ReadPoint(entry["Point"], location.Point)) {
            // The index counts from zero, so a bad third entry is reported as location 2.
            error = source + ": location " + std::to_string(i) + " needs a \"Name\" and a \"Point\" of three numbers";
            return nullptr;
        }
        location.Name = entry["Name"].get<std::string>();
        targets->Locations.push_back(std::move(location));
    }
    return targets;
}

// The pointer points into Locations, so adding to or clearing that list can invalidate it.
const MapTargets::Location* MapTargets::Find(const std::string& name) const {
    for (const Location& location : Locations) {
        if (location.Name == name) return &location;
    }
    return nullptr;
}
