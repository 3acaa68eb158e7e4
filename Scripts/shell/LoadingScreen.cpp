#include "Scripts/shell/LoadingScreen.h"

#include <exception>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SceneNames.h"

TEATIME_COMPONENT(LoadingScreen);

LoadingScreen* LoadingScreen::_instance = nullptr;
std::weak_ptr<int> LoadingScreen::_change;

void LoadingScreen::Reflect(engine::TypeBuilder& type) {
    type.Field("FadingScreen", &LoadingScreen::FadingScreen).Field("FadeDuration", &LoadingScreen::FadeDuration);
}

engine::Event<>& LoadingScreen::OnChangeStarted() {
    static engine::Event<> event;
    return event;
}

engine::Event<const PlayerPlacement&>& LoadingScreen::OnPlacePlayer() {
    static engine::Event<const PlayerPlacement&> event;
    return event;
}

engine::Event<>& LoadingScreen::OnChangeEnded() {
    static engine::Event<> event;
    return event;
}

LoadingScreen* LoadingScreen::Instance() {
    return _instance && !_instance->IsDestroyed() && !_instance->_clearing ? _instance : nullptr;
}

// The promise is awaited rather than given a callback: a callback that held
// its own promise kept both alive for good when the game ended before the
// template was made.
void LoadingScreen::Open(std::function<void(LoadingScreen&)> onComplete) {
    engine::Scheduler::Current().Start(OpenThen(std::move(onComplete)));
}

engine::Task<> LoadingScreen::OpenThen(std::function<void(LoadingScreen&)> onComplete) {
    engine::Ref<LoadingScreen> screen = co_await OpenAsync();
    if (screen && onComplete) onComplete(*screen);
}

engine::Promise<engine::Ref<LoadingScreen>> LoadingScreen::OpenAsync() {
    engine::Promise<engine::Ref<LoadingScreen>> opened;
    if (LoadingScreen* open = Instance()) {
        opened.TrySetResult(engine::Ref<LoadingScreen>(open));
        return opened;
    }
    engine::Scheduler::Current().Start(MakeScreen(opened));
    return opened;
}

engine::Task<> LoadingScreen::MakeScreen(engine::Promise<engine::Ref<LoadingScreen>> opened) {
    LoadingScreen* screen = nullptr;
    try {
        engine::Ref<engine::GameObject> object =
            co_await engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
        screen = object ? object->GetComponent<LoadingScreen>() : nullptr;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The loading screen could not be made: ") + error.what());
    }
    if (!screen) {
        engine::Log::Error(std::string("The loading screen template has no LoadingScreen: ") + TemplateAddress);
    }
    opened.TrySetResult(engine::Ref<LoadingScreen>(screen));
}

void LoadingScreen::FadeInOut(std::function<void()> onFadeout) {
    Open([onFadeout](LoadingScreen& screen) {
        engine::Ref<LoadingScreen> self(&screen);
        screen.Fadeout(1.0f, [self, onFadeout] {
            if (onFadeout) onFadeout();
            if (self) self->FadeIn();
        }, false);
    });
}

bool LoadingScreen::ChangeUnderWay() { return !_change.expired(); }

LoadingScreen::ChangeClaim LoadingScreen::ClaimChange(const std::string& loadScene) {
    if (ChangeUnderWay()) {
        engine::Log::Warning("A scene change is already under way; not loading " + loadScene);
        return nullptr;
    }
    auto claim = std::make_shared<int>(0);
    _change = claim;
    return claim;
}

bool LoadingScreen::RequestChange(SceneChangeRequest request) {
    ChangeClaim claim = ClaimChange(request.loadScene);
    if (!claim) return false;
    engine::Scheduler::Current().Start(OpenThenChange(std::move(request), std::move(claim)));
    return true;
}

// Until the screen exists the claim lives in this task, so a game that ends
// before the template is made leaves no change behind. Without a screen the
// scenes are still changed, only not behind a fade.
engine::Task<> LoadingScreen::OpenThenChange(SceneChangeRequest request, ChangeClaim claim) {
    engine::Ref<LoadingScreen> screen = co_await OpenAsync();
    if (screen) {
        screen->RunChange(std::move(request), std::move(claim));
        co_return;
    }
    engine::Log::Error("No loading screen: changing to " + request.loadScene + " without one");
    bool loaded = co_await SwapScenes(request);
    if (!loaded) engine::Log::Error("Scene change could not load " + request.loadScene);
    OnChangeEnded().Raise();
}

void LoadingScreen::ChangeScene(const std::string& loadScene, const std::string& unloadScene) {
    ChangeClaim claim = ClaimChange(loadScene);
    if (!claim) return;
    SceneChangeRequest request{loadScene, unloadScene, std::nullopt, _playerPose, FadeDuration, {}};
    if (_positionUpdateReqd) request.playerPosition = _playerPositionOnLoad;
    RunChange(std::move(request), std::move(claim));
}

void LoadingScreen::RunChange(SceneChangeRequest request, ChangeClaim claim) {
    _changeClaim = std::move(claim);
    FadeDuration = request.fadeDuration;
    OnChangeStarted().Raise();
    engine::Ref<LoadingScreen> self(this);
    Fadeout(FadeDuration, [self, request = std::move(request)] {
        if (!self) return;
        self->SetLoadingAnimActive(true);
        engine::Scheduler::Current().Start(SwapBehindScreen(self, request), self);
    }, true);
}

