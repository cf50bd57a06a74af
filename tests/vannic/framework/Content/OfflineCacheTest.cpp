// The offline cache of system data: digests, the start from the cache or the built-in
// data, merging and patching answers, error reports, crash safety.

#include <unistd.h>

#include <filesystem>

#include "base/PAL/SharedPreferencesPal.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Content/ContentFixture.h"
#include "vannic/framework/Content/SecureCache.h"

namespace {

// md5sum's digest of a file: a check that owes nothing to the code under test.
std::string md5sum(const std::string& path) {
    std::string out;
    if (FILE* pipe = ::popen(("md5sum '" + path + "'").c_str(), "r")) {
        char buffer[128];
        size_t n = std::fread(buffer, 1, sizeof buffer, pipe);
        out.assign(buffer, n);
        ::pclose(pipe);
    }
    return out.substr(0, 32);
}

class OfflineCacheTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        ConfigManager::instance().setC_ENV_PROD(true);
        givePlayer();
        write(resources_ / "systemData", R"({"systemDataVersion":"built-in","systemDataPatchId":"B1","items":{"9":{"id":9}}})");
    }
    OfflineCacheManager& cache() { return OfflineCacheManager::instance(); }
    std::string dataPath() { return caches_ / "systemData"; }
    std::string digestPath() { return caches_ / "systemData.md5"; }

    // An answer of the API client: its game data, and the two patch ids ("null" when absent).
    void answer(const std::string& gameData, const char* oldId = "null", const char* newId = "null") {
        cache();  // observing from its creation on
        std::string json = R"({"callResult":{"success":1},"gameData":)" + gameData + "}";
        Ref<Dictionary> parsed = JsonParser::JSONValue(json).as<Dictionary>();
        ASSERT_TRUE(parsed) << json;
        NotificationCenter::defaultCenter().post("gameDataReceivedNotification", Value(),
                                                 Dictionary::with({{"gameData", parsed->objectForKey("gameData")},
                                                                   {"jsonData", Data::withString(json)},
                                                                   {"callMethod", "login"},
                                                                   {"oldSystemDataPatchId", oldId},
                                                                   {"systemDataPatchId", newId}}));
        cache().waitUntilCacheFinished();
    }
    // The cache file as a dictionary, read independently of the cache.
    Ref<Dictionary> file() { return JsonParser::JSONValue(read(dataPath())).as<Dictionary>(); }
    // Starts as the log-in does and answers what was posted.
    Ref<Dictionary> start() {
        NotificationLog loaded("offlineSystemDataLoadedNotification");
        cache().synchronize();
        cache().loadSystemDataCache();
        cache().waitUntilCacheFinished();
        runUntil([&] { return !loaded.posts.empty(); });
        return loaded.posts.empty() ? nullptr : loaded.posts[0].userInfo();
    }
    void restart() { SingletonSlot<OfflineCacheManager>::reset(); }
    void markFormatKnown() { SharedPreferencesPal::setStringForKey("offlineCacheVersion", "1"); }
};

constexpr const char* kComplete = R"({"systemDataVersion":"v1","systemDataPatchId":"P1","items":{"1":{"id":1}},"news":{"n":1}})";

