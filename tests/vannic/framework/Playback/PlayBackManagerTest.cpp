// The playback manager against a fixture server: checkpoints and pages of records, one
// record per step, the 30-miss rule, sync-error top-ups, and what must never leave the
// replay (the game's context and client, the upload list, calls other than its own two).

#include "tests/vannic/framework/Playback/PlayBackFixture.h"

#include "vannic/framework/Shell/AppServices.h"

namespace {

TEST_F(PlayBackTest, CheckpointRequestsCarryTheirPositionAndReplayNothingUntilAStep) {
    startWith({R"([4,1700000100,"a",1])", R"([5,1700000200,"b",2])"});
    EXPECT_TRUE(handler_.seen.empty());
    EXPECT_EQ(manager().curCount(), 2);
    EXPECT_EQ(manager().time(), 1700000000);

    EXPECT_TRUE(manager().playForward());
    EXPECT_EQ(handler_.seen, std::vector<std::string>{"a"});
    manager().fastForward(5);
    ASSERT_TRUE(settled());
    manager().fastBackward();
    ASSERT_TRUE(settled());

    struct Expected {
        int eventIndex;
        long long forward;
    };
    const Expected expected[] = {{0, 1}, {2, 5}, {0, -1}};
    const std::vector<Ref<Dictionary>> logins = requestsOf("login");
    ASSERT_EQ(logins.size(), std::size(expected));
    for (size_t i = 0; i < logins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logins[i]->intForKey("playbackOn"), 1);
        EXPECT_EQ(logins[i]->intForKey("eventIndex"), expected[i].eventIndex);
        EXPECT_EQ(logins[i]->intForKey("startIndex"), 0);
        EXPECT_EQ(logins[i]->longLongForKey("forward"), expected[i].forward);
    }
    // Each checkpoint puts the position back to 0 and replays nothing itself.
    EXPECT_EQ(handler_.seen.size(), 1u);
    EXPECT_EQ(manager().curIndex(), 0);
}

TEST_F(PlayBackTest, AnEmptyCheckpointKeepsTheBufferAndTheNextStepReplaysItsFirstRecordAgain) {
    startWith({R"([4,1,"a"])", R"([5,2,"b"])"}, 9);
    manager().playForward();
    answerCheckpoint(answerWith({}, 3, 8));
    manager().fastBackward();
    ASSERT_TRUE(settled());
    EXPECT_EQ(manager().curIndex(), 0);
    EXPECT_EQ(manager().totalEvents(), 9);
    EXPECT_EQ(manager().startIndex(), 0);
    manager().playForward();
    EXPECT_EQ(handler_.seen, (std::vector<std::string>{"a", "a"}));
}

TEST_F(PlayBackTest, AtTheEndOfTheBufferAPageIsFetchedAndItsFirstRecordReplayedUntilTheTotal) {
    startWith({R"([4,1,"a"])"}, 3);
    manager().playForward();
    answerEvents(answerWith({R"([5,2,"b"])", R"([6,3,"c"])"}, 3, 0));
    EXPECT_FALSE(manager().playForward());
    ASSERT_TRUE(settled());
    EXPECT_EQ(handler_.seen, (std::vector<std::string>{"a", "b"}));
    const std::vector<Ref<Dictionary>> pages = requestsOf("playback");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->intForKey("eventIndex"), 1);
    EXPECT_FALSE(pages[0]->containsKey("forward"));

    manager().playForward();
    EXPECT_FALSE(manager().playForward());
    EXPECT_EQ(manager().playBackMessage().str(), "No more event to playback.");
    EXPECT_EQ(requestsOf("playback").size(), 1u);
}

TEST_F(PlayBackTest, TheReplayedEventCarriesTheRecordedVersionAndNeverReachesTheUploadList) {
    startWith({R"([7,1700000300,"cc","hello"])"});
    Ref<CounterChangeEvent> recorded;
    handler_.answer = [&](const Array&) {
        recorded = make<CounterChangeEvent>();
        recorded->time = GameContextBase::instance().now();
        recorded->payload = "hello";
        GameContextBase::instance().addChangeEvent(*recorded);
        return true;
    };
    EXPECT_TRUE(manager().playForward());
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->version, 7);
    EXPECT_EQ(recorded->time, 1700000300);
    EXPECT_EQ(manager().matchedEvents(), 1);
    GameContextBase& playback = *manager().gameContext()->context();
    EXPECT_EQ(playback.changeEvents()->count(), 0u);
    // The game's own context kept its player and queued nothing.
    manager().stopPlaybackSimulation();
    EXPECT_EQ(context().userInfo()->cash(), 10);
    EXPECT_FALSE(context().changeEvents() && context().changeEvents()->count() > 0);
}

