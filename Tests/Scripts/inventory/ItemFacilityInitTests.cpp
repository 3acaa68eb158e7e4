/*
 * Tests the component that starts the inventory facility: who claims the start-up, how the local
 * file is read and written, and what is refused. A last test compares key constants with the
 * catalog's JSON. LoadScene brings in the scene's components, Claimer finds the one in charge, and
 * Start runs its Initialize routine and returns the failure text. The facility is a singleton, so
 * it has to be stopped with Uninitialize before it can start again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/inventory/ItemCatalogKeys.h"
#include "Scripts/inventory/ItemFacilityInit.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

namespace {

class ItemFacility : public testing::Test {
protected:
    testing_support::TestEngine test;
    engine::InventorySystem& facility = engine::InventorySystem::Instance();

    void LoadScene() {
        test.engine.Scenes().LoadSceneAsync("Tests/Scenes/ItemFacility");
        // Loading is asynchronous, so frames have to run before the new scene's objects can be
        // found. Components of the scene before must be fetched anew.
        test.engine.Step();
        test.engine.Step();
    }
    ItemFacilityInit* Claimer() {
        engine::GameObject* object = engine::GameObject::Find("ItemFacility");
        return object ? object->GetComponent<ItemFacilityInit>() : nullptr;
    }
    std::string File(const std::string& name) { return engine::Application::PersistentDataPath() + "/" + name; }
    std::string Read(const std::string& path) {
        std::string text, error;
        engine::FileSystem::ReadAll(path, text, error);
        return text;
    }
    // Starts the facility through the component; the failure's text, or "".
    std::string Start(ItemFacilityInit& init) {
        std::string failure;
        // The token is held until the routine has run, so a failure reported along the way is
        // caught. Initialize returns no routine when the facility already runs; that fails the
        // check below instead of dereferencing an empty optional.
        auto token = init.OnInitializationFailed.Subscribe([&](const std::string& error) { failure = error; });
        auto routine = init.Initialize();
        EXPECT_TRUE(routine.has_value());
        if (routine) testing_support::RunTask(test.engine, std::move(*routine));
        return failure;
    }
};

// The first component claims the start-up; the others remove themselves
// (their whole object when alone on it); reloading the scene lets its new
// component claim again, because the old one gave the claim back.
TEST_F(ItemFacility, OneClaimerAndTheClaimGoesWithIt) {
    LoadScene();
    ASSERT_NE(Claimer(), nullptr);
    // This tells that a component holds the claim, not that the facility runs: Start comes later
    // and still gets a routine.
    EXPECT_TRUE(ItemFacilityInit::Initialized());
    EXPECT_EQ(engine::GameObject::Find("SecondFacility"), nullptr) << "alone on its object: the object went";
    engine::GameObject* shelf = engine::GameObject::Find("Shelf");
    ASSERT_NE(shelf, nullptr) << "beside another component: only itself went";
    EXPECT_EQ(shelf->GetComponent<ItemFacilityInit>(), nullptr);

    LoadScene();
    ASSERT_NE(Claimer(), nullptr) << "the reloaded scene's component claims again";
    EXPECT_TRUE(ItemFacilityInit::Initialized());
    EXPECT_EQ(Start(*Claimer()), "");
    EXPECT_TRUE(facility.IsInitialized());
    EXPECT_FALSE(Claimer()->Initialize().has_value()) << "the facility runs already";

    int willShutdown = 0, shutdown = 0;
    // Both subscriptions must exist before Uninitialize, since that call raises the events; one of
    // each gives the sum of 2.
    auto a = Claimer()->OnWillShutdown.Subscribe([&] { ++willShutdown; });
    auto b = Claimer()->OnShutdown.Subscribe([&] { ++shutdown; });
    Claimer()->Uninitialize();
    EXPECT_FALSE(facility.IsInitialized());
    EXPECT_EQ(willShutdown + shutdown, 2) << "the facility's events are passed on";
}

// The local file: none gives an empty layer; changes reach it at the end of
// the frame and at shutdown, and a new start reads them back.
TEST_F(ItemFacility, LocalFileRoundTrip) {
    LoadScene();
    ItemFacilityInit& init = *Claimer();
    const std::string path = File(ItemFacilityInit::DefaultFilename);
    ASSERT_FALSE(engine::FileSystem::Exists(path));
    ASSERT_EQ(Start(init), "");
    EXPECT_EQ(facility.CountItems(), 0u);
    EXPECT_EQ(facility.FilePath(), path);

    engine::ItemPtr seed = facility.CreateItem(ItemCatalogKeys::Items::tomatoSeed::Key);
    ASSERT_NE(seed, nullptr);
    // Creating the item and setting its quantity are two changes in one frame, and neither writes
    // the file by itself.
    facility.SetQuantity(*seed, 5);
    EXPECT_FALSE(engine::FileSystem::Exists(path)) << "written once, at the end of the frame";
    test.engine.Step();
    ASSERT_TRUE(engine::FileSystem::Exists(path));
    // No frame follows this write, so the end-of-frame save can't store it and Uninitialize has
    // to.
    seed->SetProperty(ItemCatalogKeys::Items::tomatoSeed::MutableProperties::Seen, engine::PropertyValue(true));
    init.Uninitialize();
    const nlohmann::json saved = nlohmann::json::parse(Read(path));
    ASSERT_EQ(saved["items"].size(), 1u);

    ASSERT_EQ(Start(init), "");
    ASSERT_EQ(facility.CountItems(), 1u);
    // Looked up afresh, because seed is the object from the run before the shutdown.
    engine::ItemPtr back = facility.FirstItem(*facility.Catalog()->FindDefinition(ItemCatalogKeys::Items::tomatoSeed::Key));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Quantity(), 5);
    EXPECT_EQ(back->GetBool("Seen"), true) << "a property write made before shutdown was kept";
}

// Refused files stay byte for byte; names that are no plain file name of the
// data folder, and none at all, fail with the event and touch nothing.
TEST_F(ItemFacility, RefusedFilesAndNamesFailWithTheEvent) {
    LoadScene();
    ItemFacilityInit& init = *Claimer();
    testing_support::LogCapture log;
    const std::string path = File(ItemFacilityInit::DefaultFilename);
    std::string scratch;
    // One text isn't JSON at all; the other is well formed but says version 99, so parsing alone
    // doesn't make a file acceptable.
    for (const std::string refused : {std::string("{ not json"), std::string(R"({"version": 99, "nextId": 1,
        "wallet": {}, "items": []})")}) {
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(path, refused, scratch));
        EXPECT_NE(Start(init), "") << refused;
        EXPECT_FALSE(facility.IsInitialized());
        // Changes are saved at the end of a frame, so a refused start that left something to save
        // would overwrite the file here.
        test.engine.Step();
        EXPECT_EQ(Read(path), refused) << "left as it was";
    }

    init.LocalPersistenceFilename = "";
    EXPECT_EQ(Start(init), "Local Persistence filename is not defined.");
    // Parent and absolute paths, subfolders, backslashes and spaces are refused; letters, digits,
    // hyphen, underscore and dot pass, as in Items-2_b.json.
    for (const char* name : {"../escape.json", "sub/inner.json", "..", "/tmp/abs.json", "a\\b.json", "name with space"}) {
        init.LocalPersistenceFilename = name;
        EXPECT_NE(Start(init), "") << name;
        EXPECT_FALSE(facility.IsInitialized()) << name;
    }
    EXPECT_FALSE(engine::FileSystem::Exists(File("../escape.json")));
    EXPECT_TRUE(ItemFacilityInit::IsPlainFilename("Items-2_b.json"));
}

TEST(ItemCatalogKeysTest, EveryKeyAndPropertyIsInTheCatalog) {
    std::string text, error;
    ASSERT_TRUE(engine::FileSystem::ReadAll(testing_support::ContentRoot() + "/Inventory/Catalog.json", text, error));
    const nlohmann::json catalog = nlohmann::json::parse(text);
    // Returns a pointer into catalog, or null for an unknown key. The loop must take entries by
    // reference: the address of a copy would dangle after the return.
    auto item = [&](const std::string& key) -> const nlohmann::json* {
        for (const auto& entry : catalog["items"]) {
            if (entry["key"] == key) return &entry;
        }
        return nullptr;
    };
    using Items = ItemCatalogKeys::Items;
    struct Entry {
        const char* key;
        const char* staticProperty;
        const char* mutableProperty;
    } items[] = {
        {Items::tomatoSeed::Key, Items::tomatoSeed::StaticProperties::BuyCost, Items::tomatoSeed::MutableProperties::Seen},
        {Items::tomato::Key, Items::tomato::StaticProperties::SellCost, Items::tomato::MutableProperties::Seen},
        {Items::fireWood::Key, Items::fireWood::StaticProperties::SellCost, Items::fireWood::MutableProperties::Seen},
    };
    for (const Entry& entry : items) {
        const nlohmann::json* found = item(entry.key);
        ASSERT_NE(found, nullptr) << entry.key;
        // at throws when the section itself is missing, where operator[] on a const object would
        // be undefined.
        EXPECT_TRUE(found->at("static").contains(entry.staticProperty)) << entry.key;
        EXPECT_TRUE(found->at("mutable").contains(entry.mutableProperty)) << entry.key;
    }
    EXPECT_EQ(catalog["currency"]["key"], ItemCatalogKeys::Currencies::svaran::Key);
    // The store's key is looked up in the same items array as the things themselves.
    EXPECT_NE(item(ItemCatalogKeys::Stores::main::Key), nullptr);
}

}  // namespace