TEST_F(OfflineCacheTest, TheFirstStartDiscardsTheCacheAndUsesTheBuiltInData) {
    write(dataPath(), "{}");
    NotificationLog applied("offlineSystemDataApplied");
    Ref<Dictionary> loaded = start();
    EXPECT_EQ(SharedPreferencesPal::stringForKey("offlineCacheVersion", String()), "1");
    EXPECT_FALSE(Files::fileExists(dataPath()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->stringForKey("systemDataVersion"), "built-in");
    EXPECT_EQ(SharedPreferencesPal::stringForKey("systemDataVersion", String()), "built-in");
    EXPECT_EQ(SharedPreferencesPal::stringForKey("systemDataPatchId", String()), "B1");
    EXPECT_EQ(applied.posts.size(), 1u);
    EXPECT_EQ(context().systemDataVersion(), "built-in");
    EXPECT_TRUE(counters().empty());
}

TEST_F(OfflineCacheTest, ACompleteAnswerIsWrittenWithItsDigestAndLoadedAtTheNextStart) {
    markFormatKnown();
    answer(kComplete, "", "P1");
    Ref<Dictionary> written = file();
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->containsKey("items"));
    EXPECT_FALSE(written->containsKey("news")) << "not a cached key";
    EXPECT_EQ(read(digestPath()), md5sum(dataPath()));
    EXPECT_EQ(cache().cachedSystemDataVersion(), "v1");
    EXPECT_EQ(cache().cachedSystemDataPatchId(), "P1");

    restart();
    Ref<Dictionary> loaded = start();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->stringForKey("systemDataVersion"), "v1");
    EXPECT_TRUE(loaded->dictionaryForKey("items")->containsKey("1"));
    EXPECT_EQ(cache().systemDataPatchId(), "P1");
    EXPECT_TRUE(counters().empty());
}

// Crash safety: a writer killed before its rename leaves only a stray temporary file; one
// killed between the data and its digest leaves a pair that does not match, which is
// ignored, reported once, and replaced by the built-in data.
TEST_F(OfflineCacheTest, ATornWriteNeverServesBrokenData) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> crash;
        const char* expectedVersion;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"truncated temporary file", [](const std::string& dir) { write(dir + "/.systemData.Zx81Qa", R"({"systemDataVersion":"v2","it)"); },
         "v1", {}},
        {"data without its digest", [](const std::string& dir) { write(dir + "/systemData", R"({"systemDataVersion":"v2"})"); },
         "built-in", {"offlineCacheError:Different digest"}},
        {"digest missing", [](const std::string& dir) { Files::removeItem(dir + "/systemData.md5"); }, "built-in",
         {"offlineCacheError:Empty digest"}},
        // Not read at all: a file of any length in its place must not cost its length in memory.
        {"data longer than a cache file may be",
         [](const std::string& dir) { ASSERT_EQ(::truncate((dir + "/systemData").c_str(), Files::kMaxCacheFileLength + 1), 0); },
         "built-in", {"offlineCacheError:Different digest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAllChangeEvents();
        restart();
        markFormatKnown();
        answer(kComplete, "", "P1");
        c.crash(caches_.path());
        restart();
        LogCapture log;
        Ref<Dictionary> loaded = start();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->stringForKey("systemDataVersion"), c.expectedVersion);
        EXPECT_EQ(counters(), c.reports);
        if (!c.reports.empty()) {
            EXPECT_FALSE(Files::fileExists(dataPath())) << "the broken file is gone";
            EXPECT_TRUE(cache().systemDataCorrupted());
        }
    }
}

TEST_F(OfflineCacheTest, APatchFollowsTheHeldPatchIdOnly) {
    markFormatKnown();
    answer(kComplete, "", "P1");
    const std::string patch =
        R"({"systemDataVersion":"v1","systemDataPatchId":"P2","oldSystemDataPatchId":"P1","[patchedKeys]":{"items":true},"items":{"2":{"id":2},"1":"[empty]"}})";
    answer(patch, "P1", "P2");
    Ref<Dictionary> patched = file();
    ASSERT_TRUE(patched);
    EXPECT_EQ(patched->dictionaryForKey("items")->allKeys()->componentsJoinedByString(",").str(), "2");
    EXPECT_EQ(patched->stringForKey("systemDataPatchId"), "P2");
    EXPECT_EQ(SharedPreferencesPal::stringForKey("systemDataPatchId", String()), "P2");
    EXPECT_EQ(read(digestPath()), md5sum(dataPath()));

    // The same patch against another held id: nothing is written.
    cache().syncSystemDataVersion("v1", "P0");
    const std::string before = read(dataPath());
    answer(patch, "P1", "P2");
    EXPECT_EQ(read(dataPath()), before);
    EXPECT_TRUE(cache().systemDataCorrupted());
    EXPECT_EQ(cache().lastError(), "Out of sync");
    RunLoop::main().runOnce();
    cache().trackError();
    EXPECT_EQ(counters(), std::vector<std::string>{"offlineCacheError:Out of sync"});
}

