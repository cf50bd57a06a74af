#pragma once
// A Lua 5.2 state for downloaded code: memory capped by its allocator, alone or in a pool
// shared with other sandboxes (a scene's scripts); base (without dofile and loadfile, text
// chunks only), table, string, math, bit32 and coroutine; no io, os, debug or package;
// `require` answers only the modules added here; print logs. A call has a budget of work,
// past which each instruction raises, so a protected call inside the script cannot swallow
// the stop. Work is counted, not timed, so a script does the same on any machine: its
// instructions, the bytes its allocations grow by, and what library calls handle (load by
// the chunk's bytes, table.sort by its comparisons, collectgarbage by the heap, the string
// library by LuaStringGuard). A deadline of seconds stays as a backstop only. Script calls a
// call leads to, in this sandbox or another (a start hook making a prefab whose script
// starts in turn), spend from that same budget and nest at most kMaxNestedCalls deep.
// Within one engine frame every run shares the frame's allowance of work.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "base/platform/foundation/Object.h"

class LuaSandbox {
public:
    // Memory several sandboxes share: their allocations together stay within the capacity.
    struct Pool {
        size_t capacity = 0;
        size_t used = 0;
        size_t peak = 0;
    };
    struct Limits {
        size_t memoryBytes = 16u << 20;
        uint64_t instructions = 2'000'000;  // units of work: instructions and charges
        std::chrono::milliseconds deadline{2000};
        Pool* pool = nullptr;  // when set, its capacity is the cap and memoryBytes is unused
    };

    LuaSandbox() : LuaSandbox(Limits{}) {}
    explicit LuaSandbox(const Limits& limits);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    lua_State* state() const { return L_; }
    static LuaSandbox* of(lua_State* L);

    // Compiles text (binary chunks are refused) and leaves the function on the stack;
    // on failure leaves nothing and answers the message.
    bool loadText(std::string_view code, const char* chunkName, std::string* error = nullptr);
    // The function under nargs arguments, in a protected call under the limits. On success
    // nresults values replace them; on failure nothing is left and the message is answered.
    bool call(int nargs, int nresults, std::string* error = nullptr);
    // A module `require` answers, opened now and kept in the loaded table and as a global.
    void addModule(const char* name, lua_CFunction open);

    // Objects the program made for the script (a bridged value does not keep its object):
    // held until the next outermost call begins, or until they are let go between calls.
    void hold(Ref<Object> object) { held_.push_back(std::move(object)); }
    void releaseHeld() {
        if (depth_ == 0) held_.clear();
    }

    // The script's name in log lines (its chunk name).
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    size_t memoryInUse() const { return used_; }
    // Program functions filling large results stop here, well before an allocation fails.
    bool nearCeiling() const {
        return limits_.pool ? limits_.pool->used > limits_.pool->capacity + kNativeSlack / 2
                            : used_ > limits_.memoryBytes + kNativeSlack / 2;
    }
    // Program functions may go past the cap by this much before an allocation fails anyway.
    static constexpr size_t kNativeSlack = 8u << 20;
    // The last call ran out of its instructions or its time.
    bool stopped() const { return stopped_; }
    // Script calls inside one another, across sandboxes, past which the whole run stops.
    static constexpr int kMaxNestedCalls = 32;
    // Charges work a program function did for the running script to the run's budget; past
    // the budget or the deadline the run stops and this raises the stop as a Lua error, so
    // no frame with a destructor may be alive between it and the script.
    static void spend(lua_State* L, uint64_t cost);
    // Numbers the runs (an outermost call with the calls inside it): the running one's.
    static uint64_t runNumber();
    // Allocations charge one unit of work for this many bytes they grow by.
    static constexpr size_t kBytesPerInstruction = 16;
    // Work one frame's scripts may do in all: once spent, calls of that frame do not begin.
    static constexpr uint64_t kFrameAllowance = 10'000'000;
    // The backstop of one frame's script time, should work be counted too low somewhere.
    static constexpr std::chrono::milliseconds kFrameBackstop{2000};
    // The engine's frame begins (its allowance starts) and ends; calls outside a frame have
    // only their own budget.
    static void beginFrame();
    static void endFrame();
    // The current frame's allowance is spent; a refused call then answers an empty error.
    static bool frameSpent();
    // The work the scripts of the frame under way did so far, and of the last frame ended.
    static uint64_t frameWork();
    static uint64_t lastFrameWork();

    // Program functions the script calls mark themselves while they run: an allocation
    // then never fails (a failure would jump over their C++ frames), up to a hard ceiling.
    struct NativeScope {
        explicit NativeScope(lua_State* L) : box(of(L)) { if (box) ++box->native_; }
        ~NativeScope() { if (box) --box->native_; }
        LuaSandbox* box;
    };

private:
    static void* allocate(void* ud, void* ptr, size_t osize, size_t nsize);
    static void hook(lua_State* L, lua_Debug* ar);
    static void stopRun(const char* reason);
    static int luaPrint(lua_State* L);
    static int luaLoad(lua_State* L);
    static int luaCollectGarbage(lua_State* L);
    static int luaRequire(lua_State* L);
    static int luaSetMetatable(lua_State* L);
    static int luaXpcall(lua_State* L);
    static int luaGuardedHandler(lua_State* L);
    void openLibraries();

    lua_State* L_ = nullptr;
    Limits limits_;
    size_t used_ = 0;
    int native_ = 0;
    int depth_ = 0;  // nested calls (a script calling back into the program that calls it)
    bool running_ = false;
    bool stopped_ = false;
    std::vector<Ref<Object>> held_;
    std::string name_;
};
