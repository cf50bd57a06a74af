// The handlers of the playback chain: change events found by abbreviation and filled from
// their records, recorded answers re-applied, calls answered from the recording, gifts
// received and sync-error reports.

#include "tests/vannic/framework/Playback/PlayBackFixture.h"
#include "vannic/framework/Items/ItemBase.h"

namespace {

Ref<Array> parsed(const char* json) { return JsonParser::JSONValue(json).as<Array>(); }

class PlayBackHandlersTest : public PlayBackTest {
protected:
    void SetUp() override {
        PlayBackTest::SetUp();
        manager().setPlayBackHandlers({&ChangeEventPlayBack::instance(), &BlockingCallWithGameData::instance(),
                                       &BlockingCallWithCallResult::instance(), &SocailBehaviorHanlder::instance(),
                                       &ErrorEventHandler::instance()});
        startWith({});
    }
    static ChangeEventPlayBack& events() { return ChangeEventPlayBack::instance(); }
    static std::string message() { return manager().playBackMessage().str(); }
};

TEST_F(PlayBackHandlersTest, ReplayableClassesWinTheirAbbreviations) {
    EXPECT_EQ(events().changeEventMapper().at("fa"), "FertilizeAllChangeEvent");
    EXPECT_EQ(events().changeEventMapper().at("cc"), "CounterChangeEvent");
    EXPECT_EQ(events().changeEventMapper().count(""), 0u);
    for (const auto& [abbreviation, className] : events().changeEventMapper()) {
        SCOPED_TRACE(abbreviation);
        EXPECT_NE(className, "CellChangeEvent");
        EXPECT_NE(className, "CellChangeEventWithId");
        EXPECT_NE(className, "CellIdChangeEvent");
    }
}

TEST_F(PlayBackHandlersTest, EventsAreFilledFromTheirRecordsOrRefused) {
    Ref<ChangeEvent> update = events().getChangeEventFromEvent(*parsed(R"([9,1700,"u","240",360,"abc",7,"ignored"])"));
    ASSERT_TRUE(update);
    auto& u = static_cast<UpdateCellChangeEvent&>(*update);
    EXPECT_EQ(u.version, 9);
    EXPECT_EQ(u.time, 1700);
    EXPECT_EQ(u.x, 240);
    EXPECT_EQ(u.z, 360);
    EXPECT_EQ(u.itemId, 0);  // a text that is not a number
    EXPECT_EQ(u.newItemId, 7);

    Ref<ChangeEvent> part = events().getChangeEventFromEvent(*parsed(R"([1,2,"bp",42,"3",9])"));
    ASSERT_TRUE(part);
    EXPECT_EQ(static_cast<BuyPartChangeEvent&>(*part).quantity, 3);
    Ref<ChangeEvent> gift = events().getChangeEventFromEvent(*parsed(R"([1,2,"ag","gift-1"])"));
    ASSERT_TRUE(gift);
    EXPECT_EQ(static_cast<AcceptGiftChangeEvent&>(*gift).giftId.str(), "gift-1");

    const char* refused[] = {
        R"([1,2])",                // no abbreviation
        R"([1,2,"u",1,2,3])",      // shorter than its class takes
        R"([1,2,"nosuch",1,2,3])", // no class
        R"([1,2,"w",1,2,3,"p"])",  // a class without replay
        R"([1,2,7,1,2,3])",        // the abbreviation is not a text
    };
    for (const char* json : refused) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(events().getChangeEventFromEvent(*parsed(json)));
    }
}

