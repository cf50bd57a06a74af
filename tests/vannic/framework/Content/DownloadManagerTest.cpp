// Content downloads against a content server on 127.0.0.1: transfers, the cache, zip
// packages, resumption, failures, the master manifest and the pending downloads.

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Content/ContentFixture.h"

namespace {

class DownloadManagerTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        constants_ = make<AppConstants>();
        context().setAppConstants(constants_);
    }
    // Serves the files by path; anything else answers 404.
    void serve(std::map<std::string, std::string>* files) {
        server().setHandler([files](const FixtureServer::Request& r, httplib::Response& res) {
            auto it = files->find(r.path);
            if (it == files->end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
    }
    size_t requestsFor(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server().requests()) n += r.path == path;
        return n;
    }
    std::string url(const std::string& path) { return server().url(path); }
    // Fetches the master manifest from the content server and waits until it is ready.
    void loadMaster(const std::vector<Row>& rows) {
        master_ = makeManifestBytes(rows);
        constants_->setManifestUrl(String(url("/manifest.sqlite")));
        downloads().loadMasterManifestFromUrl(constants_->manifestUrl());
        ASSERT_TRUE(runUntil([&] { return downloads().masterManifest()->isDatabaseReady(); }));
    }

    Ref<AppConstants> constants_;
    std::string master_;
};

TEST_F(DownloadManagerTest, AFileIsDownloadedRegisteredAndThenAnsweredFromTheCache) {
    std::map<std::string, std::string> files{{"/art/castle.png", "PNGDATA"}};
    serve(&files);
    Ref<RecordingDownloadDelegate> first = make<RecordingDownloadDelegate>();
    Ref<RecordingDownloadDelegate> second = make<RecordingDownloadDelegate>();
    String address(url("/art/castle.png?v=7"));
    downloads().loadFile(address, first.get());
    downloads().loadFile(address, second.get());  // while the first is in flight: no second transfer
    EXPECT_TRUE(downloads().isDownloadStarted(address));
    ASSERT_TRUE(waitFor(*second));
    ASSERT_EQ(first->completed.size(), 1u);
    ASSERT_EQ(second->completed.size(), 1u);
    EXPECT_EQ(first->completed[0].download, second->completed[0].download);
    EXPECT_FALSE(first->completed[0].wasCached) << "fetched just now";
    EXPECT_EQ(first->completed[0].targetFile, caches_ / "saved_images/castle.png_2v_37");
    EXPECT_EQ(read(first->completed[0].targetFile), "PNGDATA");
    EXPECT_EQ(requestsFor("/art/castle.png"), 1u);
    EXPECT_EQ(downloads().downloadsInProgress()->count(), 0u);
    // The client manifest, as SQLite shows it: the digest computed on the device.
    EXPECT_EQ(sqliteCli(caches_ / "manifest/clientManifest.sqlite", "SELECT filename, fileType, filePath, fileMd5, flag FROM manifest"),
              "castle.png|cache|" + caches_ / "saved_images/castle.png_2v_37" + "|0b75926ab9a9f9fe7d6008245c09352e|0\n");

    Ref<RecordingDownloadDelegate> later = make<RecordingDownloadDelegate>();
    downloads().loadFile(address, later.get());
    ASSERT_EQ(later->completed.size(), 1u) << "answered at once";
    EXPECT_TRUE(later->completed[0].wasCached);
    EXPECT_EQ(later->completed[0].targetFile, caches_ / "saved_images/castle.png_2v_37");
    settle();
    EXPECT_EQ(requestsFor("/art/castle.png"), 1u);
}

// A client manifest that does not open (a system crash damaged it) is made anew: the files
// fetched after it are registered in it again.
TEST_F(DownloadManagerTest, ADamagedClientManifestIsMadeAnewAndTakesTheNextFiles) {
    const std::string database = caches_ / "manifest/clientManifest.sqlite";
    Files::createDirectories(caches_ / "manifest");
    const std::string garbage = "not a database at all, not even its header";
    ASSERT_TRUE(Files::writeFileAtomically(database, garbage.data(), garbage.size()));
    resetManagers();
    ASSERT_TRUE(downloads().clientManifest());
    std::map<std::string, std::string> files{{"/art/castle.png", "PNGDATA"}};
    serve(&files);
    Ref<RecordingDownloadDelegate> fetched = make<RecordingDownloadDelegate>();
    downloads().loadFile(String(url("/art/castle.png?v=7")), fetched.get());
    ASSERT_TRUE(waitFor(*fetched));
    settle();
    EXPECT_EQ(sqliteCli(database, "SELECT filename, fileType FROM manifest"), "castle.png|cache\n");
}

TEST_F(DownloadManagerTest, AFailedDownloadTellsEveryDelegateOnceAndFreesTheName) {
    std::map<std::string, std::string> files;
    serve(&files);
    String address(url("/art/missing.png"));
    Ref<RecordingDownloadDelegate> a = make<RecordingDownloadDelegate>();
    Ref<RecordingDownloadDelegate> b = make<RecordingDownloadDelegate>();
    downloads().loadFile(address, a.get());
    downloads().loadFile(address, b.get(), Value("datum"));
    ASSERT_TRUE(waitFor(*a));
    for (const auto& delegate : {a, b}) {
        EXPECT_TRUE(delegate->completed.empty());
        ASSERT_EQ(delegate->errors.size(), 1u);
        EXPECT_EQ(delegate->errors[0].second, "DownloadError404");
    }
    EXPECT_FALSE(downloads().downloadsInProgress()->containsKey("missing.png"));
    EXPECT_TRUE(downloads().isBadDownload(address));

    // Within the retry period the answer comes at once, without a transfer.
    clock_->advance(299);
    Ref<RecordingDownloadDelegate> c = make<RecordingDownloadDelegate>();
    downloads().loadFile(address, c.get());
    ASSERT_EQ(c->errors.size(), 1u);
    EXPECT_EQ(c->errors[0].second, "DownloadErrorBadDownload");
    EXPECT_EQ(requestsFor("/art/missing.png"), 1u);

    // After it, the file is asked for again.
    clock_->advance(2);
    files["/art/missing.png"] = "FOUND";
    Ref<RecordingDownloadDelegate> d = make<RecordingDownloadDelegate>();
    downloads().loadFile(address, d.get());
    ASSERT_TRUE(waitFor(*d));
    ASSERT_EQ(d->completed.size(), 1u);
    EXPECT_EQ(requestsFor("/art/missing.png"), 2u);
    EXPECT_FALSE(downloads().isBadDownload(address));
}

TEST_F(DownloadManagerTest, AZipPackageUnpacksAndRegistersItsFiles) {
    std::map<std::string, std::string> files{{"/packs/forest.zip", makeZip({{"a.png", "A"}, {"b.txt", "B"}, {"notes/", ""}})}};
    serve(&files);
    Ref<RecordingDownloadDelegate> delegate = make<RecordingDownloadDelegate>();
    downloads().loadFile(String(url("/packs/forest.zip?v=7")), delegate.get(), Value(), "forest");
    ASSERT_TRUE(waitFor(*delegate));
    ASSERT_EQ(delegate->completed.size(), 1u);
    EXPECT_EQ(delegate->completed[0].targetFile, caches_ / "saved_zips/forest.zip_2v_37");
    EXPECT_EQ(read(downloads().getCachedFile("a.png").str()), "A");
    EXPECT_EQ(read(downloads().getCachedFile("b.txt").str()), "B");
    EXPECT_EQ(downloads().getCachedFile("b.txt").str(), caches_ / "saved_txt/b.txt_2v_37");
    EXPECT_TRUE(downloads().isFileCached("forest.zip"));
    EXPECT_TRUE(Files::isDirectory(caches_ / "saved_unzips/forest/notes"));
    EXPECT_EQ(sqliteCli(caches_ / "manifest/clientManifest.sqlite", "SELECT filename, fileType FROM manifest ORDER BY filename"),
              "a.png|cache\nb.txt|cache\nforest.zip|cache\n");
}

TEST_F(DownloadManagerTest, AnArchiveThatDoesNotUnpackIsFetchedOnceMoreThenReportedBad) {
    std::map<std::string, std::string> files{{"/packs/evil.zip", makeZip({{"ok.png", "OK"}, {"../../evil.png", "EVIL"}})}};
    serve(&files);
    Ref<RecordingDownloadDelegate> delegate = make<RecordingDownloadDelegate>();
    LogCapture log;
    downloads().loadFile(String(url("/packs/evil.zip")), delegate.get());
    ASSERT_TRUE(waitFor(*delegate));
    EXPECT_TRUE(delegate->completed.empty());
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].second, "DownloadErrorBadDownload");
    EXPECT_EQ(requestsFor("/packs/evil.zip"), 2u);
    EXPECT_FALSE(Files::fileExists(caches_ / "evil.png"));
    EXPECT_FALSE(Files::fileExists(caches_ / "saved_unzips/../evil.png"));
    EXPECT_FALSE(downloads().isFileCached("ok.png"));
    EXPECT_FALSE(downloads().downloadsInProgress()->containsKey("evil.zip"));
}

