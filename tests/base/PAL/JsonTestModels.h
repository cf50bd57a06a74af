#pragma once
// Model classes shared by the JSON and model-object tests.

#include "base/PAL/JsonContainers.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Set.h"

namespace json_test {

#define JSON_TEST_ITEM_FIELDS(F)              \
    F(int32_t, id, setId)                     \
    F(String, name, setName)                  \
    F(int64_t, count, setCount)               \
    F(float, weight, setWeight)               \
    F(double, since, setSince)                \
    F(bool, active, setActive)                \
    F(Value, anything, setAnything)           \
    F(Mutable<Dictionary>, slots, setSlots)   \
    F(Ref<Dictionary>, extras, setExtras)     \
    F(Ref<Array>, tags, setTags)              \
    F(Ref<Set>, bag, setBag)                  \
    F(int32_t, _hidden, set_hidden)

class JsonItem : public ModelObject {
    DECLARE_MODEL(JsonItem, ModelObject, JSON_TEST_ITEM_FIELDS)
};

// A subclass with a nested model object, a read-only field and a one-argument operation
// that JSON reaches by name.
#define JSON_TEST_CRAFT_FIELDS(F)             \
    F(Ref<JsonItem>, result, setResult)           \
    F(Mutable<Dictionary>, costs, setCosts)

class JsonCraft : public JsonItem {
    DECLARE_MODEL(JsonCraft, JsonItem, JSON_TEST_CRAFT_FIELDS)
public:
    int32_t levelFromServer = 0;
    void setLevelFromServer(int32_t level) { levelFromServer = level; }
};

// Declared by hand: "computed" has a getter only.
class Gadget : public JsonCraft {
    DECLARE_CLASS(Gadget, JsonCraft)
public:
    static void declareFields(ClassInfoBuilder<Gadget>& b);
    int32_t computed() const { return id_ * 2; }
};

// A member whose value stays text until first read, and lazily parsed containers.
#define JSON_TEST_LAZY_FIELDS(F)                  \
    F(Ref<JsonItem>, testObj, setTestObj)             \
    F(int32_t, __testObj__, set__testObj__)       \
    F(Ref<JsonCachedArray>, array, setArray)      \
    F(Ref<JsonCachedMap>, map, setMap)

class LazyHolderBase : public ModelObject {
    DECLARE_MODEL(LazyHolderBase, ModelObject, JSON_TEST_LAZY_FIELDS)
};

// The getter parses the member's text on first read.
class LazyHolder : public LazyHolderBase {
    DECLARE_CLASS(LazyHolder, LazyHolderBase)
public:
    ~LazyHolder() override;
    Ref<JsonItem> testObj() const override;
    // A second text for the member gives the first one back.
    void set__testObj__(int32_t handle) override;
    mutable int parses = 0;
};

// Known to the class registry but not a model class: JSON must not be able to make one.
#define JSON_TEST_PLAIN_FIELDS(F) F(int32_t, id, setId)
class PlainRecord : public Object {
    DECLARE_MODEL(PlainRecord, Object, JSON_TEST_PLAIN_FIELDS)
};

// Registers the classes above (idempotent).
void registerTestModels();

}  // namespace json_test
