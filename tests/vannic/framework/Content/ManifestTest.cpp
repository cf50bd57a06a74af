// The manifest databases: their schema and rows as SQLite itself shows them, the cache in
// front of them, the history, and fetching the master manifest.

#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Content/ContentFixture.h"

namespace {

class ReadyLog : public Object, public ManifestDelegate {
public:
    int ready = 0;
    void manifestReady(Manifest*) override { ++ready; }
};

class ManifestTest : public ContentTest {
protected:
    std::string databasePath(const char* name) { return caches_ / (std::string("manifest/") + name); }
    // Fetches the manifest from the content server and waits for the answer: until the
    // delegate is told, or, for a failing fetch, until the failure is logged.
    Ref<Manifest> fetch(ReadyLog& log, bool failing = false) {
        LogCapture lines;
        Ref<Manifest> manifest = Manifest::initWithUrl(String(server().url("/content/manifest.sqlite?cv=2")), &log);
        EXPECT_FALSE(manifest->isDatabaseReady());  // closed while the fetch runs
        EXPECT_TRUE(runUntil([&] { return failing ? lines.count() > 0 : log.ready > 0; }));
        return manifest;
    }
};

TEST_F(ManifestTest, TheDatabaseHoldsTheSchemaAndRowsAsWritten) {
    Ref<Manifest> manifest = Manifest::initWithFile("clientManifest.sqlite");
    ASSERT_TRUE(manifest);
    Ref<ManifestItem> item = ManifestItem::manifestWithFileName("castle.png", "cache", "/cache/castle.png", "OK");
    item->setIgnoreMd5Checksum(true);
    manifest->setItem(item.get(), "castle.png");
    // Texts are bound, never spliced into the statements.
    Ref<ManifestItem> odd = ManifestItem::manifestWithFileName("it's.png'); DROP TABLE manifest; --", "cache", "/p", "x");
    manifest->setItem(odd.get(), odd->fileName());
    manifest->saveEtag("\"abc'\"", String());

    std::string path = databasePath("clientManifest.sqlite");
    EXPECT_EQ(sqliteCli(path, ".schema"),
              "CREATE TABLE manifest (filename TEXT PRIMARY KEY, fileType TEXT, filePath TEXT, fileMd5 TEXT, flag INTEGER);\n"
              "CREATE TABLE fileHistory (etag text, lastModified text);\n");
    EXPECT_EQ(sqliteCli(path, "SELECT * FROM manifest ORDER BY filename"),
              "castle.png|cache|/cache/castle.png|OK|2\n"
              "it's.png'); DROP TABLE manifest; --|cache|/p|x|0\n");
    EXPECT_EQ(sqliteCli(path, "SELECT * FROM fileHistory"), "\"abc'\"|(null)\n");

    Ref<Dictionary> history = manifest->loadEtagAndLastModified();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->stringForKey("etag"), "\"abc'\"");
    EXPECT_EQ(history->stringForKey("lastModified"), "(null)");

    manifest->invalidateAllMD5();
    EXPECT_EQ(sqliteCli(path, "SELECT fileMd5 FROM manifest WHERE filename = 'castle.png'"), "\n");
    EXPECT_EQ(manifest->itemForKey("castle.png")->fileMd5(), "OK");  // memory keeps its copy
    EXPECT_EQ(ManifestItem::manifestWithFileName("a", "b", "c", "d")->description(), "a b c d 0");
}