// A step compares the events its action records with the record it parsed only while that
// is still the record before the position: here the action loads a checkpoint and replays
// its first record before recording, so the first step's event is compared with that one.
TEST_F(PlayBackTest, AnEventIsComparedWithTheRecordBeforeThePositionWhenItRecords) {
    startWith({R"([7,1700000300,"cc","hello"])"});
    Ref<Array> page = Array::mutableArray();
    page->addObject(Value(String(R"([8,1700000400,"cc","other"])")));
    int calls = 0;
    handler_.answer = [&](const Array&) {
        if (++calls > 1) return true;
        manager().receiveCheckpointWithEvents(Dictionary::mutableWith(
            {{"success", Value(1)}, {"playBackEvents", Value(page)}, {"total", Value(1000)}, {"startIndex", Value(0)}}));
        manager().playForward();
        Ref<CounterChangeEvent> recorded = make<CounterChangeEvent>();
        recorded->payload = "hello";
        GameContextBase::instance().addChangeEvent(*recorded);
        return true;
    };
    EXPECT_TRUE(manager().playForward());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(manager().curIndex(), 1);
    EXPECT_EQ(manager().appliedEvents(), 1);
    EXPECT_EQ(manager().matchedEvents(), 0);
}

// What a step's action makes of another kind as it goes (the quest a harvest completes) is
// compared with the first record of that kind the history holds at the step's moment: a match
// there is no mismatch; one the history holds only at another moment is.
TEST_F(PlayBackTest, AnEventOfAnotherKindIsComparedWithItsOwnRecordOfTheSameMoment) {
    startWith({R"([7,1700000300,"cc","hello"])", R"([8,1700000300,"qc",42])", R"([9,1700000301,"qc",43])"});
    handler_.answer = [&](const Array&) {
        Ref<CounterChangeEvent> own = make<CounterChangeEvent>();
        own->payload = "hello";
        GameContextBase::instance().addChangeEvent(*own);
        for (const int32_t quest : {42, 43}) {
            Ref<QuestCompletedChangeEvent> completed = make<QuestCompletedChangeEvent>();
            completed->questId = quest;
            GameContextBase::instance().addChangeEvent(*completed);
        }
        return true;
    };
    EXPECT_TRUE(manager().playForward());
    EXPECT_EQ(manager().appliedEvents(), 3);
    EXPECT_EQ(manager().matchedEvents(), 2) << "the step's own and quest 42 of its moment; quest 43 came a second later";
}

