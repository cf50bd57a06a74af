#include "vannic/framework/Lua/LuaStringGuard.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vannic/framework/Lua/LuaSandbox.h"

// Lua errors jump over every frame here: nothing in this file may have a destructor.

namespace {

constexpr int kMaxCaptures = 32;     // the stock library's capture limit
constexpr int kMaxMatchDepth = 200;  // and its nesting limit ("pattern too complex")
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;
constexpr char kEsc = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
// Matcher steps between two charges: a look at the clock every thousand steps or so.
constexpr uint64_t kStepsPerCharge = 1024;
// Copying this many bytes takes about as long as one instruction.
constexpr size_t kBytesPerInstruction = 16;
// One turn of the matcher (a recursion, a backtrack) takes about as long as two.
constexpr uint64_t kInstructionsPerTurn = 2;

struct Capture {
    const char* init;
    ptrdiff_t len;
};

struct MatchState {
    lua_State* L;
    const char* srcInit;
    const char* srcEnd;
    const char* patEnd;
    int depth;
    int level;
    uint64_t pending;  // steps not charged yet
    Capture capture[kMaxCaptures];
};

void begin(MatchState& ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
    ms.L = L;
    ms.srcInit = s;
    ms.srcEnd = s + ls;
    ms.patEnd = p + lp;
    ms.depth = kMaxMatchDepth;
    ms.level = 0;
    ms.pending = 0;
}

void charge(MatchState& ms, uint64_t steps) {
    ms.pending += steps;
    if (ms.pending < kStepsPerCharge) return;
    const uint64_t due = ms.pending;
    ms.pending = 0;
    LuaSandbox::spend(ms.L, due);
}

// What is still pending, and a look at the clock even for a short search.
void settle(MatchState& ms) {
    const uint64_t due = ms.pending;
    ms.pending = 0;
    LuaSandbox::spend(ms.L, due);
}

// The byte at p, or 0 at the end, where the stock library reads a string's terminator.
int at(const char* p, const char* end) { return p < end ? static_cast<unsigned char>(*p) : 0; }

bool classMatches(int c, int cl) {
    bool res;
    switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = c == 0; break;  // deprecated, still in 5.2
    default: return cl == c;
    }
    return std::isupper(cl) ? !res : res;
}

