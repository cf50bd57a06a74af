#pragma once
// Two sample models of the JSON cache layer: a plain object, and one whose object member
// stays text under a cache handle until first read, beside lazily parsed containers.

#include "base/PAL/JsonContainers.h"
#include "base/PAL/ModelObject.h"

#define TEST_OBJECT_FIELDS(F)      \
    F(int32_t, intVal, setIntVal) \
    F(String, stringVal, setStringVal)

class TestObject : public ModelObject {
    DECLARE_MODEL(TestObject, ModelObject, TEST_OBJECT_FIELDS)
};

#define TEST_CACHE_OBJECT_FIELDS(F)          \
    F(Ref<TestObject>, testObj, setTestObj)  \
    F(int32_t, __testObj__, set__testObj__)  \
    F(Ref<JsonCachedArray>, array, setArray) \
    F(Ref<JsonCachedMap>, map, setMap)

class TestCacheObjectFields : public ModelObject {
    DECLARE_MODEL(TestCacheObjectFields, ModelObject, TEST_CACHE_OBJECT_FIELDS)
};

class TestCacheObject : public TestCacheObjectFields {
    DECLARE_CLASS(TestCacheObject, TestCacheObjectFields)
public:
    // Gives the member's text back; reading the member does not.
    ~TestCacheObject() override;
    // Parses the member's text on first read and keeps what it gives.
    Ref<TestObject> testObj() const override;
    // A second text for the member gives the first one back, so no handle is lost.
    void set__testObj__(int32_t handle) override;
};
