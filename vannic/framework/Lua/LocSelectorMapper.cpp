#include "vannic/framework/Lua/LocSelectorMapper.h"

#include <cctype>

namespace {
constexpr size_t kMaxEntries = 65536;
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

const std::string& ScriptOperation::selector() const {
    static const std::string none;
    if (method) return method->selector;
    if (field) return fieldSetter ? field->setterSelector : field->name;
    return none;
}

size_t ScriptOperation::argumentCount() const {
    if (method) return method->argumentCount();
    return field && fieldSetter ? 1 : 0;
}

std::string ScriptOperation::argumentEncoding(size_t i) const {
    if (method) return i < method->argEncodings.size() ? method->argEncodings[i] : std::string();
    if (field && fieldSetter && i == 0) return field->typeEncoding;
    return {};
}

std::string ScriptOperation::returnEncoding() const {
    if (method) return method->returnEncoding;
    if (field && !fieldSetter) return field->typeEncoding;
    return "v";
}

Value ScriptOperation::invoke(Object* target, const std::vector<Value>& args) const {
    if (method) return method->imp(target, args.data(), args.size());
    if (!field || !target) return Value();
    if (!fieldSetter) return field->get(*target);
    if (field->set) field->set(*target, args.empty() ? Value() : args[0]);
    return Value();
}

LocSelectorMapper& LocSelectorMapper::instance() {
    static LocSelectorMapper* mapper = new LocSelectorMapper;  // shared by every state for the process
    return *mapper;
}

bool LocSelectorMapper::nameMatches(std::string_view selector, std::string_view scriptName) {
    size_t i = 0, j = 0;
    while (i < selector.size() && j < scriptName.size()) {
        if (selector[i] == ':') {
            while (i < selector.size() && selector[i] == ':') ++i;
            if (i == selector.size()) break;
            // After a colon the script writes the letter in upper case, or keeps its own.
            if (upper(selector[i]) != scriptName[j] && selector[i] != scriptName[j]) return false;
        } else if (selector[i] != scriptName[j]) {
            return false;
        }
        ++i;
        ++j;
    }
    while (i < selector.size() && selector[i] == ':') ++i;
    return i == selector.size() && j == scriptName.size();
}

ScriptOperation LocSelectorMapper::findSelectorOfClass(const ClassInfo& cls, std::string_view scriptName, bool forClass) {
    for (const ClassInfo* c = &cls; c; c = c->superclass()) {
        for (const MethodInfo& m : forClass ? c->ownClassMethods() : c->ownMethods())
            if (nameMatches(m.selector, scriptName)) return {&m, nullptr, false};
        if (forClass) continue;
        for (const FieldInfo& f : c->ownFields()) {
            if (nameMatches(f.setterSelector, scriptName)) return {nullptr, &f, true};
            if (f.name == scriptName) return {nullptr, &f, false};
        }
    }
    return {};
}

ScriptOperation LocSelectorMapper::exactOperation(const ClassInfo& cls, std::string_view selector) {
    if (const MethodInfo* m = cls.methodForSelector(selector)) return {m, nullptr, false};
    for (const ClassInfo* c = &cls; c; c = c->superclass())
        for (const FieldInfo& f : c->ownFields())
            if (f.setterSelector == selector) return {nullptr, &f, true};
    return {};
}

ScriptOperation LocSelectorMapper::selectorOfClass(const ClassInfo& cls, std::string_view scriptName, bool forClass) {
    std::string key;
    key.reserve(64);
    key.append(forClass ? "+" : "").append(cls.name()).append("_").append(scriptName);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = mapper_.find(key);
    if (it != mapper_.end()) return it->second;
    ScriptOperation found = findSelectorOfClass(cls, scriptName, forClass);
    // Names come from downloaded scripts: past this many pairs new ones are searched each time.
    if (mapper_.size() < kMaxEntries) mapper_.emplace(std::move(key), found);
    return found;
}
