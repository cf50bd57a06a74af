#pragma once
// The streaming parsers: lexer events straight into dictionaries, arrays and model
// objects (through their setters), without an intermediate tree. yajl lexes for the model
// and partial parsers; the general reader tries RapidJSON's faster reader first. One parser object per
// run, on the calling thread. Internal to the JSON layer; callers go through JsonParser.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/PAL/JsonParserYajl.h"
#include "base/platform/foundation/TreeMemory.h"
#include "base/platform/foundation/Value.h"

class Array;
class Dictionary;
class JsonClassInfo;
class JsonClassRegistry;
struct JsonPropertyInfo;

class JsonModelObjectParser : public JsonParserYajl {
public:
    // Objects, arrays and everything in them nest at most this deep.
    static constexpr size_t kMaxNesting = 512;

    // The model parser: with mapObject, objects whose type member names a model class
    // become instances of it.
    static JsonModelObjectParser modelParser(bool mapObject);
    // Plain containers down to the depth; deeper objects and arrays stay JsonSourceStrings.
    static JsonModelObjectParser partialParser(int depth);
    // The general reader: plain containers, strings kept whole (zero characters included).
    static JsonModelObjectParser reader();

    // The top-level object or array, or nil with error() set.
    Value parse(std::string_view text);
    // Every value read (containers and scalars, skipped ones too) spends one of *left; the
    // parse fails when none is left. Null: no bound.
    void setValueBudget(size_t* left) { valuesLeft_ = left; }
    const std::string& error() const { return error_; }

    // ---- lexer events ----
    bool onNull();
    bool onBoolean(bool value);
    bool onNumber(std::string_view text);
    bool onString(std::string_view text);
    bool onMapKey(std::string_view key);
    bool onStartMap() { return onStart(true); }
    bool onEndMap() { return onEnd(); }
    bool onStartArray() { return onStart(false); }
    bool onEndArray() { return onEnd(); }

    enum class Scalar : uint8_t { Null, True, False, Number, String };
    enum class FrameKind : uint8_t { Dictionary, Array, Model, Set, CachedMap, CachedArray };

private:
    struct Frame {
        FrameKind kind;
        Ref<Object> object;                // model objects, sets and lazy containers
        const Value* name;                 // member name in a dictionary-like parent
        const JsonPropertyInfo* property;  // property in a model parent
        const JsonClassInfo* classInfo;    // of a model frame
        size_t first;                      // plain containers: their first entry in members_ / elements_
    };
    // Plain containers collect their entries here and are made in one allocation at their
    // end; inner containers' entries follow their parents'.
    struct Member {
        const Value* name;
        Value value;
    };
    // A value whose events are dropped (a member no property takes), or captured as text
    // (lazily parsed values, parts below the partial parser's depth).
    struct Skip {
        bool active = false;
        bool capture = false;
        int depth = 0;
        size_t start = 0;
    };

    JsonModelObjectParser(bool mapObject, bool stringsEndAtZero, int partialDepth, const char* errorPrefix);

    // Reads the text with RapidJSON's reader, the faster lexer: false, with every trace of
    // the attempt undone, when it refuses the text for a reason of its own (it is stricter
    // than yajl: lone surrogate escapes, \f and \v as blanks), so that yajl reads it again
    // and answers as it always has. Only for runs without captured text.
    bool readStrict(std::string_view text, Result& run);
    void clearRun();
    // Diagnostics of a run that may be undone wait for its outcome.
    void diagnose(String line);

    bool countValue();
    bool onScalar(Scalar type, std::string_view text);
    bool onStart(bool isMap);
    bool onEnd();
    bool skipEvent(bool isStart, bool isEnd);
    bool completeSkip();
    void startSkip(int depth) { skip_ = Skip{true, false, depth, 0}; }
    void startCapture() { skip_ = Skip{true, true, 1, position() - 1}; }
    bool push(FrameKind kind, Ref<Object> object = {});
    void placeValue(Value value);
    void placeContainer(Frame& frame, Ref<Object> made);
    Ref<Dictionary> makeDictionary(size_t first, TreeMemory* memory);
    bool namesDistinct(size_t first);
    Ref<Array> makeArray(size_t first);
    bool applyTypeMember(std::string_view className);

