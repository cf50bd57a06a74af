// The local server keeps a blocked player out of what it answers, as the game server does:
// their comments on every wall, their gifts, part requests and stories in the news, and their
// neighbour requests and suggestions in the group data; unblocking brings them back. A posted
// comment is signed with the writer's name.

#include <set>
#include <string>
#include <vector>

#include "tests/apps/devserver/SignedCalls.h"

namespace {

using Blocking = SignedCallsTest;

// The profile ids an answer names: the comments' authors, the news's senders and the group's
// requests and suggestions, each under its list's name.
std::multiset<std::string> namedPlayers(const Ref<Dictionary>& answer) {
    std::multiset<std::string> named;
    if (!answer) return named;
    const auto add = [&](const Ref<Array>& entries, const std::string& list, const char* idKey) {
        if (!entries) return;
        for (const Value& entry : *entries)
            if (const Dictionary* record = entry.ptr<Dictionary>()) named.insert(list + " " + record->objectForKey(idKey).stringValue().str());
    };
    if (Ref<Dictionary> result = answer->dictionaryForKey("callResult")) add(result->arrayForKey("comments"), "comment", "fromId");
    if (Ref<Dictionary> data = answer->dictionaryForKey("gameData")) {
        if (Ref<Dictionary> news = data->dictionaryForKey("news")) {
            add(news->arrayForKey("receivedGifts"), "gift", "senderProfileId");
            add(news->arrayForKey("partRequests"), "request", "fromProfileId");
            add(news->arrayForKey("content"), "story", "fromId");
        }
        add(data->arrayForKey("groupInvites"), "invite", "profileId");
        add(data->arrayForKey("suggestedGroupInvites"), "suggestion", "profileId");
        add(data->arrayForKey("blockedUsers"), "blocked", "profileId");
    }
    return named;
}

TEST_F(Blocking, ABlockedPlayerIsLeftOutOfEveryAnswerUntilUnblocked) {
    const struct {
        std::string method, parameters;
    } asks[] = {{"getComments", R"({"profileId": "me"})"}, {"getComments", R"({"profileId": "2001"})"},
                {"getNews2", "{}"},
                {"getGroupData", "{}"},
                {"getBlockedUsers", "{}"}};
    const auto everything = [&] {
        std::multiset<std::string> named;
        for (const auto& a : asks) named.merge(namedPlayers(call(a.method, a.parameters)));
        return named;
    };
    // The sample world's inbox and group (Zed blocked): Ada's comment, gift; Bram's comment on
    // Ada's wall and request; Dov's story; Ivo's neighbour request; two suggestions.
    const std::multiset<std::string> world = {"comment 2001", "comment me",      "comment 2002",  "gift 2001",
                                              "request 2002", "story 2004",      "invite 2010",   "suggestion 2020",
                                              "suggestion 2021", "blocked 2009"};
    ASSERT_EQ(everything(), world);
    const struct {
        std::string profileId;
        std::vector<std::string> leftOut;  // the entries the block takes out
    } cases[] = {
        {"2001", {"comment 2001", "gift 2001"}},     // a neighbour with a comment and a gift
        {"2002", {"comment 2002", "request 2002"}},  // one with a comment on Ada's wall and a request
        {"2004", {"story 2004"}},
        {"2010", {"invite 2010"}},      // a player asking to be a neighbour
        {"2020", {"suggestion 2020"}},  // a suggested one
        {"7777", {}},                   // nobody the world knows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profileId);
        ASSERT_TRUE(call("block", R"({"profileId": ")" + c.profileId + R"("})"));
        std::multiset<std::string> expected = world;
        for (const std::string& entry : c.leftOut) expected.erase(expected.find(entry));
        expected.insert("blocked " + c.profileId);
        EXPECT_EQ(everything(), expected);
        ASSERT_TRUE(call("unblock", R"({"profileId": ")" + c.profileId + R"("})"));
        EXPECT_EQ(everything(), world) << "unblocking brings them back";
    }
}

// The comments a post or a removal answers with leave a blocked author out too.
TEST_F(Blocking, ThePostsAnswerLeavesABlockedAuthorOut) {
    ASSERT_TRUE(call("block", R"({"profileId": "2001"})"));
    const std::multiset<std::string> posted = namedPlayers(call("postComment", R"({"profileId": "me", "commentText": "hi"})"));
    EXPECT_EQ(posted, (std::multiset<std::string>{"comment me", "comment me"}));
    const std::multiset<std::string> removed = namedPlayers(call("deleteComment", R"({"commentId": "c2"})"));
    EXPECT_EQ(removed, (std::multiset<std::string>{"comment me"}));
}

// A comment is signed with the name the player has, and with a new one once it is taken.
TEST_F(Blocking, APostedCommentIsSignedWithThePlayersName) {
    const auto postedName = [&](const std::string& text) {
        Ref<Dictionary> answer = call("postComment", R"({"profileId": "me", "commentText": ")" + text + R"("})");
        Ref<Array> comments = answer ? answer->dictionaryForKey("callResult")->arrayForKey("comments") : Ref<Array>();
        return comments && comments->count() ? (*comments)[0].ptr<Dictionary>()->stringForKey("fromName").str() : std::string();
    };
    EXPECT_EQ(postedName("first"), "Sample Player");
    ASSERT_TRUE(call("setUserName", R"({"userName": "Lia Brook"})"));
    EXPECT_EQ(postedName("second"), "Lia Brook");
}

}  // namespace
