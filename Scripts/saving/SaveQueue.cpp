#include "Scripts/saving/SaveQueue.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"

void SaveQueue::Request(Runner run, SaveCallback onComplete, std::optional<std::string> backupName) {
    if (!_waiting) _waiting.emplace();
    _waiting->run = std::move(run);
    if (onComplete) _waiting->completions.push_back(std::move(onComplete));
    if (backupName && !backupName->empty()) {
        auto& names = _waiting->backupNames;
        if (std::find(names.begin(), names.end(), *backupName) == names.end()) names.push_back(*backupName);
    }
    if (_busy) return;
    engine::Scheduler::Current().Start(Drain());
}

engine::Task<> SaveQueue::Drain() {
    // Clears the queue however the drain ends: finished, or dropped with its
    // engine, when the waiting requests are gone with the game they were for.
    struct Scope {
        Scope() { _busy = true; }
        ~Scope() {
            _busy = false;
            _waiting.reset();
        }
    } scope;
    while (_waiting) {
        Batch batch = std::move(*_waiting);
        _waiting.reset();
        SaveResult result = co_await Serve(batch);
        Complete(batch, result);
    }
}

engine::Task<SaveResult> SaveQueue::Serve(Batch& batch) {
    if (batch.backupNames.empty()) co_return co_await batch.run(std::nullopt);
    // The current save is written with each backup; the last write wins and
    // every one of them holds the newest state.
    SaveResult result = SaveResult::Saved;
    for (const std::string& name : batch.backupNames) {
        SaveResult one = co_await batch.run(name);
        if (one != SaveResult::Saved) result = one;
    }
    co_return result;
}

void SaveQueue::Complete(const Batch& batch, SaveResult result) {
    for (const SaveCallback& completion : batch.completions) {
        try {
            completion(result);
        } catch (const std::exception& failure) {
            engine::Log::Exception(failure.what());
        }
    }
}
