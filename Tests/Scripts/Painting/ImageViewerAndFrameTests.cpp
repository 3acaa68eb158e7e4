/*
 * Follows a saved painting from its bytes on disk through the reader into a frame and on to the
 * full-screen viewer, and checks that closing the viewer gives the player's input back. The
 * fixture writes files under the test engine's data folder and supplies a close callback. Loading
 * takes time, so tests run frames before looking at results, and one closes the viewer before its
 * picture can matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/UI/UIImage.h"
#include "Scripts/Painting/FramedPainting.h"
#include "Scripts/Painting/ImageViewerUI.h"
#include "Scripts/Painting/PaintingUI.h"
#include "Tests/Scripts/Painting/PaintingFixture.h"
#include "Tests/Support/RunTask.h"

namespace {

using engine::GameObject;
using testing_support::RunTask;

class ViewerTest : public painting_tests::PaintingFixture {
protected:
    // Writes the bytes as they are, valid or not, so tests can plant broken files as easily as
    // good ones.
    void WritePainting(const std::string& key, const std::string& bytes) {
        std::filesystem::create_directories(test.data.Path() + "/SavedPaintings");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anything reads it. Binary mode keeps newline bytes in the PNG from being
        // translated.
        std::ofstream(PaintingPath(key), std::ios::binary) << bytes;
    }
    static std::string Png(int width, int height, engine::Pixel fill) {
        auto bytes = engine::PngCodec::Encode(engine::Image(width, height, fill));
        return std::string(bytes.begin(), bytes.end());
    }
    int closes = 0;
    // The callback keeps a pointer to the fixture, so it may only run while the test is alive. It
    // both counts the close and detaches the input.
    std::function<void()> OnClose() {
        return [this] {
            ++closes;
            player->DetachInput();
        };
    }
};

TEST(ImageViewerSprite, ATextureGivesASpriteOfItsSizeWithThePivotBottomLeft) {
    auto texture = engine::Texture::Create(1024, 768);
    auto sprite = ImageViewerUI::SpriteOf(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Rect(), (engine::PixelRect{0, 0, 1024, 768}));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0, 0));
    // No texture gives no sprite.
    EXPECT_FALSE(ImageViewerUI::SpriteOf(nullptr));
}

// The viewer counts a blocking screen while open and closes on Escape even
// before its picture arrived; the late picture finds no window.
TEST_F(ViewerTest, EscapeBeforeThePictureArrivesClosesTheViewerAndTheCallbackFreesTheInput) {
    ImageViewerUI::Open("Sprites/Paintings/Parts.png[red]", OnClose());
    Frames(2);
    ASSERT_TRUE(GameObject::Find("ImageViewer"));
    EXPECT_EQ(player->BlockingUiOpenedCount(), 1);
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(GameObject::Find("ImageViewer"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    // Time for the late picture to arrive after its window is gone.
    Seconds(0.5);
    EXPECT_TRUE(WorldHandlerSubscribed());
}

// The one reader: the store's bytes decoded within a bound. A missing,
// empty, undecodable or refused key gives nothing; a frame shows what it read.
TEST_F(ViewerTest, TheSavedPaintingReaderGivesAPictureOnlyForADecodablePng) {
    WritePainting("goodPainting", Png(8, 6, {10, 20, 30, 255}));
    WritePainting("emptyPainting", "");
    // Cut after 40 bytes, just past the PNG signature and header chunk, which together take 33:
    // the start looks genuine but the pixel data is missing.
    WritePainting("brokenPainting", Png(8, 6, {10, 20, 30, 255}).substr(0, 40));
    auto good = RunTask(test.engine, PaintingUI::GetSavedPainting("goodPainting"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Width(), 8);
    EXPECT_EQ(good->GetImage().GetPixel(0, 0).b, 30);
    // The last key would lead out of the folder of saved paintings and has to give nothing.
    for (const char* key : {"missingPainting", "emptyPainting", "brokenPainting", "../escape"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(RunTask(test.engine, PaintingUI::GetSavedPainting(key)));
    }

    GameObject* frame = engine::AssetLoader::Current().InstantiateNow(FramedPainting::TemplateAddress);
    ASSERT_TRUE(frame);
    auto* framed = frame->GetComponent<FramedPainting>();
    // The key has to be set before Display, which loads the picture it names; the frames after
    // that let the loading finish.
    framed->PaintingKey = "goodPainting";
    framed->Display();
    Frames(3);
    ASSERT_TRUE(framed->Picture());
    EXPECT_EQ(framed->Picture()->Width(), 8);
    framed->SetColor({0.5f, 0, 0, 0.5f});
    // Green was set to 0, so reading 0 back shows that the tint reached the sprite renderer.
    EXPECT_EQ(frame->GetComponent<engine::SpriteRenderer>()->GetColor().g, 0);

    framed->ShowPainting();
    Frames(3);
    GameObject* viewer = GameObject::Find("ImageViewer");
    ASSERT_TRUE(viewer);
    engine::UIImage* image = viewer->GetComponent<ImageViewerUI>()->Image.Get();
    ASSERT_TRUE(image && image->Sprite());
    // The saved painting is 8 pixels wide, so this width identifies the viewer's picture as the
    // frame's.
    EXPECT_EQ(image->Sprite()->Rect().width, 8);
    Tap("<Keyboard>/escape");
    Seconds(0.5);
    // No callback from the test is involved here: a viewer opened by the frame has to give the
    // input back by itself.
    EXPECT_TRUE(WorldHandlerSubscribed());
}

}  // namespace
