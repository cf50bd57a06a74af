#include "tests/base/PAL/JsonTestModels.h"

#include "base/PAL/JsonParser.h"

namespace json_test {

void Gadget::declareFields(ClassInfoBuilder<Gadget>& b) {
    b.field<int32_t>("computed", "", [](const Object& o) { return Value(static_cast<const Gadget&>(o).computed()); }, nullptr);
}

LazyHolder::~LazyHolder() {
    if (__testObj___) JsonParser::releaseCache(__testObj___);
}

void LazyHolder::set__testObj__(int32_t handle) {
    if (__testObj___ && __testObj___ != handle) JsonParser::releaseCache(__testObj___);
    __testObj___ = handle;
}

Ref<JsonItem> LazyHolder::testObj() const {
    if (!testObj_ && __testObj___) {
        ++parses;
        const_cast<LazyHolder*>(this)->testObj_ = JsonParser::parseFromCache(__testObj___).as<JsonItem>();
    }
    return testObj_;
}

void registerTestModels() {
    ModelObjectManager& m = ModelObjectManager::instance();
    m.registerClass<JsonItem>();
    m.registerClass<JsonCraft>();
    m.registerClass<Gadget>();
    m.registerClass<LazyHolder>();
    registerClass<PlainRecord>();
}

DEFINE_CLASS(JsonItem)
BEGIN_METHODS(JsonCraft)
METHOD("setLevelFromServer:", &JsonCraft::setLevelFromServer)
END_METHODS
DEFINE_CLASS(Gadget)
DEFINE_CLASS(LazyHolderBase)
DEFINE_CLASS(LazyHolder)
DEFINE_CLASS(PlainRecord)

}  // namespace json_test