void LoadingScreen::Awake() {
    engine::GameObject::DontDestroyOnLoad(&GetGameObject());
    _instance = this;
}

void LoadingScreen::Start() {
    engine::Ref<LoadingScreen> self(this);
    _sceneLoaded = engine::SceneManager::Current().SceneLoaded.Subscribe(
        [self](engine::Scene& scene, engine::LoadSceneMode) {
            if (self) self->OnSceneLoaded(scene);
        });
}

// A screen taken away in the middle of its change (a return to the title)
// ends the change, so the next one is not refused for good.
void LoadingScreen::OnDestroy() {
    _sceneLoaded.Reset();
    if (_changeClaim) EndChange();
    if (_instance == this) _instance = nullptr;
}

void LoadingScreen::SetLoadingAnimActive(bool active) {
    if (engine::Transform* anim = GetTransform().Find(LoadingAnimName)) anim->GetGameObject().SetActive(active);
}

void LoadingScreen::Fadeout(float duration, std::function<void()> onComplete, bool autoHide) {
    _autoHide = autoHide;
    _duration = duration;
    engine::CanvasGroup* overlay = FadingScreen.Get();
    if (!overlay || overlay->Alpha() >= 1.0f) {
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<LoadingScreen> self(this);
    engine::UiTweens::Fade(*overlay, 1.0f, duration).OnComplete([self, onComplete] {
        if (!self) return;
        self->SetLoadingAnimActive(true);
        if (onComplete) onComplete();
    });
}

// From here on the screen is on its way out: a new Open makes a new one
// rather than handing out a screen that is about to destroy itself.
void LoadingScreen::ClearAfterDelay() {
    _clearing = true;
    if (_instance == this) _instance = nullptr;
    engine::CanvasGroup* overlay = FadingScreen.Get();
    engine::Ref<engine::GameObject> object(&GetGameObject());
    if (!overlay) {
        engine::GameObject::Destroy(object);
        return;
    }
    _fadeInTween = engine::UiTweens::Fade(*overlay, 0.0f, _duration)
                       .SetDelay(ClearingDelay)
                       .OnComplete([object] { engine::GameObject::Destroy(object); });
}

void LoadingScreen::FadeIn() {
    _fadeInTween.Kill();
    SetLoadingAnimActive(false);
    ClearAfterDelay();
}

void LoadingScreen::EndChange() {
    _changeClaim.reset();
    OnChangeEnded().Raise();
}

// Waiting on the unload of a scene that is not there used to hold the screen
// black with the input frozen for good; such a change goes on at once. The
// scene is found by name alone and unloaded under the name it was loaded by.
engine::Task<bool> LoadingScreen::Unload(std::string unloadScene) {
    std::string loadedAs = SceneNames::LoadedAs(unloadScene);
    if (loadedAs.empty()) {
        engine::Log::Warning("Scene to unload is not loaded: " + unloadScene);
        co_return false;
    }
    bool unloaded = co_await engine::SceneManager::Current().UnloadSceneAsync(loadedAs);
    if (!unloaded) engine::Log::Warning("Scene change went on without unloading " + unloadScene);
    co_return unloaded;
}

// The change itself, once black: unload, place the player, load (or load the
// fallback). True when a scene loaded.
engine::Task<bool> LoadingScreen::SwapScenes(SceneChangeRequest request) {
    if (!request.unloadScene.empty()) co_await Unload(request.unloadScene);
    OnPlacePlayer().Raise(PlayerPlacement{request.playerPosition, request.playerPose});
    auto& scenes = engine::SceneManager::Current();
    bool loaded = co_await scenes.LoadSceneAsync(request.loadScene, engine::LoadSceneMode::Additive);
    const std::string& fallback = request.fallbackScene;
    if (loaded || fallback.empty() || SceneNames::Name(fallback) == SceneNames::Name(request.loadScene)) {
        co_return loaded;
    }
    engine::Log::Error("Scene change could not load " + request.loadScene + "; loading " + fallback + " instead");
    co_return co_await scenes.LoadSceneAsync(fallback, engine::LoadSceneMode::Additive);
}

// A scene that cannot load raises no loaded event, so the screen is cleared here.
engine::Task<> LoadingScreen::SwapBehindScreen(engine::Ref<LoadingScreen> screen, SceneChangeRequest request) {
    bool loaded = co_await SwapScenes(request);
    if (loaded || !screen) co_return;
    engine::Log::Error("Scene change could not load " + request.loadScene + "; clearing the screen");
    screen->EndChange();
    screen->FadeIn();
    PopupNotify::Open(SceneLoadFailedNotice);
}

void LoadingScreen::OnSceneLoaded(engine::Scene&) {
    if (!_autoHide || _clearing) return;
    _fadeInTween.Kill();
    ClearAfterDelay();
    SetLoadingAnimActive(false);
    EndChange();
}

void LoadingScreen::SetPlayerPositionOnLoad(const glm::vec3& position) {
    _playerPositionOnLoad = position;
    _positionUpdateReqd = true;
}

void LoadingScreen::SetPlayerPoseOnLoad(const std::string& pose) { _playerPose = pose; }

engine::Tween LoadingScreen::FadeoutTween() {
    engine::CanvasGroup* overlay = FadingScreen.Get();
    if (!overlay) return {};
    return engine::UiTweens::Fade(*overlay, 1.0f, 0.3).SetAutoKill(false);
}
