#include "Scripts/shell/LoadingScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SceneController.h"

TEATIME_COMPONENT(LoadingScreen);

LoadingScreen* LoadingScreen::_instance = nullptr;

void LoadingScreen::Reflect(engine::TypeBuilder& type) {
    type.Field("FadingScreen", &LoadingScreen::FadingScreen).Field("FadeDuration", &LoadingScreen::FadeDuration);
}

LoadingScreen* LoadingScreen::Instance() { return _instance && !_instance->IsDestroyed() ? _instance : nullptr; }

void LoadingScreen::Open(std::function<void(LoadingScreen&)> onComplete) {
    auto opened = OpenAsync();
    opened.OnCompleted([opened, onComplete] {
        engine::Ref<LoadingScreen> screen = opened.Result();
        if (screen && onComplete) onComplete(*screen);
    });
}

engine::Promise<engine::Ref<LoadingScreen>> LoadingScreen::OpenAsync() {
    engine::Promise<engine::Ref<LoadingScreen>> opened;
    if (LoadingScreen* open = Instance()) {
        opened.TrySetResult(engine::Ref<LoadingScreen>(open));
        return opened;
    }
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made, opened]() mutable {
        engine::GameObject* object = made.Result().Get();
        LoadingScreen* screen = object ? object->GetComponent<LoadingScreen>() : nullptr;
        if (!screen) engine::Log::Error(std::string("The loading screen template has no LoadingScreen: ") + TemplateAddress);
        opened.TrySetResult(engine::Ref<LoadingScreen>(screen));
    });
    return opened;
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

void LoadingScreen::OnDestroy() {
    _sceneLoaded.Reset();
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

void LoadingScreen::ClearAfterDelay() {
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

void LoadingScreen::FreezePlayerInput(bool frozen) {
    if (PlayerController* player = PlayerController::Instance()) player->SetHandleInputActive(!frozen);
}

void LoadingScreen::PlacePlayer() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    if (_positionUpdateReqd) player->Teleport(_playerPositionOnLoad);
    if (!_playerPose.empty()) {
        if (engine::Animator* animator = player->CharacterAnimator.Get()) animator->Play(_playerPose);
    }
    player->SetHandleInputActive(true);
}

void LoadingScreen::ChangeScene(const std::string& loadScene, const std::string& unloadScene) {
    if (_changing) {
        engine::Log::Warning("A scene change is already under way; not loading " + loadScene);
        return;
    }
    _changing = true;
    FreezePlayerInput(true);
    engine::Ref<LoadingScreen> self(this);
    Fadeout(FadeDuration, [self, loadScene, unloadScene] {
        if (!self) return;
        self->SetLoadingAnimActive(true);
        if (unloadScene.empty()) {
            self->LoadNext(loadScene);
        } else {
            self->UnloadThenLoad(unloadScene, loadScene);
        }
    }, true);
}

// Waiting on the unload of a scene that is not there used to hold the screen
// black with the input frozen for good; such a change goes on at once.
void LoadingScreen::UnloadThenLoad(const std::string& unloadScene, const std::string& loadScene) {
    std::string loadedName;
    for (const std::string& loaded : engine::SceneManager::Current().LoadedSceneNames()) {
        if (SceneController::SceneName(loaded) == SceneController::SceneName(unloadScene)) loadedName = loaded;
    }
    if (loadedName.empty()) {
        engine::Log::Warning("Scene to unload is not loaded: " + unloadScene + "; loading " + loadScene);
        LoadNext(loadScene);
        return;
    }
    engine::Ref<LoadingScreen> self(this);
    auto unloaded = engine::SceneManager::Current().UnloadSceneAsync(loadedName);
    unloaded.OnCompleted([self, unloaded, unloadScene, loadScene] {
        if (!unloaded.Result()) engine::Log::Warning("Scene change went on without unloading " + unloadScene);
        if (self) self->LoadNext(loadScene);
    });
}

// A scene that cannot load raises no loaded event, so the screen is cleared here.
void LoadingScreen::LoadNext(const std::string& loadScene) {
    PlacePlayer();
    engine::Ref<LoadingScreen> self(this);
    auto loaded = engine::SceneManager::Current().LoadSceneAsync(loadScene, engine::LoadSceneMode::Additive);
    loaded.OnCompleted([self, loaded, loadScene] {
        if (loaded.Result()) return;
        engine::Log::Error("Scene change could not load " + loadScene + "; clearing the screen");
        FreezePlayerInput(false);
        if (!self) return;
        if (_instance == self.Get()) _instance = nullptr;
        self->FadeIn();
    });
}

void LoadingScreen::OnSceneLoaded(engine::Scene&) {
    if (!_autoHide) return;
    FreezePlayerInput(false);
    _fadeInTween.Kill();
    if (_instance == this) _instance = nullptr;
    ClearAfterDelay();
    SetLoadingAnimActive(false);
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
