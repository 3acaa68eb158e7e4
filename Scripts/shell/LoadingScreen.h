#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Promise.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class CanvasGroup;
class Scene;
class TypeBuilder;
enum class LoadSceneMode;
}  // namespace engine

// What a scene change asks for.
struct SceneChangeRequest {
    std::string loadScene;
    // Unloaded first; may be empty.
    std::string unloadScene;
    // Where the player stands afterwards; none leaves the player where it is.
    std::optional<glm::vec3> playerPosition;
    // The animator state the character plays afterwards, or empty.
    std::string playerPose;
    float fadeDuration = 0.3f;
    // Loaded instead when `loadScene` cannot load; may be empty.
    std::string fallbackScene;
};

// Where and how the player stands once the screen is black, before the load.
struct PlayerPlacement {
    std::optional<glm::vec3> position;
    std::string pose;
};

// The full-screen black fade behind which content scenes are swapped. It
// survives scene loads, darkens, runs the change, and clears and destroys
// itself one second after the new scene has loaded.
//
// One scene change runs at a time in the whole game, and whether one may
// start is decided before any screen is made. The screen knows nothing of the
// player: it raises its change events, and the player freezes, moves and
// unfreezes itself.
class LoadingScreen : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/LoadingScreen.template";
    static constexpr const char* LoadingAnimName = "LoadingAnim";
    static constexpr float ClearingDelay = 1.0f;
    // The popup a scene change that could not load leaves behind.
    static constexpr const char* SceneLoadFailedNotice = "popup_scene_load_failed";

    static void Reflect(engine::TypeBuilder& type);

    // The open loading screen, or null. A screen that has begun to clear is
    // no longer open: it is about to destroy itself.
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

    // Whether a scene change is under way anywhere, its screen made or not.
    static bool ChangeUnderWay();
    // Runs `request` on the open screen (made when none is open). Refused
    // with a warning, and nothing of it kept, while another change is under way.
    static bool RequestChange(SceneChangeRequest request);

    // Raised when a change begins to darken the screen.
    static engine::Event<>& OnChangeStarted();
    // Raised while black, before the new scene loads.
    static engine::Event<const PlayerPlacement&>& OnPlacePlayer();
    // Raised when the change is over: the new scene is in (the screen clears)
    // or nothing could be loaded.
    static engine::Event<>& OnChangeEnded();

    void Fadeout(float duration, std::function<void()> onComplete, bool autoHide);
    void FadeIn();
    // The change with this screen's settings; refused like RequestChange.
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
    using ChangeClaim = std::shared_ptr<int>;
    static ChangeClaim ClaimChange(const std::string& loadScene);
    static engine::Task<> OpenThenChange(SceneChangeRequest request, ChangeClaim claim);
    static engine::Task<> OpenThen(std::function<void(LoadingScreen&)> onComplete);
    static engine::Task<> MakeScreen(engine::Promise<engine::Ref<LoadingScreen>> opened);

    void RunChange(SceneChangeRequest request, ChangeClaim claim);
    static engine::Task<bool> SwapScenes(SceneChangeRequest request);
    static engine::Task<bool> Unload(std::string unloadScene);
    static engine::Task<> SwapBehindScreen(engine::Ref<LoadingScreen> screen, SceneChangeRequest request);
    void EndChange();
    void OnSceneLoaded(engine::Scene& scene);
    void SetLoadingAnimActive(bool active);
    void ClearAfterDelay();

    static LoadingScreen* _instance;
    // Held by the change under way, from before its screen exists to its end.
    static std::weak_ptr<int> _change;

    float _duration = 0.3f;
    engine::Tween _fadeInTween;
    bool _autoHide = false;
    bool _clearing = false;
    bool _positionUpdateReqd = false;
    glm::vec3 _playerPositionOnLoad{0};
    std::string _playerPose;
    ChangeClaim _changeClaim;
    engine::Subscription _sceneLoaded;
};
