/*
 * Implements string.find, match, gmatch and gsub as a recursive backtracking matcher that counts
 * its work and charges it to the state's LuaBudget. The Lua entry points read their arguments,
 * fill a MatchState and try Match at successive start positions; Match hands repeats, captures and
 * balanced pairs to helpers, which call it back for the rest of the pattern. A match is reported
 * as the pointer just past its last byte, and nullptr means failure. Captures live in the shared
 * MatchState, so a helper that fails undoes its own change before the next alternative is tried.
 * Prepare must come before matching, Reset before each new start position, and Flush once matching
 * is done.
 */
#include "Engine/Dialogue/LuaPatterns.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
#include <lua5.4/lauxlib.h>
#include <lua5.4/lua.h>
}

#include "Engine/Dialogue/LuaBudget.h"

// Everything here may raise a Lua error (a long jump), so it keeps to plain
// data: no object on these frames has a destructor. Subjects and patterns are
// Lua strings, which end in a '\0' past their length; the matcher reads that
// byte where Lua's own does.

namespace engine {

namespace {

constexpr char escape = '%';
constexpr const char* specials = "^$*+?.([%-";
constexpr int maxCaptures = 32;
// Limits nested Match calls, and so the C stack a pattern can use. Plain characters loop inside
// one call and take no extra level, while captures and repeats do.
constexpr int maxMatchDepth = 200;
// Both markers sit in a capture's length field and are negative, so they can't be confused with a
// real length, which is zero or more.
constexpr std::ptrdiff_t unfinished = -1;
constexpr std::ptrdiff_t position = -2;
// Steps are charged in batches; a memcmp of this many bytes is one step.
constexpr std::int64_t chargeBatch = 4096;
constexpr std::size_t bytesPerStep = 64;

// The ctype functions need a value in the unsigned char range, and bytes from 0x80 up would be
// negative where char is signed.
unsigned char Byte(const char* p) { return static_cast<unsigned char>(*p); }

// Working state of one search. The pointers borrow from Lua strings that must stay alive
// meanwhile, and only the first `level` captures hold meaningful data.
struct MatchState {
    const char* sourceBegin;
    const char* sourceEnd;
    const char* patternEnd;
    lua_State* state;
    int depth;
    int level;
    std::int64_t steps;
    struct {
        const char* begin;
        std::ptrdiff_t length;
    } captures[maxCaptures];

