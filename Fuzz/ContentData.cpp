// Feeds outside bytes to the content reader the way a scene file and a
// template reach it: the strict JSON entry point, then the object builder,
// then a few frames of the objects it made.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonText.h"
#include "Engine/Assets/ObjectBuilder.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"

namespace {

std::string_view current;

void Write(const std::filesystem::path& path, const char* text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A small content folder of its own, so addresses in the input resolve to
// templates that nest, refer to themselves or fail.
std::string MakeContent() {
    auto root = std::filesystem::temp_directory_path() / ("teatime-fuzz-content-" + std::to_string(::getpid()));
    Write(root / "ProjectSettings.json",
          R"({"tags": ["Player"], "layers": {"Pickable": 8}, "scenes": ["Fuzz"]})");
    Write(root / "Parts/Lamp.template",
          R"({"name": "Lamp", "id": "lamp", "components": [{"type": "LifecycleLogger", "fields": {"label": "l"}}],
              "children": [{"name": "Bulb", "layer": "Pickable"}]})");
    Write(root / "Parts/Self.template", R"({"children": [{"template": "Parts/Self.template"}]})");
    Write(root / "Parts/Broken.template", R"({"name": 5})");
    return root.string();
}

engine::Engine& Persistent() {
    static engine::Engine* made = [] {
        engine::Log::SetHandler([](const engine::LogEntry&) {});
        engine::EngineOptions options;
        options.contentRoot = MakeContent();
        options.dataPath = options.contentRoot + "/data";
        auto* engine = new engine::Engine(options);
        engine->Scenes().SetSceneReader([engine](const std::string&, engine::Scene& scene, std::string& error) {
            return engine->Assets().ReadSceneText(current, "Fuzz.scene", scene, error);
        });
        return engine;
    }();
    return *made;
}

void TryScene(engine::Engine& engine) {
    engine.Scenes().LoadSceneAsync("Fuzz");
    engine.StepFrames(3);
}

void TryTemplate(engine::Engine& engine) {
    nlohmann::json node;
    std::string error;
    if (!engine::ParseJson(current, "Fuzz.template", node, error)) return;
    engine::ObjectBuilder builder(engine.Assets(), "Fuzz.template");
    engine::GameObject* root = builder.BuildTree(node, nullptr, engine.Scenes().ActiveScene());
    if (builder.Finish() && root) {
        engine.Step();
        engine::GameObject::Destroy(root);
    }
    engine.Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    current = std::string_view(reinterpret_cast<const char*>(data), size);
    engine::Engine& engine = Persistent();
    TryScene(engine);
    TryTemplate(engine);
    return 0;
}
