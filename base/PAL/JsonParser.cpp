#include "base/PAL/JsonParser.h"

#include <climits>
#include <mutex>

#include "base/PAL/JsonCacheWriter.h"
#include "base/PAL/JsonClassRegistry.h"
#include "base/PAL/JsonModelObjectParser.h"
#include "base/PAL/JsonModelObjectWriter.h"
#include "base/PAL/JsonTextCache.h"
#include "base/PAL/Q7Mutex.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"

DEFINE_CLASS(JsonParserMergeResult)

namespace {

using JsonLock = std::lock_guard<Q7Mutex>;

void logJsonError(const std::string& error) {
    if (!error.empty()) LOG_DIAG("%s", error);
}

std::string_view bytesOf(const Data* content) { return content ? content->view() : std::string_view(); }

Value runModelParser(std::string_view text, bool mapObject) {
    JsonModelObjectParser parser = JsonModelObjectParser::modelParser(mapObject);
    Value result = parser.parse(text);
    logJsonError(parser.error());
    return result;
}

Value runPartialParser(std::string_view text, int depth) {
    JsonModelObjectParser parser = JsonModelObjectParser::partialParser(depth);
    Value result = parser.parse(text);
    logJsonError(parser.error());
    return result;
}

// The whole file, read under its lock; nil (logged) when it cannot be opened.
Ref<Data> readJsonFile(const String& path) {
    std::lock_guard<Q7Mutex> fileLock(Q7Mutex::lockForFile(path.view()));
    if (!Files::fileExists(path.view()) || Files::isDirectory(path.view())) {
        LOG_DIAG("JsonModelObjectParser error - can't open file %s", path);
        return {};
    }
    return Files::readFile(path.view(), Files::kMaxCacheFileLength);  // logs its own failure
}

std::vector<std::string> pathStrings(const Array* entryPaths) {
    std::vector<std::string> paths;
    if (entryPaths)
        for (const Value& p : *entryPaths)
            if (const String* s = p.stringPtr()) paths.emplace_back(s->view());
    return paths;
}

}  // namespace

void JsonParser::setup() { JsonClassRegistry::shared(); }

void JsonParser::setup(const ClassInfo* rootClass, const std::vector<const ClassInfo*>& preloadClasses,
                       const char* objTypeKey) {
    JsonLock lock(Q7Mutex::jsonLock());
    JsonClassRegistry& registry = JsonClassRegistry::shared();
    if (rootClass) registry.setRootClass(rootClass);
    if (objTypeKey && *objTypeKey) registry.setTypeKey(objTypeKey);
    for (const ClassInfo* cls : preloadClasses)
        if (cls) registry.preload(*cls);
}

Value JsonParser::parseWithContent(const Data* content, bool mapObject) {
    JsonLock lock(Q7Mutex::jsonLock());
    return runModelParser(bytesOf(content), mapObject);
}

Value JsonParser::parseWithString(const String& string) {
    JsonLock lock(Q7Mutex::jsonLock());
    return runModelParser(string.view(), true);
}

Value JsonParser::parseFromFile(const String& path, bool mapObject) {
    JsonLock lock(Q7Mutex::jsonLock());
    Ref<Data> content = readJsonFile(path);
    return content ? runModelParser(content->view(), mapObject) : Value();
}

Value JsonParser::parseFromBundle(const String& resourceName, bool mapObject) {
    Ref<Bundle> bundle = Bundle::mainBundle();
    String path = bundle ? bundle->pathForResource(resourceName.view(), "") : String();
    return path.isNil() ? Value() : parseFromFile(path, mapObject);
}

Value JsonParser::parseWithContentUpToDepth(const Data* content, int depth) {
    JsonLock lock(Q7Mutex::jsonLock());
    return runPartialParser(bytesOf(content), depth);
}

Value JsonParser::parseWithStringUpToDepth(const String& string, int depth) {
    JsonLock lock(Q7Mutex::jsonLock());
    return runPartialParser(string.view(), depth);
}

Value JsonParser::parseFromFileUpToDepth(const String& path, int depth) {
    JsonLock lock(Q7Mutex::jsonLock());
    Ref<Data> content = readJsonFile(path);
    return content ? runPartialParser(content->view(), depth) : Value();
}

