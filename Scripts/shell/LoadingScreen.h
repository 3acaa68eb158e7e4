#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Promise.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class CanvasGroup;
class Scene;
class TypeBuilder;
enum class LoadSceneMode;
}  // namespace engine

// The full-screen black fade behind which content scenes are swapped. It
// survives scene loads, darkens, runs the change, and clears and destroys
// itself one second after the new scene has loaded.
class LoadingScreen : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/LoadingScreen.template";
    static constexpr const char* LoadingAnimName = "LoadingAnim";
    static constexpr float ClearingDelay = 1.0f;

    static void Reflect(engine::TypeBuilder& type);

    // The open loading screen, or null.
    static LoadingScreen* Instance();
    // Calls back with the open loading screen at once, or with a new one
    // once its template is made.
    static void Open(std::function<void(LoadingScreen&)> onComplete);
    // The same as a promise: the screen, or an empty Ref when the template
    // could not be made (logged), so that a waiting caller can go on.
    static engine::Promise<engine::Ref<LoadingScreen>> OpenAsync();
    // Darkens, calls `onFadeout` while black, then clears: an instant change
    // of place without a scene load.
    static void FadeInOut(std::function<void()> onFadeout);

    void Fadeout(float duration, std::function<void()> onComplete, bool autoHide);
    void FadeIn();
    void ChangeScene(const std::string& loadScene, const std::string& unloadScene);
    void SetPlayerPositionOnLoad(const glm::vec3& position);
    void SetPlayerPoseOnLoad(const std::string& pose);
    engine::Tween FadeoutTween();

    engine::Ref<engine::CanvasGroup> FadingScreen;
    float FadeDuration = 0.3f;

    bool AutoHide() const { return _autoHide; }
    float Duration() const { return _duration; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene& scene);
    void SetLoadingAnimActive(bool active);
    void ClearAfterDelay();
    void PlacePlayer();
    void LoadNext(const std::string& loadScene);
    void UnloadThenLoad(const std::string& unloadScene, const std::string& loadScene);
    static void FreezePlayerInput(bool frozen);

    static LoadingScreen* _instance;

    float _duration = 0.3f;
    engine::Tween _fadeInTween;
    bool _autoHide = false;
    bool _positionUpdateReqd = false;
    // A change is under way on this screen: a second one would load its scene twice.
    bool _changing = false;
    glm::vec3 _playerPositionOnLoad{0};
    std::string _playerPose;
    engine::Subscription _sceneLoaded;
};
