/*
 * Tests how quests show on the map and in the quest window. The first tests check pure arithmetic:
 * world point to map point, and list entry to scroll position. The others load a small database of
 * quests, build just enough interface objects by hand and then call the window or the map
 * directly, without waiting for a start-up. What they read back is the state of those objects:
 * active flags, scale, alpha and the children of the map's content. Place names tie the two sides
 * together, since a quest's "Map Location" has to equal the name of a child object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIImage.h"
#include "Scripts/shell/MapUI.h"
#include "Scripts/story/QuestUI.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

using engine::GameObject;
using engine::QuestState;

namespace {

TEST(QuestMap, AWorldPointLandsOnTheMapByFactorAndOffset) {
    struct Case {
        glm::vec3 world;
        glm::vec2 offset;
        float factor;
        glm::vec2 map;
    } cases[] = {
        {{100, 5, 300}, {10, 20}, 9, {0, 10}},
        {{100, -40, 300}, {10, 20}, 9, {0, 10}},  // the height never counts
        {{-8, 0, 8}, {0, 8}, -0.875f, {-64, 56}},  // the village's map: 8 units a metre
    };
    for (const Case& c : cases) {
        glm::vec2 map = QuestUI::CalcPositionOnMap(c.world, c.offset, c.factor);
        EXPECT_NEAR(map.x, c.map.x, 1e-4);
        EXPECT_NEAR(map.y, c.map.y, 1e-4);
    }
}

// Between the ends the values fit 1 + y / (height + 1): for -20 and 99 that is 1 - 20 / 100 = 0.8.
// Near the ends the position snaps, so -10 gives 1 and not 0.9, and -70 gives 0 and not 0.3.
TEST(QuestMap, TheListScrollsToTheTopTheBottomOrBetween) {
    struct Case {
        float y, height, position;
    } cases[] = {{-50, 99, 0.5f}, {-70, 99, 0}, {-10, 99, 1}, {-20, 99, 1 - 0.2f}, {-60, 99, 0.4f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(QuestUI::ScrollPositionFor(c.y, c.height), c.position, 1e-5) << c.y;
    }
}

// Each quest stands for one case of the map test: no place, a place that does not exist, two
// quests at one place, a finished one, one not yet assigned and one of another group. The last
// three share "Farm", where no marker may appear. The English display names become the names of
// the marker objects.
constexpr const char* Database = R"({
  "actors": [{"id": 1, "name": "Rez", "isPlayer": true}],
  "variables": {"MapCloudsVisibility": 0},
  "conversations": [],
  "quests": [
    {"name": "noField", "group": "Tasks", "state": "active", "fields": {}, "entries": [{"text": "a", "state": "active"}]},
    {"name": "unknown", "group": "Tasks", "state": "active", "fields": {"Map Location": "Moon"}, "entries": []},
    {"name": "wellOne", "group": "Tasks", "state": "active", "fields": {"Map Location": "Well", "Display Name en": "Fetch water"}, "entries": []},
    {"name": "wellTwo", "group": "Tasks", "state": "active", "fields": {"Map Location": "Well", "Display Name en": "Clean the well"}, "entries": []},
    {"name": "done", "group": "Tasks", "state": "success", "fields": {"Map Location": "Farm"}, "entries": []},
    {"name": "waiting", "group": "Tasks", "state": "unassigned", "fields": {"Map Location": "Farm"}, "entries": []},
    {"name": "painting", "group": "Painting", "state": "active", "fields": {"Map Location": "Farm"}, "entries": []}
  ]})";

class WithQuests : public ::testing::Test {
protected:
    WithQuests() {
        manager = GameObject::Create("DialogueManager")->AddComponent<engine::DialogueManager>();
        // The test engine is a member, so it exists before this body creates the first object,
        // even though it is declared further down.
        manager->Initialize(engine::DialogueDatabase::Parse(Database).value());
    }
    // Makes an object of 4 by 4 units; a null parent leaves it at the root. The position is set
    // last, once the parent is in place.
    static GameObject* Rect(const char* name, GameObject* parent, glm::vec2 at = {0, 0}) {
        GameObject* object = GameObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        if (parent) object->GetTransform().SetParent(&parent->GetTransform(), false);
        rect->SetSizeDelta({4, 4});
        rect->SetAnchoredPosition(at);
        return object;
    }
    testing_support::TestEngine test;
    engine::DialogueManager* manager = nullptr;
};

// The clouds by "MapCloudsVisibility": 0 shown, 1 the one reveal (then 2),
// anything else hidden.
TEST_F(WithQuests, TheCloudsFollowTheirVariableAndRevealOnce) {
    struct Case {
        int value;
        bool shown;
        int after;
        float scale;
    } cases[] = {{0, true, 0, 1}, {1, true, 2, 3}, {2, false, 2, 1}, {7, false, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        StoryVariables().Set("MapCloudsVisibility", engine::DialogueValue::Integer(c.value));
        GameObject* window = Rect("QuestUI", nullptr);
        auto* log = window->AddComponent<QuestUI>();
        GameObject* clouds = Rect("Clouds", window);
        // For 0, 1 and 2 the clouds start as the opposite of what is expected, so ShowClouds has
        // to switch them; for 7 they start hidden and must stay so.
        clouds->SetActive(c.value == 2);  // the template's look is no guide
        log->Clouds = engine::Ref<engine::RectTransform>(clouds->GetComponent<engine::RectTransform>());
        log->ShowClouds();
        EXPECT_EQ(clouds->ActiveSelf(), c.shown);
        // Read before a frame has run: 1 has already become 2, so the reveal counts as used when
        // it begins, not when its animation ends.
        EXPECT_EQ(StoryVariables().MapCloudsVisibility(), c.after);
        // Long enough for the reveal to finish: the clouds grow to three times their size, while
        // in the other cases the scale stays 1.
        test.engine.StepSeconds(3.7);
        EXPECT_NEAR(clouds->GetTransform().LocalScale().x, c.scale, 1e-3);
        GameObject::Destroy(window);
        // The frame lets the destruction take effect before the next case builds a window of the
        // same name.
        test.engine.StepFrames(1);
    }
}

class WorldMap : public WithQuests {
protected:
    WorldMap() {
        GameObject* root = Rect("MapUI", nullptr);
        root->AddComponent<engine::Canvas>();
        map = root->AddComponent<MapUI>();
        GameObject* view = Rect("MapView", root);
        view->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
        content = Rect("Content", view);
        content->GetComponent<engine::RectTransform>()->SetSizeDelta({60, 40});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content->GetComponent<engine::RectTransform>());
        // The order matters: the places are expected back from MapItems() in the order they are
        // added here.
        for (auto [name, at] : std::vector<std::pair<const char*, glm::vec2>>{
                 {"Well", {-7, 4}}, {"Farm", {18, 3}}, {"Hall", {11, 11}}, {"RezLocation", {0, 0}}, {"QuestMarker", {0, 0}}}) {
            Rect(name, content, at)->AddComponent<engine::UIImage>();
        }
        map->MapContainer = engine::Ref<engine::RectTransform>(view->GetComponent<engine::RectTransform>());
        // These two are lit without any quest, which is why "Hall" is expected at full alpha
        // although no quest names it.
        map->DefaultLocations = {"Hall", "RezLocation"};
    }
    // The name must be that of an existing child with an image, as the results of the lookups are
    // used without a check.
    float Alpha(const char* name) const {
        return content->GetTransform().Find(name)->GetGameObject().GetComponent<engine::UIImage>()->Alpha();
    }
    // Collects all direct children of the name, so a marker made twice shows as a size of 2 where
    // a plain lookup would hide it.
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> found;
        for (size_t i = 0; i < content->GetTransform().ChildCount(); ++i) {
            GameObject& child = content->GetTransform().GetChild(i)->GetGameObject();
            if (child.Name() == name) found.push_back(&child);
        }
        return found;
    }
    MapUI* map = nullptr;
    GameObject* content = nullptr;
};

// Active and finished tasks only: a quest without a place or with an unknown
// one adds nothing, two at one place get two markers there, a finished one
// lights its place; hidden places stay listed, so the pointer still finds them.
TEST_F(WorldMap, TheMapMarksTasksAtTheirPlaces) {
    map->FillMap();
    std::vector<GameObject*> water = Named("Fetch water");
    std::vector<GameObject*> clean = Named("Clean the well");
    ASSERT_EQ(water.size(), 1u);
    ASSERT_EQ(clean.size(), 1u);
    for (GameObject* marker : {water[0], clean[0]}) {
        // Both markers sit exactly on the place's own point; two quests at one place are not
        // spread apart.
        EXPECT_EQ(marker->GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(-7, 4));
        EXPECT_FLOAT_EQ(marker->GetComponent<engine::UIImage>()->Alpha(), 1);
    }
    EXPECT_EQ(content->GetTransform().ChildCount(), 7u);  // five places and the two markers
    EXPECT_FLOAT_EQ(Alpha("Farm"), 1);                    // the finished task's place
    EXPECT_FLOAT_EQ(Alpha("Well"), 0);                    // hidden: it has only markers over it
    EXPECT_FLOAT_EQ(Alpha("Hall"), 1);
    EXPECT_FLOAT_EQ(Alpha("QuestMarker"), 0);
    // The places come first in child order, then the markers in the order of the quests in the
    // database.
    EXPECT_EQ(map->MapItems(), (std::vector<std::string>{"Well", "Farm", "Hall", "RezLocation", "QuestMarker",
                                                          "Fetch water", "Clean the well"}));
}

TEST_F(WorldMap, ThePlayersMarkerStandsAtItsWorldPointInMapUnits) {
    // The expected values fit a division by 0.7 followed by adding the offset: 7 / 0.7 + 1 = 11
    // and -14 / 0.7 + 2 = -18. Here z gives y again and the height has no part.
    glm::vec2 at = MapUI::MarkerPosition({7, 3, -14}, {1, 2});
    EXPECT_NEAR(at.x, 11, 1e-4);
    EXPECT_NEAR(at.y, -18, 1e-4);
}

}  // namespace
