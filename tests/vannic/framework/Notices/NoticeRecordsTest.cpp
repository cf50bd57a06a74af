// Notice records: what the game data make of them, which images each needs, and when
// each may show.

#include <string>
#include <vector>

#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Notices/NoticesFixture.h"

namespace {

using NoticeRecordsTest = NoticesTest;

// Vetoes every transfer and keeps what would have been fetched.
class NoticeDownloadWitness : public Object, public DownloadControlDelegate {
public:
    std::vector<std::string> asked;
    bool shouldSkipDownloadingFile(const String& url, const String&, int32_t) override {
        asked.push_back(url.str());
        return true;
    }
};

std::vector<std::string> names(const Ref<Array>& list) {
    std::vector<std::string> out;
    for (const Value& v : *list) out.push_back(v.string().str());
    return out;
}

TEST_F(NoticeRecordsTest, AnUncachedImageIsRequestedAndTheNoticeIsReadyOnceItArrives) {
    Ref<DisplayNotice> notice = parse<DisplayNotice>(R"({"type":"OptionalNotice","icon":"https://cdn.invalid/sale_icon.png"})");
    ASSERT_TRUE(notice);
    Ref<NoticeDownloadWitness> witness = make<NoticeDownloadWitness>();
    downloads().addDownloadControlDelegate(witness.get());
    EXPECT_FALSE(notice->readyToShow());
    EXPECT_TRUE(notice->hasAttemptedLoad());
    RunLoop::main().runOnce();
    EXPECT_EQ(witness->asked, std::vector<std::string>{"https://cdn.invalid/sale_icon.png"});
    downloads().removeDownloadControlDelegate(witness.get());
    cache("sale_icon.png");
    EXPECT_TRUE(notice->readyToShow());
}

TEST_F(NoticeRecordsTest, TheScreenAndTheTutorialGateEveryOrdinaryNotice) {
    Ref<MandatoryNotice> notice = make<MandatoryNotice>();
    EXPECT_TRUE(notice->readyToShow());
    EXPECT_EQ(screen_->calls.back(), "inModeThatSupportsNotices:GameViewController");
    notice->setRequiredVC("MarketViewController");
    EXPECT_TRUE(notice->readyToShow());
    EXPECT_EQ(screen_->calls.back(), "inModeThatSupportsNotices:MarketViewController");

    screen_->supportsNotices = false;
    Ref<MandatoryNotice> fresh = make<MandatoryNotice>();
    EXPECT_FALSE(fresh->readyToShow());
    EXPECT_FALSE(fresh->hasAttemptedLoad()) << "images are not asked for on a screen that takes no notice";
    screen_->supportsNotices = true;
    tutorial_->inTutorial = true;
    EXPECT_FALSE(notice->readyToShow());
}

// Readiness of each kind against the store, the player's favor and the tutorial.
TEST_F(NoticeRecordsTest, ReadinessTable) {
    addItem(1, 50);
    addItem(2, 0);
    addItem(3, 0, "com.example.pack3");
    struct Case {
        const char* json;
        bool storeReady;
        int64_t favor;
        bool tutorial;
        bool screen;
        bool ready;
    };
    const Case cases[] = {
        {R"({"type":"MandatoryNotice","action":"showOffers"})", false, 0, false, true, false},
        {R"({"type":"MandatoryNotice","action":"showOffersWithTab:2"})", false, 0, false, true, false},
        {R"({"type":"MandatoryNotice","action":"showOffers"})", true, 0, false, true, true},
        {R"({"type":"MandatoryNotice","action":"openMarket"})", false, 0, false, true, true},
        {R"({"type":"SaleNotice"})", false, 0, false, true, false},
        {R"({"type":"GiftSaleNotice"})", true, 0, false, true, true},
        {R"({"type":"AnnouncementNotice","items":[1]})", false, 20, false, true, false},
        {R"({"type":"AnnouncementNotice","items":[1]})", true, 20, false, true, true},
        {R"({"type":"AnnouncementNotice","items":[1]})", false, 80, false, true, true},
        {R"({"type":"AnnouncementNotice","items":[999,2]})", false, 0, false, true, true},
        {R"({"type":"AnnouncementNotice","action":"TavrelApi:buyPack:3"})", true, 0, false, true, false},
        {R"({"type":"AnnouncementNotice","action":"TavrelApi:buyPack:2"})", false, 0, false, true, true},
        {R"({"type":"LimitedTimeItemNoticeBase","itemId":2})", false, 0, true, false, true},
        {R"({"type":"LimitedTimeItemNoticeBase","itemId":1})", false, 20, false, true, false},
        {R"({"type":"LimitedTimeItemNoticeBase","itemId":1})", false, 80, false, true, true},
        {R"({"type":"LimitedTimeItemNoticeBase","itemId":1})", false, 80, true, true, false},
        {R"({"type":"ActiveNotice"})", false, 0, true, true, false},
    };
    for (const Case& c : cases) {
        store_->ready = c.storeReady;
        player_->setFavorAmount(c.favor);
        tutorial_->inTutorial = c.tutorial;
        screen_->supportsNotices = c.screen;
        Ref<DisplayNotice> notice = parse<DisplayNotice>(c.json);
        ASSERT_TRUE(notice) << c.json;
        EXPECT_EQ(notice->readyToShow(), c.ready) << c.json << " store " << c.storeReady << " favor " << c.favor;
    }
    // A valid product lets the pack announcement show.
    store_->ready = true;
    store_->validProducts.insert("com.example.pack3");
    screen_->supportsNotices = true;
    tutorial_->inTutorial = false;
    EXPECT_TRUE(parse<DisplayNotice>(R"({"type":"AnnouncementNotice","action":"TavrelApi:buyPack:3"})")->readyToShow());
}

TEST_F(NoticeRecordsTest, ANewPromoInsideItsWindowIsReadyAtOnce) {
    const int32_t now = context().now();
    struct Case {
        int32_t start, end;
        bool screen, ready;
    };
    const Case cases[] = {
        {now - 100, now + 1000, false, true},
        {now - 100, now, false, false},
        {0, now + 1000, false, false},
        {now + 100, now + 1000, true, true},
    };
    tutorial_->inTutorial = false;
    for (const Case& c : cases) {
        Ref<NewPromoNotice> notice = make<NewPromoNotice>();
        notice->setStartTime(c.start);
        notice->setEndTime(c.end);
        screen_->supportsNotices = c.screen;
        EXPECT_EQ(notice->readyToShow(), c.ready) << c.start - now << " " << c.end - now;
    }
}

TEST_F(NoticeRecordsTest, AForeignBoardHoldsBackAPaidLimitedTimeItem) {
    addItem(1, 50);
    addItem(2, 0);
    player_->setFavorAmount(80);
    context().setBoardType(1);
    EXPECT_FALSE(parse<DisplayNotice>(R"({"type":"LimitedTimeItemNoticeBase","itemId":1})")->readyToShow());
    EXPECT_TRUE(parse<DisplayNotice>(R"({"type":"LimitedTimeItemNoticeBase","itemId":2})")->readyToShow());
}

TEST_F(NoticeRecordsTest, StageEventBoostNeedsALiveActivatedEvent) {
    Ref<StageEventBoostNotice> notice = make<StageEventBoostNotice>();
    EXPECT_FALSE(notice->readyToShow()) << "no stage event service";
}

TEST_F(NoticeRecordsTest, ImagesOfEachKind) {
    struct Case {
        const char* json;
        std::vector<std::string> images;
    };
    const Case cases[] = {
        {R"({"type":"MandatoryNotice","icon":"i","buttonImage":"b","backgroundImage":"g"})", {"i", "b", "g"}},
        {R"({"type":"MandatoryNotice","icon":"","buttonImage":"b"})", {"b"}},
        {R"({"type":"OptionalNotice","icon":"i","headerImage":"h","buttonImage":"b","backgroundImage":"g"})",
         {"i", "g", "h", "b"}},
        {R"({"type":"AnnouncementNotice","icon":"i","backgroundImageUrl":"p","closeButtonImageUrl":"c"})", {"i", "p", "c"}},
        {R"({"type":"SaleNotice","icon":"i","productIds":["x"]})", {"i"}},
        {R"({"type":"ActiveNotice","iconImage":"hud"})", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(parse<DisplayNotice>(c.json)->allImages()), c.images) << c.json;
}

TEST_F(NoticeRecordsTest, GachaTextCountsWholeDaysToTheStart) {
    Ref<GachaEventNotice> notice = make<GachaEventNotice>();
    notice->setEventStartTime(context().now() + 216000);  // 2.5 days
    EXPECT_EQ(notice->getText().str(), "The gacha machines are coming to town! Look for them in 2 days for awesome prizes!");
    notice->setEventIsActive(true);
    EXPECT_EQ(notice->getText().str(), "The gacha machines are in town! Check them out for awesome prizes!");
}

TEST_F(NoticeRecordsTest, LocalizedPriceComesFromTheStoreOnlyWhenItKnowsTheProduct) {
    addItem(3, 0, "com.example.pack3");
    Ref<AnnouncementNotice> notice = parse<AnnouncementNotice>(
        R"({"type":"AnnouncementNotice","action":"TavrelApi:buyPack:3","text":"Only $localizedPrice! 100%s"})");
    EXPECT_EQ(notice->text().str(), "Only $localizedPrice! 100%s");
    store_->prices["com.example.pack3"] = "$4.99";
    EXPECT_EQ(notice->text().str(), "Only $4.99! 100%s");
    notice->setAction("TavrelApi:buyPack:0");
    EXPECT_EQ(notice->text().str(), "Only $localizedPrice! 100%s");
}

TEST_F(NoticeRecordsTest, OnlyRegisteredKindsComeFromTheGameData) {
    const char* registered[] = {"MandatoryNotice", "OptionalNotice", "SaleNotice", "GiftSaleNotice",
                                "AnnouncementNotice", "LimitedTimeItemNoticeBase", "ActiveNotice", "GachaEventNotice",
                                "DynamicItemNotice", "CongratsNotice", "NewPromoNotice", "CreatureSaleNotice"};
    for (const char* type : registered) {
        Ref<DisplayNotice> notice = parse<DisplayNotice>(("{\"type\":\"" + std::string(type) + "\"}").c_str());
        ASSERT_TRUE(notice) << type;
        EXPECT_STREQ(notice->className(), type);
    }
    for (const char* type : {"DisplayNotice", "WorldEventNotice", "DynamicAnnouncement", "StageEventBoostNotice"})
        EXPECT_FALSE(parse<DisplayNotice>(("{\"type\":\"" + std::string(type) + "\"}").c_str())) << type;
}

TEST_F(NoticeRecordsTest, AListKeepsItsNoticesAndLogsWhatIsNoNotice) {
    Ref<Array> list = parseTree(JsonParser::JSONValue(
        R"([{"type":"MandatoryNotice","text":"hi","minLevel":"x","url":5},{"type":"Mystery"},7,{"type":"ActiveNotice"}])"))
                          .as<Array>();
    LogCapture log;
    Ref<Array> notices = DisplayNotice::noticesInList(list.get());
    ASSERT_EQ(notices->count(), 2u);
    EXPECT_EQ(log.count(), 2u);
    Ref<MandatoryNotice> first = notices->objectAtIndex(0).as<MandatoryNotice>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text().str(), "hi");
    EXPECT_TRUE(first->url().isNil()) << "a number is no address";
    EXPECT_TRUE(notices->objectAtIndex(1).as<ActiveNotice>());
}

}  // namespace
