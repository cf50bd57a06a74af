#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <tuple>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/KeptFiles.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/ScopedEnv.h"
#include "tests/test_support/TempDirectory.h"

namespace {

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (Ref<Array> list = Files::contentsOfDirectory(dir))
        for (const Value& v : *list) names.push_back(v.string().str());
    return names;
}

std::string contentsOf(const std::string& path) {
    Ref<Data> d = Files::readFile(path);
    return d ? std::string(d->view()) : std::string("<unreadable>");
}

void writePlain(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(Files, AtomicWritesReplaceTheContentsAndLeaveNoTemporaryFiles) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "state.bin";
    for (std::string_view text : {std::string_view("first version"), std::string_view("2"), std::string_view(""),
                                  std::string_view("\0binary\xff", 8)}) {
        ASSERT_TRUE(Files::writeFileAtomically(path, text.data(), text.size()));
        EXPECT_EQ(contentsOf(path), text);
        EXPECT_EQ(Files::fileSize(path), static_cast<int64_t>(text.size()));
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"state.bin"});
    }
    auto data = Data::withString("from data");
    EXPECT_TRUE(Files::writeFileAtomically(path, data.get()));
    EXPECT_EQ(contentsOf(path), "from data");
}

TEST(Files, AFailedAtomicWriteKeepsTheOldFileAndCleansUp) {
    struct Case {
        const char* what;
        std::function<std::string(const TempDirectory&)> prepare;  // answers the target path
        std::function<std::string(const std::string&)> state;      // what must not change
    };
    const Case cases[] = {
        {"the temporary file's name is too long to create",
         [](const TempDirectory& d) {
             std::string path = d / std::string(250, 'n');  // fits; with the temporary prefix and suffix it does not
             writePlain(path, "old contents");
             return path;
         },
         contentsOf},
        {"the target is a folder, so the rename fails",
         [](const TempDirectory& d) {
             std::string path = d / "taken";
             Files::createDirectories(path);
             writePlain(path + "/inside", "kept");
             return path;
         },
         [](const std::string& path) { return contentsOf(path + "/inside"); }},
        {"the target's folder does not exist",
         [](const TempDirectory& d) { return d / "missing/file"; },
         [](const std::string& path) { return std::to_string(Files::fileExists(path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        ASSERT_TRUE(dir.valid());
        std::string path = c.prepare(dir);
        std::string before = c.state(path);
        std::vector<std::string> namesBefore = namesIn(dir.path());
        Files::setWriteFailureObserver({});  // forgets the errors earlier tests logged, so each is logged here
        LogCapture log;
        EXPECT_FALSE(Files::writeFileAtomically(path, "new", 3));
        EXPECT_EQ(log.count(), 1u);
        EXPECT_EQ(c.state(path), before);
        EXPECT_EQ(namesIn(dir.path()), namesBefore);
    }
}

TEST(Files, ReadingSomethingThatIsNotAFileFailsWithOneLogLine) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    for (const std::string& path : {dir / "absent", dir.path()}) {
        LogCapture log;
        EXPECT_FALSE(Files::readFile(path)) << path;
        EXPECT_EQ(log.count(), 1u) << path;
    }
}

TEST(Files, FoldersAreCreatedListedAndRemoved) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string nested = dir / "a/b/c";
    EXPECT_TRUE(Files::createDirectories(nested));
    EXPECT_TRUE(Files::createDirectories(nested));  // already there
    EXPECT_TRUE(Files::isDirectory(nested));
    writePlain(dir / "a/zeta.txt", "z");
    writePlain(dir / "a/alpha.txt", "alpha");
    EXPECT_EQ(namesIn(dir / "a"), (std::vector<std::string>{"alpha.txt", "b", "zeta.txt"}));
    EXPECT_TRUE(Files::fileExists(dir / "a/alpha.txt"));
    EXPECT_FALSE(Files::isDirectory(dir / "a/alpha.txt"));
    EXPECT_EQ(Files::fileSize(dir / "a/alpha.txt"), 5);
    EXPECT_EQ(Files::fileSize(dir / "a"), -1);
    EXPECT_EQ(Files::fileSize(dir / "none"), -1);

    {
        LogCapture log;
        EXPECT_FALSE(Files::createDirectories(dir / "a/alpha.txt/sub"));  // a file is in the way
        EXPECT_FALSE(Files::createDirectories(dir / "a/alpha.txt/sub"));  // asked again: logged once
        EXPECT_FALSE(Files::contentsOfDirectory(dir / "a/alpha.txt"));
        EXPECT_EQ(log.count(), 2u);
    }
    EXPECT_TRUE(Files::removeItem(dir / "a"));
    EXPECT_FALSE(Files::fileExists(dir / "a"));
    LogCapture log;
    EXPECT_FALSE(Files::removeItem(dir / "a"));  // nothing there: an answer, not a fault
    EXPECT_EQ(log.count(), 0u);
}

TEST(Files, JoinPutsExactlyOneSeparatorBetweenParts) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/data", "file", "/data/file"},   {"/data/", "file", "/data/file"}, {"/data//", "/file", "/data/file"},
        {"", "file", "file"},              {"/", "file", "/file"},           {"rel", "a/b", "rel/a/b"},
    };
    for (const auto& [dir, name, expected] : cases) EXPECT_EQ(Files::join(dir, name), expected) << dir << " + " << name;
}

