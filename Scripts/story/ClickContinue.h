#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
struct InputActionContext;
class TypeBuilder;
}  // namespace engine

class AudioPlay;
class TextEffect;
class Timer;

// The continue and escape handling inside a speech bubble. While a bubble is
// open the player's input comes here: a press shows the whole line when it
// is still typing, else goes on to the next line (at most one line in 0.6 s);
// Escape ends the conversation, or removes a bubble whose conversation never
// started. `InputEnabled` is the one gate that villagers and customers close
// while a window, a walk or a close-up change is under way.
class ClickContinue : public engine::Component {
public:
    static constexpr float ContinueSeconds = 0.6f;
    static constexpr float AlertSeconds = 3;
    static constexpr const char* TextEffectAlert = "TextEffectAlert";

    static void Reflect(engine::TypeBuilder& type);

    static inline bool InputEnabled = true;

    engine::Ref<AudioPlay> Audio;

    // The callback handed to PlayerController::AttachInput while the bubble is open.
    void InputHandler(const engine::InputActionContext& context);
    void OnInteract();
    void OnEscape();

    void Awake() override;

private:
    engine::Ref<TextEffect> _effect;
    engine::Ref<Timer> _continueTimer;
};
