#include "vannic/framework/Lua/LuaSandbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Lua/LuaStringGuard.h"
#include "vannic/framework/Lua/LuaTableGuard.h"

namespace {
// Instructions between two looks at the budget and the clock.
constexpr int kHookStep = 1000;
constexpr const char* kStopMessage = "script stopped: over its instruction budget or its time";
constexpr const char* kNestedMessage = "script stopped: script calls nested more than 32 deep";
static_assert(LuaSandbox::kMaxNestedCalls == 32, "the message names the limit");

// The outermost script call and every script call made while it runs, in any sandbox: one
// budget, one deadline, one stop.
struct Run {
    int depth = 0;
    uint64_t number = 0;
    bool stopped = false;
    const char* reason = kStopMessage;
    uint64_t executed = 0;
    uint64_t instructions = 0;
    std::chrono::steady_clock::time_point deadline;
    LuaSandbox* boxes[LuaSandbox::kMaxNestedCalls] = {};
};
thread_local Run run;

// The frame the engine is drawing: every run in it spends from one allowance.
struct Frame {
    bool open = false;
    uint64_t work = 0;  // of the runs ended in it
    std::chrono::steady_clock::time_point backstop;
};
thread_local Frame frame;
thread_local uint64_t workOfLastFrame = 0;

bool overBudget() { return run.executed > run.instructions || std::chrono::steady_clock::now() > run.deadline; }

// A chunk given to load as text is compiled in pieces, each charged before the compiler sees it.
constexpr size_t kLoadPiece = 16u << 10;
// Compiling a byte costs about as much as running four instructions.
constexpr uint64_t kLoadCostPerByte = 4;
struct LoadText {
    const char* text;
    size_t left;
};

const char* readText(lua_State* L, void* data, size_t* size) {
    auto* chunk = static_cast<LoadText*>(data);
    *size = std::min(chunk->left, kLoadPiece);
    if (*size == 0) return nullptr;
    LuaSandbox::spend(L, *size * kLoadCostPerByte);  // a stop ends the compilation with an error
    const char* piece = chunk->text;
    chunk->text += *size;
    chunk->left -= *size;
    return piece;
}

// The stock reader of a function chunk, charging each piece the function answers.
constexpr int kReaderSlot = 5;
const char* readFromFunction(lua_State* L, void*, size_t* size) {
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, kReaderSlot);  // kept alive while the compiler reads it
    const char* piece = lua_tolstring(L, kReaderSlot, size);
    LuaSandbox::spend(L, *size * kLoadCostPerByte);
    return piece;
}
}  // namespace

LuaSandbox::LuaSandbox(const Limits& limits) : limits_(limits) {
    // A full pool makes no more interpreters: the sandbox stays without a state.
    if (limits_.pool && limits_.pool->used >= limits_.pool->capacity) return;
    L_ = lua_newstate(&LuaSandbox::allocate, this);
    if (!L_) return;
    openLibraries();
    LuaStringGuard::install(L_);
    lua_sethook(L_, &LuaSandbox::hook, LUA_MASKCOUNT, kHookStep);
}

LuaSandbox::~LuaSandbox() {
    if (L_) lua_close(L_);
}

LuaSandbox* LuaSandbox::of(lua_State* L) {
    void* ud = nullptr;
    if (lua_getallocf(L, &ud) != &LuaSandbox::allocate) return nullptr;
    return static_cast<LuaSandbox*>(ud);
}

void* LuaSandbox::allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* self = static_cast<LuaSandbox*>(ud);
    Pool* pool = self->limits_.pool;
    const size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        self->used_ -= old;
        if (pool) pool->used -= old;
        return nullptr;
    }
    const size_t after = self->used_ - old + nsize;
    const size_t pooled = pool ? pool->used - old + nsize : after;
    // Only a running script is refused: the program's own pushes outside a call must not
    // fail, there is no protected frame to catch them.
    if (nsize > old && self->running_) {
        const size_t cap = (pool ? pool->capacity : self->limits_.memoryBytes) + (self->native_ > 0 ? kNativeSlack : 0);
        if (pooled > cap) return nullptr;
        // Growing memory is work too (a concatenation of long strings is one instruction):
        // past the budget the run stops at its next instruction.
        if (!run.stopped && run.depth > 0) {
            run.executed += (nsize - old) / kBytesPerInstruction;
            if (run.executed > run.instructions) stopRun(kStopMessage);
        }
    }
    void* out = std::realloc(ptr, nsize);
    if (!out) return nullptr;
    self->used_ = after;
    if (pool) {
        pool->used = pooled;
        pool->peak = std::max(pool->peak, pooled);
    }
    return out;
}

// Every sandbox of the run raises at its next instruction, wherever the stop was found.
void LuaSandbox::stopRun(const char* reason) {
    if (!run.stopped) run.reason = reason;
    run.stopped = true;
    for (int i = 0; i < run.depth; ++i) lua_sethook(run.boxes[i]->L_, &LuaSandbox::hook, LUA_MASKCOUNT, 1);
}

