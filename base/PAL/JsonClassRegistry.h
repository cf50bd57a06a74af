#pragma once
// Per-class tables of the model parser and writer, built once per class from its
// reflection: member name to setter, getter and their kinds. Internal to the JSON layer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"

struct JsonPropertyInfo {
    std::string name;
    const FieldInfo* field = nullptr;          // a declared field: setter and getter
    const MethodInfo* setterMethod = nullptr;  // a one-argument "set...:" operation
    const FieldInfo* lazySetter = nullptr;     // the "__name__" field that takes a text handle
    uint32_t setterKind = FieldKind::None;
    uint32_t getterKind = FieldKind::None;
    bool readOnly = false;
    // Which objects the setter takes: any value, or instances of objectClass.
    bool anyObject = false;
    const ClassInfo* objectClass = nullptr;

    void set(Object& target, const Value& value) const;
    bool hasGetter() const { return field && field->get; }
    Value get(const Object& target) const { return field->get(target); }
    bool accepts(const Value& value) const;
};

class JsonClassInfo {
public:
    explicit JsonClassInfo(const ClassInfo& cls) : cls_(cls) {}
    const ClassInfo& cls() const { return cls_; }
    // Table order: a class's own fields, then its "set...:" operations, then its base's.
    const std::vector<JsonPropertyInfo>& entries() const { return entries_; }
    const JsonPropertyInfo* find(std::string_view name) const;

private:
    friend class JsonClassRegistry;
    void add(JsonPropertyInfo entry);
    JsonPropertyInfo* findMutable(std::string_view name) { return const_cast<JsonPropertyInfo*>(find(name)); }
    void buildIndex();

    const ClassInfo& cls_;
    std::vector<JsonPropertyInfo> entries_;
    std::vector<uint32_t> index_;  // open addressing: entry + 1, 0 for empty
};

class JsonClassRegistry {
public:
    static JsonClassRegistry& shared();

    void setRootClass(const ClassInfo* root);
    void setTypeKey(std::string_view key);
    std::string typeKey();

    const JsonClassInfo& tableFor(const ClassInfo& cls);
    // The class JSON may name: a model class (registered with ModelObjectManager or
    // derived from ModelObject) or a preloaded one; nullptr for any other name.
    const JsonClassInfo* classNamed(std::string_view name);
    void preload(const ClassInfo& cls);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
    };
    const JsonClassInfo& build(const ClassInfo& cls);

    std::mutex mutex_;
    const ClassInfo* root_ = nullptr;
    std::string typeKey_ = "type";
    std::unordered_map<const ClassInfo*, std::unique_ptr<JsonClassInfo>> tables_;
    // Names looked up before: the nameable class, or nullptr for a name that is none.
    std::unordered_map<std::string, const JsonClassInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_set<const ClassInfo*> preloaded_;
    uint64_t registrations_ = 0;  // ModelObjectManager's count when byName_ was last valid
};