    void Step(std::int64_t count = 1) {
        steps += count;
        if (steps >= chargeBatch) {
            std::int64_t charged = steps;
            // Cleared before the charge, since Charge may leave by a long jump and the same steps
            // must not be counted again.
            steps = 0;
            LuaBudget::Charge(state, charged);
        }
    }
    // Charges what is left below a full batch. Without it a search of fewer than 4096 steps would
    // cost nothing.
    void Flush() {
        std::int64_t charged = steps;
        steps = 0;
        LuaBudget::Charge(state, charged);
    }
    void Prepare(lua_State* L, const char* source, size_t sourceLength, const char* pattern, size_t patternLength) {
        state = L;
        sourceBegin = source;
        sourceEnd = source + sourceLength;
        patternEnd = pattern + patternLength;
        steps = 0;
        Reset();
    }
    // Drops the captures of the previous attempt and restores the full depth, but keeps the steps,
    // so the cost of all start positions adds up.
    void Reset() {
        level = 0;
        depth = maxMatchDepth;
    }
};

const char* Match(MatchState& ms, const char* s, const char* p);

// Turns the digit of a back reference into a capture index: '1' gives 0. '0' gives -1 and is
// refused, as is a capture that is not yet opened or not yet closed.
int CheckCapture(MatchState& ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms.level || ms.captures[l].length == unfinished) {
        return luaL_error(ms.state, "invalid capture index %%%d", l + 1);
    }
    return l;
}

int CaptureToClose(MatchState& ms) {
    // Searches from the newest capture down, so a ')' closes the innermost open one: in "((a)b)"
    // the first ')' ends capture 2. Position captures are not `unfinished` and are passed over.
    for (int level = ms.level - 1; level >= 0; --level) {
        if (ms.captures[level].length == unfinished) {
            return level;
        }
    }
    return luaL_error(ms.state, "invalid pattern capture");
}

// Returns the position after one single-character item, which is where a repeat suffix would
// stand: for "%d+" it points at '+', for "[a-z]*" at '*'.
const char* ClassEnd(MatchState& ms, const char* p) {
    switch (*p++) {
    case escape:
        if (p == ms.patternEnd) {
            luaL_error(ms.state, "malformed pattern (ends with '%%')");
        }
        return p + 1;
    case '[':
        if (*p == '^') {
            ++p;
        }
        // The test for ']' comes after one character has been consumed, so a ']' straight after
        // "[" or "[^" belongs to the set: "[]]" matches a closing bracket.
        do {
            if (p == ms.patternEnd) {
                luaL_error(ms.state, "malformed pattern (missing ']')");
            }
            // An escaped character is skipped whole, so the ']' in "[%]]" does not end the set.
            if (*(p++) == escape && p < ms.patternEnd) {
                ++p;
            }
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

bool MatchClass(int c, int cl) {
    bool result;
    switch (std::tolower(cl)) {
    case 'a': result = std::isalpha(c); break;
    case 'c': result = std::iscntrl(c); break;
    case 'd': result = std::isdigit(c); break;
    case 'g': result = std::isgraph(c); break;
    case 'l': result = std::islower(c); break;
    case 'p': result = std::ispunct(c); break;
    case 's': result = std::isspace(c); break;
    case 'u': result = std::isupper(c); break;
    case 'w': result = std::isalnum(c); break;
    case 'x': result = std::isxdigit(c); break;
    // Not a class letter, so the escape stands for the character itself: "%." matches only a dot.
    default: return cl == c;
    }
    // An upper-case letter means the complement: 'D' is looked up as 'd' and the answer reversed.
    return std::isupper(cl) ? !result : result;
}

// `p` points at the '[' and `classEnd` at the closing ']', which is why callers pass the end of
// the item minus one.
bool MatchBracketClass(int c, const char* p, const char* classEnd) {
    bool inSet = true;
    if (*(p + 1) == '^') {
        inSet = false;
        ++p;
    }
    while (++p < classEnd) {
        if (*p == escape) {
            ++p;
            if (MatchClass(c, Byte(p))) {
                return inSet;
            }
        } else if (*(p + 1) == '-' && p + 2 < classEnd) {
            // A range needs a character on both sides of the '-'. In "[a-]" the next character is
            // the closing bracket, so 'a' and '-' are taken literally.
            p += 2;
            if (Byte(p - 2) <= c && c <= Byte(p)) {
                return inSet;
            }
        } else if (Byte(p) == c) {
            return inSet;
        }
    }
    return !inSet;
}

// Tests one byte without applying a repeat suffix. The end of the subject matches nothing, not
// even '.', which also stops MaxExpand and MinExpand there.
bool SingleMatch(MatchState& ms, const char* s, const char* p, const char* ep) {
    if (s >= ms.sourceEnd) {
        return false;
    }
    int c = Byte(s);
    switch (*p) {
    case '.': return true;
    case escape: return MatchClass(c, Byte(p + 1));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return Byte(p) == c;
    }
}

const char* MatchBalance(MatchState& ms, const char* s, const char* p) {
    if (p >= ms.patternEnd - 1) {
        luaL_error(ms.state, "malformed pattern (missing arguments to '%%b')");
    }
    if (s >= ms.sourceEnd || *s != *p) {
        return nullptr;
    }
    char open = *p;
    char close = *(p + 1);
    int count = 1;
    const char* start = s;
    const char* found = nullptr;
    while (++s < ms.sourceEnd) {
        // The closing character is tested first, so equal delimiters work: "%b||" on "|a|" ends at
        // the second bar. On "(a(b))" with "%b()" the count goes 1, 2, 1, 0 and the whole text
        // matches.
        if (*s == close) {
            if (--count == 0) {
                found = s + 1;
                break;
            }
        } else if (*s == open) {
            ++count;
        }
    }
    // The scan is a tight loop, so eight bytes count as one step. It is charged on failure too,
    // because the bytes were read either way.
    ms.Step((s - start) / 8 + 1);
    return found;
}

// Takes as many repeats as possible, then gives them back one at a time until the rest of the
// pattern fits. A run of 80 bytes costs 80 / 8 + 1 = 11 steps, besides those of each Match tried.
const char* MaxExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
    std::ptrdiff_t count = 0;
    while (SingleMatch(ms, s + count, p, ep)) {
        ++count;
    }
    ms.Step(count / 8 + 1);
    for (; count >= 0; --count) {
        if (const char* result = Match(ms, s + count, ep + 1)) {
            return result;
        }
    }
    return nullptr;
}

// The lazy counterpart of MaxExpand: tries the rest of the pattern first and takes one more
// character only when that fails.
const char* MinExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        if (const char* result = Match(ms, s, ep + 1)) {
            return result;
        }
        if (!SingleMatch(ms, s, p, ep)) {
            return nullptr;
        }
        ++s;
    }
}

// `what` is `unfinished` for "(", to be completed by EndCapture, or `position` for "()", which is
// complete at once. The rest of the pattern is matched from here, so a failure can take the
// capture back.
const char* StartCapture(MatchState& ms, const char* s, const char* p, std::ptrdiff_t what) {
    if (ms.level >= maxCaptures) {
        luaL_error(ms.state, "too many captures");
    }
    ms.captures[ms.level].begin = s;
    ms.captures[ms.level].length = what;
    ++ms.level;
    const char* result = Match(ms, s, p);
    if (!result) {
        --ms.level;
    }
    return result;
}

const char* EndCapture(MatchState& ms, const char* s, const char* p) {
    int l = CaptureToClose(ms);
    ms.captures[l].length = s - ms.captures[l].begin;
    const char* result = Match(ms, s, p);
    if (!result) {
        // Reopens the capture, so that an earlier choice can be retried and close it at another
        // place.
        ms.captures[l].length = unfinished;
    }
    return result;
}

const char* MatchCapture(MatchState& ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    auto length = static_cast<size_t>(ms.captures[l].length);
    // Charged before the comparison, in proportion to its length, as a long capture can be
    // compared at many positions.
    ms.Step(static_cast<std::int64_t>(length / bytesPerStep));
    if (static_cast<size_t>(ms.sourceEnd - s) >= length && std::memcmp(ms.captures[l].begin, s, length) == 0) {
        return s + length;
    }
    return nullptr;
}

// Matches the pattern from `p` against the subject from `s`. Paths with nothing to return to jump
// to `init` instead of recursing, so depth grows only where a choice or a capture must be undone.
// Reaching the end of the pattern is success and returns `s` as it stands.
const char* Match(MatchState& ms, const char* s, const char* p) {
    if (ms.depth-- == 0) {
        luaL_error(ms.state, "pattern too complex");
    }
    ms.Step();
init:
    if (p != ms.patternEnd) {
        switch (*p) {
        case '(':
            if (*(p + 1) == ')') {
                s = StartCapture(ms, s, p + 2, position);
            } else {
                s = StartCapture(ms, s, p + 1, unfinished);
            }
            break;
        case ')':
            s = EndCapture(ms, s, p + 1);
            break;
        case '$':
            // '$' is an anchor only as the last character of the pattern; elsewhere it is compared
            // literally.
            if (p + 1 != ms.patternEnd) {
                goto plain;
            }
            s = s == ms.sourceEnd ? s : nullptr;
            break;
        case escape:
            switch (*(p + 1)) {
            case 'b':
                s = MatchBalance(ms, s, p + 2);
                if (s) {
                    p += 4;
                    goto init;
                }
                break;
            case 'f': {
                p += 2;
                if (*p != '[') {
                    luaL_error(ms.state, "missing '[' after '%%f' in pattern");
                }
                const char* ep = ClassEnd(ms, p);
                // A frontier matches between a byte outside the set and one inside it, consuming
                // nothing. Both ends of the subject count as '\0', so "%f[%a]" matches before a
                // word that opens the text and "%f[%A]" after one that closes it.
                char previous = s == ms.sourceBegin ? '\0' : *(s - 1);
                if (!MatchBracketClass(static_cast<unsigned char>(previous), p, ep - 1) &&
                    MatchBracketClass(Byte(s), p, ep - 1)) {
                    p = ep;
                    goto init;
                }
                s = nullptr;
                break;
            }
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
                s = MatchCapture(ms, s, Byte(p + 1));
                if (s) {
                    p += 2;
                    goto init;
                }
                break;
            default:
                goto plain;
            }
            break;
        default:
        plain: {
            const char* ep = ClassEnd(ms, p);
            if (!SingleMatch(ms, s, p, ep)) {
                // These three suffixes accept zero repeats, so a mismatch just skips the item.
                // With '+' or no suffix it fails the path.
                if (*ep == '*' || *ep == '?' || *ep == '-') {
                    p = ep + 1;
                    goto init;
                }
                s = nullptr;
            } else {
                switch (*ep) {
                case '?': {
                    // Tries the rest with the optional character taken, then without it.
                    if (const char* result = Match(ms, s + 1, ep + 1)) {
                        s = result;
                    } else {
                        p = ep + 1;
                        goto init;
                    }
                    break;
                }
                // SingleMatch has already accepted one character, so '+' is that character
                // followed by the '*' case.
                case '+': s = MaxExpand(ms, s + 1, p, ep); break;
                case '*': s = MaxExpand(ms, s, p, ep); break;
                case '-': s = MinExpand(ms, s, p, ep); break;
                default:
                    ++s;
                    p = ep;
                    goto init;
                }
            }
            break;
        }
        }
    }
    // Balances the decrement on entry, for success and failure alike. An error skips this, and the
    // next Reset restores the depth.
    ++ms.depth;
    return s;
}

// For a text capture, sets `capture` and returns its length. For a position capture it pushes the
// 1-based position and returns `position`, so the caller must use that stack value. With no
// captures, index 0 means the whole match from `s` to `e`.
std::ptrdiff_t OneCapture(MatchState& ms, int i, const char* s, const char* e, const char** capture) {
    if (i >= ms.level) {
        if (i != 0) {
            luaL_error(ms.state, "invalid capture index %%%d", i + 1);
        }
        *capture = s;
        return e - s;
    }
    std::ptrdiff_t length = ms.captures[i].length;
    *capture = ms.captures[i].begin;
    if (length == unfinished) {
        luaL_error(ms.state, "unfinished capture");
    } else if (length == position) {
        lua_pushinteger(ms.state, (ms.captures[i].begin - ms.sourceBegin) + 1);
    }
    return length;
}

void PushOneCapture(MatchState& ms, int i, const char* s, const char* e) {
    const char* capture = nullptr;
    std::ptrdiff_t length = OneCapture(ms, i, s, e, &capture);
    if (length != position) {
        lua_pushlstring(ms.state, capture, static_cast<size_t>(length));
    }
}

int PushCaptures(MatchState& ms, const char* s, const char* e) {
    // A pattern without captures yields the whole match, unless `s` is null: string.find passes
    // null because it already returns the bounds.
    int levels = (ms.level == 0 && s) ? 1 : ms.level;
    luaL_checkstack(ms.state, levels, "too many captures");
    for (int i = 0; i < levels; ++i) {
        PushOneCapture(ms, i, s, e);
    }
    return levels;
}

// Tells whether the pattern can be searched for as plain text. strpbrk stops at '\0', so each
// piece is scanned in turn: "a\0%" is seen as "a" and then "%", and the second piece gives false.
bool NoSpecials(const char* p, size_t length) {
    size_t upto = 0;
    do {
        if (std::strpbrk(p + upto, specials)) {
            return false;
        }
        upto += std::strlen(p + upto) + 1;  // a pattern may hold '\0'
    } while (upto <= length);
    return true;
}

// Converts Lua's start argument to a 1-based index. With length 5, -2 gives 4, while 0 and -9 give
// 1. An index past the end is returned unchanged for the caller to handle.
size_t StartIndex(lua_Integer position, size_t length) {
    if (position > 0) {
        return static_cast<size_t>(position);
    }
    if (position == 0 || position < -static_cast<lua_Integer>(length)) {
        return 1;
    }
    return length + static_cast<size_t>(position) + 1;
}

// A plain search, charged by the bytes it compares.
const char* FindPlain(MatchState& ms, const char* s, size_t length, const char* pattern, size_t patternLength) {
    if (patternLength == 0) {
        return s;
    }
    if (patternLength > length) {
        return nullptr;
    }
    // A pattern of 200 bytes costs 200 / 64 + 1 = 4 steps at each place where its first byte is
    // found.
    const std::int64_t perCandidate = static_cast<std::int64_t>(patternLength / bytesPerStep) + 1;
    const char* last = s + (length - patternLength);
    while (s <= last) {
        const void* hit = std::memchr(s, *pattern, static_cast<size_t>(last - s) + 1);
        if (!hit) {
            break;
        }
        const char* candidate = static_cast<const char*>(hit);
        ms.Step(perCandidate);
        if (std::memcmp(candidate + 1, pattern + 1, patternLength - 1) == 0) {
            return candidate;
        }
        s = candidate + 1;
    }
    return nullptr;
}

int FindOrMatch(lua_State* L, bool find) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(L, 1, &length);
    const char* p = luaL_checklstring(L, 2, &patternLength);
    size_t init = StartIndex(luaL_optinteger(L, 3, 1), length) - 1;
    // A start just past the last byte is still valid, since an empty pattern or "$" can match
    // there.
    if (init > length) {
        luaL_pushfail(L);
        return 1;
    }
    MatchState ms;
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, patternLength))) {
        ms.Prepare(L, s, length, p, patternLength);
        const char* found = FindPlain(ms, s + init, length - init, p, patternLength);
        ms.Flush();
        if (found) {
            lua_pushinteger(L, (found - s) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>((found - s) + patternLength));
            return 2;
        }
        luaL_pushfail(L);
        return 1;
    }
    const char* start = s + init;
    // The anchor is removed here, so Match never sees it; an empty pattern reads the terminating
    // '\0' instead.
    bool anchor = *p == '^';
    if (anchor) {
        ++p;
        --patternLength;
    }
    ms.Prepare(L, s, length, p, patternLength);
    // Also tries the end of the subject itself, where empty matches are possible. An anchored
    // pattern gets one attempt.
    do {
        ms.Reset();
        if (const char* end = Match(ms, start, p)) {
            ms.Flush();
            if (find) {
                lua_pushinteger(L, (start - s) + 1);
                // The end offset is exclusive and counts from 0, which equals Lua's inclusive
                // index from 1. An empty match at the first byte gives 1 and 0.
                lua_pushinteger(L, end - s);
                return PushCaptures(ms, nullptr, nullptr) + 2;
            }
            return PushCaptures(ms, start, end);
        }
    } while (start++ < ms.sourceEnd && !anchor);
    ms.Flush();
    luaL_pushfail(L);
    return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchFunction(lua_State* L) { return FindOrMatch(L, false); }

