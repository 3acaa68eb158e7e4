/*
 * Turns the registered cameras and renderers into SDL draw calls, once per Render. For each active
 * camera, Cull has the visible renderers fill the _world queue, which is then sorted and drawn by
 * Flush; the overlay queue follows on top of all cameras. The target is a window's renderer, an
 * off-screen surface or nothing at all, in which case culling still runs so that visibility
 * messages go out. Without a target, an unchanged scene can reuse the last culling. Textures
 * derived from others, such as mirrored ones, are cached and rebuilt when their sources change.
 */
#include "Engine/Rendering/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/RenderContext.h"
#include "Engine/Rendering/RendererComponent.h"

namespace engine {

// Neither rectangle ever has a negative size; direction lives in the mirror flags. The source is
// in texels, the target in screen pixels.
struct Renderer::ScreenCopy {
    SDL_Rect source{0, 0, 0, 0};
    SDL_Rect target{0, 0, 0, 0};
    bool mirrorX = false;
    bool mirrorY = false;
    Color32 color;
};

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
    }
}

bool SameBatch(const DrawCommand& a, const DrawCommand& b) {
    return a.texture == b.texture && a.options.blend == b.options.blend && a.options.clip == b.options.clip;
}

bool Near(float a, float b) { return std::abs(a - b) < 1e-3f; }

// A quad drawn as a scaled copy: whole texels onto whole pixels, mirrored or not.
// Whether a command is one screen-aligned rectangle in one colour whose
// texture coordinates fall on texel edges; such quads are drawn as scaled
// copies, far cheaper than triangles in the software renderer.
std::optional<Renderer::ScreenCopy> AsScreenCopy(const DrawCommand& command, const std::vector<RenderVertex>& vertices,
                                       const std::vector<int>& indices) {
    static constexpr int Quad[6] = {0, 1, 2, 2, 1, 3};
    if (command.vertexCount != 4 || command.indexCount != 6) return std::nullopt;
    for (int k = 0; k < 6; ++k) {
        if (indices[command.firstIndex + k] != Quad[k]) return std::nullopt;
    }
    const RenderVertex* v = vertices.data() + command.firstVertex;  // bl, br, tl, tr
    auto sameColor = [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (int k = 1; k < 4; ++k) {
        if (!sameColor(v[k].color, v[0].color)) return std::nullopt;
    }
    if (!Near(v[0].position.y, v[1].position.y) || !Near(v[2].position.y, v[3].position.y) ||
        !Near(v[0].position.x, v[2].position.x) || !Near(v[1].position.x, v[3].position.x) ||
        !Near(v[0].uv.y, v[1].uv.y) || !Near(v[2].uv.y, v[3].uv.y) || !Near(v[0].uv.x, v[2].uv.x) ||
        !Near(v[1].uv.x, v[3].uv.x)) {
        return std::nullopt;
    }
    Renderer::ScreenCopy copy;
    copy.color = v[0].color;
    float width = command.texture ? static_cast<float>(command.texture->Width()) : 1.0f;
    float height = command.texture ? static_cast<float>(command.texture->Height()) : 1.0f;
    float u0 = v[0].uv.x * width, u1 = v[1].uv.x * width;
    float t0 = v[2].uv.y * height, t1 = v[0].uv.y * height;  // top and bottom rows
    if (command.texture) {
        // Copies take whole-texel source rectangles. On a texture 64 texels wide, u = 0.25 lands
        // on 16 and passes; u = 0.26 gives 16.64 and goes to triangles.
        for (float texel : {u0, u1, t0, t1}) {
            if (!Near(texel, std::round(texel))) return std::nullopt;
        }
    }
    float dx = v[1].position.x - v[0].position.x, dy = v[0].position.y - v[2].position.y;
    if (dx == 0 || dy == 0 || u0 == u1 || t0 == t1) return std::nullopt;
    // Mirrored only when position and texture run in opposite directions; a quad reversed in both
    // comes out unmirrored.
    copy.mirrorX = (dx > 0) != (u1 > u0);
    copy.mirrorY = (dy > 0) != (t1 > t0);
    int sx0 = static_cast<int>(std::lround(std::min(u0, u1))), sx1 = static_cast<int>(std::lround(std::max(u0, u1)));
    int sy0 = static_cast<int>(std::lround(std::min(t0, t1))), sy1 = static_cast<int>(std::lround(std::max(t0, t1)));
    copy.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    // Edges are rounded, not the width, so neighbours sharing an edge meet without a gap: 10.4 to
    // 20.6 becomes x 10, width 11, and the next quad starts at 21.
    int x0 = static_cast<int>(std::lround(std::min(v[0].position.x, v[1].position.x)));
    int x1 = static_cast<int>(std::lround(std::max(v[0].position.x, v[1].position.x)));
    int y0 = static_cast<int>(std::lround(std::min(v[0].position.y, v[2].position.y)));
    int y1 = static_cast<int>(std::lround(std::max(v[0].position.y, v[2].position.y)));
    copy.target = {x0, y0, x1 - x0, y1 - y0};
    return copy;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { ReleaseTarget(); }

Renderer& Renderer::Current() { return Engine::Current().GetSystem<Renderer>(); }

Renderer* Renderer::Find() { return Engine::HasCurrent() ? Engine::Current().FindSystem<Renderer>() : nullptr; }

// The window's renderer stays the caller's to destroy, hence _ownsTarget is false. A null renderer
// still drops the old target and leaves none.
void Renderer::AttachWindow(SDL_Renderer* renderer) {
    ReleaseTarget();
    if (!renderer) return;
    _target = renderer;
    _ownsTarget = false;
    _targetToken = std::make_shared<int>(0);
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
}

void Renderer::DetachWindow() {
    if (!_ownsTarget) ReleaseTarget();
}

bool Renderer::CreateOffscreen(int width, int height) {
    ReleaseTarget();
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer.CreateOffscreen: the size must be positive");
        return false;
    }
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface) _target = SDL_CreateSoftwareRenderer(_surface);
    if (!_target) {
        Log::Error(std::string("Could not make an off-screen renderer: ") + SDL_GetError());
        if (_surface) SDL_FreeSurface(_surface);
        _surface = nullptr;
        return false;
    }
    _ownsTarget = true;
    _targetToken = std::make_shared<int>(0);
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    return true;
}