Value JsonParser::parseFromCache(int32_t handle) {
    JsonLock lock(Q7Mutex::jsonLock());
    std::optional<std::string> text = JsonTextCache::shared().fetch(handle);
    return text ? runModelParser(*text, true) : Value();
}

void JsonParser::releaseCache(int32_t handle) { JsonTextCache::shared().release(handle); }

Ref<Data> JsonParser::writeObject(const Value& object) {
    JsonLock lock(Q7Mutex::jsonLock());
    JsonModelObjectWriter writer;
    if (!writer.write(object)) {
        logJsonError(writer.error());
        return {};
    }
    return writer.takeData();
}

String JsonParser::writeObjectToString(const Value& object) {
    Ref<Data> data = writeObject(object);
    return data ? String(data->view()) : String();
}

int32_t JsonParser::writeObject(const Value& object, const String& path) {
    JsonLock lock(Q7Mutex::jsonLock());
    JsonModelObjectWriter writer;
    if (!writer.write(object)) {
        logJsonError(writer.error());
        return 0;
    }
    std::string_view text = writer.text();
    std::lock_guard<Q7Mutex> fileLock(Q7Mutex::lockForFile(path.view()));
    // Written whole or not at all: the old file stays when the new one cannot be written.
    if (!Files::writeFileAtomically(path.view(), text.data(), text.size())) {
        LOG_DIAG("JsonModelObjectWriter error - can't open file %s", path);
        return 0;
    }
    return text.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(text.size());
}

namespace {
// One cache-file run under the JSON lock; the writer keeps what it found.
bool runCacheWriter(JsonCacheWriter& writer, bool merge, const Data* content, const Array* entryPaths, const String& path) {
    for (const std::string& p : pathStrings(entryPaths)) writer.addEntryPath(p);
    bool ok = merge ? writer.merge(path.view(), bytesOf(content)) : writer.write(path.view(), bytesOf(content));
    logJsonError(writer.error());
    return ok;
}
}  // namespace

bool JsonParser::writeContent(const Data* content, const Array* entryPaths, const String& path) {
    JsonLock lock(Q7Mutex::jsonLock());
    JsonCacheWriter writer;
    return runCacheWriter(writer, false, content, entryPaths, path);
}

String JsonParser::writeContent(const Data* content, const Array* entryPaths, const String& path,
                                const String& dataVersionKey) {
    JsonLock lock(Q7Mutex::jsonLock());
    JsonCacheWriter writer;
    writer.setDataVersionKey(dataVersionKey.view());
    if (!runCacheWriter(writer, false, content, entryPaths, path)) return {};
    return String(writer.dataVersion());
}

bool JsonParser::mergeContent(const Data* content, const Array* entryPaths, const String& path) {
    JsonLock lock(Q7Mutex::jsonLock());
    JsonCacheWriter writer;
    return runCacheWriter(writer, true, content, entryPaths, path);
}

Ref<JsonParserMergeResult> JsonParser::mergeContent(const Data* content, const Array* entryPaths, const String& path,
                                                    const String& dataVersionKey, const String& dataPatchIdKey) {
    JsonLock lock(Q7Mutex::jsonLock());
    JsonCacheWriter writer;
    writer.setDataVersionKey(dataVersionKey.view());
    writer.setPatchIdKey(dataPatchIdKey.view());
    if (!runCacheWriter(writer, true, content, entryPaths, path)) return make<JsonParserMergeResult>(String(""), String(""));
    return make<JsonParserMergeResult>(String(writer.dataVersion()), String(writer.patchId()));
}

Value JsonParser::JSONValue(std::string_view text) {
    JsonModelObjectParser reader = JsonModelObjectParser::reader();
    Value result = reader.parse(text);
    if (result.isNil()) LOG_DIAG("NSJSONSerialization / JSONValue failed");
    return result;
}

Value JsonParser::JSONValue(std::string_view text, size_t& valuesLeft) {
    JsonModelObjectParser reader = JsonModelObjectParser::reader();
    reader.setValueBudget(&valuesLeft);
    return reader.parse(text);
}

String JsonParser::JSONRepresentation(const Value& value) {
    JsonModelObjectWriter writer(JsonModelObjectWriter::Mode::General);
    if (!writer.write(value)) {
        LOG_DIAG("-JSONRepresentation failed. Error is: %s", writer.error());
        return {};
    }
    return String(writer.text());
}
