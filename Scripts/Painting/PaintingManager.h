#pragma once

#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// On the scene's painting (tagged "CurrentPainting"): the overlay that
// RedrawAll lays over it while the parts change colour.
class PaintingManager : public engine::Component {
public:
    static constexpr const char* Tag = "CurrentPainting";
    static void Reflect(engine::TypeBuilder& type);

    engine::AssetReference ScreenshotTemplate;
};
