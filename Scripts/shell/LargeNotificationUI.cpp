/*
 * Shows a notice window made from a template. Open waits for the window and passes the texts to
 * Show, which splits off a leading image address, fills the fields and loads the picture in the
 * background. Start attaches an input handler to the player. The Escape action and the Escape
 * button both end in OnEscape, which runs the close callback once and destroys the window.
 */
#include "Scripts/shell/LargeNotificationUI.h"

#include <regex>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(LargeNotificationUI);

namespace {

constexpr const char* EscapeName = "Escape";
const engine::Color ImageColour(0.886f, 0.866f, 0.756f, 1);

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    // Text made only of blanks ends here, since substr would throw with npos as its start. When
    // the first non-blank is at 2 and the last at 3, the length is 3 - 2 + 1, two characters.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void LargeNotificationUI::Reflect(engine::TypeBuilder& type) {
    type.Field("Title", &LargeNotificationUI::Title)
        .Field("Description", &LargeNotificationUI::DescriptionText)
        .Field("Image", &LargeNotificationUI::Image)
        .Message("ButtonClick", &LargeNotificationUI::ButtonClick)
        .Message("OnEscape", &LargeNotificationUI::OnEscape);
}

// An unquoted src ends at a blank or at the tag's end, so the rest of the
// text never runs into the address.
LargeNotificationUI::Description LargeNotificationUI::Split(const std::string& description) {
    // The tag counts only at the very start of the text; anywhere else it stays part of the text.
    // A tag with the src a.png followed by Hi gives the address a.png and the text Hi, while plain
    // Hi gives an empty address.
    static const std::regex pattern(R"re((?:<img[^>]*?src="?([^"\s>]+)"?\s*?>)?\s*?([\s\S]+))re");
    std::smatch match;
    // The pattern needs at least one character, so an empty description takes this way out.
    if (!std::regex_search(description, match, pattern)) return {"", Trim(description)};
    return {match[1].str(), Trim(match[2].str())};
}

void LargeNotificationUI::Open(const std::string& title, const std::string& description,
                               std::function<void()> onClose) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made, title, description, onClose] {
        engine::GameObject* object = made.Result().Get();
        auto* window = object ? object->GetComponent<LargeNotificationUI>() : nullptr;
        if (!window) {
            engine::Log::Error(std::string("No large notice could be shown: ") + TemplateAddress +
                               " made no LargeNotificationUI");
            return;
        }
        window->Show(title, description, onClose);
    });
}

void LargeNotificationUI::Show(const std::string& title, const std::string& description,
                               std::function<void()> onClose) {
    _onClose = std::move(onClose);
    if (engine::UIText* text = Title.Get()) text->SetText(title);
    Description parts = Split(description);
    if (engine::UIText* text = DescriptionText.Get()) text->SetText(parts.text);
    engine::UIImage* image = Image.Get();
    if (!image) return;
    image->GetGameObject().SetActive(!parts.imageAddress.empty());
    if (parts.imageAddress.empty()) return;
    // The window may close before the picture arrives, so the callback holds a Ref and tests it.
    engine::Ref<engine::UIImage> shown(image);
    engine::AssetLoader::Current().LoadAsync<engine::Sprite>(parts.imageAddress).OnCompleted(
        [shown](std::shared_ptr<engine::Sprite> sprite) {
            if (!sprite || !shown) return;
            shown->SetSprite(std::move(sprite));
            shown->SetColor(ImageColour);
        });
}

void LargeNotificationUI::Start() {
    // Without a player no handler is attached, and closing is left to the button or the OnEscape
    // message.
    if (PlayerController* player = PlayerController::Instance()) {
        player->AttachInput(engine::InputActionHandler(this, &LargeNotificationUI::HandleInput));
    }
}

void LargeNotificationUI::HandleInput(const engine::InputActionContext& context) {
    if (context.Performed() && context.actionName == EscapeName) OnEscape();
}

void LargeNotificationUI::ButtonClick(engine::GameObject* button) {
    if (button && button->Name() == EscapeName) OnEscape();
}

void LargeNotificationUI::OnEscape() {
    if (_closed) return;
    _closed = true;
    // The callback is copied to a local, so it stays alive for the whole call whatever it does to
    // the window.
    if (auto close = _onClose) close();
    engine::GameObject::Destroy(&GetGameObject());
}