void LuaSandbox::hook(lua_State* L, lua_Debug*) {
    LuaSandbox* self = of(L);
    if (!self) return;
    if (self->running_ && !run.stopped) {
        run.executed += static_cast<uint64_t>(lua_gethookcount(L));
        if (!overBudget()) {
            // A coroutine left at a step of one by an earlier stop counts normally again.
            if (lua_gethookcount(L) != kHookStep) lua_sethook(L, &LuaSandbox::hook, LUA_MASKCOUNT, kHookStep);
            return;
        }
        stopRun(kStopMessage);
    }
    // Stopped, or code running outside a call: every further instruction raises, in this
    // coroutine and in the main thread it returns to.
    lua_sethook(L, &LuaSandbox::hook, LUA_MASKCOUNT, 1);
    if (L != self->L_) lua_sethook(self->L_, &LuaSandbox::hook, LUA_MASKCOUNT, 1);
    luaL_error(L, "%s", run.stopped ? run.reason : kStopMessage);
}

void LuaSandbox::spend(lua_State* L, uint64_t cost) {
    LuaSandbox* self = of(L);
    if (!self || !self->running_) return;
    if (!run.stopped) {
        run.executed += cost;
        if (!overBudget()) return;
        stopRun(kStopMessage);
    }
    lua_sethook(L, &LuaSandbox::hook, LUA_MASKCOUNT, 1);
    luaL_error(L, "%s", run.reason);
}

uint64_t LuaSandbox::runNumber() { return run.number; }

void LuaSandbox::beginFrame() { frame = Frame{true, 0, std::chrono::steady_clock::now() + kFrameBackstop}; }

void LuaSandbox::endFrame() {
    workOfLastFrame = frame.work;
    frame = Frame{};
}

bool LuaSandbox::frameSpent() {
    return frame.open && (frame.work >= kFrameAllowance || std::chrono::steady_clock::now() >= frame.backstop);
}

uint64_t LuaSandbox::frameWork() { return frame.work; }

uint64_t LuaSandbox::lastFrameWork() { return workOfLastFrame; }

bool LuaSandbox::loadText(std::string_view code, const char* chunkName, std::string* error) {
    if (!L_) return false;
    const bool wasRunning = running_;
    running_ = true;  // compiling counts against the memory cap too
    const int status = luaL_loadbufferx(L_, code.data(), code.size(), chunkName, "t");
    running_ = wasRunning;
    if (status == LUA_OK) return true;
    if (error) {
        const char* text = lua_tostring(L_, -1);
        *error = text ? text : "load failed";
    }
    lua_pop(L_, 1);
    return false;
}

bool LuaSandbox::call(int nargs, int nresults, std::string* error) {
    if (!L_) return false;
    const bool outermost = depth_ == 0;
    if (run.depth == 0 && frameSpent()) {
        // The caller tells this once per script (an empty error).
        lua_pop(L_, nargs + 1);
        if (error) error->clear();
        return false;
    }
    if (run.depth == 0) {
        ++run.number;
        run.executed = 0;
        run.stopped = false;
        run.reason = kStopMessage;
        run.instructions = limits_.instructions;
        run.deadline = std::chrono::steady_clock::now() + limits_.deadline;
        if (frame.open) {
            run.instructions = std::min(run.instructions, kFrameAllowance - frame.work);
            run.deadline = std::min(run.deadline, frame.backstop);
        }
    } else if (run.stopped || run.depth >= kMaxNestedCalls || overBudget()) {
        // A call the run has no budget or depth left for does not begin: a script making a
        // prefab whose script does the same ends here, however few instructions each runs.
        stopRun(run.depth >= kMaxNestedCalls ? kNestedMessage : kStopMessage);
        lua_pop(L_, nargs + 1);
        if (outermost) stopped_ = true;
        if (error) *error = run.reason;
        return false;
    }
    if (outermost) {
        held_.clear();
        lua_sethook(L_, &LuaSandbox::hook, LUA_MASKCOUNT, kHookStep);
    }
    run.boxes[run.depth++] = this;
    ++depth_;
    running_ = true;
    // A script called back from a program function gets the plain cap again.
    const int native = native_;
    native_ = 0;
    const int status = lua_pcall(L_, nargs, nresults, 0);
    native_ = native;
    --depth_;
    --run.depth;
    if (outermost) {
        running_ = false;
        stopped_ = run.stopped;
        lua_sethook(L_, &LuaSandbox::hook, LUA_MASKCOUNT, kHookStep);
        // A failed call's garbage would hold the pool for every other script until this
        // state's collector comes round again.
        if (status != LUA_OK || run.stopped) lua_gc(L_, LUA_GCCOLLECT, 0);
    }
    if (run.depth == 0 && frame.open) frame.work += std::min(run.executed, run.instructions);
    if (status == LUA_OK) {
        // A script that swallowed the stop and ended before its next instruction still failed.
        if (!run.stopped) return true;
        if (nresults > 0) lua_pop(L_, nresults);
        if (error) *error = run.reason;
        return false;
    }
    if (error) {
        const char* text = lua_tostring(L_, -1);
        *error = text ? text : (status == LUA_ERRMEM ? "not enough memory" : "error object is not a string");
    }
    lua_pop(L_, 1);
    return false;
}