// Destroys only what CreateOffscreen made. The software renderer draws into _surface, so it must
// go before the surface is freed. Resetting the fields makes a second call harmless, as when the
// destructor follows DetachWindow.
void Renderer::ReleaseTarget() {
    _targetToken.reset();
    if (_ownsTarget && _target) SDL_DestroyRenderer(_target);
    if (_surface) SDL_FreeSurface(_surface);
    _target = nullptr;
    _surface = nullptr;
    _ownsTarget = false;
    _silhouettes.clear();
    _mirrored.clear();
    _multiplied.clear();
}

int Renderer::Width() const {
    if (!_target) return Application::Screen().width;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_target, &width, &height);
    return width;
}

int Renderer::Height() const {
    if (!_target) return Application::Screen().height;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_target, &width, &height);
    return height;
}

void Renderer::Register(Camera& camera) {
    AddOnce(_cameras, &camera);
    // One of the inputs HeadlessCullInputs collects, so a camera added or removed forces a full
    // culling.
    ++_registrations;
}
void Renderer::Unregister(Camera& camera) {
    RemoveFrom(_cameras, &camera);
    ++_registrations;
}
void Renderer::Register(RendererComponent& renderer) {
    AddOnce(_renderers, &renderer);
    // Renderers that do not report changes of bounds go on a second list, which is culled again
    // even in frames that reuse the last result. The question is asked only here, at registration.
    if (!renderer.ReportsBoundsChanges()) AddOnce(_changing, &renderer);
    ++_registrations;
}
void Renderer::Unregister(RendererComponent& renderer) {
    RemoveFrom(_renderers, &renderer);
    RemoveFrom(_changing, &renderer);
    ++_registrations;
}
void Renderer::Register(Light& light) { AddOnce(_lights, &light); }
void Renderer::Unregister(Light& light) { RemoveFrom(_lights, &light); }
void Renderer::Register(ParticleSystem& system) { AddOnce(_particles, &system); }
void Renderer::Unregister(ParticleSystem& system) { RemoveFrom(_particles, &system); }

