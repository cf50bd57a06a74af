#include "base/PAL/SerializerPal.h"

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/KeyedArchiver.h"

Ref<Data> SerializerPal::encodeObject(const Value& root) { return KeyedArchiver::archivedDataWithRootObject(root); }

bool SerializerPal::encodeObject(const Value& root, const String& path) {
    return KeyedArchiver::archiveRootObjectToFile(root, path.view());
}

Value SerializerPal::decodeWithData(const Data* data, const std::vector<std::string>& allowedClasses) {
    return KeyedUnarchiver::unarchiveObjectWithData(data, allowedClasses);
}

Value SerializerPal::decodeWithFile(const String& path, const std::vector<std::string>& allowedClasses) {
    return KeyedUnarchiver::unarchiveObjectWithFile(path.view(), allowedClasses);
}
