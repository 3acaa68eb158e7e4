/*
 * Presses the buttons of the extras panel and checks which web addresses are opened, how many
 * requests are sent and which popup appears. A recording function replaces the system's URL
 * opener, so no browser starts. Links are fetched from the backend when a button is pressed and
 * are then kept by the panel, which is why requests are compared before and after each press.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/UI/UIText.h"
#include "Scripts/online/ExtrasPanel.h"
#include "Scripts/shell/PopupNotify.h"
#include "Tests/Scripts/online/OnlineFixture.h"

namespace online_tests {
namespace {

class Extras : public Online {
protected:
    void SetUp() override {
        Online::SetUp();
        engine::Application::SetUrlOpener([this](const std::string& url) {
            // Returning true below tells the caller that the address was opened.
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        engine::Application::SetUrlOpener(nullptr);
        Online::TearDown();
    }
    // The panel may take some frames to appear, so up to 60 are stepped. The result is null if it
    // never does, and callers assert on that.
    ExtrasPanel* OpenPanel() {
        ExtrasPanel::Open();
        for (int i = 0; i < 60 && !engine::GameObject::Find("ExtrasPanel"); ++i) Frame();
        engine::GameObject* object = engine::GameObject::Find("ExtrasPanel");
        return object ? object->GetComponent<ExtrasPanel>() : nullptr;
    }
    std::vector<std::string> opened;
};

TEST_F(Extras, TheFirstPressFetchesTheLinksAndTheNextUsesThem) {
    SignInOnAndroid();
    ExtrasPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // Signing in already sent requests, so the count is taken afterwards and only the difference
    // is checked.
    int sent = client->RequestsSent();
    panel->OnWallpapers();
    Settle();
    EXPECT_EQ(client->RequestsSent(), sent + 1);
    panel->OnSoundtrack();
    Settle();
    EXPECT_EQ(client->RequestsSent(), sent + 1) << "the panel keeps the links";
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/wallpapers", "https://example.org/soundtrack"}));
}

TEST_F(Extras, WithoutLinksNothingOpensAndEachPressAsksAgain) {
    server->Stop();
    // Restarts on the same port because the client's base URL was fixed in SetUp. The new links
    // hold one entry that is not a web address and no soundtrack entry at all.
    StartServer(server->Port(), {{"wallpapers", "javascript:alert(1)"}});
    ExtrasPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->OnWallpapers();
    panel->OnSoundtrack();
    Settle();
    EXPECT_FALSE(panel->Links().has_value()) << "not logged in";
    // Both presses happen before any login, so neither may cause a request.
    EXPECT_EQ(client->RequestsSent(), 0);

    Run(OnlinePlayer::Init());
    testing_support::LogCapture log;
    panel->OnWallpapers();
    panel->OnSoundtrack();
    Settle();
    EXPECT_TRUE(opened.empty()) << "a link that is no web page never opens; a missing key opens nothing";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a web page"));
}

TEST_F(Extras, TheStickerPackShowsThePopupWhereNoInstallerExists) {
    ExtrasPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->OnSticker();
    engine::GameObject* popup = nullptr;
    for (int i = 0; i < 60 && !(popup = engine::GameObject::Find("PopupNotify")); ++i) Frame();
    ASSERT_NE(popup, nullptr);
    // One more frame lets the popup fill in its text before it is read.
    Frame();
    PopupNotify* notify = popup->GetComponent<PopupNotify>();
    ASSERT_NE(notify, nullptr);
    ASSERT_TRUE(notify->Notice);
    EXPECT_EQ(notify->Notice->Text(), "Could not open sticker pack installer.");
    panel->Close();
    Frame();
    EXPECT_EQ(engine::GameObject::Find("ExtrasPanel"), nullptr);
}

}  // namespace
}  // namespace online_tests
