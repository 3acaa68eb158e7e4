#include <gtest/gtest.h>

#include "Engine/UI/Toggle.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/SettingsWindow.h"
#include "Tests/Scripts/saving/SavingFixture.h"
#include "Tests/Support/RunTask.h"

namespace {

class CloudSaveToggle : public saving_tests::SavingFixture {
protected:
    ~CloudSaveToggle() override { SavedSettings::DeleteAll(); }
};

// Keeping saves off the cloud takes effect with a save made at once, so the
// choice holds even if the game stops before its next save.
TEST_F(CloudSaveToggle, SwitchingCloudSavingOffInTheGameSavesAtOnce) {
    testing_support::RunTask(test.engine, SavedSettings::Init());
    OpenGateAndAttach();
    SettingsWindow::Open("Settings");
    test.engine.StepFrames(3);
    engine::GameObject* object = engine::GameObject::Find("SettingsWindow");
    ASSERT_TRUE(object);
    auto* window = object->GetComponent<SettingsWindow>();
    size_t before = store->savedAt.size();

    window->CloudSaveToggle->SetIsOn(false);
    test.engine.StepFrames(2);
    EXPECT_TRUE(SavedSettings::GetBool("CloudSaveDisabled"));
    EXPECT_EQ(store->savedAt.size(), before + 1);
    EXPECT_TRUE(SlotBytes().has_value());
}

}  // namespace
