#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"

namespace engine {
class Texture;
class TypeBuilder;
}  // namespace engine

// A hung painting: the saved PNG of its painting on the canvas mesh, a frame
// sprite around it; both take the placement tint. It can open its picture
// full screen.
class FramedPainting : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "Paintings/FramedPainting.template";
    static void Reflect(engine::TypeBuilder& type);

    std::string PaintingKey;

    void Display();
    void SetColor(const engine::Color& color);
    void ShowPainting();
    // The picture now shown, or none.
    const std::shared_ptr<engine::Texture>& Picture() const { return _picture; }
    engine::Color LastColor() const { return _setColor; }

    void Start() override;

private:
    engine::Task<> LoadPicture();
    engine::Task<> OpenViewer();

    engine::Color _setColor{0, 0, 0, 0};
    std::shared_ptr<engine::Texture> _picture;
};
