/*
 * Holds the project's tags, layer names and scene list, and answers lookups on them. Load checks a
 * JSON document and takes it over only if all of it is valid; the document itself is kept so that
 * Section can return its other parts. Current gives the bound settings, or a shared fallback when
 * none are bound. LayerMask turns layer names into bit masks.
 */
#include "Engine/Core/ProjectSettings.h"

#include <algorithm>
#include <cstdint>

#include "Engine/Assets/JsonText.h"

namespace engine {

namespace {
ProjectSettings* currentSettings = nullptr;
// Section returns a reference, so a missing section needs an object that outlives the call.
const nlohmann::json nullSection;

std::vector<std::string> DefaultLayersImpl() {
    // The index is the layer number; unnamed layers stay empty texts.
    std::vector<std::string> layers(32);
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    return layers;
}
}  // namespace

ProjectSettings& ProjectSettings::Current() {
    // Also applies after Bind(nullptr). The fallback is made once, so changes to it are still
    // there the next time.
    if (!currentSettings) {
        static ProjectSettings fallback;
        currentSettings = &fallback;
    }
    return *currentSettings;
}

// Only the address is kept; the settings must stay alive until something else is bound.
void ProjectSettings::Bind(ProjectSettings* settings) { currentSettings = settings; }

bool ProjectSettings::Load(const nlohmann::json& root, const std::string& source, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = source + ": " + what;
        return false;
    };
    if (!root.is_object()) return fail("expected an object at the top");
    // Everything is read into locals first, so a failure halfway leaves the current settings as
    // they were.
    std::vector<std::string> tags{"Untagged"};
    std::vector<std::string> layers = DefaultLayersImpl();
    std::vector<std::string> scenes;
    if (root.contains("tags")) {
        if (!root["tags"].is_array()) return fail("\"tags\" must be a list of texts");
        for (auto& tag : root["tags"]) {
            if (!tag.is_string()) return fail("\"tags\" must be a list of texts");
            // Drops duplicates, including a listed "Untagged", which is already first.
            if (std::find(tags.begin(), tags.end(), tag.get<std::string>()) == tags.end()) tags.push_back(tag);
        }
    }
    if (root.contains("layers")) {
        if (!root["layers"].is_object()) return fail("\"layers\" must map names to numbers 0 to 31");
        for (auto& [name, number] : root["layers"].items()) {
            // Read wide: 4294967296 must not wrap round to layer 0.
            bool inRange = number.is_number_unsigned()  ? number.get<std::uint64_t>() <= 31
                           : number.is_number_integer() ? number.get<std::int64_t>() >= 0 && number.get<std::int64_t>() <= 31
                                                        : false;
            if (!inRange) return fail("layer " + QuoteText(name) + " must have a number from 0 to 31");
            // Names from the file replace the defaults slot by slot: "Lava" with number 4 takes
            // the place of "Water", and the other defaults stay.
            layers[static_cast<size_t>(number.get<std::int64_t>())] = name;
        }
    }
    if (root.contains("scenes")) {
        if (!root["scenes"].is_array()) return fail("\"scenes\" must be a list of scene names");
        for (auto& scene : root["scenes"]) {
            if (!scene.is_string()) return fail("\"scenes\" must be a list of scene names");
            scenes.push_back(scene);
        }
    }
    _tags = std::move(tags);
    _layers = std::move(layers);
    _scenes = std::move(scenes);
    _root = root;
    return true;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers are stored as empty texts, so without this check an empty name would match
    // the first of them, number 3 in the default list.
    if (name.empty()) return -1;
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (_layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
    // An empty result means either a number out of range or a layer without a name.
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return "";
    return _layers[static_cast<size_t>(layer)];
}

bool ProjectSettings::IsSceneListed(std::string_view name) const {
    return std::find(_scenes.begin(), _scenes.end(), name) != _scenes.end();
}

const nlohmann::json& ProjectSettings::Section(const std::string& name) const {
    // On a document that is not an object, find returns end, so this then gives the null section.
    auto found = _root.find(name);
    return found == _root.end() ? nullSection : *found;
}

void ProjectSettings::AddTag(std::string tag) {
    if (!HasTag(tag)) _tags.push_back(std::move(tag));
}

void ProjectSettings::SetLayer(int number, std::string name) {
    if (number >= 0 && number < 32) _layers[static_cast<size_t>(number)] = std::move(name);
}

void ProjectSettings::AddScene(std::string name) {
    if (!IsSceneListed(name)) _scenes.push_back(std::move(name));
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        // Names without a layer add nothing. With the default layers, "Default" and "UI" give 1 <<
        // 0 | 1 << 5, which is 33.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace engine

namespace engine {
std::vector<std::string> ProjectSettings::DefaultLayerNames() { return DefaultLayersImpl(); }
}  // namespace engine