TEST_F(OfflineCacheTest, WhileCorruptedOnlyACompleteAnswerIsWritten) {
    markFormatKnown();
    answer(kComplete, "", "P1");
    cache().setLastError("Out of sync");
    const std::string before = read(dataPath());
    struct Case {
        const char* name;
        const char* gameData;
        const char* oldId;
        const char* newId;
        bool written;
    };
    const Case cases[] = {
        {"patch", R"({"systemDataVersion":"v2","systemDataPatchId":"P3","oldSystemDataPatchId":"P1","items":{}})", "P1", "P3", false},
        {"no ids", R"({"systemDataVersion":"v2","items":{"5":{"id":5}}})", "null", "null", false},
        {"old id empty", R"({"systemDataVersion":"v3","systemDataPatchId":"P9","items":{"7":{"id":7}}})", "", "P9", true},
    };
    for (const Case& c : cases) {
        answer(c.gameData, c.oldId, c.newId);
        EXPECT_EQ(read(dataPath()) != before, c.written) << c.name;
    }
    EXPECT_FALSE(cache().systemDataCorrupted());
    EXPECT_EQ(file()->stringForKey("systemDataVersion"), "v3");
    answer(R"({"systemDataVersion":"v4","systemDataPatchId":"","items":{"8":{"id":8}}})", "null", "");
    EXPECT_EQ(file()->stringForKey("systemDataVersion"), "v4") << "a present, empty new id is complete too";
    EXPECT_EQ(cache().cachedSystemDataPatchId(), "");
}

TEST_F(OfflineCacheTest, AnswersWithoutSystemDataLeaveTheFileAlone) {
    markFormatKnown();
    answer(kComplete, "", "P1");
    const std::string before = read(dataPath());
    answer(R"({"news":{"a":1},"session":{"s":2}})");
    answer(R"({"systemDataVersion":"v9","systemDataPatchId":"P9","oldSystemDataPatchId":"P1"})");
    EXPECT_EQ(read(dataPath()), before);
    EXPECT_EQ(cache().systemDataVersion(), "v1");

    // A merge that leaves no version deletes the file and forgets the version.
    answer(R"({"systemDataVersion":"","items":{"1":{"id":1}}})", "", "P5");
    EXPECT_FALSE(Files::fileExists(dataPath()));
    EXPECT_TRUE(cache().systemDataVersion().isNil());
    EXPECT_EQ(SharedPreferencesPal::stringForKey("systemDataVersion", String()), "");
    EXPECT_EQ(cache().lastError(), "Failed to merge");
}

TEST_F(OfflineCacheTest, AtMostFiveErrorsAreReportedInARun) {
    for (int i = 1; i <= 7; ++i) {
        cache().setLastError(format("error %d", i));
        cache().setLastError("a later one waits");
        cache().trackError();
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= 5; ++i) expected.push_back("offlineCacheError:error " + std::to_string(i));
    EXPECT_EQ(counters(), expected);
    EXPECT_TRUE(cache().systemDataCorrupted());
    EXPECT_EQ(cache().trackedErrorCount(), 5);
}

TEST_F(OfflineCacheTest, EnvironmentsKeepTheirOwnFiles) {
    markFormatKnown();
    answer(kComplete, "", "P1");
    ASSERT_TRUE(Files::fileExists(dataPath()));
    ConfigManager::instance().setC_ENV_QA(true);
    restart();
    EXPECT_EQ(cache().cachePathForSystemData().str(), caches_ / "systemData_qa");
    EXPECT_EQ(cache().cachePathForUserData().str(), caches_ / "userData_qa");
    EXPECT_FALSE(cache().hasCachedSystemData()) << "the production file is not read";
    answer(kComplete, "", "P1");
    EXPECT_TRUE(Files::fileExists(caches_ / "systemData_qa.md5"));
    ConfigManager::instance().setC_ENV_LOCAL(true);
    restart();
    EXPECT_EQ(cache().cachePathForSystemData().str(), caches_ / "systemData_local");
}