    // Model properties.
    void setScalar(Object& target, const JsonPropertyInfo& p, Scalar type, std::string_view text);
    void setObject(Object& target, const JsonPropertyInfo& p, Value value);
    void applyCollected(Object& target, const JsonPropertyInfo& p, const Dictionary& collected, const Value& key);
    void reportMember(const Object& target, const JsonPropertyInfo& p, const char* problem);
    // A number in a dictionary or array, an untyped property or a lazy container; nil
    // (logged) when it does not fit.
    Value numberValue(std::string_view text);

    // Member names of one run, each made once.
    const Value* internName(std::string_view name);
    // The name of the next member of the current object: objects of one kind repeat their
    // names in one order, so the name that followed the previous one last time is tried
    // before the look-up.
    const Value* nextName(std::string_view name);
    // Short strings of one run, each made once (names, codes, flags repeat a lot).
    Value internString(std::string_view text);
    // Another reference to a name or string made by this run. Without model objects
    // everything made stays in the run's own containers, unseen by other threads until the
    // run returns, and the count moves without an atomic step; a model object's setter
    // might hand a value on, so model runs count as usual.
    Value copyOfRunText(const Value& text) const { return mapObject_ ? text : text.copyUnshared(); }

    bool mapObject_;
    bool strictFirst_;
    bool stringsEndAtZero_;
    int partialDepth_;  // -1: none
    size_t* valuesLeft_ = nullptr;
    const char* errorPrefix_;
    JsonClassRegistry* registry_ = nullptr;
    std::string typeKey_;

    std::vector<Frame> frames_;
    std::vector<Member> members_;
    std::vector<Value> elements_;
    Value result_;
    bool haveResult_ = false;
    const Value* name_ = nullptr;
    const JsonPropertyInfo* property_ = nullptr;
    Skip skip_;
    std::string error_;
    bool holdDiagnostics_ = false;
    std::vector<String> heldDiagnostics_;

    struct Name {
        Value text;  // first: a member's name points here
        const Value* next = nullptr;  // the name that followed this one last time
        uint32_t mark = 0;  // the last object whose names were checked with this one in
    };
    static Name& entryOf(const Value* name) { return *reinterpret_cast<Name*>(const_cast<Value*>(name)); }
    uint32_t objectMark_ = 0;
    std::deque<Name> names_;
    const Value* lastName_ = nullptr;  // in the current object; nil at its start
    static constexpr size_t kGuessedDepths = 32;
    std::array<const Value*, kGuessedDepths> firstNames_{};  // by depth: the name the last object started with
    struct NameSlot {
        uint64_t hash;
        const Value* name;
    };
    std::vector<NameSlot> nameIndex_;
    std::vector<uint32_t> usedNameSlots_;  // the slots of nameIndex_ this run filled
    struct StringSlot {
        uint64_t hash;
        Value text;
    };
    std::vector<StringSlot> strings_;
    std::vector<uint32_t> usedStringSlots_;
    std::string textCopy_;  // the text read in place by the strict lexer
    std::optional<TreeMemory> treeMemory_;  // the run's dictionaries and arrays
    size_t stringCount_ = 0;
    // The last class a type member named, looked up again for the next object.
    std::string lastClassName_;
    const JsonClassInfo* lastClass_ = nullptr;

    // The run's working buffers come from the thread's previous run when it left them:
    // small answers are parsed all the time, and their buffers stay warm.
    struct SpareBuffers;
    static thread_local std::unique_ptr<SpareBuffers> spareBuffers_;
    std::unique_ptr<SpareBuffers> spare_;  // the box taken, given back with the buffers
    void takeBuffers();
    void returnBuffers();

};
