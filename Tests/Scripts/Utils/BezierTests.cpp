/*
 * Checks the spline code from its arithmetic up to drawn pixels. BezierSpline turns control points
 * into positions, Triangulator cuts outlines into triangles, and BezierStroke and
 * BezierLineRenderer build a mesh and a growing line from a spline on the same object. Most
 * expected values can be worked out by hand, since many of the splines lie on the x axis with
 * evenly spaced points. Components that build or animate are given engine steps before their
 * result is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Scripts/Lib/Bezier/BezierLineRenderer.h"
#include "Scripts/Lib/Bezier/BezierSpline.h"
#include "Scripts/Lib/Bezier/BezierStroke.h"
#include "Scripts/Lib/Bezier/Triangulator.h"
#include "Tests/Support/TestEngine.h"

namespace {

// Each test gets its own engine from the fixture, so objects made in one test do not reach the
// next.
class Bezier : public testing::Test {
protected:
    testing_support::TestEngine test;

    // Straight segments along x: segment k runs from x = k to x = k + 1.
    BezierSpline* Spline(int segments, engine::GameObject* on = nullptr) {
        if (!on) on = engine::GameObject::Create("Spline");
        auto* spline = on->AddComponent<BezierSpline>();
        // Neighbouring segments share an end point, so n segments need 3n + 1 points: two segments
        // give seven, from x = 0 to x = 2. Even spacing makes x equal to the curve parameter.
        for (int i = 0; i <= 3 * segments; ++i) spline->points.emplace_back(i / 3.0f, 0, 0);
        return spline;
    }
};

TEST_F(Bezier, SampleCountsIncludeTheEndOnlyOnAStep) {
    struct Case {
        float end;
        // The count is the whole steps that fit, plus one for the start. An end of 0.99 at density
        // 4 gives 3.96, so three steps and 4 samples, the last at 0.75. A negative end or a
        // density of 0 gives none.
        int density, count;
    } cases[] = {{1, 12, 13}, {2, 12, 25}, {0.5f, 12, 7}, {0, 12, 1}, {-0.1f, 12, 0}, {1, 0, 0}, {0.99f, 4, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(BezierSpline::SampleCount(c.end, c.density), c.count) << c.end << " at " << c.density;
    }
    EXPECT_FLOAT_EQ(BezierSpline::SampleAt(24, 12), 2.0f) << "the last of 25 is exactly the end";
}

TEST_F(Bezier, PointsFollowTheCubicAndClampAtBothEnds) {
    auto* spline = engine::GameObject::Create("S")->AddComponent<BezierSpline>();
    spline->points = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, -1, 0}, {3, -1, 0}};
    EXPECT_EQ(spline->CurveCount(), 2);
    // The parameter counts segments, so 0.5 is the middle of the first one. The weights there are
    // 1/8, 3/8, 3/8 and 1/8: x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 = 0.75.
    glm::vec3 middle = spline->GetLocalPoint(0.5f);
    EXPECT_NEAR(middle.x, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.y, 0.75f, 1e-5f);
    EXPECT_EQ(spline->GetLocalPoint(-1), spline->points.front());
    EXPECT_EQ(spline->GetLocalPoint(7), spline->points.back());
    spline->GetTransform().SetPosition({10, 0, 0});
    // The last local point has x = 3, and the object stands at x = 10.
    EXPECT_NEAR(spline->GetPoint(2).x, 13, 1e-5f) << "world space";

    spline->points.resize(3);
    EXPECT_EQ(spline->CurveCount(), 0) << "under four points there is no segment";
    EXPECT_EQ(spline->GetLocalPoint(0.5f), spline->points.front());
}

TEST_F(Bezier, LinearPointWrapsTheDistanceAndGivesAUnitDirection) {
    BezierSpline* spline = Spline(2);  // 2 units long, straight
    // Distances wrap by the length of 2: 2.5 becomes 0.5, and -2.5 becomes 1.5 after adding 4. The
    // direction stays +x for negative distances too.
    struct Case {
        float distance, x;
    } cases[] = {{0, 0}, {0.5f, 0.5f}, {1.99f, 1.99f}, {-0.01f, 1.99f}, {2.5f, 0.5f}, {-2.5f, 1.5f}};
    for (const auto& c : cases) {
        auto [point, direction] = spline->GetLinearPointAndDirection(c.distance);
        EXPECT_NEAR(point.x, c.x, 1e-4f) << c.distance;
        EXPECT_NEAR(glm::length(direction), 1, 1e-5f);
        EXPECT_NEAR(direction.x, 1, 1e-5f);
    }
    EXPECT_NEAR(spline->LinearLength(), 2, 1e-4f);
}

TEST_F(Bezier, ConcavePolygonGivesNMinusTwoTrianglesOfTheSameArea) {
    // An L of six corners in each winding, and a closed sample list.
    std::vector<glm::vec2> shape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int> triangles = Triangulator::Triangulate(shape);
        ASSERT_EQ(triangles.size(), 3 * (shape.size() - 2)) << pass;
        float area = 0;
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            // The indices refer to the shape as passed in, in whichever winding that pass uses.
            std::vector<glm::vec2> triangle = {shape[triangles[t]], shape[triangles[t + 1]], shape[triangles[t + 2]]};
            float a = Triangulator::SignedArea2(triangle);
            EXPECT_GT(a * Triangulator::SignedArea2(shape), 0) << "wound like the polygon";
            // SignedArea2 is twice the area, hence the halving below. The L is a 2 x 1 bar plus a
            // 1 x 1 square, so 3 in all; gaps or overlaps would change the sum.
            area += std::abs(a);
        }
        EXPECT_NEAR(area / 2, 3, 1e-5f) << pass;
        // Reverses the winding for the second pass; the second reversal puts the first order back.
        std::reverse(shape.begin(), shape.end());
    }
    shape.push_back(shape.front());
    EXPECT_EQ(Triangulator::Triangulate(shape).size(), 12u) << "the closing point is not a corner";
    EXPECT_TRUE(Triangulator::Triangulate({{0, 0}, {1, 0}}).empty());
}

TEST_F(Bezier, StrokeOfDensityFourOnOneSegment) {
    auto* object = engine::GameObject::Create("Stroke");
    object->AddComponent<engine::MeshFilter>();
    Spline(1, object);
    auto* stroke = object->AddComponent<BezierStroke>();
    // Density 4 on one segment gives 5 samples, from 0 to 1 in quarters. One square each makes 20
    // vertices and 30 indices.
    stroke->PointDensity = 4;
    stroke->Thickness = 0.2f;
    test.engine.Step();
    const auto& mesh = *object->GetComponent<engine::MeshFilter>()->GetMesh();
    EXPECT_EQ(mesh.VertexCount(), 20);
    EXPECT_EQ(mesh.Triangles().size(), 30u);
    // The last square is centred on the end point x = 1 and reaches half the thickness, 0.1, to
    // each side.
    EXPECT_NEAR(mesh.Vertices()[19].x, 1.1f, 1e-5f) << "the last square's top right";
    EXPECT_NEAR(mesh.Vertices()[19].y, 0.1f, 1e-5f);
    std::string why;
    EXPECT_TRUE(mesh.Validate(why)) << why;
}

TEST_F(Bezier, LineGrowsInAFractionOfASecondAndHideStopsIt) {
    auto* speaker = engine::GameObject::Create("DialogueLine");
    Spline(2, speaker);
    auto* lineObject = engine::GameObject::Create("Line");
    // The line sits on a child here and on the spline's own object in the drawing test below; the
    // renderer has to find it in both places.
    lineObject->GetTransform().SetParent(&speaker->GetTransform());
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    auto* renderer = speaker->AddComponent<BezierLineRenderer>();
    test.engine.Step();

    renderer->Animate();
    test.engine.StepFrames(6);  // 0.1 s of 0.3
    int partway = line->PositionCount();
    // The full line has 25 points, two segments at 12 steps each plus the start, so a count
    // between 1 and 25 means growth is under way.
    EXPECT_GT(partway, 1);
    EXPECT_LT(partway, 25);
    renderer->Hide();
    // 30 frames are half a second, longer than a whole growth, so one left running would show up
    // in the count.
    test.engine.StepFrames(30);
    EXPECT_EQ(line->PositionCount(), 0) << "hidden mid-growth stays hidden";
    EXPECT_FALSE(renderer->IsAnimating());

    renderer->Animate();
    EXPECT_LE(line->PositionCount(), 1) << "a new growth starts from nothing";
    test.engine.StepSeconds(0.35);
    ASSERT_EQ(line->PositionCount(), 25);
    EXPECT_NEAR(line->GetPosition(24).x, 2, 1e-5f);
}

TEST_F(Bezier, ShortSplineDrawsNothingAndSaysSo) {
    testing_support::LogCapture log;
    auto* object = engine::GameObject::Create("DialogueLine");
    object->AddComponent<BezierSpline>()->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    auto* line = object->AddComponent<engine::LineRenderer>();
    auto* renderer = object->AddComponent<BezierLineRenderer>();
    // Animate is called before any step has run, and three points hold no segment to draw.
    renderer->Animate();
    test.engine.StepSeconds(0.4);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fewer than four control points"));
}

// Drawn by the software renderer: an orthographic camera 4 units high over
// 40 x 40 pixels, looking along +z; the line runs along x at y = 0.
TEST_F(Bezier, GrownLineInkReachesTheLastPointAndHideLeavesNone) {
    ASSERT_TRUE(engine::Renderer::Current().CreateOffscreen(40, 40));
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor(engine::Color::Black());

    auto* speaker = engine::GameObject::Create("DialogueLine");
    speaker->GetTransform().SetPosition({-1.5f, 0, 0});
    // Only the last control point moves, so x along the curve is t + 2t³ and the samples bunch
    // near the start. The end still lands on 3 exactly, 1.5 in world space.
    Spline(1, speaker)->points.back() = {3, 0, 0};  // from x = -1.5 to 1.5
    auto* line = speaker->AddComponent<engine::LineRenderer>();
    line->SetWidths(0.3f, 0.3f);
    auto* renderer = speaker->AddComponent<BezierLineRenderer>();
    // Ten pixels make a unit and x = 0 is column 20, so x = 1.4 reads column 34 on the middle row.
    auto inkAt = [&](float x) {
        engine::Image screen = engine::Renderer::Current().CaptureScreen();
        return screen.GetPixel(static_cast<int>(20 + x * 10), 20).r > 128;
    };
    test.engine.Step();
    renderer->Animate();
    // Three frames are 0.05 s of the 0.3 s growth: the start has ink, the far end has none.
    test.engine.StepFrames(3);
    EXPECT_TRUE(inkAt(-1.45f));
    EXPECT_FALSE(inkAt(1.3f)) << "still growing";
    test.engine.StepSeconds(0.35);
    EXPECT_TRUE(inkAt(1.4f)) << "the grown line reaches its last point";
    renderer->Hide();
    test.engine.Step();
    EXPECT_FALSE(inkAt(-1.45f));
    EXPECT_FALSE(inkAt(1.4f));
}

}  // namespace
