/*
 * Creates the panel from its template and answers its buttons. ButtonClick picks a handler by the
 * button object's name; the two link buttons go through OpenLink, which fetches the map of links
 * when none is held and opens the entry for its key. Close destroys the panel and then runs the
 * callback that Open stored.
 */
#include "Scripts/online/ExtrasPanel.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/shell/PopupNotify.h"

TEATIME_COMPONENT(ExtrasPanel);

void ExtrasPanel::Reflect(engine::TypeBuilder& type) {
    type.Message("ButtonClick", &ExtrasPanel::ButtonClick)
        .Message("OnWallpapers", &ExtrasPanel::OnWallpapers)
        .Message("OnSoundtrack", &ExtrasPanel::OnSoundtrack)
        .Message("OnSticker", &ExtrasPanel::OnSticker)
        .Message("Close", &ExtrasPanel::Close);
}

void ExtrasPanel::Open(std::function<void()> onClose) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    // Runs when loading ends, which may be after Open has returned. If no panel was made, onClose
    // is not called.
    made.OnCompleted([made, onClose] {
        engine::GameObject* object = made.Result().Get();
        ExtrasPanel* panel = object ? object->GetComponent<ExtrasPanel>() : nullptr;
        if (!panel) {
            engine::Log::Error(std::string("The extras could not be shown: ") + TemplateAddress + " made no ExtrasPanel");
            return;
        }
        panel->_onClose = onClose;
    });
}

void ExtrasPanel::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    const std::string& name = button->Name();
    if (name == "Wallpapers") OnWallpapers();
    else if (name == "Soundtrack") OnSoundtrack();
    else if (name == "Stickers") OnSticker();
    else if (name == "Close") Close();
}

engine::Task<> ExtrasPanel::OpenLink(std::string key) {
    if (!_extrasLink) {
        // A failed fetch leaves the optional unset, so the next press asks again; a fetched map is
        // kept even when it lacks the key.
        _extrasLink = co_await OnlinePlayer::GetExtrasLink();
        if (!_extrasLink) co_return;
    }
    auto link = _extrasLink->find(key);
    if (link == _extrasLink->end()) co_return;
    // The links come from the network: only web pages open.
    const std::string& url = link->second;
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::Log::Error("Refused to open an extras link that is not a web page");
        co_return;
    }
    engine::Application::OpenURL(url);
}

// The installer is part of the phone app's own code; this build has no such
// app around it, so the call fails as a missing installer would.
void ExtrasPanel::OnSticker() {
    bool installed = false;
    if (engine::Application::GetPlatform() == engine::Platform::Android) {
        engine::Log::Warning("The sticker pack installer is not part of this build");
    }
    if (!installed) PopupNotify::Open(StickerFailedText);
}

void ExtrasPanel::Close() {
    // Moved to a local first because the member belongs to the panel being destroyed.
    auto onClose = std::move(_onClose);
    engine::GameObject::Destroy(&GetGameObject());
    if (onClose) onClose();
}
