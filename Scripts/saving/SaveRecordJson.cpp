#include "Scripts/saving/SaveRecordJson.h"

#include "Engine/Text/Utf8.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TEATIME_SAVE_SSSE3 1
#endif

namespace {
constexpr int MaxDepth = 64;

// What each byte becomes inside a JSON text: itself, a backslash and a
// letter, or (the other controls) a \u00XX escape.
struct EscapeTable {
    unsigned char extra[256] = {};  // bytes the escape adds: 0, 1 or 5
    char letter[256] = {};
    bool special[256] = {};  // ends a plain run when reading: quote, backslash, controls
    constexpr EscapeTable() {
        for (int c = 0; c < 0x20; ++c) {
            extra[c] = 5;
            special[c] = true;
        }
        const char pairs[][2] = {{'"', '"'}, {'\\', '\\'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\b', 'b'}, {'\f', 'f'}};
        for (const auto& pair : pairs) {
            auto c = static_cast<unsigned char>(pair[0]);
            extra[c] = 1;
            letter[c] = pair[1];
            special[c] = true;
        }
    }
};
constexpr EscapeTable escapes;

// Eight bytes at a time: the high bit of each byte that is a quote, a
// backslash or a control character, exactly, so the set bits can be walked.
static_assert(std::endian::native == std::endian::little, "byte masks count from the low end");
constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t Low7 = 0x7f7f7f7f7f7f7f7full;
constexpr std::uint64_t Highs = 0x8080808080808080ull;
constexpr std::uint64_t EqualBytes(std::uint64_t word, unsigned char byte) {
    std::uint64_t t = word ^ (Ones * byte);
    return ~(((t & Low7) + Low7) | t) & Highs;
}
constexpr std::uint64_t ControlBytes(std::uint64_t word) { return ~(((word & Low7) + Ones * 0x60) | word) & Highs; }
constexpr std::uint64_t SpecialBytes(std::uint64_t word) {
    return ControlBytes(word) | EqualBytes(word, '"') | EqualBytes(word, '\\');
}
static_assert(SpecialBytes(0x4142435c44224546ull) == 0x0000008000800000ull);
static_assert(SpecialBytes(0x1f20ff7f80000a41ull) == 0x8000000000808000ull);
std::uint64_t Load(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}
size_t FirstByte(std::uint64_t mask) { return static_cast<size_t>(std::countr_zero(mask)) >> 3; }

// The byte a two-character escape stands for; 0 for \u and for no escape.
struct UnescapeTable {
    char plain[256] = {};
    constexpr UnescapeTable() {
        const char pairs[][2] = {{'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}};
        for (const auto& pair : pairs) plain[static_cast<unsigned char>(pair[0])] = pair[1];
    }
};
constexpr UnescapeTable unescapes;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Texts are filled through a pointer into a string sized ahead, grown by
// doubling and cut to length at the end, so no byte is appended one at a
// time. The pointer and the end stay in locals: a member written through a
// char pointer could alias anything and would be reloaded after each byte.
char* Grow(std::string& out, char* at, size_t bytes, char*& end) {
    size_t length = static_cast<size_t>(at - out.data());
    out.resize(std::max(out.size() * 2, length + bytes));
    end = out.data() + out.size();
    return out.data() + length;
}

char* Start(std::string& out, size_t guess, char*& end) {
    size_t length = out.size();
    out.resize(length + guess);
    end = out.data() + out.size();
    return out.data() + length;
}

void Finish(std::string& out, const char* at) { out.resize(static_cast<size_t>(at - out.data())); }

#if TEATIME_SAVE_SSSE3
// Sixteen bytes at a time with byte shuffles, for the runs that are plain or
// hold only quotes and backslashes (nearly all of a record, whose texts are
// whole JSON texts). Each half of a group is spread or packed by a shuffle
// looked up by that half's mask of escaped bytes. Anything else (controls, a
// text's end, the rarer escapes) stops the run and goes the scalar way.
// Machines without the shuffle instruction take the scalar way throughout.
struct ShuffleTables {
    // Spreads eight bytes to up to sixteen: lanes 0-7 are the bytes, lanes
    // 8-15 backslashes, so a marked byte takes a backslash before it.
    alignas(16) unsigned char spread[256][16] = {};
    // Packs eight bytes, leaving out the marked ones (escaping backslashes).
    alignas(16) unsigned char pack[256][16] = {};
    unsigned char marks[256] = {};  // how many bytes a mask marks
    constexpr ShuffleTables() {
        for (int mask = 0; mask < 256; ++mask) {
            int j = 0, k = 0;
            for (int i = 0; i < 8; ++i) {
                if (mask & (1 << i)) spread[mask][j++] = 8;
                spread[mask][j++] = static_cast<unsigned char>(i);
                if (!(mask & (1 << i))) pack[mask][k++] = static_cast<unsigned char>(i);
            }
            marks[mask] = static_cast<unsigned char>(j - 8);
            while (j < 16) spread[mask][j++] = 0x80;
            while (k < 16) pack[mask][k++] = 0x80;
        }
    }
};
constexpr ShuffleTables shuffles;

std::atomic<bool> shufflesAllowed{true};

bool HasShuffles() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has && shufflesAllowed.load(std::memory_order_relaxed);
}

struct GroupMasks {
    unsigned quotes, backslashes, controls;
};
[[gnu::target("ssse3")]] inline GroupMasks MasksOf(__m128i group) {
    __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(group, _mm_set1_epi8(0x1f)), group);
    return {static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(group, _mm_set1_epi8('"')))),
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(group, _mm_set1_epi8('\\')))),
            static_cast<unsigned>(_mm_movemask_epi8(controls))};
}