void LuaSandbox::addModule(const char* name, lua_CFunction open) {
    if (!L_) return;
    luaL_requiref(L_, name, open, 1);
    lua_pop(L_, 1);
}

// print: the arguments' texts, tab-separated, as one log line.
int LuaSandbox::luaPrint(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) luaL_addchar(&b, '\t');
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&b);
    }
    luaL_pushresult(&b);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    LOG_DIAG("script: %.*s", static_cast<int>(length), text);
    return 0;
}

// load(chunk [, name [, mode [, env]]]) as the stock one answers it, with the mode always
// "t", compiling text in charged pieces.
int LuaSandbox::luaLoad(lua_State* L) {
    size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, text ? text : "=(load)");
    const bool hasEnv = !lua_isnone(L, 4);
    int status = LUA_OK;
    if (text) {
        LoadText chunk{text, length};
        status = lua_load(L, &readText, &chunk, name, "t");
    } else {
        luaL_checktype(L, 1, LUA_TFUNCTION);
        lua_settop(L, kReaderSlot);
        status = lua_load(L, &readFromFunction, nullptr, name, "t");
    }
    if (status != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (hasEnv) {
        lua_pushvalue(L, 4);
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
}

// collectgarbage, charged for the heap a collection walks.
int LuaSandbox::luaCollectGarbage(lua_State* L) {
    const char* option = luaL_optstring(L, 1, "collect");
    if (std::strcmp(option, "collect") == 0 || std::strcmp(option, "step") == 0)
        if (LuaSandbox* self = of(L)) spend(L, 1 + self->used_ / kBytesPerInstruction);
    // Called in this frame, so that its errors name the function as the script called it.
    return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

int LuaSandbox::luaRequire(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    luaL_getsubtable(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L, -1, name);
    if (lua_isnil(L, -1)) return luaL_error(L, "module '%s' not found", name);
    return 1;
}

// The message handler of xpcall runs inside the instruction hook when the stop raises, where
// no hook reaches it: once stopped, the handler is skipped and the message passed on.
int LuaSandbox::luaGuardedHandler(lua_State* L) {
    if (of(L) && run.stopped) {
        lua_settop(L, 1);
        return 1;
    }
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, 1);
    return 1;
}

int LuaSandbox::luaXpcall(lua_State* L) {
    luaL_checkany(L, 2);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, &LuaSandbox::luaGuardedHandler, 1);
    lua_replace(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Finalizers would run script code whenever the collector runs, outside any call's limits.
int LuaSandbox::luaSetMetatable(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        lua_rawget(L, 2);
        const bool finalizer = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (finalizer) return luaL_error(L, "finalizers (__gc) are not available to scripts");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

void LuaSandbox::openLibraries() {
    static const luaL_Reg libraries[] = {
        {"_G", luaopen_base},           {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_BITLIBNAME, luaopen_bit32}, {LUA_COLIBNAME, luaopen_coroutine},
    };
    for (const luaL_Reg& lib : libraries) {
        luaL_requiref(L_, lib.name, lib.func, 1);
        lua_pop(L_, 1);
    }
    lua_pushnil(L_);
    lua_setglobal(L_, "dofile");
    lua_pushnil(L_);
    lua_setglobal(L_, "loadfile");
    lua_pushcfunction(L_, &LuaSandbox::luaLoad);
    lua_pushvalue(L_, -1);
    lua_setglobal(L_, "load");
    // The older name of load, where the library keeps it.
    lua_getglobal(L_, "loadstring");
    const bool hasLoadstring = !lua_isnil(L_, -1);
    lua_pop(L_, 1);
    if (hasLoadstring) lua_setglobal(L_, "loadstring");
    else lua_pop(L_, 1);
    lua_getglobal(L_, "collectgarbage");
    lua_pushcclosure(L_, &LuaSandbox::luaCollectGarbage, 1);
    lua_setglobal(L_, "collectgarbage");
    LuaTableGuard::install(L_);
    lua_getglobal(L_, "xpcall");
    lua_pushcclosure(L_, &LuaSandbox::luaXpcall, 1);
    lua_setglobal(L_, "xpcall");
    lua_getglobal(L_, "setmetatable");
    lua_pushcclosure(L_, &LuaSandbox::luaSetMetatable, 1);
    lua_setglobal(L_, "setmetatable");
    lua_pushcfunction(L_, &LuaSandbox::luaPrint);
    lua_setglobal(L_, "print");
    lua_pushcfunction(L_, &LuaSandbox::luaRequire);
    lua_setglobal(L_, "require");
}
