#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Assets/Address.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonAsset.h"
#include "Engine/Core/GameObject.h"
#include "Tests/Engine/Core/Recorder.h"
#include "Tests/Support/TestEngine.h"

using engine::AssetLoader;
using engine::LogLevel;

namespace {

TEST(AddressTest, AddressesStayInsideTheContentFolder) {
    struct Case {
        const char* text;
        bool ok;
        const char* path;
        const char* subName;
    };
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
    AssetLoader& assets = test.engine.Assets();
};

TEST_F(AssetLoaderTest, LoadsCompleteOnALaterFrameAndFailuresStillComplete) {
    testing_support::LogCapture log;
    auto good = assets.LoadAsync<engine::TemplateAsset>("Tests/Templates/Lamp.template");
    auto missing = assets.LoadAsync<engine::TemplateAsset>("Tests/Templates/Nothing.template");
    auto escaping = assets.LoadAsync("../ProjectSettings.json");
    EXPECT_FALSE(good.IsDone());
    test.engine.Step();
    ASSERT_TRUE(good.IsDone());
    ASSERT_NE(good.Result(), nullptr);
    EXPECT_EQ(good.Result()->Data()["name"], "LampRoot");
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_TRUE(escaping.IsDone());
    EXPECT_EQ(escaping.Result(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nothing.template"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "leaves its folder"));
    good.Release();
    good.Release();
    EXPECT_EQ(good.Result(), nullptr);
}

TEST_F(AssetLoaderTest, WaitForCompletionLoadsNow) {
    auto handle = assets.LoadAsync<engine::TemplateAsset>("Tests/Templates/Lamp.template");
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
        const char* content;
        const char* expected;
    };
    const Case cases[] = {
        {"{ \"name\": \"Lamp\", ", "line 1, column"},
        {"{\n  \"name\": \"Lamp\",\n  \"components\": [ { \"type\": \"Samovar\" } ]\n}", "unknown component type \"Samovar\""},
        {"{ \"components\": [ { \"type\": \"Recorder\", \"fields\": { \"colour\": 1 } } ] }", "unknown field \"colour\""},
        {"{ \"components\": [ { \"type\": \"Recorder\", \"fields\": { \"other\": { \"ref\": \"ghost\" } } } ] }",
         "no object with id 'ghost'"},
        {"{ \"tag\": \"Wizard\" }", "not defined in the project settings"},
        {"{ \"children\": [ { \"template\": \"Tests/Templates/Self.template\" } ] }", "nest too deeply"},
        {"{ \"name\": \"Lamp\", \"colour\": \"red\" }", "unknown key \"colour\""},
    };
    testing_support::TempFolder content;
    std::filesystem::create_directories(content.Path() + "/Tests/Templates");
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
            named |= entry.message.find("Self.template") != std::string::npos &&
                     entry.message.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(named) << "expected \"" << c.expected << "\" for " << c.content;
    }
    test.engine.Step();
    EXPECT_EQ(engine::GameObject::Find("Lamp"), nullptr);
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
        auto load = assets.LoadAsync<engine::TemplateAsset>("Tests/Templates/Lamp.template");
        load.OnCompleted([load, token, &ran](std::shared_ptr<engine::TemplateAsset>) { ran = true; });
        auto made = assets.InstantiateAsync("Tests/Templates/Lamp.template");
        made.OnCompleted([made, token, &ran] { ran = true; });
        token.reset();
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(held.expired());
}
