// Model objects: field sets from reflection, parseTree, the property dictionary, the
// archive forms, copies, descriptions and notifications.

#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "tests/base/PAL/JsonTestModels.h"
#include "tests/test_support/LogCapture.h"

using namespace json_test;

namespace {

// Archives itself as the text of another class.
class Impostor : public JsonItem {
    DECLARE_CLASS(Impostor, JsonItem)
public:
    Value proxyForJson() const override { return Value(Dictionary::with({{"type", "JsonCraft"}, {"id", Value(5)}})); }
};
DEFINE_CLASS(Impostor)

class ModelObjects : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestModels();
        registerClass<Impostor>();
    }
    static std::vector<std::string> names(const Ref<Array>& a) {
        std::vector<std::string> out;
        for (const Value& v : *a) out.push_back(v.string().str());
        return out;
    }
    static Ref<JsonItem> sampleItem() {
        auto item = make<JsonItem>();
        item->setId(7);
        item->setName("Axe");
        item->setWeight(0.5f);
        item->setActive(true);
        item->setSlots(Dictionary::mutableWith({{"a", Value(Array::mutableWith({Value(1)}))}}));
        item->setTags(Array::with({Value("t")}));
        item->set_hidden(3);
        return item;
    }
};

TEST_F(ModelObjects, FieldSetIsWritableFieldsOwnFirstWithoutUnderscoreNames) {
    const std::vector<std::string> item = {"id", "name", "count", "weight", "since", "active",
                                           "anything", "slots", "extras", "tags", "bag"};
    EXPECT_EQ(names(ModelObject::propertyNames(JsonItem::staticClassInfo())), item);
    std::vector<std::string> craft = {"result", "costs"};
    craft.insert(craft.end(), item.begin(), item.end());
    EXPECT_EQ(names(ModelObject::propertyNames(JsonCraft::staticClassInfo())), craft);
    EXPECT_EQ(names(make<Gadget>()->getAllPropertyNames()), craft);  // "computed" is read-only
    EXPECT_TRUE(names(ModelObject::propertyNames(ModelObject::staticClassInfo())).empty());
}

TEST_F(ModelObjects, MutableDictionaryTypesComeFromTheDeclarations) {
    EXPECT_EQ(names(ModelObject::mutableDictionaryTypes(JsonItem::staticClassInfo())->allKeys()),
              std::vector<std::string>{"slots"});
    EXPECT_EQ(names(ModelObject::mutableDictionaryTypes(Gadget::staticClassInfo())->allKeys()),
              (std::vector<std::string>{"costs", "slots"}));
    EXPECT_TRUE(ModelObject::mutableDictionaryTypes(JsonCraft::staticClassInfo())->boolForKey("costs"));
    EXPECT_EQ(ModelObject::mutableDictionaryTypes(ModelObject::staticClassInfo())->count(), 0u);
}

TEST_F(ModelObjects, ParseTreeBuildsRegisteredClassesFromDictionaries) {
    Value tree = JsonParser::JSONValue(
        R"([{"type":"JsonItem","id":5,"unknown":1,"name":null,"since":null},{"type":"Nope","id":1},)"
        R"({"type":"JsonCraft","result":{"type":"JsonItem","id":2},"costs":[],"slots":[1],"tags":[]},"s",4,null,)"
        R"({"type":"PlainRecord","id":1}])");
    Ref<Array> out = parseTree(tree).as<Array>();
    ASSERT_TRUE(out);
    ASSERT_EQ(out->count(), 7u);

    Ref<JsonItem> item = (*out)[0].as<JsonItem>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id(), 5);
    EXPECT_TRUE(item->name().isNil());

    Ref<Dictionary> unknown = (*out)[1].as<Dictionary>();
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->isMutable());
    EXPECT_EQ(unknown->stringForKey("type"), "Nope");

    Ref<JsonCraft> craft = (*out)[2].as<JsonCraft>();
    ASSERT_TRUE(craft);
    EXPECT_EQ(craft->result()->id(), 2);
    ASSERT_TRUE(craft->costs());  // an empty list for a dictionary field: an empty dictionary
    EXPECT_TRUE(craft->costs()->isMutable());
    EXPECT_EQ(craft->costs()->count(), 0u);
    EXPECT_FALSE(craft->slots());  // a list that is not empty cannot be a dictionary
    ASSERT_TRUE(craft->tags());    // other fields keep the empty list
    EXPECT_EQ(craft->tags()->count(), 0u);

    EXPECT_EQ((*out)[3].string(), "s");
    EXPECT_EQ((*out)[4].intValue(), 4);
    EXPECT_TRUE((*out)[5].isNull());
    EXPECT_TRUE((*out)[6].as<Dictionary>());  // not registered with ModelObjectManager
}

TEST_F(ModelObjects, GetAllPropertiesLeavesOutNilValues) {
    auto item = make<JsonItem>();
    item->setId(7);
    Ref<Dictionary> p = item->getAllProperties();
    EXPECT_EQ(names(p->allKeys()), (std::vector<std::string>{"type", "id", "count", "weight", "since", "active"}));
    EXPECT_EQ(p->stringForKey("type"), "JsonItem");
    EXPECT_EQ(p->intForKey("id"), 7);
    EXPECT_EQ(item->cacheKey(), "JsonItem");
    EXPECT_EQ(make<JsonItem>()->cacheKey(), item->cacheKey());
    EXPECT_EQ(make<JsonCraft>()->cacheKey(), "JsonCraft");
}

