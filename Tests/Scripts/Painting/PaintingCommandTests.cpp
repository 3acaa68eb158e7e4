/*
 * Runs the painting commands as dialogue sequences against an easel built in code, and checks
 * which parts end up active, what is logged and what the covering picture shows. Parts are found
 * by name under the easel, so names and nesting carry the meaning: sketch parts start visible,
 * their colour counterparts hidden. The fixture advances its own sequencer by hand alongside the
 * engine's frames. The mask animator is tested on an object of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/Sequencer.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture.h"
#include "Scripts/Painting/PaintingCommand.h"
#include "Scripts/Painting/PaintingManager.h"
#include "Scripts/Painting/RedrawAllCommand.h"
#include "Scripts/Painting/SpriteMaskAnimator.h"
#include "Tests/Scripts/Painting/PaintingFixture.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;

TEST(PaintingPartNames, QuotedAndBareNamesNameTheSamePart) {
    // Quotes are dropped wherever they stand at the ends, even unpaired or doubled.
    for (const char* given : {"tree", "\"tree\"", "\"\"tree\"", "tree\""}) {
        SCOPED_TRACE(given);
        EXPECT_EQ(PaintingCommand::PartName(given), "tree");
    }
    // Only the text before the first dash is replaced, so "sketch-tree-top" keeps "-tree-top".
    // Without a dash the answer is an empty string.
    EXPECT_EQ(RedrawAllCommand::CounterpartName("sketch-tree", "colour"), "colour-tree");
    EXPECT_EQ(RedrawAllCommand::CounterpartName("sketch-tree-top", "colour"), "colour-tree-top");
    EXPECT_EQ(RedrawAllCommand::CounterpartName("tree", "colour"), "");
}

// An easel before the camera: a framed 4-unit square, its parts flat colours.
class EaselTest : public painting_tests::PaintingFixture {
protected:
    EaselTest() {
        GameObject* frame = GameObject::Create("EaselFrame");
        GameObject* mask = GameObject::Create("Mask");
        mask->GetTransform().SetParent(&frame->GetTransform(), false);
        mask->GetTransform().SetLocalScale({4, 4, 1});
        mask->AddComponent<engine::SpriteMask>()->SetSprite(Sprite("mask"));
        easel = GameObject::Create("Easel");
        // The easel carries the manager's tag as well as the manager component.
        easel->SetTag(PaintingManager::Tag);
        easel->GetTransform().SetParent(&frame->GetTransform(), false);
        easel->AddComponent<PaintingManager>()->ScreenshotTemplate.address = "Paintings/Screenshot.template";
        Part("background", "background", true, 4, 0);
        Part("sketch-tree", "sketch", true, 1, 1);
        GameObject* sun = Part("sketch-sun", "sketch", true, 1, 2);
        // A child of the sun and so a grandchild of the easel, which lets tests tell direct
        // children from deeper ones.
        Part("sketch-ray", "sketch", true, 0.5f, 3, sun);
        Part("colour-tree", "green", false, 1, 1);
        // The suffix "-alt" makes this the sun's counterpart only when the command is given that
        // suffix.
        GameObject* sunAlt = Part("colour-sun-alt", "yellow", false, 1, 2);
        Part("colour-ray", "red", false, 0.5f, 3, sunAlt);
        Frames(2);
    }
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
        return engine::AssetLoader::Current().Load<engine::Sprite>("Sprites/Paintings/Parts.png[" + name + "]");
    }
    GameObject* Part(const std::string& name, const std::string& sprite, bool active, float scale, int order,
                     GameObject* parent = nullptr) {
        GameObject* part = GameObject::Create(name);
        part->GetTransform().SetParent(&(parent ? parent : easel)->GetTransform(), false);
        part->GetTransform().SetLocalScale({scale, scale, 1});
        auto* renderer = part->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(Sprite(sprite));
        renderer->SetSortingOrder(order);
        // Comes last, so an inactive part already has its sprite and order when it is switched on.
        part->SetActive(active);
        return part;
    }
    // Reads the part's own flag, not whether its parents are active, so a child under a hidden
    // parent can still count as active. A path that finds nothing gives false.
    bool Active(const std::string& path) {
        engine::Transform* found = easel->GetTransform().Find(path);
        return found && found->GetGameObject().ActiveSelf();
    }
    // Each pass runs an engine frame and then moves the sequencer on by the same sixtieth of a
    // second, which keeps the two in step.
    void Run(const std::string& sequence, double seconds = 0.1) {
        sequencer.Play(sequence);
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frames(1);
            sequencer.Update(1.0f / 60);
        }
    }

    engine::Sequencer sequencer;
    GameObject* easel = nullptr;
};

TEST_F(EaselTest, DrawAndEraseActOnDirectChildrenAndEndAtOnce) {
    testing_support::LogCapture log;
    Run("Draw(\"colour-tree\")");
    EXPECT_TRUE(Active("colour-tree"));
    Run("Erase(colour-tree)");
    EXPECT_FALSE(Active("colour-tree"));
    Run("Draw(sketch-ray)");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Item not found sketch-ray")) << "grandchildren are not parts";
    Run("Erase(nothing)");
    // Commands that find no part have to finish too, not stay in the sequencer.
    EXPECT_EQ(sequencer.PlayingCount(), 0u);
}

// RedrawAll("colour", "-alt"): every drawn part, children of children too, is
// hidden; sketch-tree becomes colour-tree, sketch-sun colour-sun-alt, and
// colour-ray is looked for among the direct children only. The overlay shows
// the easel as it was, 4 world units wide, over it. A part without a dash
// has no counterpart name and stays.
TEST_F(EaselTest, RedrawAllSwapsEveryDrawnPartForItsCounterpartBehindAPicture) {
    testing_support::LogCapture log;
    // Only 0.05 seconds, short enough that the overlay is still fading and the command still
    // counts as playing.
    Run("RedrawAll(colour, -alt)", 0.05);
    EXPECT_EQ(sequencer.PlayingCount(), 1u) << "it waits for the overlay's fade";
    // This sequence is played only to let another half second pass.
    Run("None()", 0.5);
    EXPECT_EQ(sequencer.PlayingCount(), 0u);
    struct Case {
        const char* path;
        bool active;
    };
    // The ray under the sketch sun has to be off by its own flag, not merely hidden with its
    // parent. The colour ray stays off because it sits under colour-sun-alt and is not a direct
    // child.
    for (Case c : {Case{"sketch-tree", false}, Case{"sketch-sun", false}, Case{"sketch-sun/sketch-ray", false},
                   Case{"background", true}, Case{"colour-tree", true}, Case{"colour-sun-alt", true},
                   Case{"colour-sun-alt/colour-ray", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Active(c.path), c.active);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "colour-ray not found"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "background has no counterpart name"))
        << "a part without a dash stays as it is";
    GameObject* overlay = GameObject::Find("PaintingScreenshot");
    ASSERT_TRUE(overlay);
    auto* renderer = overlay->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer->GetSprite());
    // The parts use orders 0 to 3, so 100 puts the picture in front of them.
    EXPECT_EQ(renderer->SortingOrder(), 100);
    EXPECT_NEAR(renderer->GetSprite()->WorldSize().x, 4.0f, 0.01f);
    const engine::Image& picture = renderer->GetSprite()->GetTexture()->GetImage();
    auto centre = picture.GetPixel(picture.Width() / 2, picture.Height() / 2);
    // Grey here shows that the picture was taken before the swap; afterwards the coloured parts
    // cover the centre.
    EXPECT_EQ(centre.r, 120) << "the easel's sketch grey at its centre";
    // Close to the corner only the background reaches, being four times the size of the tree and
    // the sun.
    auto corner = picture.GetPixel(3, 3);
    EXPECT_EQ(corner.r, 236) << "its background in the corner";
}

TEST_F(EaselTest, AMaskAnimatorStepsItsFramesOnceUntilEnabledAgain) {
    GameObject* object = GameObject::Create("Wipe");
    auto* mask = object->AddComponent<engine::SpriteMask>();
    auto* animator = object->AddComponent<SpriteMaskAnimator>();
    animator->MaskFrames = {Sprite("red"), Sprite("green"), Sprite("blue")};
    int completed = 0;
    animator->OnComplete.AddListener([&] { ++completed; });
    animator->StartAnimating();
    // The first frame is shown by the call itself, before any time passes.
    EXPECT_EQ(mask->GetSprite(), animator->MaskFrames[0]);
    Seconds(0.1);
    EXPECT_EQ(mask->GetSprite(), animator->MaskFrames[2]);
    EXPECT_EQ(completed, 1);
    // Starting again without disabling finds the counter at its end, so completion fires a second
    // time and no frame is replayed.
    animator->StartAnimating();
    EXPECT_EQ(completed, 2) << "the counter is not reset: it completes at once";
    // Switching the component off and on rewinds it: the next start shows frame 0 again, and the
    // count stays at 2 because that run has not finished.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    animator->StartAnimating();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(mask->GetSprite(), animator->MaskFrames[0]);
}

}  // namespace