// Escapes from[0, size) while groups hold no control; returns the bytes read
// and leaves `to` behind what was written. Each half of a group is stored
// whole, so up to 32 bytes past `to` are written per group; it stops when
// `end` is nearer.
[[gnu::target("ssse3")]] size_t EscapeRun(const char* from, size_t size, char*& to, const char* end) {
    const __m128i backslashes = _mm_set1_epi8('\\');
    size_t i = 0;
    char* at = to;
    for (; i + 16 <= size && end - at >= 32; i += 16) {
        __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        GroupMasks masks = MasksOf(group);
        if (masks.controls) break;
        unsigned marked = masks.quotes | masks.backslashes;
        if (!marked) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), group);
            at += 16;
            continue;
        }
        unsigned low = marked & 0xff, high = marked >> 8;
        __m128i spreadLow = _mm_shuffle_epi8(_mm_unpacklo_epi64(group, backslashes),
                                             _mm_load_si128(reinterpret_cast<const __m128i*>(shuffles.spread[low])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), spreadLow);
        at += 8 + shuffles.marks[low];
        __m128i spreadHigh = _mm_shuffle_epi8(_mm_unpackhi_epi64(group, backslashes),
                                              _mm_load_si128(reinterpret_cast<const __m128i*>(shuffles.spread[high])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), spreadHigh);
        at += 8 + shuffles.marks[high];
    }
    to = at;
    return i;
}

