// The local server's test-only damage: repeatable from the seed, never a no-op, and
// reaching the shapes the client must survive.

#include "apps/devserver/Mutator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"

namespace {

const std::string kMutatorFile(64, 'a');
const std::string kMutatorAnswer =
    R"({"callResult":{"success":1},"gameData":{"items":{"1":{"id":1,"name":"a"},"2":{"id":2,"name":"b"}},)"
    R"("userInfo":{"level":3,"cash":50}}})";

// Whether some item of the answer holds itself through bundles or requires itself.
bool holdsItself(const std::string& answer) {
    Ref<Dictionary> document = JsonParser::JSONValue(answer).as<Dictionary>();
    const auto* gameData = document ? document->objectForKey("gameData").ptr<Dictionary>() : nullptr;
    const auto* items = gameData ? gameData->objectForKey("items").ptr<Dictionary>() : nullptr;
    if (!items) return false;
    for (const Dictionary::Entry& entry : *items) {
        const auto* item = entry.value.ptr<Dictionary>();
        if (!item) continue;
        const long long id = item->longLongForKey("id");
        if (item->longLongForKey("requirementItemId") == id) return true;
        long long next = id;
        for (int depth = 0; depth < 3 && next != 0; ++depth) {
            const auto* held = items->objectForKey(std::to_string(next)).ptr<Dictionary>();
            if (!held || held->intForKey("rewardType") != 21) break;
            next = held->longLongForKey("rewardValue");
            if (next == id) return true;
        }
    }
    return false;
}

TEST(Mutator, TheSameSeedAndStreamGiveTheSameDamageAndOtherSeedsOther) {
    std::set<std::string> files, answers;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const Mutator mutator(seed);
        const std::string file = mutator.mutateFile("a.q7i", kMutatorFile);
        EXPECT_EQ(Mutator(seed).mutateFile("a.q7i", kMutatorFile), file) << seed;
        EXPECT_NE(file, kMutatorFile) << seed;
        files.insert(file);
        const std::string answer = mutator.mutateAnswer(7, kMutatorAnswer);
        EXPECT_EQ(Mutator(seed).mutateAnswer(7, kMutatorAnswer), answer) << seed;
        EXPECT_NE(answer, kMutatorAnswer) << seed;
        answers.insert(answer);
    }
    // A cut at the same length may come from two seeds; mostly each seed has its own damage.
    EXPECT_GT(files.size(), 15u);
    EXPECT_GT(answers.size(), 15u);
    EXPECT_NE(Mutator(1).mutateFile("b.q7i", kMutatorFile), Mutator(1).mutateFile("a.q7i", kMutatorFile)) << "a stream per file";
    EXPECT_NE(Mutator(1).mutateAnswer(8, kMutatorAnswer), Mutator(1).mutateAnswer(7, kMutatorAnswer)) << "a stream per answer";
}

TEST(Mutator, AnswersComeBackBrokenOrWithItemsHoldingThemselves) {
    int unreadable = 0, tangled = 0;
    for (uint64_t n = 0; n < 200; ++n) {
        const std::string answer = Mutator(3).mutateAnswer(n, kMutatorAnswer);
        if (!JsonParser::JSONValue(answer).as<Dictionary>()) ++unreadable;
        else if (holdsItself(answer)) ++tangled;
    }
    EXPECT_GT(unreadable, 10);
    EXPECT_GT(tangled, 10);
}

}  // namespace
