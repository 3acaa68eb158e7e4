/*
 * Bounds each navigation setting on its own: a bad value is logged and replaced by its default
 * while the others stay as given.
 */
#include "Engine/Navigation/NavMeshBuildSettings.h"

#include <cmath>
#include <string>

#include "Engine/Core/Log.h"

namespace engine {

namespace {

template <class T>
void Check(T& value, T fallback, T low, T high, const char* name) {
    // Written as a negated range test so that NaN, which fails both comparisons, is replaced as
    // well. The limits themselves are allowed: a tileSize of 240 stays, while 241 becomes 64.
    if (!(value >= low && value <= high)) {
        Log::Warning(std::string("Navigation setting ") + name + " = " + std::to_string(value) +
                     " is out of range; using " + std::to_string(fallback));
        value = fallback;
    }
}

}  // namespace

// Works on a copy, so the settings it is called on keep their values.
NavMeshBuildSettings NavMeshBuildSettings::Sanitised() const {
    NavMeshBuildSettings checked = *this;
    const NavMeshBuildSettings defaults;
    Check(checked.agentRadius, defaults.agentRadius, 0.0f, 50.0f, "agentRadius");
    Check(checked.agentHeight, defaults.agentHeight, 0.05f, 100.0f, "agentHeight");
    Check(checked.agentMaxClimb, defaults.agentMaxClimb, 0.0f, 100.0f, "agentMaxClimb");
    Check(checked.agentMaxSlope, defaults.agentMaxSlope, 0.0f, 89.0f, "agentMaxSlope");
    Check(checked.cellSize, defaults.cellSize, 0.05f, 10.0f, "cellSize");
    Check(checked.cellHeight, defaults.cellHeight, 0.02f, 10.0f, "cellHeight");
    Check(checked.tileSize, defaults.tileSize, 16, 240, "tileSize");
    Check(checked.maxObstacles, defaults.maxObstacles, 1, 4096, "maxObstacles");
    return checked;
}

}  // namespace engine
