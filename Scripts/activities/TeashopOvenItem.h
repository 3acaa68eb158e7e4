#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class GameObject;
class TypeBuilder;
}  // namespace engine

// The teashop kitchen's oven: the one gate between the daytime kitchen and
// the evening teashop. Used at tea time once the teashop quest is done it
// changes to the evening scene; otherwise it opens the kitchen or refuses.
// In the evening scene it sets up camera, player and clock as it is
// created, before any first frame, so the clock starts at tea time.
class TeashopOvenItem : public InteractableItem {
public:
    static constexpr const char* EveningScene = "World_EveningTeashop";
    static constexpr const char* KitchenTag = "World/TeashopKitchen";
    static constexpr const char* NotEnabledAlert = "KitchenNotEnabledAlert";
    static constexpr const char* CookPotKey = "cookPot";
    static constexpr float EveningTimeOfDay = 0.7f;

    enum class GateResult { Refused, EveningTeashop, Kitchen };

    static void Reflect(engine::TypeBuilder& type);

    // From the object's settings.
    std::string TeashopQuestName;
    engine::Ref<engine::GameObject> CookPot;
    glm::vec3 CameraMin{0};
    glm::vec3 CameraMax{0};

    void Awake() override;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;
    void ShowCookpot();

    // The gate, with what it did.
    GateResult Gate();
    // Whether the oven stands in the evening teashop.
    bool InEveningScene() const;

private:
    void SetupTeatimeTeashop();
    void Outline(bool on);
};
