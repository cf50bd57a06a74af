// Conformance with the JSON_checker suite, agreement with RapidJSON on large public
// documents, round trips through the writers, and malformed input.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "tests/base/PAL/JsonTestModels.h"
#include "tests/test_support/LogCapture.h"

using namespace json_test;

namespace {

const std::string kJsonData = LUMORA_JSON_DATA_DIR;

std::string readText(const std::string& path) {
    Ref<Data> d = Files::readFile(path);
    return d ? std::string(d->view()) : std::string();
}

Value modelParse(std::string_view text) { return JsonParser::parseWithContent(Data::withString(text).get()); }

std::vector<std::filesystem::path> checkerFiles(const char* prefix) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kJsonData + "/jsonchecker")) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.find("EXCLUDE") == std::string::npos) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(JsonConformance, AcceptsEveryPassFileAndWritesItBackToAnEqualValue) {
    auto files = checkerFiles("pass");
    ASSERT_EQ(files.size(), 3u);
    for (const auto& file : files) {
        std::string text = readText(file.string());
        Value general = JsonParser::JSONValue(text);
        Value model = modelParse(text);
        ASSERT_FALSE(general.isNil()) << file;
        ASSERT_FALSE(model.isNil()) << file;
        EXPECT_TRUE(general.isEqual(model)) << file;
        // The model writer, and the general writer, read back equal.
        EXPECT_TRUE(modelParse(JsonParser::writeObjectToString(model).view()).isEqual(model)) << file;
        EXPECT_TRUE(JsonParser::JSONValue(JsonParser::JSONRepresentation(general).view()).isEqual(general)) << file;
    }
}

TEST(JsonConformance, RejectsEveryFailFile) {
    auto files = checkerFiles("fail");
    ASSERT_EQ(files.size(), 31u);
    for (const auto& file : files) {
        std::string text = readText(file.string());
        LogCapture log;
        EXPECT_TRUE(JsonParser::JSONValue(text).isNil()) << file;
        EXPECT_TRUE(modelParse(text).isNil()) << file;
        EXPECT_TRUE(JsonParser::parseWithStringUpToDepth(text, 1).isNil()) << file;
        EXPECT_EQ(log.count(), 3u) << file;
    }
}

// RapidJSON's reading of a document in the game's number conventions.
Value fromRapidJson(const rapidjson::Value& v) {
    switch (v.GetType()) {
    case rapidjson::kNullType: return Value::null();
    case rapidjson::kFalseType: return Value(false);
    case rapidjson::kTrueType: return Value(true);
    case rapidjson::kStringType: return Value(String(std::string_view(v.GetString(), v.GetStringLength())));
    case rapidjson::kNumberType:
        if (v.IsInt()) return Value(v.GetInt());
        if (v.IsInt64()) return Value(static_cast<long long>(v.GetInt64()));
        if (v.IsUint64()) return Value(static_cast<long long>(INT64_MAX));
        return Value(static_cast<float>(v.GetDouble()));
    case rapidjson::kArrayType: {
        auto a = Array::mutableArray(v.Size());
        for (const auto& e : v.GetArray()) a->addObject(fromRapidJson(e));
        return Value(a);
    }
    case rapidjson::kObjectType: {
        auto d = Dictionary::mutableDictionary(v.MemberCount());
        for (const auto& m : v.GetObject()) d->setObject(fromRapidJson(m.value), Value(String(m.name.GetString())));
        return Value(d);
    }
    }
    return Value();
}

