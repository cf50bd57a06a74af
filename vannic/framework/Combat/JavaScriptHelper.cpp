#include "vannic/framework/Combat/JavaScriptHelper.h"

#include <chrono>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Log.h"

extern "C" {
#include "duktape.h"
}

DEFINE_CLASS(JavaScriptHelper)

using SteadyClock = std::chrono::steady_clock;

// What the interpreter's allocator, time-out check and fatal handler share. Touched from
// inside the interpreter, so it holds plain data only.
struct JavaScriptHelper::Sandbox {
    // Every block the interpreter holds is linked into its sandbox, so that a heap
    // abandoned after a fatal error can still be given back in full.
    struct alignas(std::max_align_t) Block {
        Block* prev;
        Block* next;
        size_t size;
    };

    duk_context* context = nullptr;
    size_t limit = 0;
    size_t used = 0;
    Block* blocks = nullptr;
    SteadyClock::time_point deadline{};
    uint32_t checksLeft = 0;
    bool timedOut = false;
    bool loaded = false;
    std::jmp_buf recovery;

    ~Sandbox() { destroy(); }

    void destroy() {
        if (context) duk_destroy_heap(context);
        context = nullptr;
        freeAllBlocks();
    }
    void freeAllBlocks() {
        while (blocks) {
            Block* next = blocks->next;
            std::free(blocks);
            blocks = next;
        }
        used = 0;
    }
};

using Sandbox = JavaScriptHelper::Sandbox;
using Block = Sandbox::Block;

// Each look spends one of the evaluation's checks; the clock is the backstop.
extern "C" int lumora_duk_exec_timeout_check(void* udata) {
    auto* sandbox = static_cast<Sandbox*>(udata);
    if (!sandbox) return 0;
    if (sandbox->checksLeft > 0 && SteadyClock::now() < sandbox->deadline) {
        --sandbox->checksLeft;
        return 0;
    }
    sandbox->timedOut = true;
    return 1;
}

namespace {
void link(Sandbox& sandbox, Block* block) {
    block->prev = nullptr;
    block->next = sandbox.blocks;
    if (sandbox.blocks) sandbox.blocks->prev = block;
    sandbox.blocks = block;
}

void unlink(Sandbox& sandbox, Block* block) {
    if (block->prev) block->prev->next = block->next;
    else sandbox.blocks = block->next;
    if (block->next) block->next->prev = block->prev;
}

void* allocate(void* udata, duk_size_t size) {
    auto& sandbox = *static_cast<Sandbox*>(udata);
    if (size == 0) return nullptr;
    if (size > sandbox.limit - sandbox.used) return nullptr;
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block) return nullptr;
    block->size = size;
    link(sandbox, block);
    sandbox.used += size;
    return block + 1;
}

void release(void* udata, void* pointer) {
    if (!pointer) return;
    auto& sandbox = *static_cast<Sandbox*>(udata);
    Block* block = static_cast<Block*>(pointer) - 1;
    unlink(sandbox, block);
    sandbox.used -= block->size;
    std::free(block);
}

void* reallocate(void* udata, void* pointer, duk_size_t size) {
    if (!pointer) return allocate(udata, size);
    if (size == 0) {
        release(udata, pointer);
        return nullptr;
    }
    auto& sandbox = *static_cast<Sandbox*>(udata);
    Block* block = static_cast<Block*>(pointer) - 1;
    if (size > block->size && size - block->size > sandbox.limit - sandbox.used) return nullptr;
    unlink(sandbox, block);
    auto* moved = static_cast<Block*>(std::realloc(block, sizeof(Block) + size));
    if (!moved) {
        link(sandbox, block);
        return nullptr;
    }
    sandbox.used = sandbox.used - moved->size + size;
    moved->size = size;
    link(sandbox, moved);
    return moved + 1;
}

// Reached only for an error no protected call caught: the heap cannot be used again.
void fatal(void* udata, const char* message) {
    LOG_DIAG("Fight script: interpreter failed: %s", message ? message : "");
    std::longjmp(static_cast<Sandbox*>(udata)->recovery, 1);
}

