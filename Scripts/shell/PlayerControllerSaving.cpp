#include "Engine/Core/Log.h"
#include "Scripts/Constants.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/story/StoryVariables.h"

// The state the saved game left the player in; a fresh game walks.
void PlayerController::InitState() {
    std::string saved = StoryVariables().PlayerState();
    SwitchToState(saved.empty() ? Constants::PlayerStates::Walking : saved);
}

// Fix-ups of older saves come with saving; every save so far is current.
void PlayerController::ApplyDbMigrations() { engine::Log::Info("Story data is current: no migrations to apply"); }
