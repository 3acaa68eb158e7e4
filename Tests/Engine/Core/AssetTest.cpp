/*
 * Tests how content is found, read and refused: address parsing, asynchronous and immediate loads,
 * templates, scenes, links and project settings. Existing test content goes through the engine's
 * own loader, while content made for a test is written to a temporary folder and read by a
 * separate AssetLoader or engine. Failure tests look at the result and at the error text or
 * captured log, since a refusal has to give its reason. Two of them also step the engine and
 * search for an object by name, to show that nothing half-built stays behind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Assets/Address.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonAsset.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Tests/Engine/Core/Recorder.h"
#include "Tests/Support/TestEngine.h"

using engine::AssetLoader;
using engine::LogLevel;

namespace {

// Wraps inner in depth objects, each the only child of the one around it: NestedChildren(2, "X")
// gives {"children": [{"children": [X]}]}.
std::string NestedChildren(int depth, const std::string& inner = "{}") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"children\": [";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Creates the parent folders first, because opening a stream does not. The file is closed on
// return, so a loader can read it at once.
void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path);
    file << text;
}

TEST(AddressTest, AddressesStayInsideTheContentFolder) {
    struct Case {
        const char* text;
        bool ok;
        const char* path;
        const char* subName;
    };
    // The bracketed part is split off as the sub-name, which may be left out but not empty.
    // Besides parent steps, the refused forms are absolute paths, backslashes, drive letters,
    // empty or "." segments, an empty text and a line break.
    const Case cases[] = {
        {"UI/PopupNotify.template", true, "UI/PopupNotify.template", ""},
        {"PackedTextures/Indicators.png[tea_time_icon]", true, "PackedTextures/Indicators.png", "tea_time_icon"},
        {"InventoryItemsText.asset", true, "InventoryItemsText.asset", ""},
        {"../secrets.txt", false, "", ""},
        {"UI/../../etc/passwd", false, "", ""},
        {"/etc/passwd", false, "", ""},
        {"UI\\Popup.template", false, "", ""},
        {"C:/Windows/win.ini", false, "", ""},
        {"UI//Popup.template", false, "", ""},
        {"./UI/Popup.template", false, "", ""},
        {"", false, "", ""},
        {"Sprites/a.png[]", false, "", ""},
        {"UI/Pop\nup.template", false, "", ""},
    };
    for (const auto& c : cases) {
        engine::Address address;
        std::string error;
        EXPECT_EQ(engine::Address::Parse(c.text, address, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(address.path, c.path);
            EXPECT_EQ(address.subName, c.subName);
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

class AssetLoaderTest : public ::testing::Test {
protected:
    testing_support::TestEngine test;
    // Bound from the engine, so it has to be declared after it.
    AssetLoader& assets = test.engine.Assets();
};

TEST_F(AssetLoaderTest, LoadsCompleteOnALaterFrameAndFailuresStillComplete) {
    testing_support::LogCapture log;
    auto good = assets.LoadAsync<engine::TemplateAsset>("Tests/Templates/Lamp.template");
    auto missing = assets.LoadAsync<engine::TemplateAsset>("Tests/Templates/Nothing.template");
    auto escaping = assets.LoadAsync("../ProjectSettings.json");
    // Even the load of an existing file is not done before the engine steps.
    EXPECT_FALSE(good.IsDone());
    test.engine.Step();
    ASSERT_TRUE(good.IsDone());
    ASSERT_NE(good.Result(), nullptr);
    EXPECT_EQ(good.Result()->Data()["name"], "LampRoot");
    // Done means finished, not successful: a failed load completes with a null result, so code
    // waiting for it is not stuck. The reason goes to the log.
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_TRUE(escaping.IsDone());
    EXPECT_EQ(escaping.Result(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nothing.template"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "leaves its folder"));
    // A handle may be released twice, and gives null afterwards.
    good.Release();
    good.Release();
    EXPECT_EQ(good.Result(), nullptr);
}

TEST_F(AssetLoaderTest, WaitForCompletionLoadsNow) {
    auto handle = assets.LoadAsync<engine::TemplateAsset>("Tests/Templates/Lamp.template");
    // No engine step here: the call itself finishes the load.
    ASSERT_NE(handle.WaitForCompletion(), nullptr);
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(AssetLoaderTest, InstantiateMakesTheTemplateUnderItsParent) {
    auto* parent = engine::GameObject::Create("Shelf");
    auto made = assets.InstantiateAsync("Tests/Templates/Lamp.template", &parent->GetTransform());
    test.engine.Step();
    ASSERT_TRUE(made.IsCompleted());
    engine::GameObject* lamp = made.Result().Get();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_NE(lamp->GetTransform().Find("Bulb"), nullptr);
}

// Each malformed file is refused with one error that names the file and the place.
TEST_F(AssetLoaderTest, MalformedContentIsRefusedWithItsPlace) {
    struct Case {
        std::string content;
        const char* expected;
    };
    // Each content becomes Self.template, so a child that names that file makes the template
    // contain itself. 4294967296 is 2^32 and would turn into 0 if cut to 32 bits, so it has to be
    // refused, not converted. The huge texts check that messages shorten what they quote. In the
    // last case each turn adds five levels of children, so the limit of 64 on objects is met
    // before the one on nested templates.
    const Case cases[] = {
        {"{ \"name\": \"Lamp\", ", "line 1, column"},
        {"{\n  \"name\": \"Lamp\",\n  \"components\": [ { \"type\": \"Samovar\" } ]\n}", "unknown component type \"Samovar\""},
        {"{ \"components\": [ { \"type\": \"Recorder\", \"fields\": { \"colour\": 1 } } ] }", "unknown field \"colour\""},
        {"{ \"components\": [ { \"type\": \"Recorder\", \"fields\": { \"other\": { \"ref\": \"ghost\" } } } ] }",
         "no object with id 'ghost'"},
        {"{ \"tag\": \"Wizard\" }", "not defined in the project settings"},
        {"{ \"children\": [ { \"template\": \"Tests/Templates/Self.template\" } ] }", "nest too deeply"},
        {"{ \"name\": \"Lamp\", \"colour\": \"red\" }", "unknown key \"colour\""},
        {"{ \"layer\": 4294967296 }", "layer 4294967296 is not defined"},
        {"{ \"position\": [1e9999, 0, 0] }", "too large for a double"},
        {"{ \"components\": [ { \"type\": \"LifecycleLogger\", \"fields\": { \"logEveryFrames\": 4294967296 } } ] }",
         "expected a whole number from -2147483648 to 2147483647, found 4294967296"},
        {"{ \"components\": [ { \"type\": \"LifecycleLogger\", \"fields\": { \"logEveryFrames\": 1e300 } } ] }",
         "expected a whole number"},
        {"{ \"name\": \"" + std::string(100000, 'x') + "\", \"colour\": 1 }", "unknown key \"colour\""},
        {"{ \"components\": [ { \"type\": \"Recorder\", \"fields\": { \"label\": [\"" +
             std::string(50000, 'x') + "\"] } } ] }",
         "expected a text, found [\"xxx"},
        {NestedChildren(10000), "nest more than 128 deep"},
        {NestedChildren(5, "{ \"template\": \"Tests/Templates/Self.template\" }"), "objects nest more than 64 deep"},
    };
    testing_support::TempFolder content;
    std::filesystem::create_directories(content.Path() + "/Tests/Templates");
    // One loader reads the same address for each case, so a refused template must not be kept: the
    // next case has to come from disk again.
    AssetLoader loader(content.Path());
    for (const auto& c : cases) {
        {
            std::ofstream file(content.File("Tests/Templates/Self.template"));
            file << c.content;
        }
        testing_support::LogCapture log;
        engine::GameObject* made = loader.InstantiateNow("Tests/Templates/Self.template");
        EXPECT_EQ(made, nullptr) << c.content;
        bool named = false;
        for (auto& entry : log.Entries()) {
            // File and reason must stand in the same entry; found in two separate ones they do not
            // count.
            named |= entry.message.find("Self.template") != std::string::npos &&
                     entry.message.find(c.expected) != std::string::npos;
            EXPECT_LT(entry.message.size(), 400u) << c.expected;
        }
        EXPECT_TRUE(named) << "expected \"" << c.expected << "\" for " << c.content.substr(0, 80);
    }
    // After a frame, no object may be left from a template that failed after its name was read.
    test.engine.Step();
    EXPECT_EQ(engine::GameObject::Find("Lamp"), nullptr);
}

// A template that fails inside another load says why, in the error of the
// file that used it.
TEST_F(AssetLoaderTest, AFailingTemplateGivesItsReasonToTheFileThatUsedIt) {
    testing_support::TempFolder content;
    Write(content.File("Lamps/Inner.template"),
          "{ \"components\": [ { \"type\": \"Recorder\", \"fields\": { \"label\": 12 } } ] }");
    Write(content.File("Lamps/Outer.template"), "{ \"children\": [ { \"template\": \"Lamps/Inner.template\" } ] }");
    Write(content.File("Lamps/Wired.template"),
          "{ \"children\": [ { \"template\": \"Lamps/Broken.template\" } ] }");
    Write(content.File("Lamps/Broken.template"), "{ \"name\": ");
    AssetLoader loader(content.Path());
    testing_support::LogCapture log;
    // Outer fails on a wrong field in its child template, Wired on a child that is not complete
    // JSON.
    EXPECT_EQ(loader.InstantiateNow("Lamps/Outer.template"), nullptr);
    EXPECT_EQ(loader.InstantiateNow("Lamps/Wired.template"), nullptr);
    bool fieldReason = false, parseReason = false;
    for (auto& entry : log.Entries()) {
        // Comparing with 0 accepts only an entry that starts with the outer file's failure, so a
        // reason logged on its own for the inner file does not satisfy the test.
        if (entry.message.find("Could not instantiate \"Lamps/Outer.template\"") == 0) {
            fieldReason = entry.message.find("Inner.template") != std::string::npos &&
                          entry.message.find("expected a text, found 12") != std::string::npos;
        }
        if (entry.message.find("Could not instantiate \"Lamps/Wired.template\"") == 0) {
            parseReason = entry.message.find("Broken.template: line 1, column") != std::string::npos;
        }
    }
    EXPECT_TRUE(fieldReason);
    EXPECT_TRUE(parseReason);
}

TEST_F(AssetLoaderTest, AScenesRootHoldsOnlyItsObjects) {
    testing_support::TempFolder content;
    Write(content.File("Scenes/Extra.scene"), "{ \"objects\": [ { \"name\": \"Fine\" } ], \"music\": \"x\" }");
    AssetLoader loader(content.Path());
    engine::Scene scene("Scenes/Extra", 99);
    std::string error;
    testing_support::LogCapture log;
    // The scene is asked for without its extension, and the error names the file with it. The
    // valid object comes before the unknown key, yet must not remain.
    EXPECT_FALSE(loader.ReadScene("Scenes/Extra", scene, error));
    EXPECT_NE(error.find("Scenes/Extra.scene: unknown key \"music\""), std::string::npos) << error;
    test.engine.Step();
    EXPECT_EQ(engine::GameObject::Find("Fine"), nullptr);
}

// Links inside the content folder are followed only while they stay inside it.
TEST_F(AssetLoaderTest, ALinkOutOfTheContentFolderIsRefused) {
    testing_support::TempFolder outside;
    testing_support::TempFolder content;
    Write(outside.File("secret.json"), "{\"key\": \"hunter2\"}");
    Write(content.File("Data/inside.json"), "{\"fine\": true}");
    std::filesystem::create_directories(content.File("Links"));
    std::filesystem::create_symlink(outside.File("secret.json"), content.File("Links/secret.json"));
    // Through this link the address ends in an ordinary file and the link is a folder on the way,
    // so checking the last part alone would miss it.
    std::filesystem::create_directory_symlink(outside.Path(), content.File("Links/away"));
    std::filesystem::create_symlink(content.File("Data/inside.json"), content.File("Links/inside.json"));
    AssetLoader loader(content.Path());
    testing_support::LogCapture log;
    for (const char* address : {"Links/secret.json", "Links/away/secret.json"}) {
        std::string bytes, error;
        EXPECT_FALSE(loader.ReadBytes(address, bytes, error)) << address;
        EXPECT_NE(error.find("leads out of the content folder"), std::string::npos) << error;
        EXPECT_FALSE(loader.Exists(address));
        EXPECT_EQ(loader.LoadNow(address), nullptr);
    }
    // A link whose target is inside the folder loads like a file that lies there.
    EXPECT_NE(loader.Load<engine::JsonAsset>("Links/inside.json"), nullptr);
}

// Broken project settings are refused whole, naming the content folder; the
// engine still starts.
TEST(ProjectSettingsTest, BrokenSettingsAreRefusedNamingTheContentFolder) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // 2^32 would become layer 0 if cut to 32 bits. The last two cases break the file elsewhere: a
    // number too large for a double and a key given twice.
    const Case cases[] = {
        {R"({"layers": {"Pickable": 4294967296}})", "layer \"Pickable\" must have a number from 0 to 31"},
        {R"({"layers": {"Pickable": -1}})", "from 0 to 31"},
        {R"({"tags": ["Player"], "scenes": [1e9999]})", "ProjectSettings.json: line 1, column"},
        {R"({"tags": ["Player"], "tags": []})", "appears twice"},
    };
    for (const auto& c : cases) {
        testing_support::TempFolder content;
        Write(content.File("ProjectSettings.json"), c.text);
        // The capture has to exist before the engine, as the settings errors are logged while the
        // engine is constructed.
        testing_support::LogCapture log;
        engine::EngineOptions options;
        options.contentRoot = content.Path();
        options.dataPath = content.File("data");
        engine::Engine engine(options);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "content folder \"" + content.Path() + "\"")) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.text;
        EXPECT_EQ(engine.Settings().NameToLayer("Pickable"), -1) << c.text;
    }
}

}  // namespace

// A load still waiting when the engine shuts down is given up without its
// callback running, and lets go of what the callback holds (callbacks that
// keep their own load would otherwise keep it, and themselves, for ever).
TEST(AssetLoaderShutdown, WaitingLoadsLetGoOfTheirCallbacks) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> held = token;
    bool ran = false;
    {
        testing_support::TestEngine test;
        auto& assets = engine::AssetLoader::Current();
        // No step follows, so both requests are still waiting when the engine is destroyed at the
        // end of the block.
        auto load = assets.LoadAsync<engine::TemplateAsset>("Tests/Templates/Lamp.template");
        // The callback holds its own handle, a cycle that letting go of the local handle does not
        // break; the loader has to drop the callback.
        load.OnCompleted([load, token, &ran](std::shared_ptr<engine::TemplateAsset>) { ran = true; });
        auto made = assets.InstantiateAsync("Tests/Templates/Lamp.template");
        made.OnCompleted([made, token, &ran] { ran = true; });
        // From here only the callbacks keep the token alive, so the weak pointer expires only if
        // both are destroyed.
        token.reset();
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(held.expired());
}
