#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace engine {
class SpriteAsset;
class UIText;
}  // namespace engine

// Gives a text the set of inline input icons of the current controls, so
// that "<sprite=2>" is the pad's button, the key or the touch symbol. The
// sets hold the same icons at the same indices.
class TextSpriteChanger : public engine::Component {
public:
    static constexpr const char* GamepadIcons = "Xbox_icons";
    static constexpr const char* KeyboardIcons = "KBM_shortcuts";
    static constexpr const char* TouchIcons = "mobile_icons";

    // Every enabled instance.
    static const std::vector<TextSpriteChanger*>& AllInstances();

    // The set for a control scheme of the player, or, without a player,
    // for the devices connected (a gamepad wins over a touch screen).
    static const char* IconSetFor(bool hasPlayer, const std::string& scheme, bool gamepad, bool touchscreen);
    // A set from the built-in resources; null (logged) when it cannot be read.
    static std::shared_ptr<const engine::SpriteAsset> LoadIconSet(const std::string& name);

    void SetupControllerIcons();
    void OnControlSchemeChanged(const std::string& scheme);

    void OnEnable() override;
    void OnDisable() override;

    const std::string& CurrentSet() const { return _set; }

private:
    engine::Ref<engine::UIText> _textComponent;
    engine::Subscription _controlsChanged;
    std::string _set;
};
