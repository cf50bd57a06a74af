// Every server constant the client or the local server reads by name has a value in the sample
// world's game data: a constant left out reads as 0 or nil, which silently prices a cool-down
// at nothing or hides a feature.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"

namespace {

namespace fs = std::filesystem;

bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names in calls of a constant reader: `appConstantForKey("name")`, `constant("name")`,
// `routesConstant("name")`, `server_rules::constant(*gameData, "name")` and their kin.
void collectConstantNames(const std::string& text, std::set<std::string>& names) {
    for (size_t at = text.find("onstant"); at != std::string::npos; at = text.find("onstant", at + 1)) {
        // "Constant" ends a reader's name; "constant" begins one.
        if (at == 0 || (text[at - 1] != 'c' && text[at - 1] != 'C')) continue;
        if (text[at - 1] == 'c' && at >= 2 && isNameCharacter(text[at - 2])) continue;
        size_t i = at + 7;
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || text[i] != '(') continue;
        ++i;
        // The server's rules name the game data before the constant.
        if (text.compare(i, 11, "*gameData, ") == 0) i += 11;
        if (i >= text.size() || text[i] != '"') continue;
        const size_t start = ++i;
        while (i < text.size() && isNameCharacter(text[i])) ++i;
        if (i < text.size() && text[i] == '"' && i > start) names.insert(text.substr(start, i - start));
    }
}

// The fields of the constants' record classes: "F(TYPE, name, setName)".
std::set<std::string> declaredFields(const std::string& header) {
    std::set<std::string> fields;
    for (size_t at = header.find("F("); at != std::string::npos; at = header.find("F(", at + 2)) {
        const size_t end = header.find(')', at);
        const size_t setter = header.rfind(", set", end);
        const size_t comma = setter == std::string::npos || setter < at ? std::string::npos : header.rfind(',', setter - 1);
        if (end == std::string::npos || comma == std::string::npos || comma < at) continue;
        size_t start = comma + 1;
        while (start < setter && header[start] == ' ') ++start;
        fields.insert(header.substr(start, setter - start));
    }
    return fields;
}

// The typed fields read from a constants record: "constants->name(", "gameConstants()->name(".
void collectFieldReads(const std::string& text, const std::set<std::string>& fields, std::set<std::string>& names) {
    for (const char* arrow : {"onstants->", "onstants()->"})
        for (size_t at = text.find(arrow); at != std::string::npos; at = text.find(arrow, at + 1)) {
            size_t i = at + std::char_traits<char>::length(arrow);
            const size_t start = i;
            while (i < text.size() && isNameCharacter(text[i])) ++i;
            if (i < text.size() && text[i] == '(' && fields.count(text.substr(start, i - start))) names.insert(text.substr(start, i - start));
        }
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> constantsReadUnder(const std::vector<fs::path>& folders) {
    std::set<std::string> fields;
    for (const auto& entry : fs::directory_iterator(LUMORA_SOURCE_DIR "/base/PAL"))
        if (const std::string name = entry.path().filename().string(); name.find("Constants") != std::string::npos && entry.path().extension() == ".h")
            for (const std::string& field : declaredFields(fileText(entry.path()))) fields.insert(field);
    EXPECT_TRUE(fields.count("arenaFertilizeCooldownCost")) << "the record classes' fields are found";
    std::set<std::string> names;
    for (const fs::path& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            const std::string text = fileText(entry.path());
            collectConstantNames(text, names);
            collectFieldReads(text, fields, names);
        }
    return names;
}

TEST(WorldConstants, TheReaderFindsEveryFormOfAConstantsName) {
    std::set<std::string> names;
    collectConstantNames(R"(appConstantForKey("a1"); constant("b_2"); routesConstant("c"); server_rules::constant(*gameData, "d");
                            constantText("e"); sequence = constant(value); inconstant("no"); appConstant(name); Constant(""))",
                         names);
    EXPECT_EQ(names, (std::set<std::string>{"a1", "b_2", "c", "d", "e"}));

    const std::set<std::string> fields = declaredFields("    F(int32_t, healCost, setHealCost)   \\\n    F(Ref<Dictionary>, combatEnemyOffset, setCombatEnemyOffset) \\\n");
    EXPECT_EQ(fields, (std::set<std::string>{"healCost", "combatEnemyOffset"}));
    names.clear();
    collectFieldReads("constants->healCost(); gameConstants()->combatEnemyOffset(); constants->containsKey(x); player->healCost();", fields, names);
    EXPECT_EQ(names, (std::set<std::string>{"healCost", "combatEnemyOffset"}));
}

TEST(WorldConstants, EveryConstantTheCodeReadsHasAValueInTheWorld) {
    std::ifstream in(LUMORA_SOURCE_DIR "/apps/devserver/world/gameData.json");
    std::stringstream text;
    text << in.rdbuf();
    Ref<Dictionary> world = JsonParser::JSONValue(text.str()).as<Dictionary>();
    ASSERT_TRUE(world);
    Ref<Dictionary> constants = world->dictionaryForKey("appConstants");
    ASSERT_TRUE(constants);
    const std::set<std::string> read =
        constantsReadUnder({LUMORA_SOURCE_DIR "/vannic", LUMORA_SOURCE_DIR "/apps/devserver", LUMORA_SOURCE_DIR "/apps/client"});
    EXPECT_GT(read.size(), 200u) << "the reader finds the code's constants";
    for (const std::string& name : read) EXPECT_TRUE(constants->containsKey(name)) << name << " is read but has no value in the world";
}

}  // namespace
