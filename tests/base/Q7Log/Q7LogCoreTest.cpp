// The log core with a fake game above it and a loopback collector: digests and track ids
// against openssl md5, the tracking preference as priorities, offline files and their
// resend.

#include <gtest/gtest.h>

#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <algorithm>
#include <regex>

#include "base/PAL/ConfigManager.h"
#include "base/Q7Log/LogCoreServices.h"
#include "base/Q7Log/LogFormat/LogItem.pb.h"
#include "base/Q7Log/Q7Appender.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/base/Q7Log/LogTestSupport.h"
#include "tests/test_support/FixtureServer.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

constexpr const char* kIapCategory = "com.tavrel.prod.iapv2";
constexpr int kCoreTestSecond = 1436000000;

class FakeLogCoreServices : public LogCoreServices {
public:
    int32_t playerId() const override { return 77; }
    int64_t playerLevel() const override { return 12; }
    bool playerIsPayer() const override { return true; }
    int64_t favorAmount() const override { return 40; }
    String advertisingIdentifier() const override { return idfa; }
    String identifierForVendor() const override { return idfv; }
    bool disableLogOfflineCache() const override { return disableOffline; }
    int32_t maxOfflineLogFiles() const override { return maxFiles; }
    Ref<Dictionary> trackingPreference() const override { return preference; }

    String idfa = "A";
    String idfv = "B";
    bool disableOffline = false;
    int32_t maxFiles = 0;
    Ref<Dictionary> preference;
};

Ref<Dictionary> preferenceOf(const std::string& name, long long priority) {
    return Dictionary::with({{Value(String(name)), Value(Dictionary::with({{Value("priority"), Value(priority)}}))}});
}

std::vector<std::string> offlineFiles() {
    std::vector<std::string> names;
    if (Ref<Array> entries = Files::contentsOfDirectory(Q7LogCore::offlineDirectory().view()))
        for (const Value& entry : *entries) names.push_back(entry.string().str());
    return names;
}

class LogCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.valid());
        Files::setUserDataDirectory(temp_ / "data");
        Files::setCachesDirectory(temp_ / "caches");
        UserDefaults::resetStandardUserDefaults();
        Clock::setCurrent(clock_);
        ConfigManager::instance().setC_CLIENT_VERSION("1.5");
        SingletonSlot<LogCoreServices>::install(services_);
        Q7LogCore::setCollectionHosts("", "http://unused");
        Q7LogCore::setCollectionUrlOverride(String(collector_.url("/log")));
        collector_.setHandler([](const FixtureServer::Request&, httplib::Response& res) { res.status = 200; });
    }
    void TearDown() override {
        Q7LogCore::resetInstance();
        Q7LogCore::setCollectionHosts("", "");
        Q7LogCore::setCollectionUrlOverride("");
        SingletonSlot<LogCoreServices>::reset();
        Clock::setCurrent(nullptr);
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
        Files::setCachesDirectory("");
    }
    Q7LogCore& core() { return Q7LogCore::instance(); }
    log4cpp::Q7Appender& appender() { return *core().networkAppender(); }
    Q7Log::LogMessageV2 decode(const std::string& bytes) {
        Q7Log::LogMessageV2 message;
        EXPECT_TRUE(message.ParseFromString(bytes));
        return message;
    }
    std::vector<DecodedItem> queued() {
        std::vector<DecodedItem> items;
        EXPECT_TRUE(decodeGroup(appender().serializeQueue(), items));
        return items;
    }
    Ref<Q7LogIAPTracker> registerPurchases() {
        Ref<Q7LogIAPTracker> tracker = make<Q7LogIAPTracker>();
        Q7LogCore::registerTracker(tracker, kIapCategory);
        return tracker;
    }
    void sendPurchase(const char* action) {
        Ref<Q7LogIAPTrackData> record = Q7LogCore::trackDatawithCategory<Q7LogIAPTrackData>(kIapCategory);
        ASSERT_TRUE(record);
        record->setAction(action);
        record->send();
    }

    TempDirectory temp_;
    FixtureServer collector_;
    Ref<ManualClock> clock_ = make<ManualClock>(kCoreTestSecond - kAbsoluteTimeIntervalSince1970);
    Ref<FakeLogCoreServices> services_ = make<FakeLogCoreServices>();
};

