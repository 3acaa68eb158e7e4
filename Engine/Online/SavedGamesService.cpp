#include "Engine/Online/SavedGamesService.h"

namespace engine {

const char* SavedGameStatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::TimedOut: return "TimedOut";
        case SavedGameStatus::NetworkError: return "NetworkError";
        case SavedGameStatus::InternalError: return "InternalError";
        case SavedGameStatus::NotAuthenticated: return "NotAuthenticated";
        case SavedGameStatus::NotOpen: return "NotOpen";
        case SavedGameStatus::BadName: return "BadName";
        case SavedGameStatus::ConflictUnresolved: return "ConflictUnresolved";
    }
    return "Unknown";
}

}  // namespace engine