// Undoes \" and \/ escapes in from[0, size) while groups hold nothing else
// that is special (no text end, control, other escape or backslash pair);
// returns the bytes read and leaves `to` behind what was written. An escape
// across two groups is carried into the next one, so that where the next
// group is read never waits for this one's bytes. Each half of a group is
// stored whole, so up to 24 bytes past `to` are written per group.
[[gnu::target("ssse3")]] size_t UnescapeRun(const char* from, size_t size, char*& to, const char* end) {
    size_t i = 0;
    char* at = to;
    unsigned carried = 0;  // the group's first byte is escaped by the last group's last byte
    for (; i + 16 <= size && end - at >= 24; i += 16) {
        __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        GroupMasks masks = MasksOf(group);
        unsigned drop = masks.backslashes;
        if (!(masks.quotes | drop | masks.controls)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), group);
            at += 16;
            carried = 0;
            continue;
        }
        unsigned slashes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(group, _mm_set1_epi8('/'))));
        unsigned escaped = ((drop << 1) | carried) & 0xffff;
        bool plain = !(masks.controls | (drop & escaped) | (escaped & ~(masks.quotes | slashes)) |
                       (masks.quotes & ~escaped));
        unsigned carries = drop >> 15;
        if (carries) plain = plain && i + 16 < size && (from[i + 16] == '"' || from[i + 16] == '/');
        if (!plain) break;
        unsigned low = drop & 0xff, high = drop >> 8;
        __m128i packLow =
            _mm_shuffle_epi8(group, _mm_load_si128(reinterpret_cast<const __m128i*>(shuffles.pack[low])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), packLow);
        at += 8 - shuffles.marks[low];
        __m128i packHigh = _mm_shuffle_epi8(_mm_unpackhi_epi64(group, group),
                                            _mm_load_si128(reinterpret_cast<const __m128i*>(shuffles.pack[high])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), packHigh);
        at += 8 - shuffles.marks[high];
        carried = carries;
    }
    // A carried escape's byte is written here, so the caller starts after it.
    if (carried) *at++ = from[i++];
    to = at;
    return i;
}
#endif

}  // namespace

namespace {
[[gnu::always_inline]] inline char* WriteEscape(char* at, unsigned char c) {
    static const char hex[] = "0123456789abcdef";
    unsigned extra = escapes.extra[c];
    if (extra > 1) {
        std::memcpy(at, "\\u00", 4);
        at[4] = hex[c >> 4];
        at[5] = hex[c & 0xf];
    } else {
        at[0] = extra ? '\\' : static_cast<char>(c);
        at[1] = escapes.letter[c];
    }
    return at + 1 + extra;
}
}  // namespace

void SaveRecordJson::AppendString(std::string& out, std::string_view text) {
    // One pass, eight bytes at a time: each group is copied whole, then for
    // each byte that needs escaping the rest of the group is copied again
    // behind its escape. Copies may run up to eight bytes past what they
    // keep, so there is always that much room.
    const char* from = text.data();
    const size_t size = text.size();
    char* end;
    char* at = Start(out, size + size / 4 + 64, end);
    *at++ = '"';
    size_t i = 0;
#if TEATIME_SAVE_SSSE3
    const bool shuffled = HasShuffles();
#endif
    for (; i + 16 <= size; i += 8) {
#if TEATIME_SAVE_SSSE3
        if (shuffled) {
            // Room for half as much again as is left, so a run seldom stops for room.
            if (end - at < 64) at = Grow(out, at, (size - i) / 2 + 64, end);
            i += EscapeRun(from + i, size - i, at, end);
            if (i + 16 > size) break;
        }
#endif
        if (end - at < 8 * 6 + 8) at = Grow(out, at, 8 * 6 + 8, end);
        std::uint64_t word = Load(from + i);
        std::uint64_t controls = ControlBytes(word);
        std::uint64_t special = controls | EqualBytes(word, '"') | EqualBytes(word, '\\');
        size_t done = 0;
        if (!controls) {
            // Quotes and backslashes only: a backslash goes in before each,
            // and the byte itself comes along with the next copy.
            while (special) {
                size_t next = FirstByte(special);
                special &= special - 1;
                std::memcpy(at, from + i + done, 8);
                at += next - done;
                *at++ = '\\';
                done = next;
            }
        }
        while (special) {
            size_t next = FirstByte(special);
            special &= special - 1;
            std::memcpy(at, from + i + done, 8);
            at = WriteEscape(at + (next - done), static_cast<unsigned char>(from[i + next]));
            done = next + 1;
        }
        std::memcpy(at, from + i + done, 8);
        at += 8 - done;
    }
    if (end - at < static_cast<std::ptrdiff_t>(6 * (size - i) + 1)) at = Grow(out, at, 6 * (size - i) + 1, end);
    for (; i < size; ++i) at = WriteEscape(at, static_cast<unsigned char>(from[i]));
    *at++ = '"';
    Finish(out, at);
}

