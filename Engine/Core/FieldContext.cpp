/*
 * Gathers errors prefixed with source and place, and holds fixups back until RunDeferred, when ids
 * registered in the meantime can be resolved.
 */
#include "Engine/Core/FieldContext.h"

#include "Engine/Core/Log.h"

namespace engine {

void FieldContext::Error(const std::string& message) {
    std::string text = _source + (_place.empty() ? "" : ": " + _place) + ": " + message;
    Log::Error(text);
    _errors.push_back(std::move(text));
}

void FieldContext::RegisterObject(const std::string& id, GameObject* object) { _objects[id] = object; }

GameObject* FieldContext::FindObject(const std::string& id) const {
    auto found = _objects.find(id);
    return found == _objects.end() ? nullptr : found->second;
}

void FieldContext::Defer(std::function<void(FieldContext&)> fixup) { _deferred.push_back(std::move(fixup)); }

void FieldContext::RunDeferred() {
    // The list is moved out first, so a fixup may call Defer without disturbing this loop; the new
    // one waits for the next run.
    auto deferred = std::move(_deferred);
    _deferred.clear();
    for (auto& fixup : deferred) {
        fixup(*this);
    }
}

}  // namespace engine
