/*
 * Gives painting tests a player, item catalog, camera and file store wired together, so that a
 * saved picture really lands on disk and can be read back. The constructor hands the store to
 * SaveLoadSystem and keeps a plain pointer to it, through which a test counts writes or makes them
 * fail. The destructor takes the store out again, because SaveLoadSystem holds it statically,
 * beyond the life of one fixture.
 */
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Renderer.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace painting_tests {

// The real file store, with a switch that makes painting writes fail before
// anything reaches the disk, and a count of the writes asked for.
class PaintingStore : public SaveLoadFileSystem {
public:
    using SaveLoadFileSystem::SaveLoadFileSystem;
    // The count rises before the switch is tested, so a refused write counts too: one failure and
    // one retry leave it at 2.
    engine::Task<> SavePainting(std::string paintingKey, std::string bytes, std::function<void()> onComplete) override {
        ++writes;
        if (failWrites) throw std::runtime_error("the disk is full");
        co_await SaveLoadFileSystem::SavePainting(std::move(paintingKey), std::move(bytes), std::move(onComplete));
    }
    int writes = 0;
    bool failWrites = false;
};

// The player with its save facade over a file store in the test's data
// folder, the game's item catalog, and a main camera looking along +z from
// (0, 0, -10) onto an off-screen screen.
class PaintingFixture : public player_tests::PlayerFixture {
protected:
    explicit PaintingFixture(int width = 640, int height = 360) {
        auto owned = std::make_unique<PaintingStore>(test.data.Path());
        // Taken before the move below, which leaves owned empty; from then on store is a borrowed
        // pointer.
        store = owned.get();
        SaveLoadSystem::SetPlatformSaveLoad(std::move(owned));
        engine::InventorySystem::Instance().InitializeEmpty(GameCatalog::Load());
        playerObject->AddComponent<SaveLoadSystem>();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and gtest does
        // not allow that in a constructor.
        EXPECT_TRUE(engine::Renderer::Current().CreateOffscreen(width, height));
        test.engine.Step();
    }
    ~PaintingFixture() override { SaveLoadSystem::ResetPlatformSaveLoad(); }

    std::string PaintingPath(const std::string& key) const {
        return test.data.Path() + "/SavedPaintings/" + key + ".png";
    }
    // A file that cannot be opened gives nullopt, an empty one an empty string. Binary mode keeps
    // the bytes unchanged for exact comparison.
    std::optional<std::string> FileBytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::optional<engine::Image> SavedImage(const std::string& key) const {
        std::optional<std::string> bytes = FileBytes(PaintingPath(key));
        if (!bytes) return std::nullopt;
        auto decoded = engine::PngCodec::Decode(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        return decoded.image;
    }
    // An unknown key or an absent catalog also gives 0, so a count of 0 alone does not prove that
    // the key exists.
    static size_t Count(const char* key) {
        const auto* catalog = engine::InventorySystem::Instance().Catalog();
        const auto* definition = catalog ? catalog->FindDefinition(key) : nullptr;
        return definition ? engine::InventorySystem::Instance().CountItems(*definition) : 0;
    }

    PaintingStore* store = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace painting_tests