TEST_F(PlayBackHandlersTest, ChangeEventsShowWhatTheyApplyOrIgnore) {
    struct Case {
        const char* json;
        bool applied;
        const char* message;
        bool stepsBack;
    };
    const Case cases[] = {
        {R"([1,2,"qc",5])", true, "Ignore QuestCompletedChangeEvent", true},
        {R"([1,2,"cao"])", true, "Ignore CantAffordObjectChangeEvent", true},
        {R"([1,2,"cc","payload"])", true, "Ignore CounterChangeEvent", true},
        // A report shorter than its class takes is neither applied nor shown.
        {R"([1,2,"qc"])", false, "", false},
        {R"([1,2,"qt",1,5,9])", false, "", false},
        // No board in the playback context: the action fails after the class is shown.
        {R"([1,2,"a",120,240,55])", false, "Applied AddCellChangeEvent", false},
        {R"([1,2,"tc",120,240,55])", false, "Applied TapOnCellChangeEvent", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        manager().setPlayBackMessage("");
        EXPECT_EQ(events().playForward(*parsed(c.json)), c.applied);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(events().playBackward(*parsed(c.json)), c.stepsBack);
    }
}

TEST_F(PlayBackHandlersTest, AMissingCellIsLoggedForTheLoggedKinds) {
    const char* const missing = "No cell with x:120, z:240, and itemId:55!";
    struct Case {
        const char* json;
        bool logged;
    };
    const Case cases[] = {
        {R"([1,2,"pc",120,240,55])", true},
        {R"([1,2,"startcraft",120,240,55,3])", true},
        {R"([1,2,"fertilizecraft",120,240,55])", true},
        {R"([1,2,"harvestcraft",120,240,55,8])", true},
        {R"([1,2,"storecraft",120,240,55])", true},
        {R"([1,2,"sellcraft",120,240,55])", true},
        {R"([1,2,"bc",120,240,55])", false},
        {R"([1,2,"h",120,240,55])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        EXPECT_FALSE(events().playForward(*parsed(c.json)));
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), missing), c.logged ? 1 : 0);
    }
}

TEST_F(PlayBackHandlersTest, ARecordedAnswerIsAppliedToThePlaybackContext) {
    EXPECT_TRUE(BlockingCallWithGameData::instance().playForward(*parsed(
        R"([1,2,"setUserName",{"name":"Ann"},{"gameData":{"systemDataVersion":"v-replayed"},"callResult":{"success":1}}])")));
    EXPECT_EQ(message(), R"(Applied setUserName {"name":"Ann"})");
    EXPECT_EQ(manager().gameContext()->context()->systemDataVersion().str(), "v-replayed");
    EXPECT_FALSE(BlockingCallWithGameData::instance().eventArray());

    Ref<ItemBase> lantern = make<ItemBase>();
    lantern->setId(1201);
    lantern->setName("Lantern");
    manager().gameContext()->context()->update(Dictionary::with({{"items", Dictionary::with({{"1201", Value(lantern)}})}}));
    EXPECT_TRUE(BlockingCallWithGameData::instance().playForward(*parsed(
        R"([1,2,"buyItem",{"itemId":1201,"count":3},{"callResult":{"success":1}}])")));
    EXPECT_EQ(message(), "Applied buyItem, item name: Lantern, count:3");

    const char* notApplied[] = {
        R"([1,2,"setUserName",{"name":"Ann"},"not an object"])",
        R"([1,2,"setUserName",{"name":"Ann"}])",
        R"([1,2,"breedCitizen",{},{}])",
    };
    for (const char* json : notApplied) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(BlockingCallWithGameData::instance().playForward(*parsed(json)));
    }
}