// ---- the steps that run inside the interpreter's protected calls: plain data only, as
// the interpreter leaves them by long jumps ----

struct Text {
    const char* bytes;
    size_t length;
};

// Drops the interpreter's own object: the script sees the language's built-ins only.
duk_ret_t removeHostObjects(duk_context* context, void*) {
    duk_push_global_object(context);
    duk_del_prop_string(context, -1, "Duktape");
    return 0;
}

// The script's text, and its compiled form when an earlier interpreter made one.
struct Evaluation {
    Text script;
    Text cached;
};

// Runs the script; answers its compiled form (a buffer) when it was compiled here.
duk_ret_t evaluate(duk_context* context, void* udata) {
    const auto* evaluation = static_cast<const Evaluation*>(udata);
    if (evaluation->cached.bytes) {
        void* buffer = duk_push_fixed_buffer(context, evaluation->cached.length);
        std::memcpy(buffer, evaluation->cached.bytes, evaluation->cached.length);
        duk_load_function(context);
        duk_call(context, 0);
        duk_push_undefined(context);
        return 1;
    }
    duk_push_string(context, "fightCalculatorScript");
    duk_compile_lstring_filename(context, DUK_COMPILE_EVAL, evaluation->script.bytes, evaluation->script.length);
    duk_dup_top(context);
    duk_dump_function(context);
    duk_insert(context, -2);
    duk_call(context, 0);
    duk_pop(context);
    return 1;
}

// The compiled form of the last script text: every attack has an interpreter of its own,
// but the text is compiled once. Only this build's own compiler output is ever loaded.
struct CompiledScript {
    std::string text;
    std::string bytecode;
};

CompiledScript& compiledScript() {
    static CompiledScript last;
    return last;
}

struct Call {
    Text name;
    Text argument;
};

// Calls the global function with the argument decoded from JSON; leaves the answer as
// text: a text answer as it stands, anything else as its JSON.
duk_ret_t callFunction(duk_context* context, void* udata) {
    const auto* call = static_cast<const Call*>(udata);
    duk_push_global_object(context);
    duk_get_prop_lstring(context, -1, call->name.bytes, call->name.length);
    if (!duk_is_callable(context, -1)) return DUK_RET_TYPE_ERROR;
    duk_push_lstring(context, call->argument.bytes, call->argument.length);
    duk_json_decode(context, -1);
    duk_call(context, 1);
    if (duk_is_undefined(context, -1)) duk_push_string(context, "");
    else if (!duk_is_string(context, -1)) duk_json_encode(context, -1);
    return 1;
}

// Makes the interpreter; a fatal error on the way leaves none.
bool createGuarded(Sandbox& sandbox) {
    if (setjmp(sandbox.recovery) != 0) {
        sandbox.context = nullptr;
        sandbox.freeAllBlocks();
        return false;
    }
    sandbox.context = duk_create_heap(allocate, reallocate, release, &sandbox, fatal);
    return sandbox.context != nullptr;
}

// Runs one step under the sandbox's limits, leaving one value on the stack: the step's
// answer or its error. A fatal error comes back here and leaves the sandbox without an
// interpreter. Plain data only between the jump's two ends.
duk_int_t runGuarded(Sandbox& sandbox, duk_safe_call_function step, void* udata, const JavaScriptHelper::Limits& limits) {
    sandbox.timedOut = false;
    sandbox.checksLeft = limits.checks;
    sandbox.deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(limits.seconds));
    if (setjmp(sandbox.recovery) != 0) {
        // The heap's own state is lost: its blocks are given back without it.
        sandbox.context = nullptr;
        sandbox.freeAllBlocks();
        return DUK_EXEC_ERROR;
    }
    return duk_safe_call(sandbox.context, step, udata, 0, 1);
}

// The error at the top of the stack as text, for the log.
std::string errorText(Sandbox& sandbox) {
    if (!sandbox.context) return "interpreter lost";
    if (sandbox.timedOut) return "execution stopped: over its work or its time";
    duk_size_t length = 0;
    const char* text = duk_safe_to_lstring(sandbox.context, -1, &length);
    return std::string(text ? text : "", text ? length : 0);
}
}  // namespace

