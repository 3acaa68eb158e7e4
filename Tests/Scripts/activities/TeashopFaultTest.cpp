/*
 * Checks that a teashop session survives a sudden kill once its save has been reported. The test
 * forks: the child plays, saves, writes what it saw to a marker file and then idles, while the
 * parent polls for that file, kills the child and reaps it. Only then does the parent start the
 * game itself from the same data folder and compare inventory, balance, records and rebuilt
 * furniture with the child's numbers. The marker file is the only channel between the two
 * processes, so its appearance must mean that the save is done.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "Engine/IO/FileSystem.h"
#include "Scripts/activities/CustomerBehaviour.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/saving/SaveResult.h"
#include "Tests/Scripts/activities/TeashopFixture.h"

namespace activities_tests {
namespace {

// What the killed run saw after its last save, as "chairs tables balance x z".
struct Seen {
    // Once reading the marker fails, the values after that point keep their -1, which matches none
    // of the counts expected below.
    long chairs = -1, tables = -1, balance = -1;
    float x = 0, z = 0;
};

class TeashopFault : public TeashopInTheGame {
protected:
    // Game set up by SetUp only in the child: the parent must start fresh
    // from what the child left on disk.
    void SetUp() override {}
    // The fixture is constructed before the fork, so parent and child name the same file.
    std::string Marker() const { return test.data.File("seen.txt"); }

    // A day in the teashop: a chair placed, a table placed and picked up
    // again, a dish sold to a guest, then the save the next auto-save makes.
    void PlayThenWaitToBeKilled() {
        TeashopInTheGame::SetUp();
        PlayerController::AddToInventory("woodenChair", 1);
        PlayerController::AddToInventory("woodenTable", 1);
        PlayerController::AddToInventory("masalaChai", 2);
        Inventory().SetBalance(10);
        Area()->SetupItemKey("woodenChair");
        // The ghost does not have to be there as soon as the key is set, so the cursor is moved
        // only after it has appeared.
        StepUntil([] { return Area()->Ghost() != nullptr; }, 2);
        Area()->Cursor().SetPosition({26.5f, 0, 7.25f});
        Frames(2);
        Area()->OnInteract();
        Seconds(1.5);
        Area()->SetupItemKey("woodenTable");
        StepUntil([] { return Area()->Ghost() != nullptr; }, 2);
        Area()->Cursor().SetPosition({31, 0, 5});
        Frames(2);
        Area()->OnInteract();
        Seconds(1.5);
        // Pieces returns its own vector, so removing a piece does not disturb the list being
        // walked.
        for (TeashopFurniture* piece : Pieces(Area())) {
            if (piece->InventoryKey == "woodenTable") piece->RemoveItem();
        }
        // The table counts as owned again only after the player has picked it up, so this must
        // come before the save.
        CollectLandedPickup();

        engine::GameObject* guestObject = engine::GameObject::Create("Guest");
        auto* guest = guestObject->AddComponent<CustomerBehaviour>();
        engine::GameObject* dish = engine::GameObject::Create("Dish");
        auto* widget = dish->AddComponent<InventoryUIItem>();
        widget->SetDefinition(Inventory().Catalog()->FindDefinition("masalaChai"));
        // The sale takes one of the two masalaChai and adds 12 to the balance of 10, giving the 22
        // and the single dish checked by the parent.
        guest->SellOffered(widget);

        bool saved = false;
        player->SaveGame([&saved](SaveResult result) { saved = result == SaveResult::Saved; });
        StepUntil([&] { return saved; }, 5);
        // _exit skips destructors and exit handlers, so the child does not run the fixture's
        // teardown beside the parent. No marker is written, and the parent reports that after its
        // wait.
        if (!saved) _exit(2);
        std::vector<engine::ItemPtr> records = Records();
        std::ofstream out(Marker() + ".tmp");
        // The line ends with a sixth number, the record count, which the parent needs to tell a
        // missing record from a placed one; without records the coordinates are written as -1.
        out << Owned("woodenChair") << " " << Owned("woodenTable") << " " << Inventory().Balance() << " "
            << (records.empty() ? -1 : *records[0]->GetNumber("LocationX")) << " "
            << (records.empty() ? -1 : *records[0]->GetNumber("LocationZ")) << " " << records.size() << "\n";
        out.close();
        // Renaming the closed file within one folder is atomic, so the polling parent cannot read
        // a half-written line.
        std::rename((Marker() + ".tmp").c_str(), Marker().c_str());
        // pause returns after a handled signal, hence the loop: the child steps no more frames and
        // must end by the kill, not by an orderly shutdown.
        for (;;) pause();
    }
};

TEST_F(TeashopFault, AKillRightAfterTheSaveLosesNothingOfTheTeashop) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayThenWaitToBeKilled();
        _exit(0);
    }
    // 6000 waits of 10 ms give the child about 60 seconds. If it has already exited, the kill
    // below still succeeds, since an unreaped child keeps its process id.
    for (int wait = 0; wait < 6000 && !engine::FileSystem::Exists(Marker()); ++wait) usleep(10'000);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Reaping makes sure the child is gone before the parent opens the same data folder.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(engine::FileSystem::Exists(Marker())) << "the killed run never saved";
    std::ifstream in(Marker());
    Seen seen;
    size_t records = 0;
    in >> seen.chairs >> seen.tables >> seen.balance >> seen.x >> seen.z >> records;
    EXPECT_EQ(seen.chairs, 0);
    EXPECT_EQ(seen.tables, 1) << "the table was picked up again";
    EXPECT_EQ(seen.balance, 10 + 12) << "the dish's sell cost";
    // The one record belongs to the chair; picking up the table must have taken its record away.
    ASSERT_EQ(records, 1u);

    // A new run from the same data folder finds it all as it was.
    TeashopInTheGame::SetUp();
    EXPECT_EQ(Owned("woodenChair"), seen.chairs);
    EXPECT_EQ(Owned("woodenTable"), seen.tables);
    EXPECT_EQ(Owned("masalaChai"), 1);
    EXPECT_EQ(Inventory().Balance(), seen.balance);
    std::vector<engine::ItemPtr> restored = Records();
    ASSERT_EQ(restored.size(), 1u);
    // 26.5 and 7.25 are exact in binary, so going through double and back to float costs nothing.
    EXPECT_FLOAT_EQ(static_cast<float>(*restored[0]->GetNumber("LocationX")), 26.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(*restored[0]->GetNumber("LocationZ")), 7.25f);
    // The records are there before their furniture is, so the pieces are counted only when none is
    // pending.
    ASSERT_TRUE(StepUntil([] { return Area()->PendingPieces() == 0; }, 2));
    Frames(3);
    std::vector<TeashopFurniture*> pieces = Pieces(Area());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0]->GetTransform().Position().x, 26.5f);
    EXPECT_FLOAT_EQ(pieces[0]->GetTransform().Position().z, 7.25f);
}

}  // namespace
}  // namespace activities_tests
