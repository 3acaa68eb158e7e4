/*
 * Converts between item-count text and entries, and narrows quantities for display. Parse cuts the
 * text at commas and passes each piece through the two local checks; one bad piece voids the whole
 * list. Format writes the same form back without checking keys.
 */
#include "Scripts/inventory/ItemCountList.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "Engine/Core/Log.h"

namespace {

// The cast keeps bytes above 127 positive where char is signed, so UTF-8 letters pass while spaces
// and control characters fail.
bool PlainKey(std::string_view key) {
    return !key.empty() && std::none_of(key.begin(), key.end(), [](char c) {
        return c == ':' || static_cast<unsigned char>(c) <= ' ';
    });
}

std::optional<std::int64_t> Quantity(std::string_view text) {
    // from_chars alone would accept a leading minus, so digits are checked first: "-2" gives none.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reached with digits only, so this catches a number too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::vector<ItemCountList::Entry>> ItemCountList::Parse(std::string_view text, std::string_view source) {
    std::vector<Entry> entries;
    while (true) {
        size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        if (!part.empty()) {
            // Splits at the first colon, so "a:1:2" leaves "1:2" as the quantity and is refused.
            size_t colon = part.find(':');
            std::optional<std::int64_t> quantity;
            if (colon != std::string_view::npos) {
                quantity = Quantity(part.substr(colon + 1));
            }
            if (!quantity || !PlainKey(part.substr(0, colon))) {
                engine::Log::Error("Item-count list" + (source.empty() ? std::string() : " of " + std::string(source)) +
                                   ": '" + std::string(part) + "' is not key:quantity");
                return std::nullopt;
            }
            // Repeated keys stay separate entries; nothing is summed here.
            entries.push_back({std::string(part.substr(0, colon)), *quantity});
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return entries;
}

std::string ItemCountList::Format(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries) {
        if (!text.empty()) {
            text += ',';
        }
        text += entry.Key + ":" + std::to_string(entry.Quantity);
    }
    return text;
}

// Clamping comes before the cast, so 3000000000 shows as 2147483647 instead of wrapping.
int ItemCountList::ShownQuantity(std::int64_t quantity) {
    return static_cast<int>(std::clamp<std::int64_t>(quantity, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