// An interrupted zip is retried three seconds later from the bytes it holds. A server
// that ignores the range and sends the whole file again is understood as well.
TEST_F(DownloadManagerTest, AnInterruptedZipResumesWithARangeRequest) {
    ConfigManager::instance().setC_RESUME_DOWNLOAD_ALLOWED(true);
    ConfigManager::instance().setC_RETRY_DOWNLOAD_ALLOWED(true);
    const std::string zip = makeZip({{"a.png", std::string(3000, 'a')}, {"b.txt", std::string(2000, 'b')}}, true);
    const size_t cut = zip.size() / 2;
    for (bool honoursRange : {true, false}) {
        SCOPED_TRACE(honoursRange ? "ranged answer" : "whole answer");
        std::string path = honoursRange ? "/packs/ranged.zip" : "/packs/whole.zip";
        server().setHandler([&, path](const FixtureServer::Request& r, httplib::Response& res) {
            if (r.path != path) {
                res.status = 404;
                return;
            }
            auto range = r.headers.find("Range");
            if (range == r.headers.end()) {
                // Announces the whole file, sends half of it, and drops the connection.
                res.set_content_provider(zip.size(), "application/zip", [&, cut](size_t, size_t, httplib::DataSink& sink) {
                    sink.write(zip.data(), cut);
                    return false;
                });
            } else if (honoursRange) {
                res.set_content(zip, "application/zip");  // the server library answers the range: 206
            } else {
                // A chunked answer is sent whole, whatever the request asked for.
                res.status = 200;
                res.set_chunked_content_provider("application/zip", [&](size_t, httplib::DataSink& sink) {
                    sink.write(zip.data(), zip.size());
                    sink.done();
                    return true;
                });
            }
        });
        Ref<RecordingDownloadDelegate> delegate = make<RecordingDownloadDelegate>();
        {
            LogCapture quiet;
            downloads().loadFile(String(url(path)), delegate.get());
            ASSERT_TRUE(server().waitForRequests(1, 5));
            ASSERT_TRUE(runUntil([&] { return downloads().retryDownloads()->count() == 1; }));
            settle();
        }
        std::string partial = caches_ / ("temp/" + path.substr(path.rfind('/') + 1) + ".tmp");
        EXPECT_EQ(read(partial).size(), cut) << "the received half is kept";
        EXPECT_TRUE(delegate->completed.empty());

        clock_->advance(3);
        RunLoop::main().runOnce();
        ASSERT_TRUE(waitFor(*delegate));
        std::vector<FixtureServer::Request> requests = server().requests();
        ASSERT_EQ(requests.size(), 2u);
        auto range = requests[1].headers.find("Range");
        ASSERT_NE(range, requests[1].headers.end());
        EXPECT_EQ(range->second, "bytes=" + std::to_string(cut) + "-");
        ASSERT_EQ(delegate->completed.size(), 1u);
        EXPECT_TRUE(read(delegate->completed[0].targetFile) == zip) << "the archive as the server holds it";
        EXPECT_EQ(read(downloads().getCachedFile("a.png").str()), std::string(3000, 'a'));
        EXPECT_FALSE(Files::fileExists(partial));
        stopServer();
        server_.reset();
    }
}

