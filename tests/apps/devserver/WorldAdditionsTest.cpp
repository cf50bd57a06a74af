#include "apps/devserver/WorldAdditions.h"

#include <gtest/gtest.h>

#include <string>

#include "base/PAL/JsonParser.h"

namespace {

Ref<Dictionary> parsed(const std::string& json) { return JsonParser::JSONValue(json).as<Dictionary>(); }

std::string joinedText(const std::string& data, const std::string& addition) {
    Ref<Dictionary> base = parsed(data), change = parsed(addition);
    EXPECT_TRUE(base && change) << data << " / " << addition;
    if (!base || !change) return {};
    return JsonParser::writeObjectToString(Value(withAddition(*base, *change))).str();
}

struct Case {
    const char* what;
    const char* data;
    const char* addition;
    const char* expected;
};

TEST(WorldAdditions, ChangeEntriesSoAdditionsCombine) {
    const Case cases[] = {
        {"an item's member changes, its others stay", R"({"items":{"7":{"name":"A","cost":5}}})", R"({"items":{"7":{"cost":9}}})",
         R"({"items":{"7":{"name":"A","cost":9}}})"},
        {"a new item joins", R"({"items":{"7":{"name":"A"}}})", R"({"items":{"8":{"name":"B"}}})",
         R"({"items":{"7":{"name":"A"},"8":{"name":"B"}}})"},
        {"null removes", R"({"a":1,"b":{"c":2,"d":3}})", R"({"a":null,"b":{"d":null}})", R"({"b":{"c":2}})"},
        {"a list takes its key's place", R"({"notices":[1,2]})", R"({"notices":[3]})", R"({"notices":[3]})"},
        {"two additions' mandatory notices both stay", R"({"mandatoryNotices":[{"type":"A"}],"activeNotices":[1]})",
         R"({"mandatoryNotices":[{"type":"B"}],"activeNotices":[2]})", R"({"mandatoryNotices":[{"type":"A"},{"type":"B"}],"activeNotices":[2]})"},
        {"an object over a number replaces it", R"({"a":1})", R"({"a":{"b":2}})", R"({"a":{"b":2}})"},
        {"cells join by id: one changed, one removed, one new",
         R"({"board":{"width":9,"serializedCells":"1#0,0,2001,1,0;2#120,0,3001,1,0;3#240,0,5001,1,0"}})",
         R"({"board":{"serializedCells":"2#120,0,3001,5,0;3#;4#360,0,6001,1,0"}})",
         R"({"board":{"width":9,"serializedCells":"1#0,0,2001,1,0;2#120,0,3001,5,0;4#360,0,6001,1,0"}})"},
        {"creatures join by id", R"({"board":{"serializedCitizens":"[{'id':1,'itemId':7001,'name':'Pip'},{'id':2,'itemId':7001}]"}})",
         R"({"board":{"serializedCitizens":"[{'id':1,'experience':40},{'id':2,'removed':1},{'id':3,'itemId':7002}]"}})",
         R"({"board":{"serializedCitizens":"[{'id':1,'itemId':7001,'name':'Pip','experience':40},{'id':3,'itemId':7002}]"}})"},
    };
    for (const Case& c : cases) {
        Ref<Dictionary> expected = parsed(c.expected);
        ASSERT_TRUE(expected) << c.what;
        EXPECT_EQ(joinedText(c.data, c.addition), JsonParser::writeObjectToString(Value(expected)).str()) << c.what;
    }
}

TEST(WorldAdditions, LeaveTheHeldDataAsItWas) {
    Ref<Dictionary> base = parsed(R"({"items":{"7":{"cost":5}}})");
    Ref<Dictionary> change = parsed(R"({"items":{"7":{"cost":9}}})");
    ASSERT_TRUE(base && change);
    withAddition(*base, *change);
    EXPECT_EQ(JsonParser::writeObjectToString(Value(base)).str(), R"({"items":{"7":{"cost":5}}})");
}

}  // namespace