void SaveRecordJson::SetShufflesAllowed([[maybe_unused]] bool allowed) {
#if TEATIME_SAVE_SSSE3
    shufflesAllowed.store(allowed, std::memory_order_relaxed);
#endif
}

void SaveRecordJson::AppendMember(std::string& out, std::string_view name, const std::optional<std::string>& value,
                                  bool first) {
    if (!first) out += ',';
    AppendString(out, name);
    out += ':';
    if (value) {
        AppendString(out, *value);
    } else {
        out += "null";
    }
}

bool SaveRecordJson::Fail(const char* what) {
    if (_error.empty()) _error = what;
    return false;
}

void SaveRecordJson::SkipSpace() {
    while (_at < _text.size() &&
           (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t')) {
        ++_at;
    }
}

bool SaveRecordJson::ReadLiteral(std::string_view literal) {
    if (_text.substr(_at, literal.size()) != literal) return false;
    _at += literal.size();
    return true;
}

bool SaveRecordJson::ReadString(std::string& out) {
    if (_at >= _text.size() || _text[_at] != '"') return Fail("expected a text");
    out.clear();
    // A text never grows when its escapes are undone: one pass fills a
    // buffer sized ahead, eight bytes at a time as in AppendString, undoing
    // the two-character escapes inside a group. A \u escape, one across two
    // groups and the last bytes of the record go one at a time. The position
    // stays in a local, which the bytes written cannot alias.
    const char* const from = _text.data();
    const size_t size = _text.size();
    size_t at = _at + 1;
    char* end;
    char* to = Start(out, std::min<size_t>(size - at, 256), end);
#if TEATIME_SAVE_SSSE3
    const bool shuffled = HasShuffles();
#endif
    auto fail = [&](const char* what) {
        _at = at;
        return Fail(what);
    };
    for (;;) {
#if TEATIME_SAVE_SSSE3
        if (shuffled) at += UnescapeRun(from + at, size - at, to, end);
#endif
        // Past the first guess, room for all that is left: one resize at most.
        if (end - to < 8 + 8) to = Grow(out, to, size - at + 16, end);
        if (at + 16 <= size) {
            std::uint64_t word = Load(from + at);
            std::uint64_t quotes = EqualBytes(word, '"'), backslashes = EqualBytes(word, '\\');
            std::uint64_t special = ControlBytes(word) | quotes | backslashes;
            // After a backslash, these stand for themselves.
            std::uint64_t selfEscaped = quotes | backslashes | EqualBytes(word, '/');
            size_t done = 0;
            bool stepped = false;
            bool regroup = false;
            while (special) {
                size_t next = FirstByte(special);
                special &= special - 1;
                std::memcpy(to, from + at + done, 8);
                to += next - done;
                std::uint64_t bit = 0x80ull << (next * 8);
                if (next + 1 < 8 && (backslashes & bit) && (selfEscaped & (bit << 8))) {
                    // The backslash is dropped; the byte after comes along with the next copy.
                    special &= ~(bit << 8);
                    done = next + 1;
                    continue;
                }
                char c = from[at + next];
                char plain = next + 1 < 8 && c == '\\' ? unescapes.plain[static_cast<unsigned char>(from[at + next + 1])] : 0;
                if (!plain) {
                    // A backslash that ends the group starts the next one;
                    // a quote, a control or a \u escape go one at a time.
                    at += next;
                    stepped = true;
                    regroup = next == 7 && c == '\\';
                    break;
                }
                *to++ = plain;
                special &= ~(0xffull << ((next + 1) * 8));
                done = next + 2;
            }
            if (!stepped) {
                std::memcpy(to, from + at + done, 8);
                to += 8 - done;
                at += 8;
                continue;
            }
            if (regroup) continue;
        }
        if (at >= size) return fail("a text is not closed");
        char c = from[at];
        if (!escapes.special[static_cast<unsigned char>(c)]) {
            *to++ = c;
            ++at;
            continue;
        }
        if (c == '"') {
            _at = at + 1;
            Finish(out, to);
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20) return fail("a control character inside a text");
        if (++at >= size) return fail("a text is not closed");
        char escape = from[at++];
        if (char plain = unescapes.plain[static_cast<unsigned char>(escape)]) {
            *to++ = plain;
        } else if (escape == 'u') {
            char32_t unit = 0;
            _at = at;
            if (!ReadUnicodeEscape(unit)) return false;
            at = _at;
            std::string encoded;
            engine::Utf8::Append(encoded, unit);
            std::memcpy(to, encoded.data(), encoded.size());
            to += encoded.size();
        } else {
            return fail("an unknown escape in a text");
        }
    }
}

// The four hex digits after "\u", and a low surrogate's after a high one.
bool SaveRecordJson::ReadUnicodeEscape(char32_t& codepoint) {
    auto readUnit = [&](unsigned& unit) {
        if (_at + 4 > _text.size()) return false;
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            int value = HexValue(_text[_at + k]);
            if (value < 0) return false;
            unit = unit * 16 + static_cast<unsigned>(value);
        }
        _at += 4;
        return true;
    };
    unsigned unit = 0;
    if (!readUnit(unit)) return Fail("a bad \\u escape");
    if (unit >= 0xdc00 && unit <= 0xdfff) return Fail("a lone low surrogate");
    if (unit >= 0xd800 && unit <= 0xdbff) {
        unsigned low = 0;
        if (_text.substr(_at, 2) != "\\u") return Fail("a lone high surrogate");
        _at += 2;
        if (!readUnit(low) || low < 0xdc00 || low > 0xdfff) return Fail("a bad surrogate pair");
        unit = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
    }
    codepoint = static_cast<char32_t>(unit);
    return true;
}

