/*
 * Each subtitle replaces the current text and joins the list, repeats included.
 */
#include "Engine/Dialogue/HeadlessSubtitlePanel.h"

namespace engine {

void HeadlessSubtitlePanel::ShowSubtitle(const Subtitle& subtitle) {
    _current = subtitle.Text;
    _shown.push_back(subtitle.Text);
    _visible = true;
}

}  // namespace engine
