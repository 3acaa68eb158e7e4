#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class TypeBuilder;
struct InputActionContext;
}  // namespace engine
class MapTargets;
class SelectableButton;

// The quest log: every active quest with its owner's icon and its entries,
// a map with the player's marker and a star on the selected entry's place,
// clouds over the map that lift once in the story, and for painting quests
// the way into the diary. While open it is one blocking screen and takes all
// input; the list is built once per opening.
class QuestUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/QuestUI.template";
    static constexpr const char* ItemTemplate = "UI/QuestUIItemTitle.template";
    static constexpr const char* OwnerIconAddress = "PackedTextures/Indicators.png[npc_map_icons-{0}]";
    static constexpr float CloudScale = 3;
    static constexpr float CloudSeconds = 3;
    static constexpr float CloudDelay = 0.5f;
    static constexpr float ScrollSeconds = 0.2f;

    // The pair a line's button carries: quest name and entry number.
    using EntryData = std::pair<std::string, int>;
    struct QuestEntry {
        std::string Quest;
        int Entry = 0;
        engine::Ref<engine::GameObject> Line;
    };

    static void Reflect(engine::TypeBuilder& type);
    static void Open();

    // The map's point of a world point: the height is ignored.
    static glm::vec2 CalcPositionOnMap(const glm::vec3& world, glm::vec2 offset, float factor);
    // The list's vertical scroll position that shows an item at `anchoredY`.
    static float ScrollPositionFor(float anchoredY, float containerHeight);

    engine::Ref<engine::RectTransform> Map;
    engine::Ref<engine::RectTransform> ItemsContainer;
    engine::Ref<engine::RectTransform> Clouds;
    engine::AssetReference MapData;
    glm::vec2 MapOffset{0};
    float MapFactor = 0;

    const std::vector<QuestEntry>& QuestEntries() const { return _questEntries; }
    SelectableButton* SelectedItem() const { return _selectedItem.Get(); }
    const MapTargets* Targets() const { return _mapData.get(); }

    glm::vec2 CalcPositionOnMap(const glm::vec3& world) const { return CalcPositionOnMap(world, MapOffset, MapFactor); }
    void ShowClouds();

    void Start() override;
    void ButtonSelected(engine::GameObject* button);
    void ButtonClick(engine::GameObject* button);
    void InputHandler(const engine::InputActionContext& context);
    void OnAction();
    void Close();

private:
    void FillList();
    void SetUpQuest(const std::string& quest, engine::GameObject& item, const std::string& icon);
    void SetUpEntry(const std::string& quest, int entry, engine::GameObject& line);
    void PlaceStar(const EntryData& data);
    void ScrollTo(engine::GameObject& line);

    std::vector<QuestEntry> _questEntries;
    engine::Ref<SelectableButton> _selectedItem;
    std::function<void()> _onClose;
    std::shared_ptr<MapTargets> _mapData;
    bool _closed = false;
};
