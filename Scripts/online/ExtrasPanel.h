#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"

namespace engine {
class GameObject;
class TypeBuilder;
}  // namespace engine

// The extras: wallpapers and the soundtrack, opened from links the backend
// hands out (fetched on the first press, kept for the panel's life), and the
// sticker pack, which only the phone app's own code can install; elsewhere
// that button shows a popup. Opened from the title's "Extras" button.
class ExtrasPanel : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/ExtrasPanel.template";
    static constexpr const char* StickerFailedText = "Could not open sticker pack installer.";

    static void Reflect(engine::TypeBuilder& type);
    static void Open(std::function<void()> onClose = {});

    void ButtonClick(engine::GameObject* button);
    void OnWallpapers() { StartTask(OpenLink("wallpapers")); }
    void OnSoundtrack() { StartTask(OpenLink("soundtrack")); }
    void OnSticker();
    void Close();

    const std::optional<std::map<std::string, std::string>>& Links() const { return _extrasLink; }

private:
    engine::Task<> OpenLink(std::string key);

    std::optional<std::map<std::string, std::string>> _extrasLink;
    std::function<void()> _onClose;
};