TEST_F(ModelObjects, JsonRepresentationReadsBackThroughParseTree) {
    Ref<JsonItem> item = sampleItem();
    String text = item->JSONRepresentation();
    EXPECT_EQ(text.view().substr(0, 38), R"({"type":"JsonItem","id":7,"name":"Axe")");
    EXPECT_NE(text.view().find(R"("active":true)"), std::string_view::npos);
    EXPECT_EQ(text.view().find("_hidden"), std::string_view::npos);
    Ref<JsonItem> back = parseTree(JsonParser::JSONValue(text)).as<JsonItem>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->getAllProperties()->isEqual(item->getAllProperties().get()));
    EXPECT_EQ(back->_hidden(), 0);

    // Objects the general writer cannot write fail the whole text, with one line.
    item->setAnything(Value(make<Data>()));
    LogCapture log;
    EXPECT_TRUE(item->JSONRepresentation().isNil());
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(ModelObjects, ArchivesAsJsonTextOrFieldByField) {
    for (bool fieldByField : {false, true}) {
        ConfigManager::instance().setC_PLIST_CACHE(fieldByField);
        Ref<JsonItem> item = sampleItem();
        Ref<Data> archive = KeyedArchiver::archivedDataWithRootObject(Value(item));
        ASSERT_TRUE(archive) << fieldByField;
        Ref<JsonItem> back = KeyedUnarchiver::unarchiveObjectWithData(archive.get(), {"JsonItem"}).as<JsonItem>();
        ASSERT_TRUE(back) << fieldByField;
        EXPECT_TRUE(back->getAllProperties()->isEqual(item->getAllProperties().get())) << fieldByField;
        EXPECT_EQ(back->_hidden(), 0);
    }
    ConfigManager::instance().setC_PLIST_CACHE(false);

    // Text that names a class other than the receiver's leaves the receiver empty.
    auto impostor = make<Impostor>();
    impostor->setId(9);
    Ref<Data> archive = KeyedArchiver::archivedDataWithRootObject(Value(impostor));
    Ref<Impostor> back = KeyedUnarchiver::unarchiveObjectWithData(archive.get(), {"Impostor"}).as<Impostor>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id(), 0);
}

TEST_F(ModelObjects, CopiesAreDeep) {
    Ref<JsonItem> item = sampleItem();
    auto craft = make<JsonCraft>();
    craft->setResult(item);
    craft->setCosts(Dictionary::mutableWith({{"gold", Value(3)}}));
    craft->set_hidden(4);
    Ref<JsonCraft> copy = cast<JsonCraft>(craft->copyWithZone());
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->result());
    EXPECT_NE(copy->result().get(), item.get());
    EXPECT_EQ(copy->result()->name(), "Axe");
    EXPECT_NE(copy->result()->slots().get(), item->slots().get());
    EXPECT_TRUE(copy->result()->slots()->isEqual(item->slots().get()));
    EXPECT_NE(copy->result()->slots()->arrayForKey("a").get(), item->slots()->arrayForKey("a").get());
    EXPECT_TRUE(copy->costs()->isMutable());
    EXPECT_EQ(copy->costs()->intForKey("gold"), 3);
    EXPECT_EQ(copy->_hidden(), 0);  // not in the field set
}

TEST_F(ModelObjects, DescriptionListsEachClassesFields) {
    auto craft = make<JsonCraft>();
    craft->setId(7);
    craft->setWeight(0.5f);
    craft->setName("Axe");
    std::string text = craft->description().str();
    EXPECT_EQ(text.rfind("JsonCraft\n  result = (null)\n  costs = (null)\n\n  id = 7\n  name = Axe\n  count = 0\n  weight = 0.500000\n", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\n  _hidden = 0\n"), std::string::npos);
    EXPECT_EQ(make<ModelObject>()->description(), "ModelObject");
}

TEST_F(ModelObjects, NotificationsCarryTheObjectAsSender) {
    auto item = make<JsonItem>();
    auto other = make<JsonItem>();
    auto observer = make<JsonItem>();
    std::vector<Ref<Dictionary>> seen;
    item->addObserver(observer.get(), [&](const Notification& n) { seen.push_back(n.userInfo()); }, "changed");
    other->postNotificationName("changed", Dictionary::with({{"a", Value(1)}}));
    EXPECT_TRUE(seen.empty());
    item->postNotificationName("changed", Dictionary::with({{"a", Value(1)}}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->intForKey("a"), 1);

    Notification earlier("earlier", Value(), Dictionary::with({{"a", Value(1)}, {"b", Value(2)}}));
    item->postNotificationName("changed", earlier, Dictionary::with({{"b", Value(3)}, {"c", Value(4)}}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1]->intForKey("a"), 1);
    EXPECT_EQ(seen[1]->intForKey("b"), 3);
    EXPECT_EQ(seen[1]->intForKey("c"), 4);
    NotificationCenter::defaultCenter().removeObserver(observer.get());
}

}  // namespace