// p at the '[' of a set whose ']' is at ec.
bool bracketMatches(int c, const char* p, const char* ec) {
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        ++p;
    }
    while (++p < ec) {
        if (*p == kEsc) {
            ++p;
            if (classMatches(c, static_cast<unsigned char>(*p))) return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            if (static_cast<unsigned char>(*(p - 2)) <= c && c <= static_cast<unsigned char>(*p)) return sig;
        } else if (static_cast<unsigned char>(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

// The end of the single-character class at p.
const char* classEnd(MatchState& ms, const char* p) {
    const char c = *p++;
    if (c == kEsc) {
        if (p >= ms.patEnd) luaL_error(ms.L, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[') {
        if (at(p, ms.patEnd) == '^') ++p;
        do {
            if (p >= ms.patEnd) luaL_error(ms.L, "malformed pattern (missing ']')");
            if (*(p++) == kEsc && p < ms.patEnd) ++p;  // an escaped ']' does not close
        } while (at(p, ms.patEnd) != ']');
        return p + 1;
    }
    return p;
}

bool singleMatches(MatchState& ms, const char* s, const char* p, const char* ep) {
    if (s >= ms.srcEnd) return false;
    const int c = static_cast<unsigned char>(*s);
    switch (*p) {
    case '.': return true;
    case kEsc: return classMatches(c, static_cast<unsigned char>(*(p + 1)));
    case '[': return bracketMatches(c, p, ep - 1);
    default: return static_cast<unsigned char>(*p) == c;
    }
}

const char* doMatch(MatchState& ms, const char* s, const char* p);

const char* matchBalance(MatchState& ms, const char* s, const char* p) {
    if (p + 1 >= ms.patEnd) luaL_error(ms.L, "malformed pattern (missing arguments to '%%b')");
    if (at(s, ms.srcEnd) != static_cast<unsigned char>(*p)) return nullptr;
    const char b = *p, e = *(p + 1);
    int open = 1;
    const char* const from = s;
    const char* found = nullptr;
    while (++s < ms.srcEnd) {
        if (*s == e) {
            if (--open == 0) {
                found = s + 1;
                break;
            }
        } else if (*s == b) {
            ++open;
        }
    }
    charge(ms, static_cast<uint64_t>(s - from) / kBytesPerInstruction);
    return found;
}

const char* maxExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;
    while (singleMatches(ms, s + i, p, ep)) ++i;
    charge(ms, static_cast<uint64_t>(i));
    for (; i >= 0; --i)
        if (const char* res = doMatch(ms, s + i, ep + 1)) return res;
    return nullptr;
}

const char* minExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        if (const char* res = doMatch(ms, s, ep + 1)) return res;
        if (!singleMatches(ms, s, p, ep)) return nullptr;
        ++s;
    }
}

const char* startCapture(MatchState& ms, const char* s, const char* p, ptrdiff_t what) {
    const int level = ms.level;
    if (level >= kMaxCaptures) luaL_error(ms.L, "too many captures");
    ms.capture[level].init = s;
    ms.capture[level].len = what;
    ms.level = level + 1;
    const char* res = doMatch(ms, s, p);
    if (!res) --ms.level;
    return res;
}

const char* endCapture(MatchState& ms, const char* s, const char* p) {
    int l = ms.level - 1;
    while (l >= 0 && ms.capture[l].len != kCapUnfinished) --l;
    if (l < 0) luaL_error(ms.L, "invalid pattern capture");
    ms.capture[l].len = s - ms.capture[l].init;
    const char* res = doMatch(ms, s, p);
    if (!res) ms.capture[l].len = kCapUnfinished;
    return res;
}

const char* matchCapture(MatchState& ms, const char* s, int index) {
    const int l = index - '1';
    if (l < 0 || l >= ms.level || ms.capture[l].len == kCapUnfinished) luaL_error(ms.L, "invalid capture index %%%d", l + 1);
    // A position capture's length reads as huge, as in the stock library: it never matches.
    const size_t len = static_cast<size_t>(ms.capture[l].len);
    if (static_cast<size_t>(ms.srcEnd - s) < len || std::memcmp(ms.capture[l].init, s, len) != 0) return nullptr;
    charge(ms, len / kBytesPerInstruction);
    return s + len;
}

const char* doMatch(MatchState& ms, const char* s, const char* p) {
    if (ms.depth-- == 0) luaL_error(ms.L, "pattern too complex");
    for (;;) {
        charge(ms, kInstructionsPerTurn);
        if (p == ms.patEnd) break;
        switch (*p) {
        case '(':
            s = at(p + 1, ms.patEnd) == ')' ? startCapture(ms, s, p + 2, kCapPosition) : startCapture(ms, s, p + 1, kCapUnfinished);
            break;
        case ')': s = endCapture(ms, s, p + 1); break;
        case '$':
            if (p + 1 == ms.patEnd) {
                if (s != ms.srcEnd) s = nullptr;
                break;
            }
            goto single;
        case kEsc:
            switch (at(p + 1, ms.patEnd)) {
            case 'b':
                s = matchBalance(ms, s, p + 2);
                if (s) {
                    p += 4;
                    continue;
                }
                break;
            case 'f': {
                p += 2;
                if (at(p, ms.patEnd) != '[') luaL_error(ms.L, "missing '[' after '%%f' in pattern");
                const char* ep = classEnd(ms, p);
                const int previous = s == ms.srcInit ? 0 : static_cast<unsigned char>(*(s - 1));
                if (!bracketMatches(previous, p, ep - 1) && bracketMatches(at(s, ms.srcEnd), p, ep - 1)) {
                    p = ep;
                    continue;
                }
                s = nullptr;
                break;
            }
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
                s = matchCapture(ms, s, at(p + 1, ms.patEnd));
                if (s) {
                    p += 2;
                    continue;
                }
                break;
            default: goto single;
            }
            break;
        default:
        single: {
            const char* ep = classEnd(ms, p);
            const int after = at(ep, ms.patEnd);
            if (!singleMatches(ms, s, p, ep)) {
                if (after == '*' || after == '?' || after == '-') {
                    p = ep + 1;
                    continue;
                }
                s = nullptr;
                break;
            }
            switch (after) {
            case '?':
                if (const char* res = doMatch(ms, s + 1, ep + 1)) {
                    s = res;
                    break;
                }
                p = ep + 1;
                continue;
            case '+': s = maxExpand(ms, s + 1, p, ep); break;
            case '*': s = maxExpand(ms, s, p, ep); break;
            case '-': s = minExpand(ms, s, p, ep); break;
            default:
                ++s;
                p = ep;
                continue;
            }
            break;
        }
        }
        break;
    }
    ++ms.depth;
    return s;
}

void pushCapture(MatchState& ms, int i, const char* s, const char* e) {
    if (i >= ms.level) {
        if (i != 0) luaL_error(ms.L, "invalid capture index");
        lua_pushlstring(ms.L, s, static_cast<size_t>(e - s));  // the whole match
        return;
    }
    const ptrdiff_t len = ms.capture[i].len;
    if (len == kCapUnfinished) luaL_error(ms.L, "unfinished capture");
    if (len == kCapPosition) lua_pushinteger(ms.L, ms.capture[i].init - ms.srcInit + 1);
    else lua_pushlstring(ms.L, ms.capture[i].init, static_cast<size_t>(len));
}

int pushCaptures(MatchState& ms, const char* s, const char* e) {
    const int count = (ms.level == 0 && s) ? 1 : ms.level;
    luaL_checkstack(ms.L, count, "too many captures");
    for (int i = 0; i < count; ++i) pushCapture(ms, i, s, e);
    return count;
}

size_t relativePosition(lua_Integer pos, size_t len) {
    if (pos >= 0) return static_cast<size_t>(pos);
    if (0u - static_cast<size_t>(pos) > len) return 0;
    return len - (0u - static_cast<size_t>(pos)) + 1;
}

bool hasSpecials(const char* p, size_t lp) {
    for (size_t i = 0; i < lp; ++i)
        if (p[i] && std::strchr(kSpecials, p[i])) return true;
    return false;
}

int findOrMatch(lua_State* L, bool find) {
    size_t ls = 0, lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    size_t init = relativePosition(luaL_optinteger(L, 3, 1), ls);
    if (init < 1) {
        init = 1;
    } else if (init > ls + 1) {
        lua_pushnil(L);
        return 1;
    }
    MatchState ms;
    if (find && (lua_toboolean(L, 4) || !hasSpecials(p, lp))) {
        begin(ms, L, s, ls, p, lp);
        const char* from = s + init - 1;
        const size_t left = ls - init + 1;
        const char* found = nullptr;
        if (lp == 0) found = from;
        else if (lp <= left) found = static_cast<const char*>(memmem(from, left, p, lp));
        charge(ms, left / kBytesPerInstruction);
        settle(ms);
        if (found) {
            lua_pushinteger(L, found - s + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(found - s + lp));
            return 2;
        }
        lua_pushnil(L);
        return 1;
    }
    const bool anchor = lp > 0 && *p == '^';
    if (anchor) {
        ++p;
        --lp;
    }
    begin(ms, L, s, ls, p, lp);
    const char* s1 = s + init - 1;
    do {
        ms.level = 0;
        if (const char* res = doMatch(ms, s1, p)) {
            settle(ms);
            if (find) {
                lua_pushinteger(L, s1 - s + 1);
                lua_pushinteger(L, res - s);
                return pushCaptures(ms, nullptr, nullptr) + 2;
            }
            return pushCaptures(ms, s1, res);
        }
    } while (s1++ < ms.srcEnd && !anchor);
    settle(ms);
    lua_pushnil(L);
    return 1;
}

int strFind(lua_State* L) { return findOrMatch(L, true); }
int strMatch(lua_State* L) { return findOrMatch(L, false); }

int gmatchNext(lua_State* L) {
    size_t ls = 0, lp = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    MatchState ms;
    begin(ms, L, s, ls, p, lp);
    for (const char* src = s + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3))); src <= ms.srcEnd; ++src) {
        ms.level = 0;
        if (const char* e = doMatch(ms, src, p)) {
            settle(ms);
            lua_Integer next = e - s;
            if (e == src) ++next;  // an empty match moves on by one
            lua_pushinteger(L, next);
            lua_replace(L, lua_upvalueindex(3));
            return pushCaptures(ms, src, e);
        }
    }
    settle(ms);
    return 0;
}

int strGmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, gmatchNext, 3);
    return 1;
}

void addReplacementText(MatchState& ms, luaL_Buffer& b, const char* s, const char* e) {
    size_t l = 0;
    const char* news = lua_tolstring(ms.L, 3, &l);
    for (size_t i = 0; i < l; ++i) {
        if (news[i] != kEsc) {
            luaL_addchar(&b, news[i]);
            continue;
        }
        ++i;
        const int c = i < l ? static_cast<unsigned char>(news[i]) : 0;
        if (!std::isdigit(c)) {
            if (c != kEsc) luaL_error(ms.L, "invalid use of '%c' in replacement string", kEsc);
            luaL_addchar(&b, kEsc);
        } else if (c == '0') {
            luaL_addlstring(&b, s, static_cast<size_t>(e - s));
        } else {
            pushCapture(ms, c - '1', s, e);
            luaL_addvalue(&b);
        }
    }
    charge(ms, l / kBytesPerInstruction);
}

void addReplacement(MatchState& ms, luaL_Buffer& b, const char* s, const char* e, int kind) {
    lua_State* L = ms.L;
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int n = pushCaptures(ms, s, e);
        lua_call(L, n, 1);
    } else if (kind == LUA_TTABLE) {
        pushCapture(ms, 0, s, e);
        lua_gettable(L, 3);
    } else {
        addReplacementText(ms, b, s, e);
        return;
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s));  // keeps the original text
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(&b);
}