TEST(Files, AppFoldersFollowTheOverrideThenTheEnvironmentThenHome) {
    struct Case {
        const char* env;
        String (*get)();
        void (*set)(std::string_view);
        const char* homeRelative;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", Files::userDataDirectory, Files::setUserDataDirectory, ".local/share/lumora"},
        {"XDG_CACHE_HOME", Files::cachesDirectory, Files::setCachesDirectory, ".cache/lumora"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        TempDirectory dir;
        ASSERT_TRUE(dir.valid());
        ScopedEnv home("HOME", dir.path().c_str());
        {
            ScopedEnv xdg(c.env, (dir / "xdg").c_str());
            EXPECT_EQ(c.get().str(), dir / "xdg/lumora");
            EXPECT_TRUE(Files::isDirectory(dir / "xdg/lumora"));  // the platform's folders always exist
            c.set(dir / "chosen");
            EXPECT_EQ(c.get().str(), dir / "chosen");
            EXPECT_TRUE(Files::isDirectory(dir / "chosen"));
            c.set("");
            EXPECT_EQ(c.get().str(), dir / "xdg/lumora");
        }
        ScopedEnv relative(c.env, "relative/path");  // must be absolute to count
        EXPECT_EQ(c.get().str(), dir / c.homeRelative);
    }
    ScopedEnv tmp("TMPDIR", "/var/tmp/");
    EXPECT_EQ(Files::temporaryDirectory(), "/var/tmp");
}

TEST(Files, AFileLongerThanTheLimitIsRefusedBeforeReading) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "f";
    ASSERT_TRUE(Files::writeFileAtomically(path, "12345", 5));
    EXPECT_EQ(Files::readFile(path, 5)->view(), "12345");
    LogCapture log;
    EXPECT_FALSE(Files::readFile(path, 4));
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("longer than the 4 bytes"), std::string::npos) << log.lines()[0];
    // A file whose size is not known beforehand is stopped while it is read.
    EXPECT_FALSE(Files::readFile("/proc/self/maps", 16));
    EXPECT_EQ(log.count(), 2u);
}

// A file the disk refused, kept in memory: read, found and sized as if written, until it is
// removed or written to the disk after all; the bound counts every kept file together.
TEST(Files, AFileKeptInMemoryServesUntilRemovedOrWritten) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    const std::string path = dir / "missing/picture.q7i";
    ASSERT_TRUE(KeptFiles::keep(path, Data::withString("pixels").get()));
    EXPECT_TRUE(Files::fileExists(path));
    EXPECT_EQ(Files::fileSize(path), 6);
    EXPECT_EQ(contentsOf(path), "pixels");
    EXPECT_FALSE(Files::readFile(path, 5)) << "longer than the reader allows";
    EXPECT_TRUE(Files::removeItem(path));
    EXPECT_FALSE(Files::fileExists(path));

    const std::string written = dir / "written.bin";
    ASSERT_TRUE(KeptFiles::keep(written, Data::withString("kept").get()));
    ASSERT_TRUE(Files::writeFileAtomically(written, "disk", 4));
    EXPECT_FALSE(KeptFiles::find(written)) << "the disk's copy serves";
    EXPECT_EQ(contentsOf(written), "disk");

    const Ref<Data> block = Data::withVector(std::vector<uint8_t>(KeptFiles::kMaxBytes / 2, 7));
    EXPECT_TRUE(KeptFiles::keep(dir / "a", block.get()));
    EXPECT_TRUE(KeptFiles::keep(dir / "a", block.get())) << "replacing counts once";
    EXPECT_TRUE(KeptFiles::keep(dir / "b", block.get()));
    EXPECT_FALSE(KeptFiles::keep(dir / "c", Data::withString("x").get())) << "past the bound";
    EXPECT_FALSE(Files::fileExists(dir / "c"));
    EXPECT_TRUE(KeptFiles::drop(dir / "a"));
    EXPECT_TRUE(KeptFiles::drop(dir / "b"));
    EXPECT_FALSE(KeptFiles::drop(dir / "b"));
}
