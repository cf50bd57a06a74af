#pragma once
// Compact JSON of value trees: the model writer (model objects through their class
// tables, exact formats) and the general writer behind JSONRepresentation (model objects
// as their proxyForJson). One writer per call. Internal to the JSON layer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/foundation/Value.h"

class Array;
class Data;
class Dictionary;
class JsonCachedArray;
class JsonCachedMap;
class Set;

class JsonModelObjectWriter {
public:
    // Deeper trees are refused: the writer recurses, and a container that holds itself
    // would never end.
    static constexpr int kMaxNesting = 512;
    enum class Mode { Model, General };

    explicit JsonModelObjectWriter(Mode mode = Mode::Model);

    // Appends the value's text; false (error() set) when it cannot be written.
    bool write(const Value& value);
    std::string_view text() const { return {reinterpret_cast<const char*>(out_.data()), out_.size()}; }
    Ref<Data> takeData();
    const std::string& error() const { return error_; }

private:
    bool writeValue(const Value& value, int depth);
    bool writeObject(const Object& object, int depth);
    bool writeDictionary(const Dictionary& dictionary, int depth);
    bool writeArray(const Array& array, int depth);
    bool writeSet(const Set& set, int depth);
    bool writeCachedArray(JsonCachedArray& array, int depth);
    bool writeCachedMap(JsonCachedMap& map, int depth);
    bool writeModel(const Object& object, int depth);
    void writeNumber(const Value& number);
    void writeFixed(double value);  // "%f"
    void writeString(std::string_view text);
    void writeStoredText(int32_t handle);

    void append(std::string_view piece) { out_.insert(out_.end(), piece.begin(), piece.end()); }
    void put(char c) { out_.push_back(static_cast<uint8_t>(c)); }
    bool fail(std::string message);

    Mode mode_;
    std::string typeKey_;
    std::vector<uint8_t> out_;
    std::string error_;
};
