// Where content files lie, what they are called, how held files are registered in the
// client manifest, and when a held file counts as valid.

#include "base/PAL/SharedPreferencesPal.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Content/ContentFixture.h"

namespace {

using CacheLayoutTest = ContentTest;

TEST_F(CacheLayoutTest, FileNamesComeFromTheLastPathComponent) {
    struct Case {
        const char* url;
        const char* name;
    };
    const Case cases[] = {
        {"http://cdn.example/art/castle.png?v=3", "castle.png"},
        {"castle.png?v=3", "castle.png"},
        {"castle.png", "castle.png"},
        {"http://cdn.example/dir/", ""},
        {"http://graph.facebook.com/1234/picture?type=large", "1234_largepicture"},
        {"http://graph.facebook.com/1234/picture", "1234_picture"},
        {"https://graph.facebook.com/1234/picture?type=large", "1234_largepicture"},
        {"https://graph.facebook.com/5678/picture?width=50&height=60", "5678_picture"},
    };
    for (const Case& c : cases) EXPECT_EQ(DownloadManager::filenameFromUrl(c.url).str(), c.name) << c.url;
    EXPECT_TRUE(DownloadManager::filenameFromUrl(String()).isNil());
}

TEST_F(CacheLayoutTest, CachePathsEscapeTheNameInsideItsTypeDirectory) {
    context().setContentCdnVersion("9");
    struct Case {
        const char* name;
        bool converter;
        std::string path;
    };
    const Case cases[] = {
        {"avatar.png?v=9", false, caches_ / "saved_images/avatar.png_2v_39"},
        {"avatar.png", false, caches_ / "saved_images/avatar.png_2v_39"},
        {"theme.mp3", false, caches_ / "saved_sounds/theme.mp3_2v_39"},
        {"my_scene.json", false, caches_ / "saved_json/my_0scene.json_2v_39"},
        {"pack.zip", false, caches_ / "saved_zips/pack.zip_2v_39"},
        {"readme", false, caches_ / "saved_misc/readme_2v_39"},
        {"a.b.png", false, caches_ / "a.b.png_2v_39"},
        {"x.unknown", false, caches_ / "x.unknown_2v_39"},
        {"a&b:c.txt", false, caches_ / "saved_txt/a_4b_5c.txt_2v_39"},
        {"avatar.png", true, caches_ / "saved_converted_images/avatar.png_2v_39"},
    };
    for (const Case& c : cases) EXPECT_EQ(DownloadManager::pathForFullUrl(c.name, c.converter).str(), c.path) << c.name;
    context().setContentCdnVersion("123");
    EXPECT_EQ(DownloadManager::pathForFullUrl("castle.png", false).str(), caches_ / "saved_images/castle.png_2v_3123");

    EXPECT_EQ(DownloadManager::tempStorageFilePath("pack.zip").str(), caches_ / "temp/pack.zip");
    EXPECT_EQ(DownloadManager::metadataFilePath().str(), caches_ / "download_metadata_1_2_3");
    String zip(caches_ / "saved_zips/pack.zip_2v_37");
    EXPECT_EQ(DownloadManager::zipMetaDataPath(zip, String()).str(), caches_ / "saved_unzips/pack_zip_2v_37.dat");
    EXPECT_EQ(DownloadManager::zipMetaDataPath(zip, "forest").str(), caches_ / "saved_unzips/forest/pack_zip_2v_37.dat");
    LogCapture log;
    EXPECT_EQ(DownloadManager::zipMetaDataPath(zip, "../up").str(), caches_ / "saved_unzips/pack_zip_2v_37.dat");
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(CacheLayoutTest, TheManagerCreatesEveryTypeDirectory) {
    downloads();
    for (const char* folder : {"saved_images", "saved_sounds", "saved_particles", "saved_plist", "saved_json", "saved_txt",
                               "saved_pbin", "saved_zips", "saved_unzips", "saved_script", "temp", "saved_misc", "manifest"})
        EXPECT_TRUE(Files::isDirectory(caches_ / folder)) << folder;
}

TEST_F(CacheLayoutTest, AFileAtItsCachePathIsRegisteredWithItsDigest) {
    write(caches_ / "saved_images/castle.png_2v_37", "hello");
    EXPECT_FALSE(downloads().isFileCached("castle.png"));
    Ref<Download> download = Download::downloadWithUrl("castle.png?v=7", nullptr);
    EXPECT_TRUE(downloads().addToSavedFiles("castle.png", "castle.png?v=7", download.get()));
    EXPECT_TRUE(download->wasCached());
    EXPECT_FALSE(download->isBundled());
    EXPECT_EQ(download->targetFile().str(), caches_ / "saved_images/castle.png_2v_37");

    Ref<ManifestItem> entry = downloads().clientManifest()->itemForKey("castle.png");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->fileType(), "cache");
    EXPECT_EQ(entry->fileMd5(), "OK");  // until the digest is computed
    settle();
    EXPECT_EQ(downloads().clientManifest()->itemForKey("castle.png")->fileMd5(), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_TRUE(downloads().isFileCached("http://cdn.example/castle.png?v=7"));
    EXPECT_EQ(downloads().getCachedFile("castle.png").str(), caches_ / "saved_images/castle.png_2v_37");
    EXPECT_FLOAT_EQ(downloads().getDownloadPercentage("castle.png"), 1.0f);
}

TEST_F(CacheLayoutTest, AFileShippedInTheBundleIsUsedInPlaceWhileTheBuildIsCurrent) {
    ConfigManager::instance().setC_CLIENT_CONTENT_CDN_VERSION("7");
    write(resources_ / "shipped.png", "PNG");
    EXPECT_TRUE(downloads().addToSavedFiles("shipped.png", "shipped.png?v=7", nullptr));
    EXPECT_TRUE(downloads().isFileBundled("shipped.png"));
    EXPECT_EQ(downloads().getCachedFile("shipped.png").str(), resources_ / "shipped.png");

    context().setContentCdnVersion("8");  // the server's content moved on: the shipped copy is stale
    EXPECT_TRUE(downloads().bundlePathForFile("shipped.png").isNil());
    EXPECT_TRUE(downloads().unverifiedFile("shipped.png").isNil());
}

TEST_F(CacheLayoutTest, ARecordedPathOutsideTheCacheIsIgnoredAndNeverDeleted) {
    TempDirectory outside;
    write(outside / "secret.png", "SECRET");
    Ref<Manifest> client = downloads().clientManifest();
    ConfigManager::instance().setC_DISABLE_MANIFEST(true);
    for (std::string path : {outside / "secret.png", caches_ / "../outside.png"}) {
        client->setItem(ManifestItem::manifestWithFileName("secret.png", "cache", String(path), "OK").get(), "secret.png");
        LogCapture log;
        EXPECT_FALSE(downloads().isFileCached("secret.png")) << path;
        EXPECT_TRUE(downloads().getCachedFile("secret.png").isNil()) << path;
        EXPECT_EQ(log.count(), 2u);
    }
    client->setItem(ManifestItem::manifestWithFileName("secret.png", "cache", String(outside / "secret.png"), "OK").get(), "secret.png");
    downloads().deleteCachedFile("secret.png");
    EXPECT_EQ(read(outside / "secret.png"), "SECRET");
    EXPECT_EQ(client->itemForKey("secret.png")->filePath(), "");

    // A name that is itself a path is a bundle file only inside the cache.
    EXPECT_FALSE(downloads().existingFileInCache(String(outside / "secret.png"), "secret.png"));
    write(caches_ / "Forest.bundle_2v_37/leaf.png", "LEAF");
    Ref<Dictionary> found = downloads().existingFileInCache(String(caches_ / "Forest.bundle_2v_37/leaf.png"), "leaf.png");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->stringForKey("name"), "leaf.png");
    EXPECT_EQ(found->stringForKey("location"), "cachedBundle");
}

TEST_F(CacheLayoutTest, DeletingAHeldFileClearsItsEntry) {
    write(caches_ / "saved_images/castle.png_2v_37", "hello");
    ASSERT_TRUE(downloads().addToSavedFiles("castle.png", "castle.png", nullptr));
    settle();
    downloads().deleteCachedFile("castle.png");
    EXPECT_FALSE(Files::fileExists(caches_ / "saved_images/castle.png_2v_37"));
    Ref<ManifestItem> entry = downloads().clientManifest()->itemForKey("castle.png");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->filePath(), "");
    EXPECT_EQ(entry->fileMd5(), "");
    EXPECT_FALSE(downloads().isFileCached("castle.png"));
}

