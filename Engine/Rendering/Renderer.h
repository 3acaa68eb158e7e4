#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/System.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RenderQueue.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class RenderContext;
class RendererComponent;

// The engine's renderer: each frame's Render phase draws every enabled
// camera's view of the world (sprites, meshes, lines, particles, terrain,
// sorted by sorting order, then farthest first), then raises
// BeforeCanvasesRender and draws the overlay queue (UI, screen space, in the
// order submitted) over it. It draws into the window's SDL renderer or into
// an off-screen surface; with neither it still tracks what cameras see.
class Renderer : public System {
public:
    struct FrameStats {
        int cameras = 0;
        int renderersDrawn = 0;
        int renderersCulled = 0;
        int drawCalls = 0;
        int triangles = 0;
    };

    Renderer();
    ~Renderer() override;

    static Renderer& Current();
    // Null when the current engine has no renderer yet (or no engine runs).
    static Renderer* Find();

    int Order() const override { return 1000; }
    void Update() override;
    void Render() override;

    // Draws into the window's renderer; the caller presents. Detach before
    // the window closes.
    void AttachWindow(SDL_Renderer* renderer);
    void DetachWindow();
    // A software renderer on a surface of its own, for headless runs.
    bool CreateOffscreen(int width, int height);
    void ReleaseTarget();
    bool HasTarget() const { return _target != nullptr; }
    SDL_Renderer* Target() const { return _target; }
    // The target's size, or the screen settings without one.
    int Width() const;
    int Height() const;

    // Pixels of what was drawn, `rect` from the bottom left of the screen,
    // clamped to it; rows top to bottom. Empty without a target.
    Image ReadScreen(const PixelRect& rect) const;
    Image CaptureScreen() const;
    // Writes the drawn screen as a PNG (whole or not at all).
    bool SaveScreenshot(const std::string& path) const;

    // UI: subscribe here and add screen-space triangles to Overlay(); both
    // happen every frame after the world is drawn.
    Event<> BeforeCanvasesRender;
    RenderQueue& Overlay() { return _overlay; }

    // Added to every light's contribution; only counts while a light is on.
    Color AmbientLight() const { return _ambient; }
    void SetAmbientLight(const Color& color) { _ambient = color; }

    const FrameStats& LastFrame() const { return _stats; }

    // Bookkeeping of the components; they call these when enabled and disabled.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(RendererComponent& renderer);
    void Unregister(RendererComponent& renderer);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);

    Camera* MainCamera() const;
    std::vector<Camera*> ActiveCameras() const;
    const std::vector<Light*>& Lights() const { return _lights; }
    const std::vector<RendererComponent*>& Renderers() const { return _renderers; }

    // Derived textures for effects, remade when their sources change.
    std::shared_ptr<const Texture> Silhouette(const std::shared_ptr<const Texture>& texture);
    // The pixels of `rect` of `texture` (a picture of that size) with `overlay`
    // stretched over them and multiplied in.
    std::shared_ptr<const Texture> Multiplied(const std::shared_ptr<const Texture>& texture,
                                              const std::shared_ptr<const Texture>& overlay, const PixelRect& rect);

    // A quad that is drawn as a scaled copy (see Flush).
    struct ScreenCopy;

private:
    void DrawCamera(Camera& camera);
    void Cull(Camera& camera, std::uint64_t view, const std::vector<RendererComponent*>& renderers,
              RenderContext* context);
    // Headless with nothing moved since the last pass: only the renderers
    // whose bounds are not reported when they change are culled again.
    void CullChanging(const std::vector<Camera*>& cameras);
    // The frustum test, done again only when the view or the bounds changed.
    static bool Sees(const Camera& camera, std::uint64_t view, RendererComponent& renderer);
    void CheckVisibility(const std::vector<RendererComponent*>& renderers);
    // The whole target, or all but the rows [keepTop, keepBottom).
    void Clear(const Color& color, int keepTop = 0, int keepBottom = 0);
    void Flush(RenderQueue& queue);
    void DrawCopy(const DrawCommand& command, const ScreenCopy& copy);
    void SetClip(const DrawOptions& options);
    // `texture` mirrored left to right.
    std::shared_ptr<const Texture> Mirrored(const std::shared_ptr<const Texture>& texture);
    void PruneCaches();

    SDL_Renderer* _target = nullptr;
    SDL_Surface* _surface = nullptr;
    bool _ownsTarget = false;
    std::shared_ptr<int> _targetToken;

    std::vector<Camera*> _cameras;
    std::vector<RendererComponent*> _renderers;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particles;
    // Registered renderers that do not report their bounds changes.
    std::vector<RendererComponent*> _changing;

    // What a headless culling pass was made from; while all of it stands,
    // what the cameras see stays the same. Only kept when every camera
    // renders every layer, as a layer change is not announced.
    struct CullInputs {
        std::vector<std::pair<const Camera*, std::uint64_t>> views;
        std::uint64_t transforms = 0;
        std::uint64_t registrations = 0;
        std::uint64_t data = 0;
        bool operator==(const CullInputs&) const = default;
    };
    // False when drawing, or when a camera skips some layer.
    bool HeadlessCullInputs(const std::vector<Camera*>& cameras, CullInputs& out) const;
    CullInputs _cullInputs;
    CullInputs _culledFrom;
    bool _culledHeadless = false;
    std::uint64_t _registrations = 0;

    RenderQueue _world;
    RenderQueue _overlay;
    std::vector<RenderVertex> _batchVertices;
    std::vector<int> _batchIndices;
    Color _ambient = Color::Black();
    FrameStats _stats;
    std::int64_t _frames = 0;

    struct Derived {
        std::weak_ptr<const Texture> source;
        std::weak_ptr<const Texture> overlay;
        std::uint64_t sourceVersion = 0;
        std::uint64_t overlayVersion = 0;
        std::shared_ptr<Texture> result;
    };
    std::map<const Texture*, Derived> _silhouettes;
    std::map<const Texture*, Derived> _mirrored;
    std::map<std::tuple<const Texture*, const Texture*, int, int, int, int>, Derived> _multiplied;
};

}  // namespace engine