TEST_F(ManifestTest, RowsAreReadOnceAndAbsentKeysRemembered) {
    Manifest::manifestRootPath();
    std::string path = databasePath("master.sqlite");
    write(path, makeManifestBytes({{"a.png", "png", "http://cdn/a.png", "aa", 1}}));
    sqliteCli(path, "INSERT INTO manifest (filename) VALUES ('nulls.png')");
    Ref<Manifest> manifest = Manifest::initWithFile("master.sqlite");
    ASSERT_TRUE(manifest);
    EXPECT_TRUE(manifest->isDatabaseReady());
    EXPECT_TRUE(manifest->itemForKey("a.png")->loadImmediately());
    Ref<ManifestItem> nulls = manifest->itemForKey("nulls.png");
    ASSERT_TRUE(nulls);
    EXPECT_EQ(nulls->fileMd5(), "");  // NULL reads as the empty text
    EXPECT_EQ(nulls->flag(), 0);

    EXPECT_FALSE(manifest->itemForKey("late.png"));
    sqliteCli(path, "INSERT INTO manifest VALUES ('late.png', 'png', 'http://cdn/late.png', 'll', 0)");
    sqliteCli(path, "UPDATE manifest SET fileMd5 = 'changed' WHERE filename = 'a.png'");
    EXPECT_FALSE(manifest->itemForKey("late.png")) << "known absent until cleaned up";
    EXPECT_EQ(manifest->itemForKey("a.png")->fileMd5(), "aa") << "read once";
    manifest->setItem(ManifestItem::manifestWithFileName("late.png", "png", "x", "set").get(), "late.png");
    EXPECT_EQ(manifest->itemForKey("late.png")->fileMd5(), "set");

    manifest->cleanUpDatabase();
    EXPECT_FALSE(manifest->isDatabaseReady());
    ASSERT_TRUE(manifest->loadDatabaseName("master.sqlite"));
    EXPECT_EQ(manifest->itemForKey("a.png")->fileMd5(), "changed");
    EXPECT_EQ(manifest->allItems()->count(), 3u);

    manifest->resetDatabase();
    EXPECT_EQ(manifest->allItems()->count(), 0u);
    EXPECT_FALSE(manifest->isDatabaseReady()) << "open but empty";
}

TEST_F(ManifestTest, OnlyPlainFileNamesOpen) {
    for (const char* name : {"../escape.sqlite", "a/b.sqlite", "..", ""}) {
        LogCapture log;
        EXPECT_FALSE(Manifest::initWithFile(name)) << name;
    }
    EXPECT_FALSE(Files::fileExists(caches_ / "escape.sqlite"));
    write(databasePath("garbage.sqlite"), std::string(4096, 'g'));
    LogCapture log;
    EXPECT_FALSE(Manifest::initWithFile("garbage.sqlite"));
}

TEST_F(ManifestTest, FetchingStoresTheAnswerAndAsksAgainWithItsDate) {
    const std::string lastModified = "Tue, 01 Dec 2026 10:00:00 GMT";
    std::string current = makeManifestBytes({{"a.png", "png", "http://cdn/a.png", "aa", 0}});
    int status = 200;
    server().setHandler([&](const FixtureServer::Request&, httplib::Response& res) {
        res.status = status;
        if (status == 200) {
            res.set_header("Last-Modified", lastModified);
            res.set_header("Etag", "\"v1\"");
            res.set_content(current, "application/octet-stream");
        }
    });
    ReadyLog log;
    Ref<Manifest> manifest = fetch(log);
    EXPECT_EQ(log.ready, 1);
    ASSERT_TRUE(manifest->isDatabaseReady());
    EXPECT_EQ(manifest->itemForKey("a.png")->fileMd5(), "aa");
    EXPECT_FALSE(server().requests()[0].headers.count("If-Modified-Since"));
    std::string path = databasePath("manifest.sqlite");
    EXPECT_EQ(sqliteCli(path, "SELECT etag, lastModified FROM fileHistory"), "\"v1\"|" + lastModified + "\n");

    // Not modified: the stored copy opens again, untouched.
    status = 304;
    ReadyLog again;
    manifest = fetch(again);
    EXPECT_EQ(server().requests()[1].headers.find("If-Modified-Since")->second, lastModified);
    EXPECT_EQ(again.ready, 1);
    EXPECT_TRUE(manifest->isDatabaseReady());
    EXPECT_EQ(manifest->itemForKey("a.png")->fileMd5(), "aa");

    // A failed fetch tells nobody and leaves the manifest closed.
    status = 500;
    ReadyLog failed;
    manifest = fetch(failed, true);
    EXPECT_EQ(failed.ready, 0);
    EXPECT_FALSE(manifest->isDatabaseReady());

    // An answer that is no manifest does not replace the stored one.
    status = 200;
    current = "<html>maintenance</html>";
    ReadyLog garbage;
    manifest = fetch(garbage);
    EXPECT_EQ(garbage.ready, 1);
    EXPECT_TRUE(manifest->isDatabaseReady());
    EXPECT_EQ(manifest->itemForKey("a.png")->fileMd5(), "aa");

    // An empty table is open but not ready.
    current = makeManifestBytes({});
    ReadyLog empty;
    manifest = fetch(empty);
    EXPECT_EQ(empty.ready, 1);
    EXPECT_FALSE(manifest->isDatabaseReady());
}

}  // namespace
