// Content packages, downloaded file by file one package at a time, and resource bundles,
// downloaded as one archive and served file by file.

#include "base/PAL/AppConstants.h"
#include "base/PAL/SerializerPal.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Content/ContentFixture.h"

namespace {

class PackageLog : public Object, public PackageDelegate {
public:
    std::vector<std::string> events;
    void packageComplete(const String& id) override { events.push_back("complete " + id.str()); }
    void packageUpdated(const String& id) override { events.push_back("updated " + id.str()); }
};

class PackageDownloadTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        ConfigManager::instance().setC_PACKAGES_ENABLED(true);
        ConfigManager::instance().setC_DISABLE_MANIFEST(true);  // a held file counts as it is
        constants_ = make<AppConstants>();
        constants_->setDefaultBundlePath("https://cdn.invalid/bundles");
        context().setAppConstants(constants_);
        // Every package file is listed by the master manifest; transfers are vetoed and recorded.
        Ref<Manifest> master = make<Manifest>();
        for (const char* name : {"a1.png", "a2.png", "b1.png", "s.png", "q.png", "p1.png", "p2.png", "p3.png", "p4.png"})
            master->setItem(ManifestItem::manifestWithFileName(name, "png", format("https://cdn.invalid/%s", name), "").get(), name);
        downloads().setMasterManifest(master);
        downloads().addDownloadControlDelegate(control_.get());
    }
    PackageDownloadManager& packages() { return PackageDownloadManager::instance(); }
    void setPackages(std::initializer_list<std::pair<Value, Value>> packages) {
        context().setContentPackages(Dictionary::mutableWith(packages));
    }
    static Ref<Dictionary> package(std::initializer_list<Value> files, std::initializer_list<std::pair<Value, Value>> more = {}) {
        Ref<Dictionary> d = Dictionary::mutableWith(more);
        d->setObject(Array::with(files), "files");
        return d;
    }
    // A file of the package already held in the cache.
    void hold(const char* name) {
        write(DownloadManager::pathForFullUrl(name, false).str(), name);
        ASSERT_TRUE(downloads().addToSavedFiles(name, format("%s?v=7", name), nullptr));
    }

    Ref<AppConstants> constants_;
    Ref<RecordingControlDelegate> control_ = make<RecordingControlDelegate>();
};

TEST_F(PackageDownloadTest, PriorityOfAPackage) {
    struct Case {
        Value priority;
        int32_t expected;
    };
    const Case cases[] = {{Value(), 10}, {Value(0), 10}, {Value(-3), 1}, {Value(1), 1}, {Value(2), 2}, {Value("7"), 7}};
    for (const Case& c : cases) {
        Ref<Dictionary> description = Dictionary::mutableDictionary();
        if (!c.priority.isNil()) description->setObject(Dictionary::with({{"priority", c.priority}}), "info");
        EXPECT_EQ(PackageDownloadManager::priorityOfPackage(description.get()), c.expected) << c.priority.description().str();
    }
}

TEST_F(PackageDownloadTest, OnePackageAtATimeInItsOrder) {
    setPackages({{"A", package({"a1.png", "a2.png"})}, {"B", package({"b1.png"})}});
    packages().downloadPackages();
    EXPECT_EQ(control_->urls(), (std::vector<std::string>{"https://cdn.invalid/a1.png", "https://cdn.invalid/a2.png"}));

    // A file of A that failed lately: this run goes on with B.
    control_->skipped.clear();
    downloads().badDownloads()->setDouble(1000, "a1.png?v=7");
    packages().downloadPackages();
    EXPECT_EQ(control_->urls(), std::vector<std::string>{"https://cdn.invalid/b1.png"});

    // A package the delegate refuses is passed over.
    control_->skipped.clear();
    struct OnlyB : public Object, public DownloadPackageDelegate {
        bool shouldDownloadPackage(const String& id) override { return id == "B"; }
    };
    Ref<OnlyB> onlyB = make<OnlyB>();
    packages().setDownloadPackageDelegate(onlyB.get());
    setPackages({{"A", package({"a2.png"})}, {"B", package({"b1.png"})}});
    packages().downloadPackages();
    EXPECT_EQ(control_->urls(), std::vector<std::string>{"https://cdn.invalid/b1.png"});
}