// An error page is no part of the file, and a download that received nothing starts again
// when downloads are resumed.
TEST_F(DownloadManagerTest, AnErrorAnswerKeepsNothingAndResumesLater) {
    ConfigManager::instance().setC_RESUME_DOWNLOAD_ALLOWED(true);
    ConfigManager::instance().setC_RETRY_DOWNLOAD_ALLOWED(true);
    bool up = false;
    server().setHandler([&](const FixtureServer::Request&, httplib::Response& res) {
        if (up) res.set_content(makeZip({{"c.png", "C"}}), "application/zip");
        else {
            res.status = 503;
            res.set_content("<html>busy</html>", "text/html");
        }
    });
    Ref<RecordingDownloadDelegate> delegate = make<RecordingDownloadDelegate>();
    String address(url("/packs/later.zip"));
    downloads().loadFile(address, delegate.get());
    ASSERT_TRUE(server().waitForRequests(1, 5));
    settle();
    EXPECT_TRUE(delegate->completed.empty() && delegate->errors.empty());
    EXPECT_FALSE(Files::fileExists(caches_ / "temp/later.zip.tmp"));
    EXPECT_EQ(downloads().retryDownloads()->count(), 0u);
    ASSERT_TRUE(downloads().downloadsInProgress()->containsKey("later.zip"));
    EXPECT_FALSE(downloads().isDownloadStarted(address));

    up = true;
    downloads().resumeDownloads();
    ASSERT_TRUE(waitFor(*delegate));
    ASSERT_EQ(delegate->completed.size(), 1u);
    EXPECT_EQ(read(downloads().getCachedFile("c.png").str()), "C");
}