TEST_F(LogCoreTest, ThePurchaseSchemaRecordListsTwentyEightKeysUnderTheirDigest) {
    registerPurchases();
    EXPECT_EQ(core().schemaMd5ForCategory(kIapCategory), "c478306a8ab552bf3b0e0fb23cb74656");
    const std::vector<DecodedItem> items = queued();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].category, Q7LogCore::kSchemaCategory);
    EXPECT_EQ(items[0].priority, 600);
    const Q7Log::LogMessageV2 schema = decode(items[0].message);
    EXPECT_EQ(schema.values_size(), 28);
    EXPECT_EQ(schema.values(0), "TimeStamp");
    EXPECT_EQ(schema.values(27), "IsFunnelStart");
    EXPECT_EQ(schema.schemamd5(), "c478306a8ab552bf3b0e0fb23cb74656");
    EXPECT_EQ(schema.trackid(), core().standardTrackId().str());
}

TEST_F(LogCoreTest, TheMessageDigestCoversTheValuesBeforeTheBarIsReplaced) {
    const Q7Log::LogMessageV2 message = decode(Q7LogCore::serializedMessage({"a|b"}, "s", false));
    ASSERT_EQ(message.values_size(), 1);
    EXPECT_EQ(message.values(0), "a_b");
    EXPECT_EQ(message.messagemd5(), "cd9a2f9322e48475d48f0c40b28b7b1e");  // openssl md5 of "a|b:1436000000"
    EXPECT_EQ(message.schemamd5(), "s");
}

TEST_F(LogCoreTest, TrackIdsCarryTheIdentifiersDigestAndTheDeviceTypeOfTheVersion) {
    const std::pair<const char*, const char*> versions[] = {{"1.5", "1"}, {"1.5g", "2"}, {"1.5a", "8"}, {"1.5ga", "8"}};
    for (const auto& [version, type] : versions) {
        ConfigManager::instance().setC_CLIENT_VERSION(version);
        Q7LogCore::refreshTrackId();
        // openssl md5 of "AB".
        const std::string expected = std::string("b86fc6b051f63d73de262d4c34e3a0a9|0|") + version + "|" +
                                     std::to_string(ConfigManager::instance().C_POINTS()) + "|" + type + "|77|12|1";
        EXPECT_EQ(core().standardTrackId().str(), expected) << version;
        EXPECT_TRUE(core().extendedTrackId().hasPrefix(expected + "|")) << version;
    }
}

TEST_F(LogCoreTest, ARootPreferenceEnablesEveryAnalyticsCategoryAndLeavesTheDiagnosticLogAlone) {
    Ref<Q7LogIAPTracker> purchases = registerPurchases();
    EXPECT_FALSE(purchases->trackingEnabled());  // the root's 0 until a preference arrives
    LogCapture log;
    LOG_DIAG("the diagnostic log is set up by its first line");
    log4cpp::Category& diag = log4cpp::Category::getInstance(Log::kCategory);
    const int diagPriority = diag.getPriority();

    Q7LogCore::setupWithLogPreference(preferenceOf("root", 600));
    EXPECT_TRUE(purchases->trackingEnabled());
    EXPECT_TRUE(log4cpp::Category::getInstance(Q7LogCore::kSchemaCategory).isPriorityEnabled(log4cpp::Priority::INFO));
    EXPECT_EQ(diag.getPriority(), diagPriority);
    EXPECT_FALSE(diag.getAdditivity());
    sendPurchase("Buy");
    EXPECT_EQ(queued().back().category, kIapCategory);
    // Diagnostic lines stay out of the analytics queue.
    const size_t queuedRecords = queued().size();
    LOG_DIAG("not a record");
    EXPECT_EQ(queued().size(), queuedRecords);
    EXPECT_EQ(log.count(), 2u);
}