TEST_F(OfflineCacheTest, UserDataCarriesADigestThatOnlyThisDeviceVerifies) {
    cache().cacheUserData(true);
    EXPECT_FALSE(cache().hasCachedUserData()) << "dormant until both switches are on";
    cache().setUserCacheEnabled(true);
    cache().setUserReadyForCaching(true);
    cache().cacheUserData(true);
    ASSERT_TRUE(cache().hasCachedUserData());
    Ref<Q7CacheSecureData> record =
        JsonParser::parseWithString(String(read(caches_ / "userData.md5"))).as<Q7CacheSecureData>();
    ASSERT_TRUE(record);
    EXPECT_EQ(text(record->decryptWithSalt(OfflineCacheManager::offlineCacheSalt())), md5sum(caches_ / "userData"));

    NotificationLog loaded("offlineUserDataLoadedNotification");
    cache().loadUserDataCache();
    cache().waitUntilCacheFinished();
    ASSERT_TRUE(runUntil([&] { return !loaded.posts.empty(); }));
    ASSERT_TRUE(loaded.posts[0].userInfo());
    EXPECT_TRUE(loaded.posts[0].userInfo()->containsKey("userInfo"));

    // Another device (another salt): the data is dropped.
    SharedPreferencesPal::setStringForKey("rn", "not this device");
    cache().loadUserDataCache();
    cache().waitUntilCacheFinished();
    ASSERT_TRUE(runUntil([&] { return loaded.posts.size() == 2; }));
    EXPECT_FALSE(loaded.posts[1].userInfo());
    EXPECT_FALSE(cache().hasCachedUserData());
}

}  // namespace


namespace {
// A replay of the player's history running on the shared context.
class ReplayStandIn : public ReplayRecorder {
public:
    double replayNow() const override { return 1700000000; }
    bool takeInsteadOfRecording(ChangeEvent&) override { return false; }
    void eventRecorded(ChangeEvent&, Array*) override {}
};

TEST_F(OfflineCacheTest, WhileAReplayRunsNothingIsCached) {
    markFormatKnown();
    cache().setUserCacheEnabled(true);
    cache().setUserReadyForCaching(true);
    ReplayStandIn replay;
    context().setReplayRecorder(&replay);
    answer(kComplete, "", "P1");
    cache().cacheUserData(true);
    context().setReplayRecorder(nullptr);
    EXPECT_FALSE(std::filesystem::exists(dataPath()));
    EXPECT_FALSE(cache().hasCachedUserData());

    answer(kComplete, "", "P1");
    cache().cacheUserData(true);
    EXPECT_TRUE(std::filesystem::exists(dataPath()));
    EXPECT_TRUE(cache().hasCachedUserData());
}
}  // namespace

