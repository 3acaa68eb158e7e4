/*
 * Covers the painting with a screenshot of itself, then exchanges the parts underneath once the
 * overlay's tween completes. Start finds the tagged painting and hands the work to the Redraw
 * coroutine, which waits for the end of the frame, builds the overlay, plans the swap and starts
 * the tween whose completion applies it. When no overlay can be made, the swap is applied at once.
 * The command and the coroutine share just the Progress flag, which Update polls to learn when to
 * stop.
 */
#include "Scripts/Painting/RedrawAllCommand.h"

#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Dialogue/Sequencer.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Tween/UiTweens.h"
#include "Scripts/Painting/PaintingCapture.h"
#include "Scripts/Painting/PaintingManager.h"
#include "Scripts/Utils/SpriteMultiply.h"

namespace {

// The initialiser runs for its side effect: it gives the sequencer the command name and its
// factory during static initialisation. The bool exists to have something to initialise.
const bool registered [[maybe_unused]] = [] {
    engine::Sequencer::RegisterCommandForAll("RedrawAll", [] { return std::make_unique<RedrawAllCommand>(); });
    return true;
}();

constexpr int OverlaySortingOrder = 100;

// Walks depth first, listing a parent before its children, and leaves out the given parent itself.
// An inactive child cuts off its whole subtree, so an active object below it is not listed.
void CollectActive(engine::Transform& parent, std::vector<engine::Ref<engine::GameObject>>& out) {
    for (engine::Transform* child : parent.Children()) {
        if (!child->GetGameObject().ActiveSelf()) continue;
        out.emplace_back(&child->GetGameObject());
        CollectActive(*child, out);
    }
}

// Parts to hide are held as references, parts to show as names that are looked up when the swap is
// applied.
struct Swap {
    std::vector<engine::Ref<engine::GameObject>> hidden;
    std::vector<std::string> counterparts;
};

// The plan is fixed before the fade starts, so a part activated during the fade is not hidden by
// ApplySwap.
Swap PlanSwap(engine::GameObject& painting, const std::string& prefix) {
    std::vector<engine::Ref<engine::GameObject>> active;
    CollectActive(painting.GetTransform(), active);
    Swap swap;
    for (auto& object : active) {
        std::string counterpart = RedrawAllCommand::CounterpartName(object->Name(), prefix);
        if (counterpart.empty()) {
            // Content must not leave such a part drawn; it stays as it is.
            engine::Log::Warning("The painting part " + object->Name() + " has no counterpart name");
            continue;
        }
        swap.hidden.push_back(object);
        swap.counterparts.push_back(std::move(counterpart));
    }
    return swap;
}

// Hiding comes first because a name to show may belong to a part in the hidden list. With the
// prefix "colour", an active "colour-tree" is its own counterpart: it is switched off, then on
// again. In the reverse order it would end up hidden.
void ApplySwap(engine::GameObject& painting, const Swap& swap, const std::string& suffix) {
    for (const auto& object : swap.hidden) {
        if (object) object->SetActive(false);
    }
    for (const std::string& name : swap.counterparts) {
        engine::Transform* part = PaintingCommand::Part(&painting, name);
        if (!part) part = PaintingCommand::Part(&painting, name + suffix);
        if (part) {
            part->GetGameObject().SetActive(true);
        } else {
            engine::Log::Info(name + " not found");
        }
    }
}

// The overlay: a picture of the framed painting where the mask stands.
engine::GameObject* MakeOverlay(engine::GameObject& painting, engine::SpriteMask& mask, engine::Camera& camera) {
    auto* manager = painting.GetComponent<PaintingManager>();
    std::optional<engine::PixelRect> rect = PaintingCapture::ScreenRect(mask, camera);
    // A null result makes Redraw swap without an overlay, so a missing manager, template or screen
    // rectangle costs the effect but not the swap.
    if (!manager || manager->ScreenshotTemplate.Empty() || !rect) return nullptr;
    engine::Log::Info("Painting picture at " + std::to_string(rect->x) + "," + std::to_string(rect->y) + " size " +
                      std::to_string(rect->width) + "x" + std::to_string(rect->height));
    auto texture = PaintingCapture::Read(*rect);
    auto sprite = PaintingCapture::ScreenshotSprite(texture, mask.GetTransform().LocalScale().x);
    if (!sprite) return nullptr;
    // The overlay becomes a sibling of the painting, not a child, so PlanSwap, which runs after
    // this, does not collect it among the parts to hide.
    engine::GameObject* overlay = engine::AssetLoader::Current().InstantiateNow(
        manager->ScreenshotTemplate.address, painting.GetTransform().Parent());
    if (!overlay) return nullptr;
    if (auto* renderer = overlay->GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(std::move(sprite));
        renderer->SetSortingOrder(OverlaySortingOrder);
        renderer->SetColor(engine::Color::White());
    }
    overlay->GetTransform().SetPosition(mask.GetBounds().center);
    return overlay;
}

// The parameters are taken by value since the coroutine runs on after Start has returned and its
// temporaries are gone.
engine::Task<> Redraw(engine::Ref<engine::GameObject> painting, std::string prefix, std::string suffix,
                      std::function<void()> done) {
    // The pixels are read back from the screen, so the frame has to be drawn before MakeOverlay
    // runs.
    co_await engine::EndOfFrame{};
    engine::SpriteMask* mask = painting ? PaintingCapture::FirstActiveMask(painting->GetTransform().Parent()) : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    engine::GameObject* overlay = mask && camera ? MakeOverlay(*painting, *mask, *camera) : nullptr;
    Swap swap = PlanSwap(*painting, prefix);
    auto* renderer = overlay ? overlay->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Without a renderer there is nothing to fade, so the swap and the completion signal follow
    // immediately and the command does not hang.
    if (!renderer) {
        engine::Log::Warning("RedrawAll swaps the parts without an overlay");
        ApplySwap(*painting, swap, suffix);
        done();
        co_return;
    }
    if (auto* multiply = overlay->GetComponent<SpriteMultiply>()) multiply->Init();
    if (auto* animator = overlay->GetComponent<engine::Animator>()) animator->Play("ColourReveal");
    // The swap waits for completion, when the overlay covers the change. A killed tween skips the
    // swap but still calls done, so that the command can end. Should both callbacks run, the
    // second merely sets the same flag again.
    engine::UiTweens::Fade(*renderer, 1, RedrawAllCommand::OverlayFade)
        .OnComplete([painting, swap, suffix, done] {
            if (painting) ApplySwap(*painting, swap, suffix);
            done();
        })
        .OnKill(done);
}

}  // namespace

// Only the first "-" counts: "sketch-old-tree" with the prefix "colour" gives "colour-old-tree".
std::string RedrawAllCommand::CounterpartName(const std::string& name, const std::string& prefix) {
    size_t dash = name.find('-');
    return dash == std::string::npos ? std::string() : prefix + name.substr(dash);
}

void RedrawAllCommand::Start() {
    engine::GameObject* painting = CurrentPainting();
    if (!painting) {
        engine::Log::Warning("RedrawAll: no object is tagged " + std::string(PaintingManager::Tag));
        Stop();
        return;
    }
    // The callback holds its own share of the flag instead of the command, so it stays valid if
    // the command is destroyed before the coroutine finishes.
    std::shared_ptr<Progress> progress = _progress;
    engine::Scheduler::Current().Start(
        Redraw(engine::Ref<engine::GameObject>(painting), GetParameter(0), GetParameter(1),
               [progress] { progress->done = true; }),
        engine::Ref<engine::Object>(painting));
}

void RedrawAllCommand::Update(float) {
    // The painting may leave with its scene before the fade ends.
    if (_progress->done || !CurrentPainting()) Stop();
}
