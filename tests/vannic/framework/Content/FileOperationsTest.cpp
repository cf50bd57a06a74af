// The file manager and the background file operations: writing, unpacking, digests.

#include "base/PAL/SerializerPal.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Content/ContentFixture.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/FileOperations.h"

namespace {

class ReportLog : public Object, public FileOperationDelegate {
public:
    std::vector<std::string> events;
    void writeDataOperationComplete(const Value& p) override { events.push_back("write complete " + p.stringValue().str()); }
    void writeDataOperationFailed(const Value& p) override { events.push_back("write failed " + p.stringValue().str()); }
    void unzipFileOperationComplete(const Value& p) override { events.push_back("unzip complete " + p.stringValue().str()); }
    void unzipFileOperationFailed(const Value& p) override { events.push_back("unzip failed " + p.stringValue().str()); }
};

class FileOperationsTest : public ContentTest {
protected:
    // Runs the operation on the queue and delivers its report.
    void run(const Ref<FileOperation>& operation, OperationQueue& queue) {
        operation->addToQueue(queue);
        queue.waitUntilAllOperationsAreFinished();
        RunLoop::main().runOnce();
    }
    std::string unzip(const std::string& zipBytes, const std::string& into) {
        std::string zipPath = caches_ / "saved_zips/pack.zip_2v_37";
        write(zipPath, zipBytes);
        Ref<ReportLog> log = make<ReportLog>();
        run(make<UnzipFileOperation>(String(zipPath), String(into), false, log, Value("pack")), OperationQueue::serialOperationQueue());
        return log->events.size() == 1 ? log->events[0] : "reports: " + std::to_string(log->events.size());
    }
};

TEST_F(FileOperationsTest, FileManagerAnswersAndChangesTheFileSystem) {
    std::string plain = caches_ / "thing";
    write(plain, "x");
    EXPECT_TRUE(FileManager::createDirectoryAtPath(String(plain)));
    EXPECT_TRUE(FileManager::isDirectory(String(plain)));
    EXPECT_TRUE(FileManager::createDirectoryAtPath(String(plain)));  // already there

    EXPECT_EQ(FileManager::cachePathForVersionedSystemData().str(), caches_ / "cachedData.versioned");
    EXPECT_EQ(FileManager::cachePathForNonVersionedSystemData().str(), caches_ / "cachedData.nonversioned");

    write(caches_ / "a.txt", "a");
    write(caches_ / "b.txt", "b");
    EXPECT_FALSE(FileManager::copyFileAtPath(String(caches_ / "a.txt"), String(caches_ / "b.txt")));
    EXPECT_FALSE(FileManager::moveFileAtPath(String(caches_ / "a.txt"), String(caches_ / "b.txt")));
    EXPECT_EQ(read(caches_ / "b.txt"), "b");
    EXPECT_TRUE(FileManager::moveFileAtPath(String(caches_ / "a.txt"), String(plain + "/a.txt")));
    EXPECT_TRUE(FileManager::copyFileAtPath(String(caches_ / "b.txt"), String(plain + "/sub/b.txt")) == false);  // no folder "sub"
    Files::createDirectories(plain + "/sub");
    EXPECT_TRUE(FileManager::copyFileAtPath(String(caches_ / "b.txt"), String(plain + "/sub/b.txt")));

    Ref<Array> nested = FileManager::nestedContentsOfDirectoryAtPath(String(plain));
    EXPECT_EQ(nested->componentsJoinedByString(",").str(), "a.txt,sub,sub/b.txt");
    EXPECT_EQ(FileManager::nestedContentsOfDirectoryAtPath(String(caches_ / "absent"))->count(), 0u);
    EXPECT_TRUE(FileManager::removeFileAtPath(String(plain)));
    EXPECT_FALSE(FileManager::fileExistsAtPath(String(plain)));
    EXPECT_FALSE(FileManager::removeFileAtPath(String(plain)));
}

TEST_F(FileOperationsTest, WriteReportsCompletionOnlyForAWrittenFile) {
    struct Case {
        const char* name;
        std::string data;
        std::string path;
        bool complete;
    };
    const Case cases[] = {
        {"plain", "abc", caches_ / "out.bin", true},
        {"empty data", "", caches_ / "empty.bin", false},
        {"missing folder", "abc", caches_ / "no/such/folder/out.bin", false},
        {"empty path", "abc", "", false},
    };
    for (const Case& c : cases) {
        Ref<ReportLog> log = make<ReportLog>();
        run(make<WriteDataOperation>(Data::withString(c.data), String(c.path), log, Value(c.name)), OperationQueue::globalQueue());
        ASSERT_EQ(log->events.size(), 1u) << c.name;
        EXPECT_EQ(log->events[0], std::string(c.complete ? "write complete " : "write failed ") + c.name);
        if (!c.path.empty()) {
            EXPECT_EQ(Files::fileExists(c.path), c.complete) << c.name;
        }
        if (c.complete) {
            EXPECT_EQ(read(c.path), c.data);
        }
    }
}

TEST_F(FileOperationsTest, UnzipMovesTopLevelFilesToTheirCachePathsAndRecordsThem) {
    downloads();  // the cache folders
    std::string zip = makeZip({{"a.png", "PNG"}, {"b.txt", "TEXT"}, {"misc/", ""}, {"misc/c.png", "C"}});
    std::string into = caches_ / "saved_unzips";
    EXPECT_EQ(unzip(zip, into), "unzip complete pack");

    EXPECT_EQ(read(caches_ / "saved_images/a.png_2v_37"), "PNG");
    EXPECT_EQ(read(caches_ / "saved_txt/b.txt_2v_37"), "TEXT");
    EXPECT_EQ(read(into + "/misc/c.png"), "C");  // a folder without extension stays
    EXPECT_TRUE(Files::fileExists(caches_ / "saved_zips/pack.zip_2v_37"));

    Ref<Dictionary> metadata = SerializerPal::decodeWithFile(String(caches_ / "saved_unzips/pack_zip_2v_37.dat")).as<Dictionary>();
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->count(), 2u);
    EXPECT_EQ(metadata->stringForKey("a.png"), "a.png");
    EXPECT_EQ(metadata->stringForKey("b.txt"), "b.txt");
    EXPECT_TRUE(DownloadManager::unarchiveZipMetaData(String(caches_ / "saved_zips/pack.zip_2v_37")));
}