TEST_F(LogCoreTest, APerCategoryPreferenceRaisesOrLowersOneCategory) {
    Ref<Q7LogIAPTracker> purchases = registerPurchases();
    log4cpp::Category& category = log4cpp::Category::getInstance(kIapCategory);
    const std::tuple<long long, int, bool> cases[] = {{700, 700, true}, {500, 500, false}, {-5, 0, false}, {600, 600, true}};
    for (const auto& [asked, priority, enabled] : cases) {
        Q7LogCore::setupWithLogPreference(preferenceOf(kIapCategory, asked));
        EXPECT_EQ(category.getPriority(), priority) << asked;
        EXPECT_EQ(purchases->trackingEnabled(), enabled) << asked;
    }
    // Saved, and applied to a tracker registered on a later launch.
    Q7LogCore::resetInstance();
    Ref<Q7LogIAPTracker> later = registerPurchases();
    Q7LogCore::setupWithLogPreference(nullptr);
    EXPECT_TRUE(later->trackingEnabled());
}

TEST_F(LogCoreTest, ARootPriorityOfNotsetIsLoggedAndIgnored) {
    Q7LogCore::setupWithLogPreference(preferenceOf("root", 600));
    LogCapture log;
    Q7LogCore::setupWithLogPreference(preferenceOf("root", 800));
    EXPECT_EQ(log4cpp::Category::getRoot().getPriority(), 600);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot set priority NOTSET on Root Category"), std::string::npos);
}

TEST_F(LogCoreTest, TheOfflineFileIsThePostBodyAndTwoSavesInOneSecondKeepTwoFiles) {
    registerPurchases();
    Q7LogCore::setupWithLogPreference(preferenceOf("root", 600));
    Q7LogCore::setupWithEnvironment(Q7LogCore::kTestEnvironment);
    sendPurchase("Buy");
    sendPurchase("Cancel");
    NotificationCenter::defaultCenter().post(Application::kDidEnterBackgroundNotification);
    NotificationCenter::defaultCenter().post(Application::kDidEnterBackgroundNotification);
    const std::vector<std::string> files = offlineFiles();
    ASSERT_EQ(files.size(), 2u);
    const std::regex name("^cached_client_log_[0-9]+_[0-9]{1,4}$");
    for (const std::string& file : files) EXPECT_TRUE(std::regex_match(file, name)) << file;

    appender().flush();
    ASSERT_EQ(collector_.requestCount(), 1u);
    const std::string body = collector_.requests()[0].body;
    EXPECT_EQ(queued().size(), 0u);
    std::vector<DecodedItem> items;
    ASSERT_TRUE(decodeGroup(body, items));
    EXPECT_EQ(items.size(), 3u);  // the schema record and two purchases
    for (const std::string& file : files) {
        Ref<Data> saved = Files::readFile(Files::join(Q7LogCore::offlineDirectory().view(), file).view());
        ASSERT_TRUE(saved);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved->bytes()), saved->length()), body);
    }
    // Nothing queued: nothing saved.
    NotificationCenter::defaultCenter().post(Application::kDidEnterBackgroundNotification);
    EXPECT_EQ(offlineFiles().size(), 2u);
}

// A group of one record of that track, as the appender writes one.
std::string offlineLogGroup(const std::string& trackId) {
    Q7Log::LogMessageV2 message;
    message.set_trackid(trackId);
    message.set_schemamd5("0");
    Q7Log::LogItemV2 item;
    item.set_category("c");
    item.set_priority(Q7Log::WARN_LOG);
    item.set_timestampmilliseconds(1);
    item.set_serializedmessage(message.SerializeAsString());
    Q7Log::LogItemGroup group;
    group.set_version(2);
    group.add_serializedlogitems(item.SerializeAsString());
    return group.SerializeAsString();
}

