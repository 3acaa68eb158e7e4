#pragma once

#include <functional>
#include <string>

// The full-screen picture viewer. Until the viewer window exists, opening it
// shows nothing and closes at once (on the next frame), so callers that wait
// for the close go on.
class ImageViewerUI {
public:
    static constexpr const char* TemplateAddress = "UI/ImageViewer.template";
    static void Open(const std::string& imageAddress, std::function<void()> onClose);
};