// A file from an earlier content version stays in use while its manifest row is unchanged;
// a changed row makes it download again.
TEST_F(DownloadManagerTest, AChangedManifestRowMakesTheFileDownloadAgain) {
    std::map<std::string, std::string> files{{"/art/castle.png", "ONE"}};
    server().setHandler([&](const FixtureServer::Request& r, httplib::Response& res) {
        auto it = files.find(r.path);
        if (r.path == "/manifest.sqlite") res.set_content(master_, "application/octet-stream");
        else if (it == files.end()) res.status = 404;
        else res.set_content(it->second, "image/png");
    });
    const std::string address = url("/art/castle.png");
    loadMaster({{"castle.png", "png", address, "bc21e6484530fc9d0313cb816b733396", 0}});
    Ref<RecordingDownloadDelegate> first = make<RecordingDownloadDelegate>();
    downloads().loadFile("castle.png", first.get());
    ASSERT_TRUE(waitFor(*first));
    ASSERT_EQ(first->completed.size(), 1u);
    EXPECT_EQ(read(first->completed[0].targetFile), "ONE");

    // New content version, same row: the held file is used where it lies.
    context().setContentCdnVersion("8");
    loadMaster({{"castle.png", "png", address, "bc21e6484530fc9d0313cb816b733396", 0}});
    Ref<RecordingDownloadDelegate> same = make<RecordingDownloadDelegate>();
    downloads().loadFile("castle.png", same.get());
    ASSERT_EQ(same->completed.size(), 1u);
    EXPECT_EQ(same->completed[0].targetFile, caches_ / "saved_images/castle.png_2v_37");
    EXPECT_EQ(requestsFor("/art/castle.png"), 1u);

    // A changed row: downloaded again to the new version's path.
    files["/art/castle.png"] = "TWO";
    loadMaster({{"castle.png", "png", address, "0f82d86afa0f5dc965c5c15aca58dcfb", 0}});
    Ref<RecordingDownloadDelegate> changed = make<RecordingDownloadDelegate>();
    downloads().loadFile("castle.png", changed.get());
    ASSERT_TRUE(waitFor(*changed));
    ASSERT_EQ(changed->completed.size(), 1u);
    EXPECT_EQ(changed->completed[0].targetFile, caches_ / "saved_images/castle.png_2v_38");
    EXPECT_EQ(read(changed->completed[0].targetFile), "TWO");
    EXPECT_EQ(requestsFor("/art/castle.png"), 2u);
    EXPECT_EQ(downloads().clientManifest()->itemForKey("castle.png")->fileMd5(), "0f82d86afa0f5dc965c5c15aca58dcfb");
    EXPECT_TRUE(downloads().isFileCached("castle.png"));
}

