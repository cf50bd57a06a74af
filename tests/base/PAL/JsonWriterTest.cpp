// The model writer's exact output and the JSON cache files.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "tests/base/PAL/JsonTestModels.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

using namespace json_test;

namespace {

std::string write(const Value& v) { return JsonParser::writeObjectToString(v).str(); }

class JsonWriter : public ::testing::Test {
protected:
    void SetUp() override { registerTestModels(); }
};

TEST_F(JsonWriter, PlainValues) {
    auto mixedKeys = Dictionary::mutableDictionary();
    mixedKeys->setObject(Value(1), Value(5));
    mixedKeys->setObject(Value(2), Value("s"));
    struct Case {
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {Value(Dictionary::mutableDictionary()), "{}"},
        {Value(Array::mutableArray()), "[]"},
        {Value(), "null"},
        {Value::null(), "null"},
        {Value(Set::mutableSet()), R"({"type":"NSMutableSet", "v":[]})"},
        {Value(Set::with({Value("a")})), R"({"type":"NSMutableSet", "v":["a"]})"},
        {Value(Dictionary::with({{"yes", Value(true)}, {"no", Value(false)}})), R"({"yes":1,"no":0})"},
        {Value(Array::with({Value(0.5f), Value(1.0f), Value(0.1), Value(-7), Value(3000000000LL)})), "[0.5,1,0.1,-7,3000000000]"},
        {Value(String("\"/\n\x01\\\b\t\f\r\x1f é")), R"("\"\/\n\u0001\\\b\t\f\r\u001f é")"},
        {Value(mixedKeys), R"({"s":2})"},
        {Value(Array::with({Value(make<JsonSourceString>("{ \"raw\" : 1 }", 13)), Value("x")})), R"([{ "raw" : 1 },"x"])"},
    };
    for (const Case& c : cases) EXPECT_EQ(write(c.value), c.text) << c.text;
}

TEST_F(JsonWriter, NegativeZeroReadsBackWithItsSign) {
    for (const Value& zero : {Value(-0.0), Value(-0.0f)}) {
        const std::string text = write(Value(Array::with({zero})));
        const Ref<Array> back = JsonParser::JSONValue(text).as<Array>();
        ASSERT_TRUE(back && back->count() == 1) << text;
        EXPECT_TRUE(std::signbit((*back)[0].doubleValue())) << text;
        EXPECT_EQ(write(Value(back)), text) << "written again unchanged";
    }
    EXPECT_EQ(write(Value(Array::with({Value(0.0), Value(-0.0)}))), "[0,-0.0]");
}

TEST_F(JsonWriter, ModelObjectsWriteEveryTableEntryInItsFormat) {
    auto item = make<JsonItem>();
    item->setId(7);
    item->setWeight(0.5f);
    item->setActive(true);
    item->set_hidden(9);
    EXPECT_EQ(write(Value(item)),
              R"({"type":"JsonItem","id":7,"name":"","count":0,"weight":0.500000,"since":0.000000,"active":true,)"
              R"("anything":null,"slots":{},"extras":{},"tags":[],"bag":null})");

    auto gadget = make<Gadget>();
    gadget->setId(2);
    gadget->setResult(item);
    gadget->setName("a\"b");
    gadget->setCount(-5000000000LL);
    gadget->setSince(-1.25);
    gadget->setAnything(Value(true));
    gadget->setTags(Array::with({Value(1), Value("x")}));
    gadget->setSlots(Dictionary::mutableWith({{"k", Value(Array::array())}}));
    // The read-only field is written; the operation found by its name has no getter: null.
    EXPECT_EQ(write(Value(gadget)),
              R"({"type":"Gadget","computed":4,"result":{"type":"JsonItem","id":7,"name":"","count":0,"weight":0.500000,)"
              R"("since":0.000000,"active":true,"anything":null,"slots":{},"extras":{},"tags":[],"bag":null},)"
              R"("costs":{},"levelFromServer":null,"id":2,"name":"a\"b","count":-5000000000,"weight":0.000000,)"
              R"("since":-1.250000,"active":false,"anything":1,"slots":{"k":[]},"extras":{},"tags":[1,"x"],"bag":null})");
}