// Iteration state kept between calls in a userdata: where to search next and where the last match
// ended.
struct GmatchState {
    const char* source;
    const char* pattern;
    const char* lastMatch;
    MatchState ms;
};

int GmatchNext(lua_State* L) {
    auto* gm = static_cast<GmatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    // Errors, pushed results and charges must go to the state making this call, not to the one
    // stored when the iterator was made.
    gm->ms.state = L;
    gm->ms.steps = 0;
    for (const char* source = gm->source; source <= gm->ms.sourceEnd; ++source) {
        gm->ms.Reset();
        const char* end = Match(gm->ms, source, gm->pattern);
        // Refuses an empty match right where the previous one ended. "%a*" on "ab c" gives "ab"
        // and "c", with no empty text after either.
        if (end && end != gm->lastMatch) {
            gm->source = gm->lastMatch = end;
            gm->ms.Flush();
            return PushCaptures(gm->ms, source, end);
        }
    }
    // One past the end, so later calls skip the loop and go on returning nothing.
    gm->source = gm->ms.sourceEnd + 1;
    gm->ms.Flush();
    return 0;
}

// Returns GmatchNext as a closure over the subject, the pattern and the state. A leading '^' is
// not stripped here, so it matches a literal '^'.
int Gmatch(lua_State* L) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(L, 1, &length);
    const char* p = luaL_checklstring(L, 2, &patternLength);
    size_t init = StartIndex(luaL_optinteger(L, 3, 1), length) - 1;
    lua_settop(L, 2);  // the closure keeps both strings alive
    // Plain memory without a metatable: nothing to finalise.
    auto* gm = static_cast<GmatchState*>(lua_newuserdatauv(L, sizeof(GmatchState), 0));
    if (init > length) {
        // Puts the start beyond the last position GmatchNext tries, so the iteration ends at once.
        init = length + 1;
    }
    gm->ms.Prepare(L, s, length, p, patternLength);
    gm->source = s + init;
    gm->pattern = p;
    gm->lastMatch = nullptr;
    // The userdata must be third on the stack to become the upvalue 3 that GmatchNext reads.
    lua_pushcclosure(L, &GmatchNext, 3);
    return 1;
}

