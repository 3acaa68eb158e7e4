#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "Scripts/shell/InteractableItem.h"

namespace engine {
class Sprite;
class TypeBuilder;
}  // namespace engine

// A ladder that may be broken until the story mends it. When usable, the
// player walks to its nearer end and climbs to the other; a repair wired in
// content (DoAction) plays the player's repair pose and shows the mended
// look. A ladder without its path obstacle, particles or sound still climbs
// and mends: the missing part is passed over and the input always comes back.
class LadderItem : public InteractableItem {
public:
    static constexpr float ClimbSeconds = 1.4f;
    static constexpr float ClimbDownDrop = 3;
    static constexpr float FixDelay = 1;
    static constexpr const char* BrokenAlert = "ladder_broken";

    static void Reflect(engine::TypeBuilder& type);
    // Ties go to the top: only a strictly nearer bottom climbs up.
    static bool ClimbsUp(const glm::vec3& player, const glm::vec3& bottom, const glm::vec3& top);

    std::string Conditions;
    glm::vec3 BottomPosition{0};
    glm::vec3 TopPosition{0};
    std::shared_ptr<engine::Sprite> FixedSprite;
    float AnimationTime = 1;
    std::string AnimationState;

    bool Usable() const;
    bool Climbing() const { return _climbing; }

    void Start() override;
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

    void DoAction();
    void FixLadder();
    void BreakLadder() {}

private:
    void Climb();
    void ClimbFrom(bool up);
    void Outline(bool on);
    void SetObstacle(bool on);

    std::shared_ptr<engine::Sprite> _brokenSprite;
    bool _climbing = false;
};