// Without package tracking no package counts as complete, and a package without files
// ends the run.
TEST_F(PackageDownloadTest, AnEmptyFileListEndsTheRun) {
    ConfigManager::instance().setC_PACKAGES_ENABLED(false);
    setPackages({{"E", package({})}, {"B", package({"b1.png"})}});
    packages().downloadPackages();
    EXPECT_TRUE(control_->skipped.empty());
    setPackages({{"B", package({"b1.png"})}, {"E", package({})}});
    packages().downloadPackages();
    EXPECT_EQ(control_->urls(), std::vector<std::string>{"https://cdn.invalid/b1.png"});
}

TEST_F(PackageDownloadTest, ProgressCountsTheFilesHeld) {
    setPackages({{"P", package({"p1.png", "p2.png", "p3.png", "p4.png"})}});
    for (const char* name : {"p1.png", "p2.png", "p3.png"}) hold(name);
    ConfigManager::instance().setC_DOWNLOAD_MANAGER_LOGGING(true);
    LogCapture log;
    EXPECT_FLOAT_EQ(packages().packageDownloadPercentage("P"), 0.75f);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("Package P download progress: 75%"), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(packages().isPackageComplete("P"));

    hold("p4.png");
    EXPECT_TRUE(packages().isPackageComplete("P"));
    EXPECT_FLOAT_EQ(packages().packageDownloadPercentage("P"), 1.0f);

    ConfigManager::instance().setC_PACKAGES_ENABLED(false);
    EXPECT_FALSE(packages().isPackageComplete("P"));
    EXPECT_FLOAT_EQ(packages().packageDownloadPercentage("P"), 0.0f);
}

TEST_F(PackageDownloadTest, AFileSharedByTwoPackagesCompletesBoth) {
    setPackages({{"P", package({"s.png"})}, {"R", package({"a1.png"})}, {"Q", package({"s.png", "q.png"})}});
    hold("q.png");
    Ref<PackageLog> log = make<PackageLog>();
    packages().packageDelegates()->addObject(Value(log));
    packages().resetPackageProgressMap();
    EXPECT_EQ(packages().packageProgressMap()->dictionaryForKey("Q")->count(), 2u);  // q.png is held but not yet recorded

    hold("s.png");
    Ref<Download> arrived = Download::downloadWithUrl("s.png?v=7", nullptr);
    arrived->setPackageIdentifier("P");
    packages().downloadComplete(arrived.get());
    EXPECT_EQ(log->events, (std::vector<std::string>{"complete P", "complete Q"}));
    EXPECT_EQ(packages().packageProgressMap()->dictionaryForKey("Q")->count(), 0u);
    // Each completed package started the next run, which asked for R's file.
    EXPECT_EQ(control_->urls(), (std::vector<std::string>{"https://cdn.invalid/a1.png", "https://cdn.invalid/a1.png"}));

    // The record is saved a second later and read back by the next run.
    EXPECT_TRUE(packages().saveTimer());
    clock_->advance(1);
    RunLoop::main().runOnce();
    packages().packageProgressQueue().waitUntilAllOperationsAreFinished();
    Ref<Dictionary> stored = SerializerPal::decodeWithFile(DownloadManager::metadataFilePath()).as<Dictionary>();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->dictionaryForKey("P")->dictionaryForKey("filesDownloaded")->boolForKey("s.png?v=7"));
    SingletonSlot<PackageDownloadManager>::reset();
    EXPECT_TRUE(packages().downloadedPackages()->dictionaryForKey("Q")->dictionaryForKey("filesDownloaded")->boolForKey("s.png?v=7"));
}

