#pragma once
// Keyed archives of object graphs, in data or in files.

#include <string>
#include <vector>

#include "base/platform/foundation/Value.h"

class Data;

class SerializerPal {
public:
    SerializerPal() = delete;

    // nil (with a log line) when the graph holds something that cannot be archived.
    static Ref<Data> encodeObject(const Value& root);
    // Replaces the file atomically; false (old file kept, a log line) on failure.
    static bool encodeObject(const Value& root, const String& path);
    // The root object; nil (with a log line) for data that is not a valid archive or names
    // a class outside allowedClasses (the foundation's own types need no entry).
    static Value decodeWithData(const Data* data, const std::vector<std::string>& allowedClasses = {});
    // As decodeWithData; nil without a log line when the file does not exist.
    static Value decodeWithFile(const String& path, const std::vector<std::string>& allowedClasses = {});
};