TEST_F(DownloadManagerTest, RequestsWaitForTheMasterManifestAndAreReplayedInTurn) {
    server().setHandler([&](const FixtureServer::Request&, httplib::Response& res) { res.set_content(master_, "application/octet-stream"); });
    constants_->setLoadPendingDownloadsInterval(5);
    constants_->setManifestUrl(String(url("/manifest.sqlite")));
    Ref<RecordingControlDelegate> control = make<RecordingControlDelegate>();
    downloads().addDownloadControlDelegate(control.get());
    downloads().loadFile("https://cdn.invalid/a.png");
    downloads().loadFile("https://cdn.invalid/b.png");
    downloads().loadFile("https://cdn.invalid/a.png");  // asked again: parked once
    EXPECT_EQ(downloads().pendingDatabaseDownloads()->count(), 2u);

    loadMaster({{"x.png", "png", "https://cdn.invalid/x.png", "", 0}});
    EXPECT_EQ(downloads().pendingDatabaseDownloads()->count(), 0u);
    RunLoop::main().runOnce();
    EXPECT_EQ(control->urls(), std::vector<std::string>{"https://cdn.invalid/a.png"});
    clock_->advance(5);
    RunLoop::main().runOnce();
    EXPECT_EQ(control->urls(), (std::vector<std::string>{"https://cdn.invalid/a.png", "https://cdn.invalid/b.png"}));
    EXPECT_EQ(downloads().downloadsInProgress()->count(), 0u) << "a vetoed download is not kept";
}

TEST_F(DownloadManagerTest, PendingDownloadsFollowThePlayersLevel) {
    givePlayerAtLevel(10);
    Ref<Manifest> master = make<Manifest>();
    for (const char* name : {"a.png", "b.png", "c.png"})
        master->setItem(ManifestItem::manifestWithFileName(name, "png", format("https://cdn.invalid/%s", name), "").get(), name);
    downloads().setMasterManifest(master);
    Ref<RecordingControlDelegate> control = make<RecordingControlDelegate>();
    downloads().addDownloadControlDelegate(control.get());
    context().setFilesToDownload(Dictionary::mutableWith({
        {"a.png", Dictionary::with({{"level", 0}})},
        {"b.png", Dictionary::with({{"level", 12}, {"info", Dictionary::with({{"priority", 4}})}})},
        {"c.png", Dictionary::with({{"level", 3}})},
    }));
    downloads().startPendingDownloads();
    EXPECT_EQ(control->skipped, (std::vector<std::pair<std::string, int32_t>>{{"https://cdn.invalid/a.png", 10},
                                                                             {"https://cdn.invalid/c.png", 10}}));
    control->skipped.clear();
    givePlayerAtLevel(11);
    downloads().startPendingDownloads();
    EXPECT_EQ(control->skipped.size(), 3u);
    EXPECT_EQ(control->skipped[1], (std::pair<std::string, int32_t>{"https://cdn.invalid/b.png", 4}));

    downloads().setDoNotStartPendingDownloads(true);
    control->skipped.clear();
    downloads().startPendingDownloads();
    EXPECT_TRUE(control->skipped.empty());
}