TEST_F(PackageDownloadTest, AnUnreadableRecordStartsEmpty) {
    write(DownloadManager::metadataFilePath().str(), std::string(200, 'x'));
    LogCapture log;
    EXPECT_EQ(packages().downloadedPackages()->count(), 0u);
    // The test aid that garbles the record leaves a file that still loads as nothing.
    downloads().corruptCache();
    SingletonSlot<PackageDownloadManager>::reset();
    EXPECT_EQ(packages().downloadedPackages()->count(), 0u);
}

TEST_F(PackageDownloadTest, BundlesAreWantedFromTheirLevel) {
    ConfigManager::instance().setC_PACKAGE_BUNDLES(true);
    setPackages({{"Cave", package({}, {{"info", Dictionary::with({{"level", 5}})}})}, {"Meadow", package({})}});
    givePlayerAtLevel(3);
    BundleDownloadManager::instance().downloadBundles();
    EXPECT_EQ(control_->urls(), std::vector<std::string>{"https://cdn.invalid/bundles/Meadow.bundle.zip"});
    control_->skipped.clear();
    givePlayerAtLevel(4);
    BundleDownloadManager::instance().downloadBundles();
    EXPECT_EQ(control_->urls(), (std::vector<std::string>{"https://cdn.invalid/bundles/Cave.bundle.zip",
                                                           "https://cdn.invalid/bundles/Meadow.bundle.zip"}));
    control_->skipped.clear();
    ConfigManager::instance().setC_ENV_VANNIC(true);
    BundleDownloadManager::instance().downloadBundles();
    EXPECT_TRUE(control_->skipped.empty());
}

TEST_F(PackageDownloadTest, ABundleIsDownloadedUnpackedAndServedFileByFile) {
    downloads().removeAllDownloadControlDelegates();
    std::string archive = makeZip({{"Forest.bundle/", ""}, {"Forest.bundle/leaf.png", "LEAF"}, {"Forest.bundle/sub/bark.png", "BARK"}});
    server().setHandler([&](const FixtureServer::Request& r, httplib::Response& res) {
        if (r.path == "/bundles/Forest.bundle.zip") res.set_content(archive, "application/zip");
        else res.status = 404;
    });
    constants_->setDefaultBundlePath(String(server().url("/bundles")));
    ConfigManager::instance().setC_PACKAGE_BUNDLES(true);
    Ref<RecordingDownloadDelegate> delegate = make<RecordingDownloadDelegate>();
    downloads().loadFile("leaf.png", delegate.get(), Value(), "Forest");
    ASSERT_TRUE(waitFor(*delegate));
    ASSERT_EQ(delegate->completed.size(), 1u);
    EXPECT_EQ(delegate->completed[0].filename, "leaf.png");
    EXPECT_EQ(delegate->completed[0].targetFile, caches_ / "Forest.bundle_2v_37/leaf.png");
    EXPECT_EQ(read(downloads().getCachedFile("bark.png").str()), "BARK");
    Ref<ManifestItem> entry = downloads().clientManifest()->itemForKey("bark.png");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->fileType(), "cachedBundle");
    EXPECT_TRUE(entry->ignoreMd5Checksum());
    EXPECT_TRUE(BundleDownloadManager::instance().hasBundle("Forest"));

    // Asked again, the file comes from the cache.
    Ref<RecordingDownloadDelegate> again = make<RecordingDownloadDelegate>();
    BundleDownloadManager::instance().loadFile("bark.png", "Forest", again.get());
    ASSERT_EQ(again->completed.size(), 1u);
    EXPECT_EQ(server().requestCount(), 1u);

    BundleDownloadManager::instance().deleteBundle("Forest");
    EXPECT_FALSE(Files::fileExists(caches_ / "Forest.bundle_2v_37"));
    EXPECT_FALSE(downloads().isFileCached("bark.png"));
    EXPECT_FALSE(BundleDownloadManager::instance().downloadedBundles()->containsKey("Forest.bundle"));
}

}  // namespace
