/*
 * Checks the UI by drawing it into pictures and reading single pixels, and by sending pointer
 * input at points computed from the same layout. Most screen tests instantiate one template, look
 * up its parts by path, and compare pixels with expected colours; the others build small scenes
 * from the plain fixture or hand a quad list straight to the software renderer. Screen coordinates
 * grow upwards while image rows grow downwards, so reads go through a helper that flips y, except
 * in the quad test, which works in rows. Checks that depend on glyphs run only where the fonts are
 * installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Text/FontSet.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/UIText.h"
#include "Engine/UI/UiSoftwareRenderer.h"
#include "Tests/Engine/UI/UiFixture.h"

using namespace engine;

namespace uitest {
namespace {

// One missing face file is enough to return false, since the screen shows all the languages at
// once and each one is checked for ink.
bool FontsInstalled() {
    FontSet fonts;
    for (const auto& code : fonts.Languages()) {
        if (!std::filesystem::exists(fonts.Face(code).file)) return false;
    }
    return true;
}

// Flips y and drops fractions: in a 600-row image, screen point (5, 5) reads column 5, row 594.
Pixel At(const Image& image, glm::vec2 screen) {
    return image.GetPixel(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
}

// Each colour channel may be off by at most 11, which leaves room for rounding and filtering.
// Alpha is not compared.
bool Near(Pixel p, const char* html) {
    Color wanted;
    Color::TryParseHtml(html, wanted);
    Pixel w = Pixel::FromColor(wanted);
    return std::abs(p.r - w.r) < 12 && std::abs(p.g - w.g) < 12 && std::abs(p.b - w.b) < 12;
}

// Pixels inside the rectangle's screen area that differ from `background`.
int Ink(const Image& image, const RectTransform& rect, const char* background) {
    UiRect area = RectTransformUtility::ScreenRect(rect);
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            // The half pixel puts the sample in the middle of its pixel, so the truncation in At
            // lands on column x and not on a neighbour.
            if (!Near(At(image, {x + 0.5f, y + 0.5f}), background)) ++count;
        }
    }
    return count;
}

class UiScreenTest : public UiTest {
protected:
    UiScreenTest() {
        // Instantiated after the base constructor has set the screen size and made the event
        // system. The engine step then gives the screen one frame before the test body looks at
        // it.
        screen = AssetLoader::Current().InstantiateNow("Tests/UI/UiTest.template");
        test.engine.Step();
    }
    // The path is relative to the screen's root. Null comes back both for an unknown path and for
    // an object without a RectTransform, and most callers dereference the result directly, so
    // renaming an object in the template means changing its paths here.
    RectTransform* Find(const char* path) {
        Transform* found = screen->GetTransform().Find(path);
        return found ? found->GetGameObject().GetComponent<RectTransform>() : nullptr;
    }
    Image Draw() {
        // Opaque black in the fixture's screen size, so whatever the UI leaves uncovered reads as
        // black.
        Image image(800, 600, Pixel{0, 0, 0, 255});
        ui.DrawTo(image);
        return image;
    }
    GameObject* screen = nullptr;
};

TEST_F(UiScreenTest, TheTestScreenDrawsItsWindowControlsAndEightLanguages) {
    if (!FontsInstalled()) GTEST_SKIP() << "Noto fonts are not installed";
    ASSERT_NE(screen, nullptr);
    Image image = Draw();
    // Pictures are kept for a person to look at only when this variable names a folder; the checks
    // below do not depend on it.
    if (const char* folder = std::getenv("TEATIME_UI_SNAPSHOTS")) {
        std::filesystem::create_directories(folder);
        PngCodec::Save(image, std::string(folder) + "/UiTest.png");
    }
    testing_support::TempFolder temp;
    ASSERT_TRUE(PngCodec::Save(image, temp.File("UiTest.png")));

    EXPECT_TRUE(Near(At(image, {5, 5}), "#2E4A3F")) << "the backdrop fills the screen";
    // The window's sliced frame: dark rim at the edge, cream inside, not stretched into a blur.
    auto window = RectTransformUtility::ScreenRect(*Find("Window"));
    // Three samples step inwards from the left edge, in the first, third and seventh pixel column.
    // They are taken at half height, away from the corners of the frame.
    EXPECT_TRUE(Near(At(image, {window.x + 0.5f, window.Center().y}), "#4A3424"));
    EXPECT_TRUE(Near(At(image, {window.x + 2.5f, window.Center().y}), "#C08040"));
    EXPECT_TRUE(Near(At(image, {window.x + 6.5f, window.Center().y}), "#FAF3E2"));
    auto button = RectTransformUtility::ScreenRect(*Find("Window/Button"));
    EXPECT_TRUE(Near(At(image, {button.x + 3, button.y + 3}), "#C08040"));
    // Counts the pixels that are not the button's face colour, so the label passes by having been
    // drawn, whatever the exact glyph shapes are.
    EXPECT_GT(Ink(image, *Find("Window/Button/Label"), "#C08040"), 50) << "the button's label";
    // The slider's fill reaches 60 % of its track; the progress bar fills 35 %.
    auto slider = RectTransformUtility::ScreenRect(*Find("Window/Slider"));
    // Samples at 30 % and 80 % lie on either side of the 60 % mark, the first on the fill and the
    // second on the bare track.
    EXPECT_TRUE(Near(At(image, {slider.x + slider.width * 0.3f, slider.y + 3}), "#6FA86F"));
    EXPECT_TRUE(Near(At(image, {slider.x + slider.width * 0.8f, slider.y + 3}), "#D8CBB0"));
    auto progress = RectTransformUtility::ScreenRect(*Find("Window/Progress"));
    // The samples at 30 % and 40 % bracket the 35 % mark, so a fill that is off by more than five
    // points fails one of them.
    EXPECT_TRUE(Near(At(image, {progress.x + progress.width * 0.30f, progress.Center().y}), "#C08040"));
    EXPECT_TRUE(Near(At(image, {progress.x + progress.width * 0.40f, progress.Center().y}), "#D8CBB0"));
    EXPECT_EQ(Find("Window/Dropdown/Label")->GetComponent<UIText>()->Text(), "English");

    // Every language's line is laid out by the scroll view's layout and has ink.
    const char* languages[] = {"en", "hi", "bn", "id", "tr", "de", "sv", "zh-Hans"};
    // Larger than any line's top, so the first language passes the comparison below.
    float previousTop = 1e9f;
    for (const char* language : languages) {
        // The joined string is a temporary that lives until the end of this statement, which is
        // long enough for Find to read its characters.
        RectTransform* line = Find((std::string("Window/Scroll View/Viewport/Content/Line ") + language).c_str());
        ASSERT_NE(line, nullptr) << language;
        UiRect area = RectTransformUtility::ScreenRect(*line);
        EXPECT_GT(area.height, 15) << language;
        // With y growing upwards, y plus height is a line's top edge, and each top has to be lower
        // than the last.
        EXPECT_LT(area.y + area.height, previousTop) << language << " below the one before";
        previousTop = area.y + area.height;
        EXPECT_GT(Ink(image, *line, "#FFF8E8"), 150) << language;
    }
}

TEST_F(UiScreenTest, ScalerKeepsTheScreenProportionsOnALargerDisplay) {
    // No engine step follows, so the resize and the draw by themselves have to bring the scale
    // factor and the layout up to date before the checks.
    ui.SetScreenSize({1600, 1200});
    Image image(1600, 1200, Pixel{0, 0, 0, 255});
    ui.DrawTo(image);
    auto* canvasComponent = screen->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvasComponent->ScaleFactor(), 2);
    auto window = RectTransformUtility::ScreenRect(*Find("Window"));
    // At factor 2 the window is 1440 wide and starts at 80, which is 720 and 40 in the canvas's
    // own units. The margins are equal: 80 + 1440 + 80 = 1600.
    EXPECT_FLOAT_EQ(window.width, 1440);
    EXPECT_FLOAT_EQ(window.x, 80);
    // A wide screen with the match halfway: the geometric mean of the two ratios.
    auto* scaler = screen->GetComponent<CanvasScaler>();
    // The width ratio is 2 and the height ratio is 1, so halfway between them gives the square
    // root of 2 x 1, about 1.414. With the match at 0 only the width counts and the factor is 2.
    EXPECT_NEAR(scaler->FactorFor({1600, 600}), std::sqrt(2.0f), 1e-5);
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_NEAR(scaler->FactorFor({1600, 600}), 2, 1e-5);
}

TEST_F(UiScreenTest, BeforeRenderListenersRunEachDrawAndTheScreenTakesInput) {
    int heard = 0;
    auto subscription = Canvas::WillRenderCanvases().Subscribe([&] { ++heard; });
    // Two draws with no engine step between them, so the count of 2 comes from drawing alone.
    Draw();
    Draw();
    EXPECT_EQ(heard, 2);
    // The drawn screen and the raycast agree: the button is under its own centre.
    auto* button = Find("Window/Button")->GetComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Click(Centre(button));
    EXPECT_EQ(clicks, 1);
    // The slider takes a press; the scroll view's eight lines fit, so a drag leaves them in place.
    auto* slider = Find("Window/Slider")->GetComponent<Slider>();
    // The press is measured along the handle's slide area and not the slider's whole rectangle,
    // because a quarter of the way along that area is what has to give a value of 0.25.
    UiRect track = RectTransformUtility::ScreenRect(*Find("Window/Slider/Handle Slide Area"));
    Click({track.x + track.width * 0.25f, track.Center().y});
    EXPECT_NEAR(slider->Value(), 0.25f, 0.01f);
    RectTransform* content = Find("Window/Scroll View/Viewport/Content");
    // Guards the drag check below: only content shorter than its viewport is expected to stay at
    // 0.
    EXPECT_LT(content->Rect().height, Find("Window/Scroll View/Viewport")->Rect().height);
    glm::vec2 inView = Centre(content);
    events->ProcessPointer(inView, true, false);
    // Moves 80 pixels up with the button still held, so that Dragging can be checked before the
    // release ends the drag.
    events->ProcessPointer(inView + glm::vec2(0, 80), false, false);
    EXPECT_TRUE(Find("Window/Scroll View")->GetComponent<ScrollRect>()->Dragging());
    events->ProcessPointer(inView + glm::vec2(0, 80), false, true);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    // The dropdown opens over the rest and its list is drawn.
    auto* dropdown = Find("Window/Dropdown")->GetComponent<Dropdown>();
    Click(Centre(dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    // One item for each of the eight languages.
    EXPECT_EQ(dropdown->Items().size(), 8u);
    Image image = Draw();
    if (const char* folder = std::getenv("TEATIME_UI_SNAPSHOTS")) {
        std::filesystem::create_directories(folder);
        PngCodec::Save(image, std::string(folder) + "/UiTestDropdown.png");
    }
    UiRect firstItem = RectTransformUtility::ScreenRect(*dropdown->Items()[0]->GetComponent<RectTransform>());
    EXPECT_TRUE(Near(At(image, {firstItem.x + 3, firstItem.Center().y}), "#FFF8E8"));
    // Each option's name is set in its own script's font.
    for (int i : {1, 2}) {
        auto* label = dropdown->Items()[i]->GetComponentInChildren<UIText>();
        EXPECT_EQ(label->GetRichText().Settings().language, i == 1 ? "hi" : "bn");
        if (FontsInstalled()) {
            EXPECT_GT(Ink(image, *label->GetRectTransform(), "#FFF8E8"), 80) << i;
        }
    }
}

// Tags, digits, spaces and punctuation are passed over until a letter decides, so "12 चाय" gives
// "hi" and the tagged Hindi word does too. Latin letters give "en" whichever language they spell,
// as the Turkish name shows, and so does text without letters.
TEST(UiTextTest, AutomaticLanguageFollowsTheFirstLettersScript) {
    const std::pair<const char*, const char*> cases[] = {
        {"English", "en"},   {"हिन्दी", "hi"},     {"বাংলা", "bn"},        {"简体中文", "zh-Hans"},
        {"Türkçe", "en"},    {"<b>हिन्दी</b>", "hi"}, {"12 चाय", "hi"},       {"", "en"},
        {"「茶」", "zh-Hans"}, {"  ", "en"},
    };
    for (const auto& [text, language] : cases) EXPECT_EQ(UIText::LanguageOfScript(text), language) << text;
}

// A copy of a screen is a screen of its own: its controls point into the copy and start fresh.
TEST_F(UiScreenTest, CopiesOfTheScreenWorkOnTheirOwn) {
    auto* dropdown = Find("Window/Dropdown")->GetComponent<Dropdown>();
    // The dropdown is opened before the copy is made, so the copy is taken from a screen in
    // mid-use and has to come out shut.
    Click(Centre(dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* copy = GameObject::Instantiate(*screen);
    test.engine.Step();
    auto* copied = copy->GetTransform().Find("Window/Dropdown")->GetGameObject().GetComponent<Dropdown>();
    EXPECT_FALSE(copied->IsExpanded());
    auto* slider = copy->GetTransform().Find("Window/Slider")->GetGameObject().GetComponent<Slider>();
    // Setting 0.1 should move the right anchor of the copy's fill to 0.1. The source's fill has to
    // stay at 0.6; a reference still pointing into the source would move that one instead.
    slider->SetValue(0.1f);
    auto* fill = copy->GetTransform().Find("Window/Slider/Fill Area/Fill")->GetGameObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.1f) << "the copy's slider moves the copy's fill";
    EXPECT_FLOAT_EQ(Find("Window/Slider/Fill Area/Fill")->AnchorMax().x, 0.6f);
    dropdown->Hide();
    copied->Show();
    ASSERT_TRUE(copied->IsExpanded());
    // The list has to be built under the copy's own root, not under the screen it was copied from.
    EXPECT_TRUE(copied->Items()[0]->GetTransform().IsChildOf(copy->GetTransform()));
}

TEST_F(UiTest, DropdownWithoutAListTemplateSaysSoAndStaysShut) {
    testing_support::LogCapture capture;
    // Box adds only an image and the Dropdown, so nothing here supplies a list template. The click
    // has to end in a logged error and a closed dropdown.
    auto* dropdown = Box<Dropdown>("Dropdown", nullptr, {0, 0}, {100, 30});
    dropdown->AddOptions({"One", "Two"});
    Click(Centre(dropdown));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no list template"));
}

// With the engine's renderer the UI goes into its overlay pass, over the world.
TEST_F(UiScreenTest, TheRendererDrawsTheScreenInItsOverlayPass) {
    if (!FontsInstalled()) GTEST_SKIP() << "Noto fonts are not installed";
    Renderer& renderer = Renderer::Current();
    // The offscreen target has to exist before the step, because that step draws the frame which
    // CaptureScreen reads back.
    ASSERT_TRUE(renderer.CreateOffscreen(800, 600));
    test.engine.Step();
    Image drawn = renderer.CaptureScreen();
    ASSERT_EQ(drawn.Width(), 800);
    // The same screen drawn in software, as a yardstick for the text comparison at the end.
    Image software = Draw();
    if (const char* folder = std::getenv("TEATIME_UI_SNAPSHOTS")) {
        std::filesystem::create_directories(folder);
        PngCodec::Save(drawn, std::string(folder) + "/UiTestRenderer.png");
    }
    EXPECT_TRUE(Near(At(drawn, {5, 5}), "#2E4A3F"));
    auto button = RectTransformUtility::ScreenRect(*Find("Window/Button"));
    EXPECT_TRUE(Near(At(drawn, {button.x + 3, button.y + 3}), "#C08040"));
    auto slider = RectTransformUtility::ScreenRect(*Find("Window/Slider"));
    EXPECT_TRUE(Near(At(drawn, {slider.x + slider.width * 0.3f, slider.y + 3}), "#6FA86F"));
    auto window = RectTransformUtility::ScreenRect(*Find("Window"));
    EXPECT_TRUE(Near(At(drawn, {window.x + 0.5f, window.Center().y}), "#4A3424")) << "the sliced frame's rim";
    // Text goes through too: the Chinese line has ink on the renderer's screen as in the software picture.
    RectTransform* chinese = Find("Window/Scroll View/Viewport/Content/Line zh-Hans");
    EXPECT_GT(Ink(drawn, *chinese, "#FFF8E8"), 150);
    // The two ways of drawing need not agree on every edge pixel of a glyph, so the counts may
    // differ by up to 80.
    EXPECT_NEAR(Ink(drawn, *chinese, "#FFF8E8"), Ink(software, *chinese, "#FFF8E8"), 80);
}

// A world-space canvas is seen, and hit, through its camera.
TEST_F(UiTest, WorldSpaceCanvasThroughItsCamera) {
    Application::Screen().width = 800;
    Application::Screen().height = 600;
    auto* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height, so 3 shows 6 world units from top to
    // bottom.
    camera->SetOrthographicSize(3);
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* signObject = GameObject::Create("Sign");
    auto* signRect = signObject->AddComponent<RectTransform>();
    signRect->SetSizeDelta({200, 100});
    // Turns the 200 x 100 rectangle into 2 x 1 world units.
    signObject->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* sign = signObject->AddComponent<Canvas>();
    sign->SetRenderMode(RenderMode::WorldSpace);
    sign->SetWorldCamera(cameraObject);
    auto* board = Box("Board", signObject, {0, 0}, {200, 100}, Color(0, 0, 1, 1));
    // Leaves the sign as the only active canvas, so that hits and pixels can come from nowhere
    // else.
    canvasObject->SetActive(false);
    // 6 world units tall on a 600-pixel screen: 100 pixels a unit, so the 2 x 1 board is 200 x 100 pixels.
    glm::vec2 centre(400, 300);
    std::vector<RaycastResult> hits;
    // The board reaches 100 pixels sideways and 50 up and down from the centre: (90, 40) is inside
    // and (110, 0) is just outside.
    events->RaycastAll(centre + glm::vec2(90, 40), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), &board->GetGameObject());
    // The same vector still holds the earlier hit, so finding it empty also shows that a raycast
    // replaces old results.
    events->RaycastAll(centre + glm::vec2(110, 0), hits);
    EXPECT_TRUE(hits.empty());
    Image image(800, 600, Pixel{0, 0, 0, 255});
    ui.DrawTo(image);
    EXPECT_EQ(At(image, centre + glm::vec2(-95, -45)), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(image, centre + glm::vec2(-105, 0)), (Pixel{0, 0, 0, 255}));
}

TEST_F(UiTest, GroupsFadeAndTransitionsTintWhatIsDrawn) {
    auto* panel = Box("Panel", nullptr, {-200, 0}, {100, 100});
    auto* inner = Box("Inner", &panel->GetGameObject(), {0, 0}, {40, 40});
    auto* button = Box<Button>("Button", nullptr, {200, 0}, {100, 100});
    auto* outerGroup = panel->GetGameObject().AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    auto* innerGroup = inner->GetGameObject().AddComponent<CanvasGroup>();
    button->Colors().highlightedColor = Color(1, 0, 0, 1);
    auto draw = [&] {
        Image image(800, 600, Pixel{0, 0, 0, 255});
        ui.DrawTo(image);
        return image;
    };
    Image image = draw();
    // The inner box reaches 20 pixels from the shared centre and the panel 50, so a point 40 to
    // the right shows the panel alone.
    EXPECT_NEAR(At(image, Centre(panel) + glm::vec2(40, 0)).r, 128, 2) << "white at half alpha over black";
    // Half of 255 over the panel's 128 gives 127.5 + 64, about 192.
    EXPECT_NEAR(At(image, Centre(inner)).r, 192, 2) << "the inner object fades with the group above it, over the panel";
    innerGroup->SetIgnoreParentGroups(true);
    image = draw();
    EXPECT_EQ(At(image, Centre(inner)).r, 255) << "until it ignores the groups above";
    EXPECT_EQ(At(image, Centre(button)), (Pixel{255, 255, 255, 255}));
    // Both flags are false, so the pointer only hovers. The next draw has to show the tint without
    // an engine step.
    events->ProcessPointer(Centre(button), false, false);
    image = draw();
    EXPECT_EQ(At(image, Centre(button)), (Pixel{255, 0, 0, 255})) << "highlighted under the pointer";
    // The pointer still rests on the button, so this also shows that the disabled colour wins over
    // the highlight.
    button->SetInteractable(false);
    image = draw();
    Pixel disabled = At(image, Centre(button));
    // A grey of about 200 at half alpha over black comes to 100.
    EXPECT_NEAR(disabled.r, 100, 2) << "the disabled grey at half alpha";
    outerGroup->SetAlpha(0);
    image = draw();
    EXPECT_EQ(At(image, Centre(panel) + glm::vec2(40, 0)), (Pixel{0, 0, 0, 255}));
}

TEST_F(UiTest, RawImageShowsTheTexturePartOfItsUvRectangle) {
    Image pixels(2, 2);
    pixels.SetPixel(0, 0, Pixel{255, 0, 0, 255});    // top left
    pixels.SetPixel(1, 0, Pixel{0, 255, 0, 255});    // top right
    pixels.SetPixel(0, 1, Pixel{0, 0, 255, 255});    // bottom left
    pixels.SetPixel(1, 1, Pixel{255, 255, 0, 255});  // bottom right
    auto* raw = Rect("Avatar", nullptr, {0, 0}, {100, 100})->GetGameObject().AddComponent<RawImage>();
    raw->SetTexture(std::make_shared<Texture>(std::move(pixels)));
    // Draws afresh for each sample, so a changed UV rectangle shows in the next call.
    auto draw = [&](glm::vec2 at) {
        Image image(800, 600, Pixel{0, 0, 0, 255});
        ui.DrawTo(image);
        return At(image, at);
    };
    glm::vec2 centre(400, 300);
    // Each texel covers 50 x 50 pixels of the 100-pixel square, so offsets of 25 fall in the
    // middle of a texel. Up and left is the texture's top left pixel, red.
    EXPECT_EQ(draw(centre + glm::vec2(-25, 25)), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(draw(centre + glm::vec2(25, -25)), (Pixel{255, 255, 0, 255}));
    raw->SetUvRect({0.5f, 0, 0.5f, 1});  // the right column, stretched over the whole rectangle
    EXPECT_EQ(draw(centre + glm::vec2(-25, 25)), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(draw(centre + glm::vec2(-25, -25)), (Pixel{255, 255, 0, 255}));
    // Half of the two columns and both rows of the 2 x 2 texture: 1 x 2.
    EXPECT_EQ(raw->PreferredSize(), glm::vec2(1, 2));
}

TEST(UiSoftwareRendererTest, QuadsBlendClipAndSampleTextures) {
    Image target(20, 10, Pixel{0, 0, 0, 255});
    UiDrawList list;
    UiQuad red;
    // The corners go bottom left, top left, top right, bottom right in screen coordinates.
    red.corners = {glm::vec2(0, 0), glm::vec2(0, 10), glm::vec2(10, 10), glm::vec2(10, 0)};
    red.color = Color(1, 0, 0, 1);
    list.quads.push_back(red);
    // Starts as a copy of red and then replaces the corners, colour and clip. It overlaps red
    // between x 5 and 10.
    UiQuad halfBlue = red;
    halfBlue.corners = {glm::vec2(5, 0), glm::vec2(5, 10), glm::vec2(15, 10), glm::vec2(15, 0)};
    halfBlue.color = Color(0, 0, 1, 0.5f);
    halfBlue.clipped = true;
    // Keeps x below 12 and screen y below 5, which in a 10-row image means rows 5 to 9.
    halfBlue.clip = {0, 0, 12, 5};
    list.quads.push_back(halfBlue);
    Image pixels(2, 1);
    pixels.SetPixel(0, 0, Pixel{0, 255, 0, 255});
    pixels.SetPixel(1, 0, Pixel{255, 255, 255, 255});
    auto texture = std::make_shared<Texture>(std::move(pixels));
    UiQuad textured;
    // Four pixels wide for a two-pixel texture, so the outermost columns, 16 and 19, lie clearly
    // within one texel each.
    textured.corners = {glm::vec2(16, 0), glm::vec2(16, 10), glm::vec2(20, 10), glm::vec2(20, 0)};
    textured.texture = texture;
    textured.color = Color(1, 1, 1, 1);
    list.quads.push_back(textured);
    UiSoftwareRenderer::Draw(list, target);
    // Rows run top down: screen y 2 is row 7.
    EXPECT_EQ(target.GetPixel(2, 7), (Pixel{255, 0, 0, 255}));
    // Column 7 is covered by both quads. Half blue drawn after red leaves about 128 of each, which
    // also fixes the drawing order as list order.
    Pixel blended = target.GetPixel(7, 7);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
    EXPECT_EQ(target.GetPixel(7, 2), (Pixel{255, 0, 0, 255})) << "above the clip rectangle";
    // Column 13 is inside the blue quad, which ends at 15, but past the clip edge at 12, and red
    // does not reach it.
    EXPECT_EQ(target.GetPixel(13, 7), (Pixel{0, 0, 0, 255})) << "right of the clip rectangle";
    EXPECT_EQ(target.GetPixel(16, 5), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(target.GetPixel(19, 5), (Pixel{255, 255, 255, 255}));
}

}  // namespace
}  // namespace uitest
