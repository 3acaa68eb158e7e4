#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"
#include "Scripts/saving/SaveResult.h"

// One game save in flight per process. Requests made while a save runs wait
// for it and are then served together by one more save of the newest state,
// under every backup name that was asked for; every request's completion
// runs, once, with the result of the save that served it. Without this an
// auto-save, a bed save and a pause-menu save could overlap and an older
// record land last.
class SaveQueue {
public:
    // Writes one save (with a backup under the name, when given) and says how
    // it went. It is called with the newest runner of the waiting requests.
    using Runner = std::function<engine::Task<SaveResult>(std::optional<std::string> backupName)>;

    static void Request(Runner run, SaveCallback onComplete, std::optional<std::string> backupName);
    static bool Busy() { return _busy; }

private:
    struct Batch {
        Runner run;
        std::vector<SaveCallback> completions;
        std::vector<std::string> backupNames;
    };
    static engine::Task<> Drain();
    static engine::Task<SaveResult> Serve(Batch& batch);
    static void Complete(const Batch& batch, SaveResult result);

    static inline bool _busy = false;
    static inline std::optional<Batch> _waiting;
};
