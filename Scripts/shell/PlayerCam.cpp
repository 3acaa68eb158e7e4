#include "Scripts/shell/PlayerCam.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"

TEATIME_COMPONENT(PlayerCam);

void PlayerCam::Reflect(engine::TypeBuilder& type) { type.Message("SnapToPlayer", &PlayerCam::SnapToPlayer); }

engine::Camera* PlayerCam::Cam() const { return GetComponent<engine::Camera>(); }

engine::Transform* PlayerCam::Player() const {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    return player ? &player->GetTransform() : nullptr;
}

void PlayerCam::Start() {
    if (engine::Transform* player = Player()) {
        _offset = GetTransform().Position() - player->Position();
        _hasOffset = true;
    }
}

void PlayerCam::LateUpdate() { SnapToPlayer(); }

void PlayerCam::SnapToPlayer() {
    engine::Transform* player = Player();
    if (!player) return;
    if (!_hasOffset) Start();
    GetTransform().SetPosition(player->Position() + _offset);
}
