/*
 * Converts a save record to and from JSON text and refuses invalid UTF-8 in both directions.
 * ToJson validates each member before it writes anything, and FromJson validates the whole text
 * before SaveRecordJson reads it. Both take the member names from one array, whose order must
 * match the field pointers in FromJson, so a new member needs the same position in both.
 */
#include "Scripts/saving/SaveData.h"

#include "Scripts/saving/SaveRecordJson.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
const char* const memberNames[] = {"Name", "InventoryJson", "DialogueJson"};

}  // namespace

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        // Sixty-four ASCII bytes at a time where the processor has 16-byte
        // lanes, then thirty-two, then eight: most of a save is ASCII.
#if defined(__SSE2__)
        while (i + 64 <= text.size()) {
            const auto* at = reinterpret_cast<const __m128i*>(text.data() + i);
            __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                                       _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)));
            // The mask gathers the top bit of each byte; a set bit means a non-ASCII byte
            // somewhere in the 64, which the narrower steps below then approach.
            if (_mm_movemask_epi8(any)) break;
            i += 64;
        }
#endif
        if (i + 32 <= text.size()) {
            std::uint64_t words[4];
            std::memcpy(words, text.data() + i, 32);
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0) {
                i += 32;
                continue;
            }
        }
        if (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        // Reached when the next eight bytes hold a non-ASCII one or fewer than eight remain. One
        // character is decoded, then the loop tries the wide steps again.
        unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the count of following bytes and the top bits of the code point;
        // each following byte adds six bits. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
        size_t extra = 0;
        unsigned code = 0;
        if ((lead & 0xe0) == 0xc0) {
            extra = 1;
            code = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2;
            code = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // A continuation byte where a character should start, or a lead of 0xF8 and above.
            return false;
        }
        // The last byte needed is at i + extra, so a sequence cut off by the end of the text is
        // refused before it is read.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        static constexpr unsigned smallest[] = {0, 0x80, 0x800, 0x10000};
        // C0 80, for example, decodes to 0, below the 0x80 that a two-byte form must reach.
        if (code < smallest[extra] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
        i += extra + 1;
    }
    return true;
}

std::string SaveData::ToJson() const {
    // A record the reader would refuse must never reach a file.
    for (const auto* member : {&Name, &InventoryJson, &DialogueJson}) {
        if (*member && !IsValidUtf8(**member)) throw std::invalid_argument("a save record text is not valid UTF-8");
    }
    std::string out;
    // Names and punctuation take 48 bytes when all three members are texts; escaped characters can
    // still make the string grow.
    out.reserve(64 + Name.value_or("").size() + InventoryJson.value_or("").size() + DialogueJson.value_or("").size());
    out += '{';
    SaveRecordJson::AppendMember(out, memberNames[0], Name, true);
    SaveRecordJson::AppendMember(out, memberNames[1], InventoryJson, false);
    SaveRecordJson::AppendMember(out, memberNames[2], DialogueJson, false);
    out += '}';
    return out;
}

bool SaveData::FromJson(std::string_view text, std::optional<SaveData>& out, std::string& error) {
    // The mark is itself valid UTF-8, so the check below would let it pass.
    if (text.size() >= 3 && text.substr(0, 3) == "\xef\xbb\xbf") {
        error = "the save starts with a byte-order mark";
        return false;
    }
    if (!IsValidUtf8(text)) {
        error = "the save is not valid UTF-8";
        return false;
    }
    SaveData record;
    std::optional<std::string>* fields[] = {&record.Name, &record.InventoryJson, &record.DialogueJson};
    std::string badMember;
    bool isNull = false;
    bool read = SaveRecordJson::Read(
        text, isNull,
        [&](SaveRecordJson::Member& member) {
            for (int i = 0; i < 3; ++i) {
                if (member.name != memberNames[i]) continue;
                // The callback returns nothing to the reader, so a wrong type is noted here and
                // refused once the reading is over.
                if (!member.isText) badMember = memberNames[i];
                *fields[i] = std::move(member.text);
            }
        },
        error);
    if (!read) return false;
    if (!badMember.empty()) {
        error = "the save member " + badMember + " is not a text";
        return false;
    }
    // The caller's record changes only from here on; a refused text leaves it as it was.
    if (isNull) {
        out.reset();
    } else {
        out = std::move(record);
    }
    return true;
}