namespace {
// The change events kept on disk: written when recorded, read back once at the first
// log-in, in front of what the lists hold, whatever their class.
class KeptChangeEvents : public OfflineCacheTest {
protected:
    std::string userData() { return caches_ / "userData"; }
    // A run of the game: a fresh manager that takes the lists over from the disk.
    void startRun() {
        restart();
        cache().keepChangeEvents();
    }
    static std::vector<std::string> records(const Ref<Array>& events) {
        std::vector<std::string> out;
        if (events)
            for (const Value& e : *events)
                if (auto* event = e.ptr<ChangeEvent>()) out.push_back(event->apiCsv().str());
        return out;
    }
    void recordTwo() {
        Ref<AddCellChangeEvent> placed = make<AddCellChangeEvent>();
        placed->time = 100, placed->x = 360, placed->z = 480, placed->itemId = 3013;
        context().addChangeEvent(*placed);
        // A kind the model registry does not know by name.
        Ref<ForceAddCellChangeEvent> forced = make<ForceAddCellChangeEvent>();
        forced->time = 101, forced->x = 0, forced->z = 120, forced->itemId = 2001;
        context().addChangeEvent(*forced);
    }
};

TEST_F(KeptChangeEvents, EventsRecordedAreOnDiskAndComeBackInTheNextRun) {
    startRun();
    recordTwo();
    ASSERT_TRUE(cache().hasCachedUserData()) << "written as each was recorded, with no wait";
    const std::vector<std::string> written = records(context().changeEvents());
    ASSERT_EQ(written.size(), 2u);
    // The first is sent and awaits its answer; the kill comes now.
    context().populatePendingChangeEvents();
    context().removeAllChangeEvents();
    Ref<PrepareCellChangeEvent> later = make<PrepareCellChangeEvent>();
    later->time = 102;
    context().addChangeEvent(*later);

    context().setPendingChangeEvents(Array::mutableArray());
    context().setChangeEvents(Array::mutableArray());
    startRun();
    EXPECT_EQ(records(context().pendingChangeEvents()), written);
    EXPECT_EQ(records(context().changeEvents()), std::vector<std::string>{later->apiCsv().str()});
    // Read once a run: a second log-in of the same run adds nothing.
    cache().keepChangeEvents();
    EXPECT_EQ(records(context().pendingChangeEvents()).size(), 2u);

    // Acknowledged: the disk forgets them too.
    context().clearPendingChangeEvents();
    context().removeAllChangeEvents();
    context().changeEventsChanged(false);
    cache().waitUntilCacheFinished();
    context().setPendingChangeEvents(Array::mutableArray());
    startRun();
    EXPECT_TRUE(records(context().pendingChangeEvents()).empty());
    EXPECT_TRUE(records(context().changeEvents()).empty());
}

// A write cut off at each step, and files damaged: what the next run reads.
TEST_F(KeptChangeEvents, AWriteCutOffAtAnyStepLeavesTheEventsOfOneOfTheTwoWrites) {
    const std::string digest = userData() + ".md5", next = userData() + ".next.md5";
    const struct {
        const char* what;
        std::function<void()> damage;  // on the files of the second write, the first's kept aside
        size_t events;                  // what the next run finds
        bool logged;                    // a line names the file dropped
    } cases[] = {
        {"both written", [] {}, 2, false},
        {"cut off before the data: the old data and its digest, the new digest beside", [&] {}, 1, false},
        {"cut off before the digest went into place", [&] {}, 2, false},
        {"the data damaged", [&] { write(userData(), "{\"changeEvents\":[]}"); }, 0, true},
        {"the digest damaged", [&] { write(digest, "{}"); }, 0, true},
        {"the data emptied", [&] { write(userData(), ""); }, 0, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        std::filesystem::remove(userData()), std::filesystem::remove(digest), std::filesystem::remove(next);
        context().setPendingChangeEvents(Array::mutableArray());
        context().setChangeEvents(Array::mutableArray());
        startRun();
        Ref<AddCellChangeEvent> first = make<AddCellChangeEvent>();
        first->time = 100;
        context().addChangeEvent(*first);
        const std::string firstData = read(userData()), firstDigest = read(digest);
        Ref<AddCellChangeEvent> second = make<AddCellChangeEvent>();
        second->time = 101;
        context().addChangeEvent(*second);
        const std::string secondData = read(userData()), secondDigest = read(digest);
        if (i == 1) {  // the new digest written beside, the data not yet
            write(next, secondDigest);
            write(userData(), firstData);
            write(digest, firstDigest);
        } else if (i == 2) {  // the data written, its digest beside
            write(next, secondDigest);
            write(digest, firstDigest);
        }
        cases[i].damage();
        context().setChangeEvents(Array::mutableArray());
        LogCapture log;
        startRun();
        EXPECT_EQ(records(context().changeEvents()).size(), cases[i].events);
        bool named = false;
        for (const std::string& line : log.lines()) named = named || (line.find("userData dropped") != std::string::npos);
        EXPECT_EQ(named, cases[i].logged);
        if (cases[i].logged) EXPECT_FALSE(cache().hasCachedUserData()) << "dropped once";
    }
}
}  // namespace