// Equal, floats allowed one unit in the last place (RapidJSON rounds through double).
bool sameTree(const Value& a, const Value& b, std::string& where) {
    if (a.numberType() == Value::NumberType::Float && b.numberType() == Value::NumberType::Float) {
        float x = a.floatValue(), y = b.floatValue();
        if (x == y || std::nextafter(x, y) == y) return true;
        where = a.description().str() + " vs " + b.description().str();
        return false;
    }
    const Array* aa = a.ptr<Array>();
    const Array* ba = b.ptr<Array>();
    if (aa && ba) {
        if (aa->count() != ba->count()) return where = "array sizes", false;
        for (size_t i = 0; i < aa->count(); ++i)
            if (!sameTree((*aa)[i], (*ba)[i], where)) return where = "[" + std::to_string(i) + "]" + where, false;
        return true;
    }
    const Dictionary* ad = a.ptr<Dictionary>();
    const Dictionary* bd = b.ptr<Dictionary>();
    if (ad && bd) {
        if (ad->count() != bd->count()) return where = "member counts", false;
        for (const Dictionary::Entry& e : *ad) {
            const Value* other = bd->find(e.key);
            if (!other) return where = "missing " + e.key.description().str(), false;
            if (!sameTree(e.value, *other, where)) return where = "." + e.key.description().str() + where, false;
        }
        return true;
    }
    if (a.isEqual(b) && a.numberType() == b.numberType()) return true;
    where = a.description().str() + " vs " + b.description().str();
    return false;
}

class LargeDocuments : public ::testing::TestWithParam<const char*> {};

TEST_P(LargeDocuments, AgreeWithRapidJsonAndSurviveBothWriters) {
    std::string text = readText(kJsonData + "/" + GetParam());
    ASSERT_FALSE(text.empty());
    rapidjson::Document reference;
    reference.Parse(text.c_str(), text.size());
    ASSERT_FALSE(reference.HasParseError());
    Value expected = fromRapidJson(reference);

    LogCapture log;
    Value general = JsonParser::JSONValue(text);
    Value model = modelParse(text);
    std::string where;
    EXPECT_TRUE(sameTree(general, expected, where)) << where;
    EXPECT_TRUE(sameTree(model, expected, where)) << where;
    EXPECT_TRUE(JsonParser::JSONValue(JsonParser::writeObjectToString(model).view()).isEqual(model));
    EXPECT_TRUE(JsonParser::JSONValue(JsonParser::JSONRepresentation(general).view()).isEqual(general));
    EXPECT_EQ(log.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, LargeDocuments, ::testing::Values("canada.json", "citm_catalog.json", "twitter.json"));

class MalformedInput : public ::testing::Test {
protected:
    void SetUp() override { registerTestModels(); }
};

TEST_F(MalformedInput, GivesNilAndOneLine) {
    const std::string cases[] = {
        R"({"type":"JsonItem","id":7,"name":"ab)",          // truncated
        R"({"type":"JsonItem","name":"a)" "\xff\xfe" R"("})",  // invalid UTF-8
        R"(["\xc3"])",                                   // a cut multi-byte sequence
        std::string(600, '[') + std::string(600, ']'),  // nested too deep
        R"({"a":1,})",
    };
    for (const std::string& text : cases) {
        LogCapture log;
        EXPECT_TRUE(modelParse(text).isNil()) << text.substr(0, 40);
        EXPECT_EQ(log.count(), 1u) << text.substr(0, 40);
        LogCapture generalLog;
        EXPECT_TRUE(JsonParser::JSONValue(text).isNil()) << text.substr(0, 40);
        EXPECT_EQ(generalLog.count(), 1u) << text.substr(0, 40);
    }
}

TEST_F(MalformedInput, NestingUpToTheLimitIsFine) {
    std::string text = std::string(512, '[') + std::string(512, ']');
    EXPECT_FALSE(JsonParser::JSONValue(text).isNil());
    EXPECT_TRUE(JsonParser::JSONValue("[" + text + "]").isNil());
    // Deep parts the partial parser keeps as text need no limit.
    std::string deeper = "[" + std::string(2000, '[') + std::string(2000, ']') + "]";
    EXPECT_TRUE(JsonParser::parseWithStringUpToDepth(deeper, 1).as<Array>());
}

}  // namespace