TEST_F(PlayBackTest, ThirtyMissesTurnTheNextStepIntoAJumpToTheNextCheckpoint) {
    std::vector<std::string> records(31, R"([4,1,"x"])");
    startWith(records);
    handler_.answer = [](const Array&) { return false; };
    for (int i = 0; i < PlayBackManager::kMaxApplyMisses; ++i) EXPECT_FALSE(manager().playForward());
    EXPECT_EQ(manager().playBackMessage().str(), R"(Cannot apply [4,1,"x"].)");
    EXPECT_FALSE(manager().playForward());
    EXPECT_EQ(manager().playBackMessage().str(), "Apply miss too much times, try to skip to next checkpoint");
    EXPECT_EQ(handler_.seen.size(), 30u);
    ASSERT_TRUE(settled());
    const std::vector<Ref<Dictionary>> logins = requestsOf("login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1]->intForKey("eventIndex"), 31);
    EXPECT_EQ(logins[1]->longLongForKey("forward"), 1);
}

TEST_F(PlayBackTest, AnUnaffordableReplayIsToppedUpAndReplayedOnce) {
    startWith({R"([4,1,"a"])", R"([5,2,"b"])"});
    int attempts = 0;
    handler_.answer = [&](const Array&) {
        if (++attempts > 1) return true;
        Ref<CantAffordObjectChangeEvent> refused = make<CantAffordObjectChangeEvent>();
        GameContextBase::instance().addChangeEvent(*refused);
        return false;
    };
    EXPECT_FALSE(manager().playForward());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(manager().playBackMessage().str(), R"(Replay Sync Error [4,1,"a"].)");
    EXPECT_EQ(manager().curIndex(), 1);
    EXPECT_FALSE(manager().hasSyncError());
    EXPECT_EQ(manager().gameContext()->context()->userInfo()->cash(), 100 + PlayBackManager::kSyncErrorTopUp);
    EXPECT_EQ(manager().applyMiss(), 1);
}

TEST_F(PlayBackTest, RecordsThatAreNotListsOfTwoCountAsUnparsableWithoutAMiss) {
    startWith({"not json", R"({"a":1})", "[4]", "[]", R"("text")"});
    // Not a text at all.
    answerEvents(R"({"callResult":{"success":1,"playBackEvents":[12, null],"total":7,"startIndex":0}})");
    for (int i = 0; i < 7; ++i) manager().playForward();
    ASSERT_TRUE(settled());
    EXPECT_EQ(manager().curIndex(), 7);
    EXPECT_TRUE(handler_.seen.empty());
    EXPECT_EQ(manager().applyMiss(), 0);
    EXPECT_EQ(manager().playBackMessage().str(), "");
}

TEST_F(PlayBackTest, StopRestoresTheGamesContextAndClientAndASecondStartIsRefused) {
    RootGameContext* game = &context();
    TavrelApi* client = &api();
    startWith({R"([4,1,"a"])"});
    EXPECT_EQ(&RootGameContext::instance(), manager().gameContext()->context().get());
    EXPECT_EQ(&TavrelApi::instance(), manager().tavrelApi().get());
    EXPECT_FALSE(manager().startPlaybackSimulation());
    manager().stopPlaybackSimulation();
    EXPECT_EQ(&RootGameContext::instance(), game);
    EXPECT_EQ(&TavrelApi::instance(), client);
    EXPECT_FALSE(manager().turnedOn());
    EXPECT_EQ(manager().curIndex(), 0);
}

TEST_F(PlayBackTest, AnAnswerArrivingAfterStopIsDropped) {
    answerCheckpoint(answerWith({R"([4,1,"a"])"}, 1000, 0,
                                R"({"userInfo":{"type":"UserInfoBase","id":7,"cash":999},"systemDataVersion":"late"})"));
    NotificationLog received("gameDataReceivedNotification");
    ASSERT_TRUE(manager().startPlaybackSimulation());
    manager().stopPlaybackSimulation();
    ASSERT_TRUE(runUntil([this] { return !server_.requests().empty(); }));
    ASSERT_TRUE(settled());
    for (int i = 0; i < 20; ++i) RunLoop::main().runOnce();
    EXPECT_EQ(context().userInfo()->cash(), 10);
    EXPECT_NE(context().systemDataVersion().str(), "late");
    EXPECT_EQ(manager().curCount(), 0);
    EXPECT_FALSE(manager().contextLoaded());
    EXPECT_TRUE(received.posts.empty());
}

TEST_F(PlayBackTest, OnlyLogInAndPlaybackLeaveTheClient) {
    startWith({R"([4,1,"a"])"});
    Ref<ResultCollector> dropped = make<ResultCollector>();
    TavrelApi::instance().parameters()->setInt(1, "itemId");
    TavrelApi::instance().asyncCallMethod("buyItem", dropped);
    TavrelApi::instance().asyncCallMethod("applyChanges", dropped);
    ASSERT_TRUE(settled());
    EXPECT_EQ(methodsSent(), std::vector<std::string>{"login"});
    EXPECT_TRUE(dropped->results.empty());
    EXPECT_EQ(TavrelApi::instance().parameters()->count(), 0u);
}

TEST_F(PlayBackTest, OnTheProductionServerOnlyTheSettingTurnsPlaybackOn) {
    ConfigManager::instance().setC_ENV_PROD(true);
    DebugTools::setEnabled(false);
    EXPECT_FALSE(manager().startPlaybackSimulation());
    EXPECT_TRUE(server_.requests().empty());
    DebugTools::setEnabled(true);
    EXPECT_TRUE(manager().startPlaybackSimulation());
    ASSERT_TRUE(settled());
    DebugTools::setEnabled(false);
}

}  // namespace

namespace {

// The application's frame loop as the manager switches it.
class FrameLoopLog : public AppServices {
public:
    std::vector<std::string> calls;
    void stopFrameLoop() override { calls.push_back("stop"); }
    void startFrameLoop() override { calls.push_back("start"); }
};

// No frame runs while a checkpoint is on its way: a first checkpoint that fails leaves the loop
// stopped (no context was ever loaded to draw) until Stop gives the game back and starts it;
// a loaded checkpoint starts it again.
TEST_F(PlayBackTest, TheFrameLoopStopsWhileACheckpointIsOnItsWay) {
    Ref<FrameLoopLog> loop = make<FrameLoopLog>();
    SingletonSlot<AppServices>::install(loop);
    answerCheckpoint(R"({"callResult":{"success":0,"message":"no checkpoint"}})");
    ASSERT_TRUE(manager().startPlaybackSimulation());
    ASSERT_TRUE(settled());
    EXPECT_EQ(loop->calls, std::vector<std::string>{"stop"});
    manager().stopPlaybackSimulation();
    EXPECT_EQ(loop->calls, (std::vector<std::string>{"stop", "start"}));

    loop->calls.clear();
    startWith({R"([4,1,"a"])"});
    EXPECT_EQ(loop->calls, (std::vector<std::string>{"stop", "start"}));
    SingletonSlot<AppServices>::reset();
}

}  // namespace