Camera* Renderer::MainCamera() const {
    for (Camera* camera : _cameras) {
        if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Renderer::ActiveCameras() const {
    std::vector<Camera*> cameras;
    for (Camera* camera : _cameras) {
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

void Renderer::Update() {
    // Simulate may register or unregister systems, so the loop walks a copy. Each pointer is
    // looked up in the live list before use: if the first system's step removes the second, the
    // second is skipped without being touched.
    std::vector<ParticleSystem*> systems = _particles;
    for (ParticleSystem* system : systems) {
        if (std::find(_particles.begin(), _particles.end(), system) != _particles.end()) {
            system->Simulate(Time::DeltaTime());
        }
    }
}

void Renderer::Render() {
    ++_frames;
    std::vector<Camera*> cameras = ActiveCameras();
    bool headless = HeadlessCullInputs(cameras, _cullInputs);
    if (headless && _culledHeadless && _cullInputs == _culledFrom) {
        // The figures stay those of the pass that culled everything.
        FrameStats kept = _stats;
        // Cull adds to the counters, so without the save and restore around this call they would
        // climb with each reused frame.
        CullChanging(cameras);
        _stats = kept;
        BeforeCanvasesRender.Raise();
        _overlay.Clear();
        CheckVisibility(_changing);
    } else {
        _stats = {};
        // Cull only ever sets the flag, so it is reset once, ahead of all cameras: a renderer seen
        // by any one of them counts as visible.
        for (RendererComponent* renderer : _renderers) renderer->_seenThisFrame = false;
        bool firstClears = !cameras.empty() && cameras.front()->ClearFlags() == CameraClearFlags::SolidColor;
        // When the first camera does not clear to a colour, or there is no camera, last frame's
        // picture would otherwise remain.
        if (_target && !firstClears) Clear(Color::Black());
        for (Camera* camera : cameras) DrawCamera(*camera);
        _culledHeadless = headless;
        if (headless) std::swap(_culledFrom, _cullInputs);
        // Raised before the flush, so that whatever its handlers put into _overlay is drawn in
        // this frame, over the world.
        BeforeCanvasesRender.Raise();
        if (_target) Flush(_overlay);
        _overlay.Clear();
        CheckVisibility(_renderers);
    }
    if (_frames % 600 == 0) PruneCaches();
}

bool Renderer::HeadlessCullInputs(const std::vector<Camera*>& cameras, CullInputs& out) const {
    if (_target) return false;
    out.views.clear();
    for (Camera* camera : cameras) {
        // A mask of -1 has all bits set. Any other mask rules out reuse, and the frame is culled
        // in full.
        if (camera->CullingMask() != -1) return false;
        out.views.emplace_back(camera, camera->ViewStamp());
    }
    out.transforms = Transform::CurrentStamp();
    out.registrations = _registrations;
    out.data = RendererComponent::_dataStamp;
    return true;
}

void Renderer::CullChanging(const std::vector<Camera*>& cameras) {
    if (_changing.empty()) return;
    for (RendererComponent* renderer : _changing) renderer->_seenThisFrame = false;
    for (Camera* camera : cameras) Cull(*camera, camera->ViewStamp(), _changing, nullptr);
}

void Renderer::DrawCamera(Camera& camera) {
    ++_stats.cameras;
    int width = Width(), height = Height();
    _world.Clear();
    RenderContext context(*this, camera, _world, width, height);
    // Submitting only queues, so nothing is drawn before the clear below. The order matters:
    // CoverRows calls made while submitting tell that clear which rows to leave out.
    Cull(camera, camera.ViewStamp(), _renderers, _target ? &context : nullptr);
    if (!_target) return;
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
        // Rows that opaque ground will fill are not cleared first.
        Clear(camera.BackgroundColor(), context.CoveredTop(), context.CoveredBottom());
    }
    _world.SortForWorld();
    Flush(_world);
}

void Renderer::Cull(Camera& camera, std::uint64_t view, const std::vector<RendererComponent*>& renderers,
                    RenderContext* context) {
    for (size_t i = 0; i < renderers.size(); ++i) {
        RendererComponent& renderer = *renderers[i];
        if (!renderer.IsActiveAndEnabled() || !camera.RendersLayer(renderer.GetGameObject().Layer())) continue;
        if (!Sees(camera, view, renderer)) {
            ++_stats.renderersCulled;
            continue;
        }
        renderer._seenThisFrame = true;
        if (!context) continue;
        renderer.Submit(*context);
        ++_stats.renderersDrawn;
    }
}

// Repeats the visibility test only when the camera, its view stamp or the bounds stamp differs
// from the renderer's stored result. There is one stored result per renderer, so two cameras
// testing it in turn overwrite each other's.
bool Renderer::Sees(const Camera& camera, std::uint64_t view, RendererComponent& renderer) {
    const Bounds& bounds = renderer.CachedBounds(camera);
    auto& cull = renderer._cull;
    if (cull.camera != &camera || cull.view != view || cull.bounds != renderer.BoundsStamp()) {
        cull = {&camera, view, renderer.BoundsStamp(), camera.IsVisible(bounds)};
    }
    return cull.visible;
}

// Works in two passes because the callbacks may register, unregister or destroy renderers, which
// would upset a loop over the live list. The first pass notes changes through Ref handles; the
// second skips renderers that are gone or already up to date.
void Renderer::CheckVisibility(const std::vector<RendererComponent*>& renderers) {
    std::vector<std::pair<Ref<RendererComponent>, bool>> changed;
    for (RendererComponent* renderer : renderers) {
        if (renderer->_seenThisFrame != renderer->_visible) changed.emplace_back(renderer, renderer->_seenThisFrame);
    }
    for (auto& [ref, visible] : changed) {
        RendererComponent* renderer = ref.Get();
        if (!renderer || renderer->_visible == visible) continue;
        renderer->_visible = visible;
        if (visible) {
            renderer->OnBecameVisible();
        } else {
            renderer->OnBecameInvisible();
        }
        // The callback above may have destroyed the renderer, so the handle is tested again before
        // its object is reached.
        if (ref && renderer->GetGameObject().ActiveInHierarchy()) {
            renderer->GetGameObject().SendMessage(visible ? "OnBecameVisible" : "OnBecameInvisible");
        }
    }
}

// Clears everything but rows keepTop to keepBottom, the end excluded; an empty band clears the
// whole target. At height 600 with rows 200 to 600 kept, the strip above gets 200 rows and the one
// below has none, so it is skipped.
void Renderer::Clear(const Color& color, int keepTop, int keepBottom) {
    Color32 c = Color32::From(color);
    SDL_RenderSetClipRect(_target, nullptr);
    SDL_SetRenderDrawColor(_target, c.r, c.g, c.b, c.a);
    if (keepBottom <= keepTop) {
        SDL_RenderClear(_target);
        return;
    }
    int width = Width(), height = Height();
    // The fills must replace what is there, as SDL_RenderClear does; blending would let the old
    // picture through a colour with alpha below 1.
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_NONE);
    const SDL_Rect above{0, 0, width, keepTop}, below{0, keepBottom, width, height - keepBottom};
    if (above.h > 0) SDL_RenderFillRect(_target, &above);
    if (below.h > 0) SDL_RenderFillRect(_target, &below);
}

void Renderer::SetClip(const DrawOptions& options) {
    if (options.clip) {
        SDL_Rect clip{options.clip->x, options.clip->y, options.clip->width, options.clip->height};
        SDL_RenderSetClipRect(_target, &clip);
    } else {
        SDL_RenderSetClipRect(_target, nullptr);
    }
}

void Renderer::DrawCopy(const DrawCommand& command, const ScreenCopy& copy) {
    ++_stats.drawCalls;
    _stats.triangles += 2;
    SetClip(command.options);
    if (!command.texture) {
        SDL_SetRenderDrawBlendMode(_target, ToSdl(command.options.blend));
        SDL_SetRenderDrawColor(_target, copy.color.r, copy.color.g, copy.color.b, copy.color.a);
        SDL_RenderFillRect(_target, &copy.target);
        return;
    }
    // A copy mirrored sideways comes from a mirrored texture: SDL's software
    // path turns every flipped copy into a rotation.
    std::shared_ptr<const Texture> texture = command.texture;
    SDL_Rect source = copy.source;
    if (copy.mirrorX) {
        texture = Mirrored(texture);
        // The rectangle moves to the other side along with the texels: in a texture 64 wide, x 8
        // with width 16 becomes 64 - 8 - 16 = 40.
        source.x = texture->Width() - source.x - source.w;
    }
    SDL_Texture* uploaded = texture->Upload(_target, _targetToken);
    if (!uploaded) return;
    SDL_SetTextureBlendMode(uploaded, ToSdl(command.options.blend));
    SDL_SetTextureColorMod(uploaded, copy.color.r, copy.color.g, copy.color.b);
    SDL_SetTextureAlphaMod(uploaded, copy.color.a);
    if (copy.mirrorY) {
        SDL_RenderCopyEx(_target, uploaded, &source, &copy.target, 0, nullptr, SDL_FLIP_VERTICAL);
    } else {
        SDL_RenderCopy(_target, uploaded, &source, &copy.target);
    }
    // Triangles take their colour from their vertices alone.
    SDL_SetTextureColorMod(uploaded, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded, 255);
}

// Walks the queue in drawing order and merges only neighbours, since joining draws that are apart
// would change what covers what. Textures A, A, B, A give three batches. A draw that qualifies as
// a screen copy is drawn alone and ends the batch before it.
void Renderer::Flush(RenderQueue& queue) {
    const auto& commands = queue.Commands();
    const auto& order = queue.Order();
    const auto& vertices = queue.Vertices();
    const auto& indices = queue.Indices();
    size_t i = 0;
    while (i < order.size()) {
        const DrawCommand& first = commands[order[i]];
        if (auto copy = AsScreenCopy(first, vertices, indices)) {
            DrawCopy(first, *copy);
            ++i;
            continue;
        }
        size_t j = i;
        _batchVertices.clear();
        _batchIndices.clear();
        for (; j < order.size() && SameBatch(first, commands[order[j]]) &&
               (j == i || !AsScreenCopy(commands[order[j]], vertices, indices));
             ++j) {
            const DrawCommand& command = commands[order[j]];
            // Each command's indices count from its own first vertex, so they are shifted: after a
            // first draw of 4 vertices, index 2 of the second becomes 6.
            int base = static_cast<int>(_batchVertices.size());
            _batchVertices.insert(_batchVertices.end(), vertices.begin() + command.firstVertex,
                                  vertices.begin() + command.firstVertex + command.vertexCount);
            for (int k = 0; k < command.indexCount; ++k) _batchIndices.push_back(base + indices[command.firstIndex + k]);
        }
        // Advanced before the upload check, whose continue would otherwise repeat the same batch
        // forever.
        i = j;
        SDL_Texture* texture = first.texture ? first.texture->Upload(_target, _targetToken) : nullptr;
        // A texture that fails to upload drops its batch; given a null texture, SDL would draw it
        // in plain vertex colours.
        if (first.texture && !texture) continue;
        if (texture) {
            SDL_SetTextureBlendMode(texture, ToSdl(first.options.blend));
        } else {
            SDL_SetRenderDrawBlendMode(_target, ToSdl(first.options.blend));
        }
        SetClip(first.options);
        // SDL reads position, colour and uv straight out of the interleaved vertices, stepping by
        // sizeof(RenderVertex). The cast needs Color32 to keep the layout of SDL_Color: four
        // bytes, r, g, b, a.
        const RenderVertex* data = _batchVertices.data();
        SDL_RenderGeometryRaw(_target, texture, &data->position.x, sizeof(RenderVertex),
                              reinterpret_cast<const SDL_Color*>(&data->color), sizeof(RenderVertex), &data->uv.x,
                              sizeof(RenderVertex), static_cast<int>(_batchVertices.size()), _batchIndices.data(),
                              static_cast<int>(_batchIndices.size()), sizeof(int));
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(_batchIndices.size() / 3);
    }
    SDL_RenderSetClipRect(_target, nullptr);
}

// The rectangle counts from the bottom left, while SDL counts rows from the top: at height 600, y
// 10 with height 50 starts at row 540. Parts off the screen are cut away, so the image can be
// smaller than asked for. It is empty without a target, without overlap or when reading fails.
Image Renderer::ReadScreen(const PixelRect& rect) const {
    if (!_target) return {};
    int width = Width(), height = Height();
    PixelRect clamped = rect.Intersect({0, 0, width, height});
    if (clamped.Empty()) return {};
    Image image(clamped.width, clamped.height);
    SDL_Rect area{clamped.x, height - clamped.y - clamped.height, clamped.width, clamped.height};
    if (SDL_RenderReadPixels(_target, &area, SDL_PIXELFORMAT_RGBA32, image.Bytes(), clamped.width * 4) != 0) {
        Log::Error(std::string("Could not read the screen: ") + SDL_GetError());
        return {};
    }
    return image;
}

Image Renderer::CaptureScreen() const { return ReadScreen({0, 0, Width(), Height()}); }

bool Renderer::SaveScreenshot(const std::string& path) const {
    Image image = CaptureScreen();
    if (image.Empty()) {
        Log::Error("Screenshot \"" + path + "\" not taken: nothing is drawn");
        return false;
    }
    return PngCodec::Save(image, path);
}

// Makes every pixel white and keeps its alpha, so a vertex colour fills the shape evenly. The map
// is keyed by address, which a new texture may reuse after the old one dies; the weak source tells
// them apart, and the version catches a changed texture.
std::shared_ptr<const Texture> Renderer::Silhouette(const std::shared_ptr<const Texture>& texture) {
    Derived& entry = _silhouettes[texture.get()];
    if (entry.result && entry.source.lock() == texture && entry.sourceVersion == texture->Version()) {
        return entry.result;
    }
    Image image = texture->GetImage();
    for (Pixel& pixel : image.Pixels()) pixel = {255, 255, 255, pixel.a};
    entry = {texture, {}, texture->Version(), 0, std::make_shared<Texture>(std::move(image))};
    return entry.result;
}

std::shared_ptr<const Texture> Renderer::Mirrored(const std::shared_ptr<const Texture>& texture) {
    Derived& entry = _mirrored[texture.get()];
    if (entry.result && entry.source.lock() == texture && entry.sourceVersion == texture->Version()) {
        return entry.result;
    }
    const Image& source = texture->GetImage();
    Image image(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) image.SetPixel(source.Width() - 1 - x, y, source.GetPixel(x, y));
    }
    entry = {texture, {}, texture->Version(), 0, std::make_shared<Texture>(std::move(image))};
    entry.result->SetFilter(texture->Filter());
    return entry.result;
}

// The key holds the rectangle too, so each sprite of an atlas gets its own entry. The result is
// only as large as the rectangle, so its texture coordinates run over the sprite, not the atlas.
std::shared_ptr<const Texture> Renderer::Multiplied(const std::shared_ptr<const Texture>& texture,
                                                    const std::shared_ptr<const Texture>& overlay,
                                                    const PixelRect& rect) {
    auto key = std::make_tuple(texture.get(), overlay.get(), rect.x, rect.y, rect.width, rect.height);
    Derived& entry = _multiplied[key];
    if (entry.result && entry.source.lock() == texture && entry.overlay.lock() == overlay &&
        entry.sourceVersion == texture->Version() && entry.overlayVersion == overlay->Version()) {
        return entry.result;
    }
    // Only the rectangle is composed: a sprite of an atlas does not copy the atlas.
    const Image& source = texture->GetImage();
    const Image& over = overlay->GetImage();
    // At least one texel each way, which also keeps the divisions below from dividing by zero.
    Image image(std::max(rect.width, 1), std::max(rect.height, 1));
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Stretches the overlay over the rectangle by nearest texel: with 16 overlay columns
            // across 32, x = 31 reads 31 * 16 / 32 = 15.
            int ox = x * over.Width() / image.Width();
            int oy = y * over.Height() / image.Height();
            Pixel s = source.GetPixel(rect.x + x, rect.y + y), o = over.GetPixel(ox, oy);
            // Products are computed as int, so they do not overflow a byte. A 255 leaves the other
            // value as it is, and 128 by 128 gives 64.
            image.SetPixel(x, y, {static_cast<std::uint8_t>(s.r * o.r / 255), static_cast<std::uint8_t>(s.g * o.g / 255),
                                  static_cast<std::uint8_t>(s.b * o.b / 255), static_cast<std::uint8_t>(s.a * o.a / 255)});
        }
    }
    entry = {texture, overlay, texture->Version(), overlay->Version(), std::make_shared<Texture>(std::move(image))};
    return entry.result;
}

// Frees memory only: a dead source already fails the checks at lookup. Without this, entries for
// textures that are gone would keep their derived images until the target is released.
void Renderer::PruneCaches() {
    std::erase_if(_silhouettes, [](const auto& item) { return item.second.source.expired(); });
    std::erase_if(_mirrored, [](const auto& item) { return item.second.source.expired(); });
    std::erase_if(_multiplied, [](const auto& item) {
        return item.second.source.expired() || item.second.overlay.expired();
    });
}

}  // namespace engine
