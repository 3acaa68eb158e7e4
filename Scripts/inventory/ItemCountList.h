#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An item-count list ("RequiredToBuy"): entries "key:quantity" joined by
// commas, for example "tomato:2,fireWood:1". Empty entries are dropped, so an
// empty text, a trailing comma or a doubled one is harmless.
class ItemCountList {
public:
    struct Entry {
        std::string Key;
        std::int64_t Quantity = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // The entries in order. None (logged, naming `source`) when any entry is
    // not a key, a colon and a decimal whole number: a price that cannot be
    // read must not turn into a cheaper one.
    static std::optional<std::vector<Entry>> Parse(std::string_view text, std::string_view source = {});
    static std::string Format(const std::vector<Entry>& entries);
    // Counts shown on screen are 32-bit.
    static int ShownQuantity(std::int64_t quantity);
};