TEST_F(JsonWriter, WritesPartlyParsedTextBackUnchanged) {
    const char* text = R"({"a":1,"b":{ "x" : [1, 2.50] },"c":[ true ,{}]})";
    EXPECT_EQ(write(JsonParser::parseWithStringUpToDepth(text, 1)), text);
    EXPECT_EQ(write(JsonParser::parseWithStringUpToDepth(text, 0)), text);
}

TEST_F(JsonWriter, LazilyParsedContainersWriteTheirElements) {
    const char* text = R"({"type":"LazyHolder","array":[{"type":"JsonItem","id":1}, [2], 3],"map":{"a":[1],"b":"t"}})";
    Ref<LazyHolder> holder = JsonParser::parseWithString(text).as<LazyHolder>();
    ASSERT_TRUE(holder);
    holder->array()->objectAtIndex(1);  // one element parsed, the others still text
    EXPECT_EQ(write(Value(holder)),
              R"({"type":"LazyHolder","testObj":null,"array":[{"type":"JsonItem","id":1},[2],3],"map":{"a":[1],"b":"t"}})");
}

TEST_F(JsonWriter, ContainerHoldingItselfFailsWithOneLine) {
    auto loop = Dictionary::mutableDictionary();
    loop->setObject(Value(loop), Value("self"));
    LogCapture log;
    EXPECT_FALSE(JsonParser::writeObject(Value(loop)));
    EXPECT_EQ(log.count(), 1u);
    loop->removeAllObjects();  // break the cycle
}

class JsonCacheFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.valid());
        file_ = Files::join(dir_.path(), "cache.json");
    }

    std::string read() const {
        Ref<Data> d = Files::fileExists(file_.view()) ? Files::readFile(file_.view()) : Ref<Data>();
        return d ? std::string(d->view()) : std::string("<none>");
    }
    void put(std::string_view text) const { ASSERT_TRUE(Files::writeFileAtomically(file_.view(), Data::withString(text).get())); }
    static Ref<Data> data(std::string_view text) { return Data::withString(text); }
    static Ref<Array> paths(std::initializer_list<Value> p) { return Array::with(p); }

    TempDirectory dir_;
    String file_;
};

TEST_F(JsonCacheFiles, WriteCopiesTheNamedMembersByteForByte) {
    EXPECT_TRUE(JsonParser::writeContent(
        data(R"({"gameData":{"items" :  [1, 2 ],"quests":{"q":1}},"items":"top"})").get(),
        paths({"gameData.items", "gameData.crafts"}).get(), file_));
    EXPECT_EQ(read(), R"({"items":  [1, 2 ]})");

    // Members inside arrays are never found.
    EXPECT_TRUE(JsonParser::writeContent(data(R"({"gameData":{"list":[{"items":1}]}})").get(),
                                         paths({"gameData.list.items"}).get(), file_));
    EXPECT_EQ(read(), "{}");
}

TEST_F(JsonCacheFiles, EmptyMemberNamesKeepThePathsInStep) {
    EXPECT_TRUE(JsonParser::writeContent(data(R"({"":{"":[1,2],"items":[0]},"gameData":{"items":[2]}})").get(),
                                         paths({"gameData.items"}).get(), file_));
    EXPECT_EQ(read(), R"({"items":[2]})");
    // Cut off after an array inside a nameless member: refused, nothing written.
    EXPECT_FALSE(JsonParser::writeContent(data(R"({"":{"items":[1,2],"lits"[:{"items":2}]})").get(),
                                          paths({"gameData.items"}).get(), file_));
    EXPECT_EQ(read(), R"({"items":[2]})");
}

TEST_F(JsonCacheFiles, MergeKeepsTheFilesEntriesTheContentLacks) {
    put(R"({"items":[0],"crafts":{"c":[1,{"d":2}]},"old":true})");
    EXPECT_TRUE(JsonParser::mergeContent(data(R"({"gameData":{"items":[5],"crafts2":1}})").get(),
                                         paths({"gameData.items", "gameData.crafts"}).get(), file_));
    EXPECT_EQ(read(), R"({"items":[5],"crafts":{"c":[1,{"d":2}]}})");

    // Content with none of the paths leaves the file alone and finds no versions.
    Ref<JsonParserMergeResult> none = JsonParser::mergeContent(
        data(R"({"gameData":{"quests":[]}})").get(), paths({"gameData.items"}).get(), file_, "dataVersion", "patchId");
    EXPECT_EQ(read(), R"({"items":[5],"crafts":{"c":[1,{"d":2}]}})");
    EXPECT_EQ(none->dataVersion(), "");
    EXPECT_EQ(none->dataPatchId(), "");
}