TEST_F(PlayBackHandlersTest, ARedoneCallIsAnsweredFromTheRecordingAndNotSent) {
    Ref<ResultCollector> breed = make<ResultCollector>();
    Ref<ResultCollector> other = make<ResultCollector>();
    BlockingCallWithCallResult& calls = BlockingCallWithCallResult::instance();
    calls.setRedo("breedCitizen", [&](const Dictionary& parameters) {
        EXPECT_EQ(parameters.intForKey("parent1Id"), 11);
        TavrelApi::instance().asyncCallMethod("fightCitizen", other);
        TavrelApi::instance().asyncCallMethod("breedCitizen", breed);
        return true;
    });
    EXPECT_TRUE(manager().turnedOn());
    manager().setPlayBackHandlers({&calls});
    EXPECT_TRUE(calls.playForward(*parsed(
        R"([1,2,"breedCitizen",{"parent1Id":11},{"callResult":{"success":1,"childId":77}}])")));
    ASSERT_EQ(breed->results.size(), 1u);
    EXPECT_EQ(breed->results[0]->intForKey("childId"), 77);
    EXPECT_TRUE(other->results.empty());
    EXPECT_EQ(message(), "Applied breedCitizen");
    EXPECT_EQ(manager().tavrelApi()->responder(), nullptr);
    ASSERT_TRUE(settled());
    EXPECT_EQ(methodsSent(), std::vector<std::string>{"login"});

    // A redo that fails lets the chain go on and leaves no responder behind.
    calls.setRedo("breedCitizen", [](const Dictionary&) { return false; });
    EXPECT_FALSE(calls.playForward(*parsed(R"([1,2,"breedCitizen",{},{}])")));
    EXPECT_EQ(manager().tavrelApi()->responder(), nullptr);
    EXPECT_TRUE(calls.method().isNil());
}

TEST_F(PlayBackHandlersTest, AReceivedGiftJoinsTheNewsData) {
    manager().gameContext()->context()->setNews(nullptr);
    EXPECT_TRUE(SocailBehaviorHanlder::instance().playForward(*parsed(R"([1,2,"receiveGift",{"giftId":"g-9","itemId":4}])")));
    EXPECT_EQ(message(), "Applied receiveGift from g-9");
    Ref<Array> gifts = manager().gameContext()->context()->news()->arrayForKey("receivedGifts");
    ASSERT_TRUE(gifts);
    EXPECT_EQ(gifts->count(), 1u);
    EXPECT_FALSE(SocailBehaviorHanlder::instance().playForward(*parsed(R"([1,2,"receiveGift",5])")));
    EXPECT_FALSE(SocailBehaviorHanlder::instance().playForward(*parsed(R"([1,2,"somethingElse",{}])")));
    // A part whose item does not exist is not applied.
    EXPECT_FALSE(SocailBehaviorHanlder::instance().playForward(*parsed(R"([1,2,"receiveConstructablePart",{"partId":999}])")));
}

TEST_F(PlayBackHandlersTest, SyncErrorReportsShowTheirThreeValues) {
    EXPECT_TRUE(ErrorEventHandler::instance().playForward(*parsed(R"([1,2,"SyncError cash",12,"x"])")));
    EXPECT_EQ(message(), "SyncError cash : 12 : x");
    const char* notApplied[] = {R"([1,2,"SyncError",12])", R"([1,2,"SyncError"])", R"([1,2,"Other",1,2])", R"([1,2,3,4,5])"};
    for (const char* json : notApplied) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(ErrorEventHandler::instance().playForward(*parsed(json)));
    }
}

TEST_F(PlayBackHandlersTest, TheChainGivesARecordToTheFirstHandlerThatAppliesIt) {
    manager().setPlayBackHandlers({&ChangeEventPlayBack::instance(), &ErrorEventHandler::instance()});
    answerEvents(answerWith({R"([1,2,"qc",5])", R"([1,2,"SyncError x","a","b"])", R"([1,2,"zz"])"}, 3));
    manager().requestEventsFromServer();
    ASSERT_TRUE(settled());
    EXPECT_EQ(message(), "Ignore QuestCompletedChangeEvent");
    EXPECT_TRUE(manager().playForward());
    EXPECT_EQ(message(), "SyncError x : a : b");
    EXPECT_FALSE(manager().playForward());
    EXPECT_EQ(message(), R"(Cannot apply [1,2,"zz"].)");
    EXPECT_EQ(manager().applyMiss(), 1);
}

}  // namespace
