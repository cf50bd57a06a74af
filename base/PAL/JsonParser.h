#pragma once
// The one door to the game's JSON: text to model objects (streaming, straight into the
// objects' setters), model objects to text, and the JSON cache files. Every parse, write
// and merge runs alone in the process under the JSON lock (Q7Mutex::jsonLock()); failures
// answer nil / NO / 0 / empty strings and log one line.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"

class Array;
class Data;

class JsonParserMergeResult : public Object {
    DECLARE_CLASS(JsonParserMergeResult, Object)
public:
    JsonParserMergeResult() = default;
    JsonParserMergeResult(String dataVersion, String dataPatchId)
        : dataVersion_(std::move(dataVersion)), dataPatchId_(std::move(dataPatchId)) {}

    const String& dataVersion() const { return dataVersion_; }
    void setDataVersion(const String& value) { dataVersion_ = value; }
    const String& dataPatchId() const { return dataPatchId_; }
    void setDataPatchId(const String& value) { dataPatchId_ = value; }

private:
    String dataVersion_;
    String dataPatchId_;
};

class JsonParser {
public:
    // Makes sure the class registry of the model parser exists.
    static void setup();
    // Reflection stops at rootClass; the preloaded classes get their tables now; the
    // objTypeKey member names an object's class. Null / empty arguments change nothing.
    static void setup(const ClassInfo* rootClass, const std::vector<const ClassInfo*>& preloadClasses,
                      const char* objTypeKey);

    // The top-level object or array; with mapObject, objects whose type member names a
    // class become instances of it, else every object is a mutable dictionary.
    static Value parseWithContent(const Data* content, bool mapObject = true);
    static Value parseWithString(const String& string);
    static Value parseFromFile(const String& path, bool mapObject = true);
    // nil without a log line when the main bundle has no such resource.
    static Value parseFromBundle(const String& resourceName, bool mapObject = true);

    // Plain dictionaries and arrays down to the depth; an object or array that starts
    // at the depth becomes a JsonSourceString of its exact text (0: the whole text).
    static Value parseWithContentUpToDepth(const Data* content, int depth);
    static Value parseWithStringUpToDepth(const String& string, int depth);
    static Value parseFromFileUpToDepth(const String& path, int depth);

    // The text kept under the handle by a lazily parsed value, parsed now; nil (no log
    // line) when the handle is not held.
    static Value parseFromCache(int32_t handle);
    // Does not take the JSON lock: lazily parsed containers die on any thread.
    static void releaseCache(int32_t handle);

    // Compact JSON of a tree of model objects, dictionaries, arrays, sets, strings,
    // numbers and JsonSourceStrings; nil on failure.
    static Ref<Data> writeObject(const Value& object);
    static String writeObjectToString(const Value& object);
    // Replaces the file atomically; the bytes written, or 0 when it could not be written.
    static int32_t writeObject(const Value& object, const String& path);

    // JSON cache files: the members of the content named by the dotted entry paths
    // ("gameData.items"), copied byte for byte into a file under their last names.
    static bool writeContent(const Data* content, const Array* entryPaths, const String& path);
    // The data version found ("" when none), nil on failure.
    static String writeContent(const Data* content, const Array* entryPaths, const String& path,
                               const String& dataVersionKey);
    // Entries the content supplies replace the file's; the file's other named entries stay.
    static bool mergeContent(const Data* content, const Array* entryPaths, const String& path);
    static Ref<JsonParserMergeResult> mergeContent(const Data* content, const Array* entryPaths, const String& path,
                                                   const String& dataVersionKey, const String& dataPatchIdKey);

    // The general reader: mutable containers, numbers as parsed everywhere in the game
    // (32-bit integer when it fits, else 64-bit; fractions and exponents single-precision).
    // nil and one log line for text that is not a JSON object or array.
    static Value JSONValue(std::string_view text);
    // The same reader for text from outside: every value read, skipped ones too, spends one
    // of valuesLeft, and past the last the parse stops and answers nil, with no log line
    // (the caller tells what it was reading).
    static Value JSONValue(std::string_view text, size_t& valuesLeft);
    // The general writer, used by model objects for their archive text: model objects
    // are written as their proxyForJson. nil and one log line for a value it cannot write.
    static String JSONRepresentation(const Value& value);
};