JavaScriptHelper::JavaScriptHelper() = default;

JavaScriptHelper::~JavaScriptHelper() = default;

Ref<JavaScriptHelper> JavaScriptHelper::initWithScript(const String& script) { return initWithScript(script, Limits()); }

Ref<JavaScriptHelper> JavaScriptHelper::initWithScript(const String& script, const Limits& limits) {
    Ref<JavaScriptHelper> helper = make<JavaScriptHelper>();
    helper->limits_ = limits;
    helper->setScript(script);
    return helper;
}

bool JavaScriptHelper::isLoaded() const { return sandbox_ && sandbox_->context && sandbox_->loaded; }

void JavaScriptHelper::setScript(const String& script) {
    if (sandbox_ && script == script_) return;
    script_ = script;
    sandbox_ = std::make_unique<Sandbox>();
    Sandbox& sandbox = *sandbox_;
    sandbox.limit = limits_.heapBytes;
    if (!createGuarded(sandbox)) {
        LOG_DIAG("Fight script: no interpreter within %zu bytes", limits_.heapBytes);
        return;
    }
    if (script.isNil()) return;
    CompiledScript& last = compiledScript();
    const bool known = !last.bytecode.empty() && last.text == script.view();
    Evaluation evaluation{{script.view().data(), script.view().size()},
                          {known ? last.bytecode.data() : nullptr, known ? last.bytecode.size() : 0}};
    for (auto [step, data, what] : {std::tuple<duk_safe_call_function, void*, const char*>{removeHostObjects, nullptr, "setup"},
                                    {evaluate, &evaluation, "evaluation"}}) {
        const duk_int_t status = runGuarded(sandbox, step, data, limits_);
        if (status != DUK_EXEC_SUCCESS) LOG_DIAG("Fight script: %s failed: %s", what, errorText(sandbox).c_str());
        if (status == DUK_EXEC_SUCCESS && sandbox.context && duk_is_buffer_data(sandbox.context, -1)) {
            duk_size_t length = 0;
            const auto* bytes = static_cast<const char*>(duk_get_buffer_data(sandbox.context, -1, &length));
            last.text.assign(script.view());
            last.bytecode.assign(bytes ? bytes : "", bytes ? length : 0);
        }
        if (sandbox.context) duk_pop(sandbox.context);
        if (status != DUK_EXEC_SUCCESS) return;
    }
    sandbox.loaded = true;
}

Value JavaScriptHelper::executeFunction(const String& name, const Dictionary* arguments) {
    const String json = JsonParser::JSONRepresentation(arguments ? Value(Ref<Dictionary>(const_cast<Dictionary*>(arguments))) : Value());
    if (json.isNil()) return {};
    return executeFunction(name, json);
}

Value JavaScriptHelper::executeFunction(const String& name, const String& argumentJson) {
    if (!isLoaded()) return {};
    if (ConfigManager::instance().C_JAVASCRIPT_LOGGING()) LOG_DIAG("Fight script: %s(%s);", name.c_str(), argumentJson.c_str());
    Sandbox& sandbox = *sandbox_;
    Call call{{name.view().data(), name.view().size()}, {argumentJson.view().data(), argumentJson.view().size()}};
    const duk_int_t status = runGuarded(sandbox, callFunction, &call, limits_);
    if (status != DUK_EXEC_SUCCESS) {
        LOG_DIAG("Fight script: %s failed: %s", name.c_str(), errorText(sandbox).c_str());
        if (sandbox.context) duk_pop(sandbox.context);
        return {};
    }
    duk_size_t length = 0;
    const char* bytes = duk_get_lstring(sandbox.context, -1, &length);
    std::string answer(bytes ? bytes : "", bytes ? length : 0);
    duk_pop(sandbox.context);
    if (answer.empty()) {
        LOG_DIAG("Fight script: %s answered nothing", name.c_str());
        return {};
    }
    Value parsed = JsonParser::JSONValue(answer);
    if (parsed.isNil()) LOG_DIAG("Fight script: %s answered text that is not JSON", name.c_str());
    return parsed;
}
