/*
 * Keeps just the texts of each menu, in the order given, and makes no use of the prompt subtitle.
 */
#include "Engine/Dialogue/HeadlessResponseMenuPanel.h"

namespace engine {

void HeadlessResponseMenuPanel::ShowResponses(const Subtitle&, const std::vector<DialogueResponse>& responses) {
    std::vector<std::string> texts;
    for (auto& response : responses) {
        texts.push_back(response.Text);
    }
    _menus.push_back(std::move(texts));
    _visible = true;
}

}  // namespace engine
