#include "Scripts/Painting/ImageViewerUI.h"

#include "Engine/Core/Log.h"
#include "Scripts/Utils/Timer.h"

void ImageViewerUI::Open(const std::string& imageAddress, std::function<void()> onClose) {
    engine::Log::Info("ImageViewerUI: no viewer yet; \"" + imageAddress + "\" is not shown");
    Timer::Set(0.01f)->OnEnd([onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
}
