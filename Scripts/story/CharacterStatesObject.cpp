/*
 * Turns a villager's JSON into an asset holding its list of states, and lets other content refer
 * to such an asset by address. A static initializer registers Read with the asset loader, and the
 * field codec later asks that loader for the finished asset. Read takes the villager's own fields
 * first and then each state through a StateReader, which notes the first field of the wrong kind
 * in a string shared by the readers. One bad state fails the whole asset: the caller gets null and
 * an error text.
 */
#include "Scripts/story/CharacterStatesObject.h"

#include <cmath>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/FieldContext.h"

namespace {

// The variable exists so that its initializer runs during static initialization, which puts the
// type in the loader before content is loaded.
[[maybe_unused]] const bool registered = [] {
    engine::AssetLoader::RegisterDataType(
        CharacterStatesObject::TypeName, [](const nlohmann::json& data, const std::string& source, std::string& error) {
            // A null from Read stays null through the cast, so a failure reaches the loader
            // together with the error text.
            return std::static_pointer_cast<engine::Asset>(CharacterStatesObject::Read(data, source, error));
        });
    return true;
}();

// Reads the fields of one state record, each optional; false names the first
// field of the wrong kind.
class StateReader {
public:
    // Both references are kept, so the record and the string must outlive the reader.
    StateReader(const nlohmann::json& record, std::string& badField) : _record(record), _bad(badField) {}

    void Text(const char* name, std::string& out) {
        // An absent field leaves the default in place. The casts to void give both arms of the
        // conditional the same type as Bad.
        if (auto* value = Find(name)) value->is_string() ? void(out = value->get<std::string>()) : Bad(name);
    }
    void Flag(const char* name, bool& out) {
        if (auto* value = Find(name)) value->is_boolean() ? void(out = value->get<bool>()) : Bad(name);
    }
    void Number(const char* name, float& out) {
        if (auto* value = Find(name)) Finite(*value) ? void(out = value->get<float>()) : Bad(name);
    }
    void Whole(const char* name, std::int32_t& out) {
        // The JSON library stores 2.0 as a float, so only a number written like 2 passes here.
        if (auto* value = Find(name)) value->is_number_integer() ? void(out = value->get<std::int32_t>()) : Bad(name);
    }
    void Point(const char* name, glm::vec3& out) {
        const nlohmann::json* value = Find(name);
        if (!value) return;
        if (!value->is_array() || value->size() != 3) return Bad(name);
        for (int i = 0; i < 3; ++i) {
            if (!Finite((*value)[i])) return Bad(name);
            // Components are stored as they pass: [1, 2, "x"] has already changed x and y when the
            // third fails. Read then drops the whole state, so the half-filled point is not seen.
            out[i] = (*value)[i].get<float>();
        }
    }

private:
    // The kind is tested first because get<double> throws on a value such as a string.
    static bool Finite(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }
    // An explicit null counts as absent, so content may write null to keep a default.
    const nlohmann::json* Find(const char* name) const {
        auto found = _record.find(name);
        return found == _record.end() || found->is_null() ? nullptr : &*found;
    }
    void Bad(const char* name) {
        // Later failures do not overwrite the first name, so the error points at the earliest bad
        // field in reading order.
        if (_bad.empty()) _bad = name;
    }

    const nlohmann::json& _record;
    std::string& _bad;
};

}  // namespace

const std::string& CharacterStatesObject::State::SceneOrWorld() const {
    // Static, because the method returns a reference and a plain local would be gone by then.
    static const std::string world = "World";
    return Scene.empty() ? world : Scene;
}

std::shared_ptr<CharacterStatesObject> CharacterStatesObject::Read(const nlohmann::json& data, const std::string& source,
                                                                   std::string& error) {
    auto asset = std::make_shared<CharacterStatesObject>();
    std::string bad;
    StateReader top(data, bad);
    top.Text("Name", asset->Name);
    top.Text("TemplateAddress", asset->TemplateAddress);
    // Past this check `bad` is empty, so what the loop finds in it comes from the state being
    // read.
    if (!bad.empty() || asset->Name.empty()) {
        error = source + ": a villager needs a \"Name\" and a text \"TemplateAddress\"";
        return nullptr;
    }
    auto states = data.find("States");
    // A villager without "States" is valid and has an empty list. An explicit null is found here,
    // though, and fails the list check below.
    if (states == data.end()) return asset;
    if (!states->is_array()) {
        error = source + ": \"States\" must be a list";
        return nullptr;
    }
    for (size_t i = 0; i < states->size(); ++i) {
        const nlohmann::json& record = (*states)[i];
        State state;
        if (record.is_object()) {
            StateReader read(record, bad);
            read.Text("Name", state.Name);
            read.Text("Scene", state.Scene);
            read.Point("WorldPosition", state.WorldPosition);
            read.Point("LocalPlayerPosition", state.LocalPlayerPosition);
            read.Point("LocalTagsPosition", state.LocalTagsPosition);
            read.Flag("PlayerFlip", state.PlayerFlip);
            read.Text("Conditions", state.Conditions);
            read.Text("Pose", state.Pose);
            read.Text("Conversation", state.Conversation);
            read.Flag("VisibleAtNight", state.VisibleAtNight);
            read.Flag("Exclusive", state.Exclusive);
            read.Flag("FreePlayerPosition", state.FreePlayerPosition);
            read.Flag("NonInteractive", state.NonInteractive);
            read.Number("BackgroundMusicVolume", state.BackgroundMusicVolume);
            // The key must match the content's spelling letter for letter; a key that is not found
            // leaves 0 without an error.
            read.Whole("ExlusivePriority", state.ExlusivePriority);
        }
        // The index counts from zero: a second state with "PlayerFlip": "yes" reports state 1 and
        // "PlayerFlip". A record that is not an object leaves `bad` empty and is reported as
        // lacking a "Name".
        if (!record.is_object() || !bad.empty() || state.Name.empty()) {
            error = source + ": state " + std::to_string(i) +
                    (bad.empty() ? " needs a \"Name\"" : ": \"" + bad + "\" is of the wrong kind");
            return nullptr;
        }
        asset->States.push_back(std::move(state));
    }
    return asset;
}

// The pointer leads into States, so adding or removing states can leave it dangling.
const CharacterStatesObject::State* CharacterStatesObject::Find(const std::string& name) const {
    for (const State& state : States) {
        if (state.Name == name) return &state;
    }
    return nullptr;
}

// Null is a valid value that clears the reference, while an address that fails to load leaves
// `out` null and reports an error.
bool engine::FieldCodec<std::shared_ptr<CharacterStatesObject>>::Read(const nlohmann::json& value,
                                                                       std::shared_ptr<CharacterStatesObject>& out,
                                                                       FieldContext& context) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) {
        context.Error("expected the address of villager states, found " + QuoteJson(value));
        return false;
    }
    out = AssetLoader::Current().Load<CharacterStatesObject>(value.get<std::string>());
    if (!out) {
        context.Error("no villager states at " + QuoteJson(value));
        return false;
    }
    return true;
}