void AddReplacementText(MatchState& ms, luaL_Buffer* buffer, const char* s, const char* e) {
    lua_State* L = ms.state;
    size_t length = 0;
    const char* text = lua_tolstring(L, 3, &length);
    const char* p;
    // Copies the text up to each '%' and then handles the character after it. With "<%1>" it adds
    // "<", then capture 1, and the loop leaves ">" for the final append. A '%' at the very end
    // meets the terminating '\0' and raises the error.
    while ((p = static_cast<const char*>(std::memchr(text, escape, length))) != nullptr) {
        luaL_addlstring(buffer, text, static_cast<size_t>(p - text));
        ++p;
        if (*p == escape) {
            luaL_addchar(buffer, *p);
        } else if (*p == '0') {
            luaL_addlstring(buffer, s, static_cast<size_t>(e - s));
        } else if (std::isdigit(Byte(p))) {
            const char* capture = nullptr;
            std::ptrdiff_t captureLength = OneCapture(ms, *p - '1', s, e, &capture);
            if (captureLength == position) {
                // OneCapture has pushed the position as a number; this appends it and takes it off
                // the stack.
                luaL_addvalue(buffer);
            } else {
                luaL_addlstring(buffer, capture, static_cast<size_t>(captureLength));
            }
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", escape);
        }
        length -= static_cast<size_t>(p + 1 - text);
        text = p + 1;
    }
    luaL_addlstring(buffer, text, length);
}