TEST_F(DownloadManagerTest, ARequestForAFileTheManifestDoesNotListIsDropped) {
    Ref<RecordingControlDelegate> control = make<RecordingControlDelegate>();
    downloads().addDownloadControlDelegate(control.get());
    Ref<RecordingDownloadDelegate> delegate = make<RecordingDownloadDelegate>();
    Ref<Manifest> master = make<Manifest>();
    master->setItem(ManifestItem::manifestWithFileName("local.png", "png", "file:///etc/hostname", "").get(), "local.png");
    downloads().setMasterManifest(master);
    LogCapture log;
    for (const char* name : {"unlisted.png", "(null)x.png", "local.png"}) downloads().loadFile(name, delegate.get());
    EXPECT_TRUE(control->skipped.empty()) << "nothing is fetched, not even a local file named by the manifest";
    EXPECT_TRUE(delegate->completed.empty() && delegate->errors.empty());
    EXPECT_EQ(downloads().downloadsInProgress()->count(), 0u);
}

TEST_F(DownloadManagerTest, ContentGoesOverHttpsFirstAndInTheClearOnlyWhereTheManifestAllows) {
    std::map<std::string, std::string> files{{"/f.png", "LOCAL"}};
    serve(&files);
    const std::string digest = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* name;
        std::string address;  // as the manifest gives it
        int flag;             // 4: may travel in the clear, 2: digest ignored
        std::string md5;
        std::vector<std::string> fetched;  // the addresses asked, in order
    };
    const std::string local = "127.0.0.1:" + std::to_string(server().port()) + "/f.png";
    const std::vector<Case> cases = {
        {"a.png", "http://cdn.invalid/a.png", 4, digest, {"https://cdn.invalid/a.png", "http://cdn.invalid/a.png"}},
        {"b.png", "http://cdn.invalid/b.png", 0, digest, {"https://cdn.invalid/b.png"}},
        {"c.png", "http://cdn.invalid/c.png", 4 | 2, digest, {"https://cdn.invalid/c.png"}},
        {"d.png", "http://cdn.invalid/d.png", 4, "", {"https://cdn.invalid/d.png"}},
        {"e.png", "cdn.invalid/e.png", 4, digest, {"https://cdn.invalid/e.png"}},
        {"f.png", local, 0, "", {"http://" + local}},
    };
    Ref<Manifest> master = make<Manifest>();
    for (const Case& c : cases) {
        Ref<ManifestItem> item = ManifestItem::manifestWithFileName(c.name, "png", String(c.address), String(c.md5));
        item->setFlag(c.flag);
        master->setItem(item.get(), c.name);
    }
    downloads().setMasterManifest(master);
    ConfigManager::instance().setC_DOWNLOAD_MANAGER_LOGGING(true);
    LogCapture log;
    Ref<RecordingDownloadDelegate> delegate = make<RecordingDownloadDelegate>();
    for (const Case& c : cases) downloads().loadFile(c.name, delegate.get());
    auto fetched = [&](const std::string& name) {
        std::vector<std::string> addresses;
        for (const std::string& line : log.lines())
            if (line.starts_with("Download fetched from ") && line.ends_with("/" + name)) addresses.push_back(line.substr(22));
        return addresses;
    };
    ASSERT_TRUE(runUntil([&] { return fetched("a.png").size() == 2 && !delegate->completed.empty(); }, 10));
    settle();
    for (const Case& c : cases) EXPECT_EQ(fetched(c.name), c.fetched) << c.name;
    ASSERT_EQ(delegate->completed.size(), 1u);
    EXPECT_EQ(read(delegate->completed[0].targetFile), "LOCAL");
}

}  // namespace