TEST_F(JsonCacheFiles, DataVersionAndPatchId) {
    EXPECT_EQ(JsonParser::writeContent(data(R"({"dataVersion":"12","gameData":{"items":[]}})").get(),
                                       paths({"dataVersion", "gameData.items"}).get(), file_, "dataVersion"),
              "12");
    EXPECT_EQ(JsonParser::writeContent(data(R"({"gameData":{"items":[]}})").get(), paths({"gameData.items"}).get(), file_,
                                       "dataVersion"),
              "");
    // A number, and white space after the colon, read as the value itself.
    EXPECT_EQ(JsonParser::writeContent(data(R"({"dataVersion": 13})").get(), paths({"dataVersion"}).get(), file_,
                                       "dataVersion"),
              "13");

    put(R"({"patchId":"p6","items":[]})");
    Ref<JsonParserMergeResult> merged =
        JsonParser::mergeContent(data(R"({"dataVersion":"14","gameData":{"items":[1]}})").get(),
                                 paths({"dataVersion", "patchId", "gameData.items"}).get(), file_, "dataVersion", "patchId");
    EXPECT_EQ(merged->dataVersion(), "14");
    EXPECT_EQ(merged->dataPatchId(), "p6");  // from the old file
    EXPECT_EQ(read(), R"({"dataVersion":"14","items":[1],"patchId":"p6"})");
}

TEST_F(JsonCacheFiles, ContentThatDoesNotParseLeavesTheFileAlone) {
    put(R"({"items":[0]})");
    {
        LogCapture log;
        EXPECT_FALSE(JsonParser::writeContent(data(R"({"gameData":{"items":[1]})").get(), paths({"gameData.items"}).get(), file_));
        ASSERT_EQ(log.count(), 1u);
        EXPECT_EQ(log.lines()[0], "JsonCacheWriter error - can't open file " + file_.str());
    }
    {
        LogCapture log;
        EXPECT_FALSE(JsonParser::mergeContent(data(R"({"gameData":{"items":[1]} x)").get(), paths({"gameData.items"}).get(), file_));
        ASSERT_EQ(log.count(), 1u);
        EXPECT_EQ(log.lines()[0], "JsonCacheWriter error -parsing error: 2");
    }
    EXPECT_EQ(read(), R"({"items":[0]})");
}

TEST_F(JsonCacheFiles, AFileThatCannotBeWrittenIsReportedAsAFailure) {
    put("{}");
    String blocked = Files::join(file_.view(), "inside.json");  // its folder is a file
    LogCapture log;
    EXPECT_FALSE(JsonParser::writeContent(data(R"({"a":1})").get(), paths({"a"}).get(), blocked));
    EXPECT_TRUE(JsonParser::writeContent(data(R"({"a":1})").get(), paths({"a"}).get(), blocked, "a").isNil());
    Ref<JsonParserMergeResult> merged = JsonParser::mergeContent(data(R"({"a":"1"})").get(), paths({"a"}).get(), blocked, "a", "b");
    EXPECT_EQ(merged->dataVersion(), "");
    EXPECT_EQ(JsonParser::writeObject(Value(Array::array()), blocked), 0);
    EXPECT_GE(log.count(), 4u);
    EXPECT_EQ(Files::contentsOfDirectory(dir_.path())->count(), 1u);  // nothing half-written left behind
}

TEST_F(JsonCacheFiles, WriteObjectToFileReplacesItWhole) {
    put("old contents that are longer than the new ones");
    Value tree = Value(Dictionary::with({{"a", Value(Array::with({Value(1), Value("x")}))}}));
    EXPECT_EQ(JsonParser::writeObject(tree, file_), 13);
    EXPECT_EQ(read(), R"({"a":[1,"x"]})");
}

}  // namespace
