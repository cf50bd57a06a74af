#include "vannic/framework/Debug/JsonCacheSamples.h"

#include "base/PAL/JsonParser.h"

DEFINE_CLASS(TestObject)
DEFINE_CLASS(TestCacheObjectFields)
DEFINE_CLASS(TestCacheObject)

TestCacheObject::~TestCacheObject() {
    if (__testObj___) JsonParser::releaseCache(__testObj___);
}

void TestCacheObject::set__testObj__(int32_t handle) {
    if (__testObj___ && __testObj___ != handle) JsonParser::releaseCache(__testObj___);
    __testObj___ = handle;
}

Ref<TestObject> TestCacheObject::testObj() const {
    if (!testObj_ && __testObj___) const_cast<TestCacheObject*>(this)->testObj_ = JsonParser::parseFromCache(__testObj___).as<TestObject>();
    return testObj_;
}
