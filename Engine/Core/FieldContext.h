#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// What a field reader needs while content is turned into objects: where it
// is (for error messages) and a way to resolve object references once every
// object of the file exists.
class FieldContext {
public:
    explicit FieldContext(std::string source) : _source(std::move(source)) {}

    const std::string& Source() const { return _source; }
    const std::string& Place() const { return _place; }
    void SetPlace(std::string place) { _place = std::move(place); }

    void Error(const std::string& message);
    bool HasErrors() const { return !_errors.empty(); }
    const std::vector<std::string>& Errors() const { return _errors; }

    void RegisterObject(const std::string& id, GameObject* object);
    GameObject* FindObject(const std::string& id) const;
    // Runs after every object of the file exists, before any hook.
    void Defer(std::function<void(FieldContext&)> fixup);
    void RunDeferred();

private:
    std::string _source;
    std::string _place;
    std::vector<std::string> _errors;
    std::unordered_map<std::string, GameObject*> _objects;
    std::vector<std::function<void(FieldContext&)>> _deferred;
};

}  // namespace engine
