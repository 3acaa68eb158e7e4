#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// The outcome of an inventory operation that can fail on outside input: a
// value, or a readable error. Bad input never throws; reading the value of a
// failed result is a programmer error and does.
template <class T>
class [[nodiscard]] InventoryResult {
public:
    InventoryResult(T value) : _value(std::move(value)) {}

    static InventoryResult Failure(std::string error) { return InventoryResult(std::move(error), 0); }

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return _error; }

    const T& Value() const& { return Checked(); }
    T& Value() & { return const_cast<T&>(Checked()); }
    T&& Value() && { return std::move(const_cast<T&>(Checked())); }

private:
    InventoryResult(std::string error, int) : _error(std::move(error)) {}

    const T& Checked() const {
        if (!_value) {
            throw std::logic_error("InventoryResult read after failure: " + _error);
        }
        return *_value;
    }

    std::optional<T> _value;
    std::string _error;
};

template <>
class InventoryResult<void> {
public:
    InventoryResult() = default;

    static InventoryResult Failure(std::string error) {
        InventoryResult result;
        result._failed = true;
        result._error = std::move(error);
        return result;
    }

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return _error; }

private:
    bool _failed = false;
    std::string _error;
};

}  // namespace engine