// verifyFileManifestMD5 against every combination the rules name.
TEST_F(CacheLayoutTest, DigestRules) {
    write(caches_ / "saved_images/f.png_2v_37", "hello");
    struct Case {
        const char* name;
        const char* masterMd5;  // nullptr: no master entry
        uint32_t retries;
        const char* clientMd5;  // nullptr: no client entry
        bool ignore;
        bool valid;
    };
    const Case cases[] = {
        {"neither", nullptr, 0, nullptr, false, false},
        {"master only", "aa", 0, nullptr, false, false},
        {"master only, retried", "aa", 1, nullptr, false, true},
        {"empty client digest", "aa", 0, "", false, false},
        {"empty client digest, ignored", nullptr, 0, "", true, true},
        {"client only", nullptr, 0, "bb", false, true},
        {"equal", "bb", 0, "bb", false, true},
        {"different", "aa", 0, "bb", false, false},
        {"different, retried", "aa", 2, "bb", false, true},
    };
    for (const Case& c : cases) {
        SingletonSlot<DownloadManager>::install(make<DownloadManager>());
        downloads().setMasterManifest(make<Manifest>());
        if (c.masterMd5) {
            Ref<ManifestItem> m = ManifestItem::manifestWithFileName("f.png", "png", "http://cdn/f.png", c.masterMd5);
            m->setRetryCount(c.retries);
            downloads().masterManifest()->setItem(m.get(), "f.png");
        }
        if (c.clientMd5) {
            Ref<ManifestItem> e = ManifestItem::manifestWithFileName("f.png", "cache", String(caches_ / "saved_images/f.png_2v_37"), c.clientMd5);
            e->setIgnoreMd5Checksum(c.ignore);
            downloads().clientManifest()->setItem(e.get(), "f.png");
        } else {
            downloads().clientManifest()->resetDatabase();
        }
        EXPECT_EQ(downloads().verifyFileManifestMD5("f.png?v=7"), c.valid) << c.name;
    }
    ConfigManager::instance().setC_DISABLE_MANIFEST(true);
    EXPECT_TRUE(downloads().verifyFileManifestMD5("f.png"));
    downloads().setMasterManifest(nullptr);
    ConfigManager::instance().setC_DISABLE_MANIFEST(false);
    EXPECT_TRUE(downloads().verifyFileManifestMD5("f.png"));  // no master manifest: the file is there
    EXPECT_FALSE(downloads().verifyFileManifestMD5("g.png"));
}

TEST_F(CacheLayoutTest, ALanguageChangeForgetsTheClientManifest) {
    write(caches_ / "saved_images/castle.png_2v_37", "hello");
    ASSERT_TRUE(downloads().addToSavedFiles("castle.png", "castle.png", nullptr));
    settle();
    SingletonSlot<DownloadManager>::reset();
    EXPECT_TRUE(downloads().clientManifest()->itemForKey("castle.png"));  // same language: kept

    SharedPreferencesPal::setStringForKey("language", "xx");
    SingletonSlot<DownloadManager>::reset();
    EXPECT_FALSE(downloads().clientManifest()->itemForKey("castle.png"));
    EXPECT_NE(SharedPreferencesPal::stringForKey("language", String()), "xx");
    // The copy on disk is registered again when asked for.
    EXPECT_TRUE(downloads().addToSavedFiles("castle.png", "castle.png", nullptr));
}

}  // namespace
