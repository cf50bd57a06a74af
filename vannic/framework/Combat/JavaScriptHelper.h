#pragma once
// Runs the fight script the server sends. The script is outside code: each helper owns a
// fresh interpreter of its own with nothing of the host in it (no bindings, no files, no
// network), a heap of bounded size and a budget of work for every evaluation. The script is
// evaluated once to define its functions (a text met before is not compiled again: the
// compiled form this process made of it is loaded into the fresh interpreter); a function
// is then called with one argument decoded from JSON, and its answer is turned to JSON text
// and parsed. Any failure (work or time out, heap exhausted, error thrown, no answer, an
// answer that is not JSON) gives nil and a log line.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"

class Dictionary;

class JavaScriptHelper : public Object {
    DECLARE_CLASS(JavaScriptHelper, Object)
public:
    // For each evaluation (the script once, then each call): its work, counted as the
    // interpreter's looks at the host (one each 262,144 instructions, or 65,536 steps of a
    // regular expression), so that a script does the same on any machine; and real time
    // only as a backstop.
    struct Limits {
        size_t heapBytes = 8u << 20;
        uint32_t checks = 64;  // about 17 million instructions
        double seconds = 2.0;
    };

    JavaScriptHelper();
    ~JavaScriptHelper() override;

    static Ref<JavaScriptHelper> initWithScript(const String& script);
    static Ref<JavaScriptHelper> initWithScript(const String& script, const Limits& limits);

    const String& script() const { return script_; }
    // A new interpreter for a new text; the same text keeps the interpreter it has.
    void setScript(const String& script);
    // Whether the script was evaluated to its end.
    bool isLoaded() const;

    // The function's answer parsed as JSON: a dictionary, array, text or number; nil on
    // any failure or an empty answer.
    Value executeFunction(const String& name, const Dictionary* arguments);
    Value executeFunction(const String& name, const String& argumentJson);

    // The interpreter with its allocator's books, opaque outside.
    struct Sandbox;

private:
    Limits limits_;
    String script_;
    std::unique_ptr<Sandbox> sandbox_;
};