// Appends the replacement for one match and returns whether it replaced anything. A function gets
// all captures, a table is indexed by the first, and nil or false from either keeps the matched
// text.
bool AddReplacement(MatchState& ms, luaL_Buffer* buffer, const char* s, const char* e, int kind) {
    lua_State* L = ms.state;
    switch (kind) {
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        int count = PushCaptures(ms, s, e);
        lua_call(L, count, 1);
        break;
    }
    case LUA_TTABLE:
        PushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        AddReplacementText(ms, buffer, s, e);
        return true;
    }
    if (!lua_toboolean(L, -1)) {
        // The buffer may keep its own value on the stack, so the result must be popped before more
        // is added.
        lua_pop(L, 1);
        luaL_addlstring(buffer, s, static_cast<size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(buffer);
    return true;
}

int Gsub(lua_State* L) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* source = luaL_checklstring(L, 1, &length);
    const char* p = luaL_checklstring(L, 2, &patternLength);
    const char* lastMatch = nullptr;
    int kind = lua_type(L, 3);
    // The default is never the limiting factor: an empty pattern matches at most once at each of
    // length + 1 places, so "abc" allows 4.
    lua_Integer maxReplacements = luaL_optinteger(L, 4, static_cast<lua_Integer>(length) + 1);
    bool anchor = *p == '^';
    lua_Integer count = 0;
    bool changed = false;
    luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                     "string/function/table");
    MatchState ms;
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    if (anchor) {
        ++p;
        --patternLength;
    }
    ms.Prepare(L, source, length, p, patternLength);
    while (count < maxReplacements) {
        ms.Reset();
        const char* end = Match(ms, source, p);
        if (end && end != lastMatch) {
            ++count;
            // AddReplacement stands first in the `||`, as it must run for each match even when
            // `changed` is already true.
            changed = AddReplacement(ms, &buffer, source, end, kind) || changed;
            source = lastMatch = end;
        } else if (source < ms.sourceEnd) {
            // Without a new match one byte is copied and the search moves on. This also gets past
            // an empty match, which leaves `source` where it was.
            luaL_addchar(&buffer, *source++);
        } else {
            break;
        }
        if (anchor) {
            break;
        }
    }
    ms.Flush();
    if (!changed) {
        // Nothing was replaced, so the original string is returned and the buffer is dropped.
        lua_pushvalue(L, 1);
    } else {
        // Adds the rest of the subject, which remains when the replacement limit or the anchor
        // ended the loop early.
        luaL_addlstring(&buffer, source, static_cast<size_t>(ms.sourceEnd - source));
        luaL_pushresult(&buffer);
    }
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

// Works on a copy of the table reference, because luaL_setfuncs fills the table on top of the
// stack; the pop leaves the stack as it was. Other entries of the table are untouched.
void LuaPatterns::Install(lua_State* state, int stringTable) {
    const luaL_Reg functions[] = {
        {"find", &Find}, {"match", &MatchFunction}, {"gmatch", &Gmatch}, {"gsub", &Gsub}, {nullptr, nullptr}};
    lua_pushvalue(state, stringTable);
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
}

}  // namespace engine
