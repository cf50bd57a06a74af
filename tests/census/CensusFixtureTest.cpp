// The names census against what it was built to catch: each row a throw-away change of the
// tree, made in memory (a source line changed, or an answer taken from what the client
// registers), and the unanswered use the census must then report. On the tree as it is the
// use is answered, so each row proves the census sees that kind of change.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/census/AwaitedList.h"
#include "tests/census/CensusReader.h"
#include "tests/census/NameCensus.h"
#include "tests/test_support/SourceText.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LUMORA_SOURCE_DIR;

struct ThrowAway {
    const char* kind;
    const char* path;  // the source changed, or nullptr
    const char* from;  // its text, found once and replaced
    const char* to;
    const char* cls;   // or: the class that no longer answers
    const char* name;  //     this name
    const char* finding;  // what the census must report: NAME, or CLASS.NAME for a target that does not answer it
};

// clang-format off
const ThrowAway kThrowAways[] = {
    {"an answer removed", nullptr, nullptr, nullptr, "GameViewControllerBase", "showCraftMarket",
     "GameViewController.showCraftMarket"},
    {"a built name", "vannic/framework/ShellScreens/LevelUpView.cpp",
     R"(levelUpOutlet<UIButton>(*this, "unlockedItem%dButton", n))", R"(levelUpOutlet<UIButton>(*this, "unlockedItem%dButon", n))",
     nullptr, nullptr, "LevelUpView.unlockedItem*Buton"},
    {"a service name", "vannic/lumora/GameController/CreatureGameController.cpp",
     R"(objectWithName("TutorialHelper"))", R"(objectWithName("TutorialHelpr"))", nullptr, nullptr, "TutorialHelpr"},
    {"a kept selector", "vannic/lumora/Combat/RegionMap.cpp",
     R"(timerSelectorWithTarget(this, "pulseNextLevelIcon")", R"(timerSelectorWithTarget(this, "pulseNextLevelIcn")", nullptr, nullptr,
     "RegionMap.pulseNextLevelIcn"},
    {"a template helper's name", "vannic/lumora/GameScreen/ItemOverlayViews.cpp",
     R"(registeredAs<ItemMoveView>("ItemMoveView"))", R"(registeredAs<ItemMoveView>("ItemMoveVeiw"))", nullptr, nullptr, "ItemMoveVeiw"},
    {"a template helper's built name", "vannic/framework/ShellScreens/LevelUpView.cpp",
     R"(levelUpOutlet<UILabel>(*this, "unlockedItem%dLabel", n))", R"(levelUpOutlet<UILabel>(*this, "unlockedItem%dLabl", n))",
     nullptr, nullptr, "LevelUpView.unlockedItem*Labl"},
    // The first function of InputRoad.cpp (after its includes) gives the game screen that
    // gameScreenAllows asks; TutorialHelper answering the name too must not hide it.
    {"a first function's target", nullptr, nullptr, nullptr, "GameViewControllerBase", "canMoveCamera",
     "GameViewController.canMoveCamera"},
};
// clang-format on

class CensusFixtureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sources_ = new census::Sources(census::Sources::read(kRoot));
        files_ = new census::FileNames(kRoot);
        answered_ = new census::Answered(
            census::Answered::read(fs::path(LUMORA_BINARY_DIR) / "generated/answered-names.txt", *files_, *sources_));
        for (const Awaited& a : readAwaited(kRoot / "tests/census/awaited.txt")) awaited_.insert(a.name);
        calls_ = new std::vector<census::Call>(sources_->calls());
        onTheTree_ = new std::map<std::string, std::vector<std::string>>(
            census::unansweredUses(census::sentNames(*calls_, *files_, *answered_), *answered_, awaited_));
    }
    static void TearDownTestSuite() {
        delete sources_;
        delete files_;
        delete answered_;
        delete onTheTree_;
        delete calls_;
    }
    static std::map<std::string, std::vector<std::string>> findings(const census::Sources& sources, const census::Answered& answered) {
        return census::unansweredUses(census::sentNames(sources.calls(), *files_, answered), answered, awaited_);
    }

    static census::Sources* sources_;
    static census::FileNames* files_;
    static census::Answered* answered_;
    static std::set<std::string> awaited_;
    static std::map<std::string, std::vector<std::string>>* onTheTree_;
    static std::vector<census::Call>* calls_;
};
census::Sources* CensusFixtureTest::sources_ = nullptr;
census::FileNames* CensusFixtureTest::files_ = nullptr;
census::Answered* CensusFixtureTest::answered_ = nullptr;
std::set<std::string> CensusFixtureTest::awaited_;
std::map<std::string, std::vector<std::string>>* CensusFixtureTest::onTheTree_ = nullptr;
std::vector<census::Call>* CensusFixtureTest::calls_ = nullptr;

// The rows' source changes are made together, in one changed tree, since each finding names
// its own changed name; an answer is removed from the tree's calls one at a time.
TEST_F(CensusFixtureTest, EachThrowAwayChangeIsFound) {
    std::map<std::string, std::string> changed;  // path -> text
    for (const ThrowAway& t : kThrowAways) {
        if (!t.path) continue;
        std::string& text = changed.emplace(t.path, readText(kRoot / t.path)).first->second;
        const size_t at = text.find(t.from);
        ASSERT_NE(at, std::string::npos) << t.path << " no longer holds " << t.from << ": move the row \"" << t.kind << "\" to what the tree has now";
        ASSERT_EQ(text.find(t.from, at + 1), std::string::npos) << t.path << " holds " << t.from << " twice";
        text.replace(at, std::string_view(t.from).size(), t.to);
    }
    census::Sources changedSources = *sources_;
    for (const auto& [path, text] : changed) changedSources = changedSources.withText(path, text);
    const std::map<std::string, std::vector<std::string>> withChanges = findings(changedSources, *answered_);
    auto listed = [](const std::map<std::string, std::vector<std::string>>& found) {
        std::string all;
        for (const auto& [name, places] : found) all += "  " + name + "\n";
        return all;
    };
    for (const ThrowAway& t : kThrowAways) {
        SCOPED_TRACE(t.kind);
        EXPECT_FALSE(onTheTree_->count(t.finding)) << t.finding << " is reported on the tree itself: the row proves nothing";
        if (t.path) {
            EXPECT_TRUE(withChanges.count(t.finding)) << "the census misses " << t.finding << "; it reports:\n" << listed(withChanges);
            continue;
        }
        census::Answered answered = *answered_;
        ASSERT_TRUE(answered.answersOn(census::Kind::Operation, t.cls, true, t.name)) << t.cls << " answers no " << t.name;
        answered.forget(t.cls, t.name);
        const auto found = census::unansweredUses(census::sentNames(*calls_, *files_, answered), answered, awaited_);
        EXPECT_TRUE(found.count(t.finding)) << "the census misses " << t.finding << "; it reports:\n" << listed(found);
    }
}

}  // namespace