TEST_F(LogCoreTest, AResendRemovesOnlyTheFilesThatPosted) {
    const std::string bad = offlineLogGroup("bad");
    collector_.setHandler([bad](const FixtureServer::Request& request, httplib::Response& res) { res.status = request.body == bad ? 500 : 200; });
    Q7LogCore::setupWithEnvironment(Q7LogCore::kTestEnvironment);
    const String directory = Q7LogCore::offlineDirectory();
    ASSERT_TRUE(Files::createDirectories(directory.view()));
    const std::pair<const char*, std::string> files[] = {{"cached_client_log_1_1", offlineLogGroup("ok")},
                                                         {"cached_client_log_1_2", bad},
                                                         {"cached_client_log_1_3", offlineLogGroup("fine")},
                                                         {"cached_client_log_1_4", ""},
                                                         {"cached_client_log_1_5", "damaged: no group of records"}};
    for (const auto& [name, content] : files)
        ASSERT_TRUE(Files::writeFileAtomically(Files::join(directory.view(), name).view(), content.data(), content.size()));
    LogCapture log;
    NotificationCenter::defaultCenter().post(Application::kWillEnterForegroundNotification);
    EXPECT_EQ(collector_.requestCount(), 3u);  // neither the empty file nor the damaged one is posted
    EXPECT_EQ(offlineFiles(), (std::vector<std::string>{"cached_client_log_1_2", "cached_client_log_1_4"})) << "the damaged one dropped";
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("cached_client_log_1_5 is damaged; dropped") != std::string::npos; }),
              1);

    services_->disableOffline = true;
    NotificationCenter::defaultCenter().post(Application::kWillEnterForegroundNotification);
    EXPECT_EQ(collector_.requestCount(), 3u);
}

TEST_F(LogCoreTest, AFullOfflineFolderTakesNoFile) {
    services_->maxFiles = 1;
    registerPurchases();
    NotificationCenter::defaultCenter().post(Application::kDidEnterBackgroundNotification);
    NotificationCenter::defaultCenter().post(Application::kDidEnterBackgroundNotification);
    EXPECT_EQ(offlineFiles().size(), 1u);
    EXPECT_EQ(queued().size(), 1u);
}

// What a group holds: "schema" for a schema record, a purchase record's action otherwise.
std::vector<std::string> recordsIn(const std::string& group) {
    std::vector<DecodedItem> items;
    EXPECT_TRUE(decodeGroup(group, items));
    std::vector<std::string> records;
    for (const DecodedItem& item : items) {
        Q7Log::LogMessageV2 message;
        EXPECT_TRUE(message.ParseFromString(item.message));
        records.push_back(item.category == kIapCategory && message.values_size() > 3 ? message.values(3) : "schema");
    }
    return records;
}

std::string offlineFileBytes(const std::string& name) {
    Ref<Data> saved = Files::readFile(Files::join(Q7LogCore::offlineDirectory().view(), name).view());
    return saved ? std::string(reinterpret_cast<const char*>(saved->bytes()), saved->length()) : std::string();
}

TEST_F(LogCoreTest, AQuitSavesWhatIsQueuedOnceAndASecondQuitOnlyWhatCameSince) {
    registerPurchases();
    Q7LogCore::setupWithLogPreference(preferenceOf("root", 600));
    Q7LogCore::setupWithEnvironment(Q7LogCore::kTestEnvironment);
    sendPurchase("Buy");
    NotificationCenter::defaultCenter().post(Application::kWillTerminateNotification);
    std::vector<std::string> files = offlineFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(recordsIn(offlineFileBytes(files[0])), (std::vector<std::string>{"schema", "Buy"}));
    EXPECT_TRUE(queued().empty()) << "saved records leave the queue";
    appender().flush();
    EXPECT_EQ(collector_.requestCount(), 0u) << "so they are not posted as well";

    // A record made while quitting, and a second quit.
    sendPurchase("Cancel");
    NotificationCenter::defaultCenter().post(Application::kWillTerminateNotification);
    files = offlineFiles();
    ASSERT_EQ(files.size(), 2u);
    std::vector<std::string> saved;
    for (const std::string& file : files)
        for (const std::string& record : recordsIn(offlineFileBytes(file))) saved.push_back(record);
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::string>{"Buy", "Cancel", "schema"}));
    NotificationCenter::defaultCenter().post(Application::kWillTerminateNotification);
    EXPECT_EQ(offlineFiles().size(), 2u) << "nothing queued: nothing saved";
}

