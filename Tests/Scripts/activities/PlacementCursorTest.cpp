/*
 * Drives a placement cursor directly, with no player or scene, over a small physics set-up of one
 * floor box and sphere pieces. The first two tests move cursor and ghost together and ask for a
 * tint, which depends on floor under the probes and on the number of colliders touched. The last
 * two feed input, first through the single press, stick and pointer calls and then through named
 * actions, and read the cursor's state back. The fixture builds a new engine, floor, ghost and
 * cursor for each test, but calls within one test build on the state the earlier calls left.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ProjectSettings.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Scripts/activities/PlacementCursor.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;
using Tint = PlacementCursor::Tint;

// A floor of 10 × 10 on "FarmArea" whose top lies at y 0, and a ghost of
// radius 1 that follows the cursor on "Pickable".
class PlacementCursorTest : public testing::Test {
protected:
    // The box is 1 high and centred at y -0.5, which puts its top at 0; it reaches from -5 to 5 in
    // x and z, the edges the cases below rely on.
    PlacementCursorTest() {
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(engine::LayerMask::NameToLayer("FarmArea"));
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
        ghost = Piece({0, 0, 0});
    }

    // The ghost and the obstacle are made alike, on the same layer, so the ghost's own collider
    // turns up in the collision count as well.
    GameObject* Piece(glm::vec3 at) {
        GameObject* piece = GameObject::Create("Piece");
        piece->SetLayer(engine::LayerMask::NameToLayer("Pickable"));
        piece->GetTransform().SetPosition(at);
        piece->AddComponent<engine::SphereCollider>()->SetRadius(1);
        return piece;
    }

    // The ghost has to move along with the cursor: a valid spot is expected to count one collider,
    // the ghost's own.
    Tint CheckAt(glm::vec3 at) {
        cursor.SetPosition(at);
        ghost->GetTransform().SetPosition(at);
        return cursor.Check(1);
    }

    // Declared first, so the engine exists before the cursor is built and outlives it on teardown.
    testing_support::TestEngine test;
    PlacementCursor cursor;
    GameObject* ghost = nullptr;
};

TEST_F(PlacementCursorTest, FourFloorHitsAndOnlyItsOwnColliderMakeASpotValid) {
    Piece({3.5f, 0, 3.5f});
    struct Case {
        glm::vec3 at;
        Tint tint;
        int count;
        const char* why;
    };
    // The pieces have radius 1, so at 2.5, 2.5 the ghost is about 1.41 from the one at 3.5, 3.5,
    // under the 2 at which they part. At -4.5 only half a unit of floor is left before the edge at
    // -5. The count of 0 expected there follows a case that left 2, so a failed floor probe must
    // also clear the old count.
    for (Case c : {Case{{-2, 0, -2}, Tint::Valid, 1, "on the floor, touching nothing but itself"},
                   Case{{2.5f, 0, 2.5f}, Tint::Invalid, 2, "on the floor, touching the other piece"},
                   Case{{-4.5f, 0, 0}, Tint::Invalid, 0, "the -x probe is past the edge"},
                   Case{{0, 0, 4.5f}, Tint::Invalid, 0, "the +z probe is past the edge"},
                   // The probes start at height 5 whatever the cursor's height.
                   Case{{-2, -20, -2}, Tint::Valid, 0, "a cursor far below still finds the floor"}}) {
        EXPECT_EQ(CheckAt(c.at), c.tint) << c.why;
        // The count is compared only for cases at floor height, so the 0 in the last row is a
        // filler.
        if (c.at.y == 0) {
            EXPECT_EQ(cursor.CollisionHitsCount(), c.count) << c.why;
        }
    }
}

// The roof box spans y 5.5 to 6.5, wholly above the probes' start at 5, and x 25 to 35, clear of
// the fixture's floor. The cursor at height 8 is over the roof and must still find nothing.
TEST_F(PlacementCursorTest, AFloorAboveTheProbeHeightIsNotFloor) {
    GameObject* roof = GameObject::Create("Roof");
    roof->SetLayer(engine::LayerMask::NameToLayer("FarmArea"));
    roof->GetTransform().SetPosition({30, 6, 0});
    roof->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    EXPECT_EQ(CheckAt({30, 8, 0}), Tint::Invalid);
    EXPECT_EQ(cursor.CollisionHitsCount(), 0);
}

// Absorbs float rounding in the steered and dragged positions; used with EXPECT_PRED2, which
// prints both vectors on failure.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 1e-4f;
}

TEST_F(PlacementCursorTest, SticksSteerAtFifteenUnitsAndATouchDragKeepsTheFingersDistance) {
    cursor.OnMove({1, -0.5f});
    // 15 units a second for 0.5 s is 7.5 at full deflection; the stick's y of -0.5 becomes -3.75
    // along z.
    cursor.Steer(0.5f);
    EXPECT_PRED2(Near, cursor.Position(), glm::vec3(7.5f, 0, -3.75f));
    cursor.ClearMovement();

    cursor.SetPosition({2, 0, 2});
    cursor.OnPress(false, true);
    cursor.OnPointWorld({5, 0, 5});  // the finger lands 3, 3 away: no jump
    EXPECT_PRED2(Near, cursor.Position(), glm::vec3(2, 0, 2));
    // The finger keeps its lead of 3, 3 over the cursor, so 6, 4 puts the cursor at 3, 1.
    cursor.OnPointWorld({6, 0, 4});
    EXPECT_PRED2(Near, cursor.Position(), glm::vec3(3, 0, 1));
    cursor.OnMove({1, 0});
    cursor.Steer(0.2f);  // 3 units by stick during the drag are kept
    // The finger has not moved since the last point, so the cursor must stay where the stick took
    // it; a lead fixed at the press would pull it back to x 3.
    cursor.OnPointWorld({6, 0, 4});
    EXPECT_PRED2(Near, cursor.Position(), glm::vec3(6, 0, 1));

    // Releasing clears the remembered position to exact zero, which is why this compares without a
    // tolerance.
    cursor.OnPress(true, true);
    EXPECT_EQ(cursor.LastPosition(), glm::vec3(0));
    EXPECT_TRUE(cursor.PointerUp());
}

TEST_F(PlacementCursorTest, ActionsTakeTheirPartAndNameInteractAndEscape) {
    auto context = [](const std::string& name, engine::InputActionPhase phase, glm::vec2 value = {}) {
        engine::InputActionContext c;
        c.actionName = name;
        c.phase = phase;
        c.value = value;
        return c;
    };
    using Phase = engine::InputActionPhase;
    using Command = PlacementCursor::Command;
    EXPECT_EQ(cursor.Handle(context("Move", Phase::Performed, {0, 1}), nullptr, false), Command::None);
    EXPECT_EQ(cursor.Movement(), glm::vec3(0, 0, 1));
    // Only the Performed phase yields a command; Started passes without one, so one button press
    // does not interact twice.
    EXPECT_EQ(cursor.Handle(context("Interact", Phase::Started), nullptr, false), Command::None);
    EXPECT_EQ(cursor.Handle(context("Interact", Phase::Performed), nullptr, false), Command::Interact);
    EXPECT_EQ(cursor.Handle(context("Tap", Phase::Performed), nullptr, true), Command::Interact);
    EXPECT_EQ(cursor.Handle(context("Escape", Phase::Performed), nullptr, false), Command::Escape);
    // A cancelled press is a release: it returns no command, yet it changes the pointer state read
    // below, and the last argument shows up as touch control.
    EXPECT_EQ(cursor.Handle(context("Press", Phase::Canceled), nullptr, true), Command::None);
    EXPECT_TRUE(cursor.PointerUp());
    EXPECT_TRUE(cursor.TouchControl());
}

}  // namespace