TEST_F(FileOperationsTest, UnzipRefusesArchivesThatWouldLeaveTheFolderOrDoNotDecode) {
    downloads();
    TempDirectory outside;
    std::string broken = makeZip({{"data.bin", "0123456789abcdef"}}, true);
    broken[broken.find("0123456789")] ^= 0x20;  // the stored bytes no longer match their checksum
    struct Case {
        const char* name;
        std::string zip;
        const char* reason;
    };
    const Case cases[] = {
        {"parent", makeZip({{"good.png", "G"}, {"../escape.png", "E"}}), "not a new path inside the destination"},
        {"nested parent", makeZip({{"good.png", "G"}, {"dir/../../escape.png", "E"}}), "not a new path inside the destination"},
        {"absolute", makeZip({{"good.png", "G"}, {outside / "absolute.png", "E"}}), "not a new path inside the destination"},
        {"not a zip", "this is not an archive", "cannot open"},
        {"checksum", broken, "checksum does not match"},
    };
    for (const Case& c : cases) {
        std::string into = caches_ / "saved_unzips/case";
        LogCapture log;
        EXPECT_EQ(unzip(c.zip, into), "unzip failed pack") << c.name;
        EXPECT_FALSE(Files::fileExists(caches_ / "saved_zips/pack.zip_2v_37")) << c.name << ": the archive is removed";
        EXPECT_FALSE(Files::fileExists(caches_ / "saved_unzips/escape.png")) << c.name;
        EXPECT_FALSE(Files::fileExists(caches_ / "escape.png")) << c.name;
        EXPECT_FALSE(Files::fileExists(outside / "absolute.png")) << c.name;
        EXPECT_FALSE(Files::fileExists(caches_ / "saved_images/good.png_2v_37")) << c.name << ": nothing is written";
        ASSERT_GE(log.count(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << c.name << ": " << log.lines()[0];
        Files::removeItem(into);
    }
}

// A name that stands for the unpack folder itself (".") used to remove the whole folder,
// other packages' files included.
TEST_F(FileOperationsTest, UnzipRefusesNamesThatAreNotNewPathsAndLeavesTheFolderAndItsNeighbours) {
    downloads();
    std::string folder = caches_ / "saved_unzips";
    write(folder + "/other/keep.png", "OTHER");  // another package's files
    write(folder + "/keep.txt", "KEEP");
    write(caches_ / "beside.txt", "BESIDE");      // a neighbour of the unpack folder
    for (const char* name : {".", "./", "./x.png", "a/.", "a/./b.png", "a//b.png", "a/b.png//", "/", "", "other/."}) {
        SCOPED_TRACE(std::string("entry \"") + name + "\"");
        LogCapture log;
        EXPECT_EQ(unzip(makeZip({{"good.png", "G"}, {name, "x"}}), folder), "unzip failed pack");
        ASSERT_GE(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find("not a new path inside the destination"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(read(folder + "/other/keep.png"), "OTHER");
        EXPECT_EQ(read(folder + "/keep.txt"), "KEEP");
        EXPECT_EQ(read(caches_ / "beside.txt"), "BESIDE");
        EXPECT_FALSE(Files::fileExists(folder + "/good.png"));
    }
    // An entry whose path holds a folder does not remove the folder and what is in it.
    write(folder + "/pack/thing.png/inner.txt", "INNER");
    LogCapture log;
    EXPECT_EQ(unzip(makeZip({{"thing.png", "T"}}), folder + "/pack"), "unzip failed pack");
    EXPECT_EQ(read(folder + "/pack/thing.png/inner.txt"), "INNER");
    ASSERT_GE(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("a folder is in the way"), std::string::npos) << log.lines()[0];
    // Folder entries ("dir/") and a file replacing a file are fine.
    write(folder + "/pack2/dir/old.bin", "OLD");
    EXPECT_EQ(unzip(makeZip({{"dir/", ""}, {"dir/old.bin", "NEW"}}), folder + "/pack2"), "unzip complete pack");
    EXPECT_EQ(read(folder + "/pack2/dir/old.bin"), "NEW");
}

TEST_F(FileOperationsTest, DigestAndDeleteOperations) {
    write(caches_ / "hello.txt", "hello");
    std::vector<std::string> digests;
    for (const char* name : {"hello.txt", "absent.txt"}) {
        run(make<Md5ChecksumOperation>(String(caches_ / name), [&](const String& d) { digests.push_back(d.isNil() ? "nil" : d.str()); }),
            OperationQueue::globalQueue());
    }
    // md5("hello"), as every MD5 implementation gives it.
    EXPECT_EQ(digests, (std::vector<std::string>{"5d41402abc4b2a76b9719d911017c592", "nil"}));

    run(make<DeleteDataOperation>(String(caches_ / "hello.txt")), OperationQueue::globalQueue());
    EXPECT_FALSE(Files::fileExists(caches_ / "hello.txt"));
}

}  // namespace