int strGsub(lua_State* L) {
    size_t srcl = 0, lp = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const int kind = lua_type(L, 3);
    // A negative count reads as a huge one, as in the stock library.
    const size_t maxCount = static_cast<size_t>(luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl + 1)));
    luaL_argcheck(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    const bool anchor = lp > 0 && *p == '^';
    if (anchor) {
        ++p;
        --lp;
    }
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    MatchState ms;
    begin(ms, L, src, srcl, p, lp);
    size_t n = 0;
    while (n < maxCount) {
        ms.level = 0;
        const char* e = doMatch(ms, src, p);
        if (e) {
            ++n;
            addReplacement(ms, b, src, e, kind);
        }
        if (e && e > src) src = e;
        else if (src < ms.srcEnd) luaL_addchar(&b, *src++);
        else break;
        if (anchor) break;
    }
    luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
    charge(ms, srcl / kBytesPerInstruction);
    settle(ms);
    luaL_pushresult(&b);
    lua_pushinteger(L, static_cast<lua_Integer>(n));
    return 2;
}

// The stock function in the closure's upvalue, called in this frame (so its errors name the
// function as the script called it), then charged for what it answered.
int charged(lua_State* L) {
    const lua_CFunction stock = lua_tocfunction(L, lua_upvalueindex(1));
    const int n = stock(L);
    uint64_t cost = 1;
    const int results = lua_gettop(L);
    for (int i = results - n + 1; i <= results; ++i) {
        size_t length = 0;
        if (lua_type(L, i) == LUA_TSTRING && lua_tolstring(L, i, &length)) cost += length / kBytesPerInstruction;
        ++cost;
    }
    LuaSandbox::spend(L, cost);
    return n;
}

// rep copies its piece once per repetition even when the piece is empty: a billion empty
// copies make nothing the memory cap would see, so they are answered at once. Each copy is
// a step of its own, charged before any is made (a million copies of one byte take as long
// as a million instructions).
int chargedRep(lua_State* L) {
    size_t l = 0, lsep = 0;
    luaL_checklstring(L, 1, &l);
    const lua_Integer count = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &lsep);
    if (count > 0 && l + lsep == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    if (count > 0) LuaSandbox::spend(L, static_cast<uint64_t>(count));
    return charged(L);
}

}  // namespace

void LuaStringGuard::install(lua_State* L) {
    lua_getglobal(L, LUA_STRLIBNAME);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    // Every stock function is charged; the pattern functions are ours.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_tocfunction(L, -1)) {
            const char* name = lua_tostring(L, -2);
            lua_pushvalue(L, -2);  // the name, for the assignment
            lua_pushvalue(L, -2);  // the stock function, as the upvalue
            lua_pushcclosure(L, std::strcmp(name, "rep") == 0 ? chargedRep : charged, 1);
            lua_rawset(L, -5);  // replacing the value of an existing key keeps the walk valid
        }
        lua_pop(L, 1);
    }
    static const luaL_Reg patterns[] = {
        {"find", strFind}, {"match", strMatch}, {"gmatch", strGmatch}, {"gsub", strGsub}, {nullptr, nullptr},
    };
    luaL_setfuncs(L, patterns, 0);
    lua_pop(L, 1);
}
