#include "base/platform/ui/NibCoding.h"

#include <cctype>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"

NibDecoder::NibDecoder(const Dictionary* properties, std::vector<Ref<Object>> children)
    : properties_(const_cast<Dictionary*>(properties)), children_(std::move(children)) {}

NibDecoder::~NibDecoder() = default;

bool NibDecoder::containsValueForKey(std::string_view key) const {
    return properties_ && properties_->containsKey(Value(key));
}

Value NibDecoder::decodeObject(std::string_view key) const {
    return properties_ ? properties_->objectForKey(Value(key)) : Value();
}

void setValueForKeyOrUndefined(Object& target, const Value& value, std::string_view key) {
    if (key.empty()) return;
    if (setValueForKey(target, value, key)) return;
    std::string setter = "set";
    setter += key;
    setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
    setter += ':';
    if (respondsToSelector(&target, setter)) {
        performSelector(&target, setter, {value});
        return;
    }
    if (auto* coding = dynamic_cast<NibCoding*>(&target)) {
        coding->setValueForUndefinedKey(value, key);
        return;
    }
    LOG_DIAG("*** %s: Undefined key '%.*s'", target.className(), static_cast<int>(key.size()), key.data());
}
