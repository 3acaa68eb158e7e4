/*
 * Picks the icon set that fits the current controls and hands it to the object's text.
 * SetupControllerIcons does the work, on enabling and again whenever the player announces a new
 * control scheme: IconSetFor chooses the name and LoadIconSet supplies the asset from a cache
 * shared by all instances. Enabled instances are also kept in a static list, which OnEnable and
 * OnDisable maintain.
 */
#include "Scripts/Utils/TextSpriteChanger.h"

#include <algorithm>
#include <map>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Input/InputDevice.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Text/SpriteAsset.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(TextSpriteChanger);

namespace {
// Holds bare pointers that own nothing, so an instance has to leave the list when it is disabled.
// As a local static, the list is built on first use and does not depend on the order in which
// files are initialised.
std::vector<TextSpriteChanger*>& Live() {
    static std::vector<TextSpriteChanger*> live;
    return live;
}
}  // namespace

const std::vector<TextSpriteChanger*>& TextSpriteChanger::AllInstances() { return Live(); }

const char* TextSpriteChanger::IconSetFor(bool hasPlayer, const std::string& scheme, bool gamepad, bool touchscreen) {
    using Schemes = Constants::ControlSchemes;
    // With a player the device flags are ignored, and a scheme that is neither of the two named
    // here, even an empty one, gets the touch icons. Without a player the scheme is ignored, and
    // the keyboard is the fallback.
    if (hasPlayer) {
        if (scheme == Schemes::Gamepad) return GamepadIcons;
        if (scheme == Schemes::KeyboardMouse) return KeyboardIcons;
        return TouchIcons;
    }
    if (gamepad) return GamepadIcons;
    if (touchscreen) return TouchIcons;
    return KeyboardIcons;
}

std::shared_ptr<const engine::SpriteAsset> TextSpriteChanger::LoadIconSet(const std::string& name) {
    // Holds successful loads alone, for the rest of the run. A failed set is tried, and logged,
    // again on the next call.
    static std::map<std::string, std::shared_ptr<const engine::SpriteAsset>> loaded;
    if (auto found = loaded.find(name); found != loaded.end()) return found->second;
    std::string base = engine::AssetLoader::Current().ContentRoot() + "/Resources/" + name;
    std::string json, png, error;
    // When the description can't be read the picture is not tried, so the error belongs to the
    // first file that failed.
    if (!engine::FileSystem::ReadAll(base + ".json", json, error) ||
        !engine::FileSystem::ReadAll(base + ".png", png, error)) {
        engine::Log::Warning("Icon set \"" + name + "\" not in the built-in resources: " + error);
        return nullptr;
    }
    auto image = engine::PngCodec::Decode(std::vector<std::uint8_t>(png.begin(), png.end()));
    if (!image.image) {
        engine::Log::Warning("Icon set \"" + name + "\": " + image.error);
        return nullptr;
    }
    auto asset = engine::SpriteAsset::FromJson(name, json, std::make_shared<engine::Image>(std::move(*image.image)));
    if (!asset) {
        engine::Log::Warning("Icon set \"" + name + "\": its description is not readable");
        return nullptr;
    }
    auto shared = std::make_shared<const engine::SpriteAsset>(std::move(*asset));
    loaded[name] = shared;
    return shared;
}

void TextSpriteChanger::OnEnable() {
    // The search keeps an instance from being listed twice.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    _textComponent = GetComponent<engine::UIText>();
    // If no player exists at this moment nothing is subscribed, and the icons stay as set below
    // until the next enabling or a direct call.
    if (PlayerController* player = PlayerController::Instance()) {
        _controlsChanged = player->OnControlsChanged.Subscribe([this](const std::string& scheme) {
            OnControlSchemeChanged(scheme);
        });
    }
    SetupControllerIcons();
}

void TextSpriteChanger::OnDisable() {
    std::erase(Live(), this);
    _controlsChanged.Reset();
}

// The announced scheme is not used; the set-up asks the player for it again.
void TextSpriteChanger::OnControlSchemeChanged(const std::string&) { SetupControllerIcons(); }

void TextSpriteChanger::SetupControllerIcons() {
    PlayerController* player = PlayerController::Instance();
    bool gamepad = false, touchscreen = false;
    // Devices are looked at just when there is no player, since IconSetFor ignores them otherwise.
    if (!player) {
        if (engine::InputSystem* input = engine::InputSystem::Current()) {
            for (engine::InputDevice* device : input->Devices()) {
                gamepad = gamepad || device->IsGamepad();
                touchscreen = touchscreen || device->IsTouchscreen();
            }
        }
    }
    std::string scheme = player ? player->InputControlScheme() : std::string();
    // Recorded before the text and the asset are checked, so CurrentSet names the chosen set even
    // if it was not applied.
    _set = IconSetFor(player != nullptr, scheme, gamepad, touchscreen);
    if (!_textComponent) return;
    // When loading fails, the text keeps the icons it had.
    if (auto icons = LoadIconSet(_set)) _textComponent->GetRichText().SetSpriteAsset(icons);
}
