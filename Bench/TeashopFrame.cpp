/*
 * Times single engine steps in the evening teashop under three furniture layouts. Each run opens
 * the village, writes the furniture as inventory records, sets the quest and clock, and then
 * passes the oven's gate into the evening scene. Once a conversation has been tried and a few
 * frames have gone by, the measured loop does nothing but step the engine.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Bench/Village.h"
#include "Engine/Core/Random.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/activities/CustomerBehaviour.h"
#include "Scripts/activities/TeashopOvenItem.h"
#include "Scripts/activities/TeashopSetup.h"
#include "Scripts/shell/TimeController.h"

// Game logic of one headless frame (no pixels) in the evening teashop at tea
// time: every seat filled and one guest talking, with the demo layout (two
// tables, three chairs, a planter) and with a floor packed with chairs,
// beside the same scene without furniture.

namespace {

enum class Layout { None, Demo, Packed };

void Place(const char* key, float x, float z) {
    engine::ItemPtr record = engine::InventorySystem::Instance().CreateItem("furnitureItem");
    record->SetProperty("ItemKey", engine::PropertyValue(key));
    record->SetProperty("LocationX", engine::PropertyValue(static_cast<double>(x)));
    record->SetProperty("LocationZ", engine::PropertyValue(static_cast<double>(z)));
}

// None adds no records. Packed lays a grid 1.25 apart: z runs from 3.7 to 9.95 (6 rows) and x from
// 24.7 to 33.45 (8 columns), so 48 chairs.
void Furnish(Layout layout) {
    if (layout == Layout::Demo) {
        Place("woodenTable", 27, 6);
        Place("woodenTable", 31, 9);
        Place("woodenChair", 25.5f, 8.5f);
        Place("woodenChair", 29, 4.5f);
        Place("woodenChair", 32.5f, 5);
        Place("herbPlanter", 33, 10);
    } else if (layout == Layout::Packed) {
        for (float z = 3.7f; z < 10.5f; z += 1.25f) {
            for (float x = 24.7f; x < 33.5f; x += 1.25f) Place("woodenChair", x, z);
        }
    }
}

bool OpenEveningTeashop(engine::Engine& engine, Layout layout) {
    if (!bench::OpenVillage(engine)) return false;
    Furnish(layout);
    engine::DialogueManager::Instance()->System().Quests().SetQuestState("openTeashop", engine::QuestState::Success);
    TimeController::Instance()->TimeOfDay = TimeController::Instance()->TeaTime;
    // A fixed seed starts the random sequence at the same point for each layout, so differences in
    // timing come less from chance.
    engine::Random::InitState(3);
    engine::GameObject* kitchen = engine::GameObject::FindWithTag(TeashopOvenItem::KitchenTag);
    // The quest state and time of day must be set before this call, as any answer but
    // EveningTeashop ends the setup.
    if (!kitchen || kitchen->GetComponent<TeashopOvenItem>()->Gate() != TeashopOvenItem::GateResult::EveningTeashop) {
        return false;
    }
    if (!bench::StepUntil(engine, "Scenes/World_EveningTeashop", true)) return false;
    engine.StepSeconds(3);
    return true;
}

void TeashopFrame(benchmark::State& state, Layout layout) {
    engine::Engine engine(bench::VillageOptions());
    if (!OpenEveningTeashop(engine, layout)) {
        state.SkipWithError("the evening teashop did not load (run from the repository, or set TEATIME_CONTENT)");
        return;
    }
    // Stays empty if the area is not found; the run then goes on without a conversation and
    // reports 0 guests.
    std::vector<CustomerBehaviour*> guests;
    if (engine::GameObject* area = engine::GameObject::Find("TeashopArea")) {
        std::vector<CustomerBehaviour*> all;
        area->GetComponentsInChildren(all, false);
        guests = all;
    }
    if (!guests.empty()) {
        guests.front()->StartConversation({});
        // Waits at most 120 frames and does not fail if no conversation begins; the "talking"
        // counter tells the two cases apart.
        for (int frame = 0; frame < 120 && !engine::DialogueManager::Instance()->IsConversationActive(); ++frame) {
            engine.Step();
        }
    }
    // Keeps the first frames of the conversation out of the timings.
    engine.StepFrames(10);
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        worst = std::max(worst,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["guests"] = static_cast<double>(guests.size());
    state.counters["worst_ms"] = worst;
    // Read once after the loop, so 1 means the talk was still going at the end.
    state.counters["talking"] = engine::DialogueManager::Instance()->IsConversationActive() ? 1 : 0;
}

void BM_TeashopFrameNoFurniture(benchmark::State& state) {
    TeashopFrame(state, Layout::None);
}
void BM_TeashopFrameDemoLayout(benchmark::State& state) {
    TeashopFrame(state, Layout::Demo);
}
void BM_TeashopFramePackedFloor(benchmark::State& state) {
    TeashopFrame(state, Layout::Packed);
}

// No iteration count is fixed, so the library chooses it and may call the function several times,
// each with a new engine and an untimed setup.
BENCHMARK(BM_TeashopFrameNoFurniture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeashopFrameDemoLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeashopFramePackedFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
