#pragma once
// JSON cache files: chosen members of a server answer, found by their dotted paths
// ("gameData.items") and copied byte for byte, never parsed into objects, into a file
// that holds one compact object keyed by the paths' last names. Internal to the JSON
// layer; callers go through JsonParser.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/PAL/JsonParserYajl.h"

class JsonCacheWriter : public JsonParserYajl {
public:
    void addEntryPath(std::string_view path);
    void setDataVersionKey(std::string_view key) { dataVersionKey_ = key; }
    void setPatchIdKey(std::string_view key) { patchIdKey_ = key; }

    // A new file from the content's entries ({} when it has none); false when the content
    // does not parse (the file is not touched) or the file cannot be written.
    bool write(std::string_view filePath, std::string_view content);
    // The content's entries, and the file's entries for the paths the content lacks;
    // nothing is touched when the content has none of the paths.
    bool merge(std::string_view filePath, std::string_view content);

    const std::string& dataVersion() const { return dataVersion_; }
    const std::string& patchId() const { return patchId_; }
    const std::string& error() const { return error_; }

    // ---- yajl events ----
    bool onNull() { return onScalar(); }
    bool onBoolean(bool) { return onScalar(); }
    bool onNumber(std::string_view) { return onScalar(); }
    bool onString(std::string_view) { return onScalar(); }
    bool onMapKey(std::string_view key);
    bool onStartMap();
    bool onEndMap();
    bool onStartArray();
    bool onEndArray();

private:
    struct Entry {
        std::string name;
        const char* value = nullptr;  // in the content or the old file's text
        size_t length = 0;
        bool complete = false;
    };

    bool onScalar();
    void endCapture();
    void popName();
    void resetWalk();
    bool writeFile(std::string_view filePath);

    std::unordered_set<std::string> entryPaths_;
    std::unordered_set<std::string> lastNames_;
    const std::unordered_set<std::string>* selected_ = &entryPaths_;

    std::string path_;
    std::vector<size_t> nameLengths_;  // what each name added to path_
    int arrayDepth_ = 0;
    int captureDepth_ = 0;
    long capturing_ = -1;  // index into found_
    std::vector<Entry> found_;
    std::unordered_map<std::string, size_t> foundByName_;

    std::string dataVersionKey_;
    std::string patchIdKey_;
    std::string dataVersion_;
    std::string patchId_;
    std::string error_;
};
