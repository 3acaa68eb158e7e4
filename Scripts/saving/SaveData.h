#pragma once

#include <optional>
#include <string>
#include <string_view>

// One save of the game: its name and the two halves as JSON texts of their
// own (the item facility's data layer and the conversation system's record).
class SaveData {
public:
    std::optional<std::string> Name;
    std::optional<std::string> InventoryJson;
    std::optional<std::string> DialogueJson;

    // {"Name":..,"InventoryJson":..,"DialogueJson":..} in that order, no
    // indentation, null for a missing member; UTF-8 without a byte-order mark.
    std::string ToJson() const;
    // The text "null" reads as no record. Anything that is not valid UTF-8
    // JSON of an object (or null) is refused with a reason; members of other
    // names are ignored, missing ones read as null.
    static bool FromJson(std::string_view text, std::optional<SaveData>& out, std::string& error);

    friend bool operator==(const SaveData&, const SaveData&) = default;
};

bool IsValidUtf8(std::string_view text);