TEST_F(LogCoreTest, TheNextStartSendsWhatTheQuitSavedOnce) {
    registerPurchases();
    Q7LogCore::setupWithLogPreference(preferenceOf("root", 600));
    Q7LogCore::setupWithEnvironment(Q7LogCore::kTestEnvironment);
    sendPurchase("Buy");
    NotificationCenter::defaultCenter().post(Application::kWillTerminateNotification);
    ASSERT_EQ(offlineFiles().size(), 1u);
    const std::string saved = offlineFileBytes(offlineFiles()[0]);
    Q7LogCore::resetInstance();  // the process ends

    // The next process, with the offline files switched off: they wait.
    services_->disableOffline = true;
    Q7LogCore::setupWithEnvironment(Q7LogCore::kTestEnvironment);
    NotificationCenter::defaultCenter().post(Application::kDidFinishLaunchingNotification);
    Q7LogCore::resetInstance();
    EXPECT_EQ(collector_.requestCount(), 0u);
    EXPECT_EQ(offlineFiles().size(), 1u);

    services_->disableOffline = false;
    Q7LogCore::setupWithEnvironment(Q7LogCore::kTestEnvironment);
    NotificationCenter::defaultCenter().post(Application::kDidFinishLaunchingNotification);
    NotificationCenter::defaultCenter().post(Application::kWillEnterForegroundNotification);  // waits for the start's send
    ASSERT_EQ(collector_.requestCount(), 1u);
    EXPECT_EQ(collector_.requests()[0].body, saved);
    EXPECT_TRUE(offlineFiles().empty());
}

TEST_F(LogCoreTest, PurchaseRecordsRepeatTheLastChannelAndJoinTheirPackages) {
    registerPurchases();
    Q7LogCore::setupWithLogPreference(preferenceOf("root", 600));
    Ref<Q7LogIAPTrackData> first = Q7LogCore::trackDatawithCategory<Q7LogIAPTrackData>(kIapCategory);
    first->setChannel("Store");
    first->setChannelContext("Menu");
    first->setPackagesSurfaced(Array::with({Value("gems_small"), Value("gems_big")}));
    first->setItemId(-3);
    first->setIsFunnelStart(true);
    first->send();
    Ref<Q7LogIAPTrackData> second = Q7LogCore::trackDatawithCategory<Q7LogIAPTrackData>(kIapCategory);
    second->setErrorInfo("a|b");
    second->send();

    const std::vector<DecodedItem> items = queued();
    ASSERT_EQ(items.size(), 3u);
    const Q7Log::LogMessageV2 a = decode(items[1].message);
    const Q7Log::LogMessageV2 b = decode(items[2].message);
    ASSERT_EQ(a.values_size(), 14);
    ASSERT_EQ(b.values_size(), 14);
    EXPECT_EQ(a.trackid(), core().extendedTrackId().str());
    EXPECT_EQ(a.schemamd5(), "c478306a8ab552bf3b0e0fb23cb74656");
    // Channel, context, packages, item id, balance, currency type and funnel start.
    EXPECT_EQ(a.values(0), "Store");
    EXPECT_EQ(a.values(1), "Menu");
    EXPECT_EQ(a.values(6), "gems_small,gems_big");
    EXPECT_EQ(a.values(7), "-3");
    EXPECT_EQ(a.values(10), "40");
    EXPECT_EQ(a.values(11), "Gem");
    EXPECT_EQ(a.values(13), "1");
    EXPECT_EQ(b.values(0), "Store");
    EXPECT_EQ(b.values(1), "Menu");
    EXPECT_EQ(b.values(6), "");
    EXPECT_EQ(b.values(12), "a_b");
    EXPECT_EQ(b.values(13), "0");
}

TEST_F(LogCoreTest, GachaNumbersKeepTheirSignAndACategoryWithoutTrackerMakesNoRecord) {
    Q7LogCore::registerTracker(make<Q7LogGachaTracker>(), "com.tavrel.prod.gacha");
    Q7LogCore::setupWithLogPreference(preferenceOf("root", 600));
    Ref<Q7LogGachaTrackData> record = Q7LogCore::trackDatawithCategory<Q7LogGachaTrackData>("com.tavrel.prod.gacha");
    ASSERT_TRUE(record);
    record->setItemId(-1);
    record->setCurrencyCost(250);
    record->send();
    const Q7Log::LogMessageV2 message = decode(queued().back().message);
    ASSERT_EQ(message.values_size(), 7);
    EXPECT_EQ(message.values(4), "-1");
    EXPECT_EQ(message.values(5), "250");
    EXPECT_FALSE(Q7LogCore::trackDatawithCategory("com.tavrel.prod.social"));
}

}  // namespace
