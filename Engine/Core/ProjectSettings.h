#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The content's project settings: tags, layers by name and number, the list
// of scenes that may load, and sections other modules read (navigation,
// physics). Read from "ProjectSettings.json" at the content root.
class ProjectSettings {
public:
    static constexpr const char* FileName = "ProjectSettings.json";

    static ProjectSettings& Current();
    static void Bind(ProjectSettings* settings);

    // Replaces the settings; on a bad file nothing changes and `error` says why.
    bool Load(const nlohmann::json& root, const std::string& source, std::string& error);

    const std::vector<std::string>& Tags() const { return _tags; }
    bool HasTag(std::string_view tag) const;
    int NameToLayer(std::string_view name) const;  // -1 when unknown
    std::string LayerToName(int layer) const;
    const std::vector<std::string>& Scenes() const { return _scenes; }
    bool IsSceneListed(std::string_view name) const;
    // A module's own section, or null.
    const nlohmann::json& Section(const std::string& name) const;

    void AddTag(std::string tag);
    void SetLayer(int number, std::string name);
    void AddScene(std::string name);

private:
    std::vector<std::string> _tags{"Untagged"};
    std::vector<std::string> _layers = DefaultLayerNames();
    static std::vector<std::string> DefaultLayerNames();
    std::vector<std::string> _scenes;
    nlohmann::json _root = nlohmann::json::object();
};

class LayerMask {
public:
    static int NameToLayer(std::string_view name) { return ProjectSettings::Current().NameToLayer(name); }
    static std::string LayerToName(int layer) { return ProjectSettings::Current().LayerToName(layer); }
    // Unknown names are left out of the mask.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
