#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Asset.h"

// Named places of the world, for the HUD minimap's marker and the quest
// log's map. Content of type "MapTargets":
// {"type": "MapTargets", "Locations": [{"Name": "Well", "Point": [x, y, z]}]}.
class MapTargets : public engine::Asset {
public:
    struct Location {
        std::string Name;
        glm::vec3 Point{0};
    };

    // A nameless place or a point that is not three numbers fails the file.
    static std::shared_ptr<MapTargets> Read(const nlohmann::json& data, const std::string& source, std::string& error);

    std::vector<Location> Locations;

    // The first place of that name, or none.
    const Location* Find(const std::string& name) const;
};
