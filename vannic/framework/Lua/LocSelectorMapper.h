#pragma once
// Operations reached by the names scripts write: "setEnabled" for "setEnabled:",
// "setObjectForKey" (or "setObjectforKey") for "setObject:forKey:". A field's setter counts
// as an operation of its class. Answers are cached per class and name for the process,
// misses included.

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"

// One operation a script can call: a registered operation, or the setter or getter of a field.
struct ScriptOperation {
    const MethodInfo* method = nullptr;
    const FieldInfo* field = nullptr;
    bool fieldSetter = false;

    explicit operator bool() const { return method || field; }
    const std::string& selector() const;
    size_t argumentCount() const;
    // The type code of argument i: "B", "i", "q", "f", "d", "@..." and so on.
    std::string argumentEncoding(size_t i) const;
    std::string returnEncoding() const;
    // Class operations take a null target.
    Value invoke(Object* target, const std::vector<Value>& args) const;
};

class LocSelectorMapper {
public:
    static LocSelectorMapper& instance();

    // Instance operations of the class, or with forClass its class operations.
    ScriptOperation selectorOfClass(const ClassInfo& cls, std::string_view scriptName, bool forClass = false);
    // The walk itself, uncached.
    static ScriptOperation findSelectorOfClass(const ClassInfo& cls, std::string_view scriptName, bool forClass = false);
    // Whether the script name names the operation.
    static bool nameMatches(std::string_view selector, std::string_view scriptName);
    // The operation of exactly this selector text (for calls by program name).
    static ScriptOperation exactOperation(const ClassInfo& cls, std::string_view selector);

private:
    std::mutex mutex_;
    std::unordered_map<std::string, ScriptOperation> mapper_;
};
