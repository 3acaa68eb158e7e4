#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/WiredEvent.h"

namespace engine {
class Sprite;
class SpriteMask;
class TypeBuilder;
}  // namespace engine

// Steps the sprite mask beside it through its frames, 0.02 s apart, then
// fires OnComplete. The frame counter is reset only when the component is
// enabled again, so a second start without that completes at once.
class SpriteMaskAnimator : public engine::Component {
public:
    static constexpr float FrameSeconds = 0.02f;
    static void Reflect(engine::TypeBuilder& type);

    std::vector<std::shared_ptr<engine::Sprite>> MaskFrames;
    engine::WiredEvent OnComplete;

    void StartAnimating();
    int FrameNo() const { return _frameNo; }

    void OnEnable() override;

private:
    engine::Task<> Animate();

    engine::Ref<engine::SpriteMask> _sm;
    int _frameNo = 0;
};
