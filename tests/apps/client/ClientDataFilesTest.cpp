// The client started on data folders holding files as a damaged disk or a hostile server
// could leave them: it keeps running and stops normally, and loses nothing it can keep.

#include <gtest/gtest.h>

#include <cmath>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/apps/client/ClientProcess.h"
#include "tests/test_support/TempDirectory.h"

namespace {

struct ClientRun {
    int status = -1;           // the exit status, or -1 when it did not exit normally
    long peakKilobytes = 0;    // the client's largest resident size
    std::string output;
};

// Runs the client for one second on the data folder, without a display.
ClientRun runClient(const std::string& dataDir) {
    ClientProcess client({"--run-seconds", "1", "--data-dir", dataDir}, dataDir + ".log");
    ClientRun run;
    const int status = client.waitForExit(120);
    run.status = status >= 0 && status < 128 ? status : -1;
    run.peakKilobytes = client.peakKilobytes();
    run.output = client.log();
    return run;
}

std::string hexBytes(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    return out;
}

std::string archiveBytes(const Value& root) { return std::string(KeyedArchiver::archivedDataWithRootObject(root)->view()); }

}  // namespace

TEST(ClientDataFiles, TheClientRunsOnWhateverTheDefaultsFileHolds) {
    auto cyclic = Array::mutableArray();
    cyclic->addObject(cyclic);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a set of two mutable arrays, each holding itself",
         hexBytes("4c4d4b41 01 00 03 03 00 02 08 01 08 02 01 01 01 08 01 01 01 01 08 02 08 00")},
        {"a self-holding mutable array as a value",
         hexBytes("4c4d4b41 01 01 01 61 02 02 00 01 07 00 08 01 01 01 01 08 01 08 00")},
        {"dates far outside the calendar, in a set and as values",
         archiveBytes(Value(Dictionary::with({
             {"dates", Set::with({Value(make<Date>(1e300)), Value(make<Date>(std::nan(""))), Value(make<Date>(-HUGE_VAL))})},
             {"far", make<Date>(1e300)},
         })))},
        {"a value nested in itself through a dictionary", archiveBytes(Value(Dictionary::with({{"loop", Dictionary::with({{"list", cyclic}})}})))},
        {"garbage", "LMKA\x01 not really an archive"},
    };
    cyclic->removeAllObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        ASSERT_TRUE(dir.valid());
        std::string data = dir / "data";
        ASSERT_TRUE(Files::createDirectories(data));
        ASSERT_TRUE(Files::writeFileAtomically(data + "/UserDefaults.archive", c.bytes.data(), c.bytes.size()));
        ClientRun run = runClient(data);
        EXPECT_EQ(run.status, 0) << run.output;
    }
}

TEST(ClientDataFiles, TheValidKeysOfTheDefaultsSurviveABadValue) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string data = dir / "data";
    ASSERT_TRUE(Files::createDirectories(data));
    std::string path = data + "/UserDefaults.archive";
    Value settings = Value(Dictionary::with({
        {"favouriteColour", "green"},  // not "language": the content layer records the device's own at start-up
        {"bad", Value::null()},
        {"rn", Value(12345)},
        {"set", Set::with({1, 2})},
        {"customSplashExpiryTime", Value(99LL)},
    }));
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(settings, path));
    ClientRun run = runClient(data);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the value for bad is not a property list; dropped"), std::string::npos) << run.output;
    // The client saves its own settings while it runs: every valid key is still there.
    auto after = make<UserDefaults>(path);
    EXPECT_EQ(after->stringForKey("favouriteColour"), "green");
    EXPECT_EQ(after->integerForKey("rn"), 12345);
    EXPECT_EQ(after->integerForKey("customSplashExpiryTime"), 99);
    EXPECT_TRUE(after->objectForKey("tutorialIntroSequenceShown")) << "the client wrote the file";
}

TEST(ClientDataFiles, AHugeDefaultsFileIsNotRead) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string data = dir / "data";
    ASSERT_TRUE(Files::createDirectories(data));
    std::string path = data + "/UserDefaults.archive";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "LMKA\x01", 5), 5);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);  // 1 GB, stored sparsely
    ::close(fd);
    ClientRun run = runClient(data);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("longer than"), std::string::npos) << run.output;
    // Half the file: well above the client's own size, even built with sanitizers.
    EXPECT_LT(run.peakKilobytes, 512 * 1024) << "the file was read";
}
