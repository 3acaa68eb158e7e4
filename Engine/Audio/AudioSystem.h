#pragma once

#include <memory>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/System.h"

namespace engine {

class AudioVoice;

// Owns the output backend and steps every voice once a frame with real
// (unscaled) time: a paused game still hears its music end. Each engine has
// one, as a system; voices made without a system use the current one.
class AudioSystem : public System {
public:
    // SDL2_mixer output in a window, the headless backend otherwise.
    AudioSystem();
    // Without a backend the system is headless.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void Update(double unscaledSeconds);
    // The engine's frame: steps with Time's unscaled delta.
    void Update() override;
    // While the application is paused no sound plays and no voice moves on.
    void OnApplicationPause(bool paused) override;
    bool Paused() const { return _paused; }
    AudioBackend& Backend() { return *_backend; }
    // Swaps the output (nullptr: headless); what plays goes on in the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    size_t VoiceCount() const { return _voices.size(); }
    size_t PlayingCount() const;

    // The bound system, else the current engine's, else a headless one.
    static AudioSystem& Current();
    // Overrides the engine's system (tests without an engine); nullptr undoes it.
    static void Bind(AudioSystem* system);

private:
    friend class AudioVoice;
    AudioBackend::VoiceId Register(AudioVoice* voice);
    void Unregister(AudioVoice* voice);

    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioVoice*> _voices;
    AudioBackend::VoiceId _nextId = 1;
    bool _paused = false;
};

}  // namespace engine
