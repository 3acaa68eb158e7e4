#pragma once

#include <memory>
#include <string>

#include "Scripts/Painting/PaintingCommand.h"

// RedrawAll(prefix, suffix): lays a picture of the painting over it, fades
// it in, then swaps every drawn part for its coloured counterpart: the part
// "sketch-tree" for the direct child "colour-tree" (prefix "colour"), or
// failing that "colour-tree" followed by the suffix. The overlay stays; its
// "ColourReveal" animation decides how it leaves.
class RedrawAllCommand : public PaintingCommand {
public:
    static constexpr float OverlayFade = 0.3f;

    // The prefix followed by the name from its first "-" on; empty for a
    // name without one, which has no counterpart.
    static std::string CounterpartName(const std::string& name, const std::string& prefix);

    void Start() override;
    void Update(float deltaSeconds) override;

private:
    struct Progress {
        bool done = false;
    };
    std::shared_ptr<Progress> _progress = std::make_shared<Progress>();
};
