#pragma once
// Named pasteboards: small typed items shared by the maker's applications that outlive a
// reinstallation. Each pasteboard is a folder under "Pasteboards" in the user-data
// directory, one file per type; they always persist. Names and types are limited to
// letters, digits, '.', '_' and '-' (not starting with '.'), so they stay in that folder.

#include <string_view>

#include "base/platform/foundation/ClassInfo.h"

class Data;

class Pasteboard : public Object {
    DECLARE_CLASS(Pasteboard, Object)
public:
    Pasteboard(String name, String path) : name_(std::move(name)), path_(std::move(path)) {}

    // The pasteboard of that name; nil (with a log line) for a name that is not allowed,
    // nil when it does not exist and create is NO or creating it failed.
    static Ref<Pasteboard> pasteboardWithName(const String& name, bool create);
    static bool isValidName(std::string_view name);

    const String& name() const { return name_; }
    // The bytes under the type; nil when there are none or the type is not allowed.
    Ref<Data> dataForType(const String& type) const;
    // The text another application left under the plain-text type; nil when there is none
    // or it is not UTF-8.
    String string() const;
    // Replaces the bytes under the type atomically; false (with a log line) when the data
    // is nil, the type is not allowed or writing failed.
    bool setData(const Ref<Data>& data, const String& type);

private:
    String name_;
    String path_;
};