bool SaveRecordJson::ReadNumber() {
    size_t start = _at;
    if (_at < _text.size() && _text[_at] == '-') ++_at;
    if (_at >= _text.size() || !std::isdigit(static_cast<unsigned char>(_text[_at]))) return Fail("a bad value");
    if (_text[_at] == '0') {
        ++_at;
    } else {
        while (_at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_at]))) ++_at;
    }
    auto digits = [&] {
        size_t from = _at;
        while (_at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_at]))) ++_at;
        return _at > from;
    };
    if (_at < _text.size() && _text[_at] == '.') {
        ++_at;
        if (!digits()) return Fail("a bad number");
    }
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
        ++_at;
        if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
        if (!digits()) return Fail("a bad number");
    }
    return _at > start;
}

bool SaveRecordJson::SkipValue(int depth) {
    if (depth > MaxDepth) return Fail("values nest too deeply");
    SkipSpace();
    if (_at >= _text.size()) return Fail("the record ends early");
    char c = _text[_at];
    if (c == '"') {
        std::string ignored;
        return ReadString(ignored);
    }
    if (c == '{' || c == '[') {
        char close = c == '{' ? '}' : ']';
        ++_at;
        SkipSpace();
        if (_at < _text.size() && _text[_at] == close) {
            ++_at;
            return true;
        }
        for (;;) {
            if (c == '{') {
                std::string key;
                SkipSpace();
                if (!ReadString(key)) return false;
                SkipSpace();
                if (_at >= _text.size() || _text[_at] != ':') return Fail("expected ':'");
                ++_at;
            }
            if (!SkipValue(depth + 1)) return false;
            SkipSpace();
            if (_at < _text.size() && _text[_at] == ',') {
                ++_at;
                continue;
            }
            if (_at < _text.size() && _text[_at] == close) {
                ++_at;
                return true;
            }
            return Fail("expected ',' or the end of a list");
        }
    }
    if (ReadLiteral("true") || ReadLiteral("false") || ReadLiteral("null")) return true;
    return ReadNumber();
}
