#pragma once
// A fresh content layer for each test: caches, saved data and resources in temporary
// folders, fresh managers, and a content server on 127.0.0.1 that the test scripts.

#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/FixtureServer.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Api/HTTP.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/OfflineCacheManager.h"
#include "vannic/framework/Content/PackageDownloadManager.h"

// The bytes of cached data as text, "<nil>" for none.
inline std::string text(const Ref<Data>& data) { return data ? std::string(data->view()) : std::string("<nil>"); }

// Records what it is told about downloads. It keeps what the downloads said, not the
// downloads, which hold their delegates.
class RecordingDownloadDelegate : public Object, public DownloadDelegate {
public:
    struct Told {
        const Download* download;  // identity only
        std::string url, filename, targetFile;
        bool wasCached;
    };
    std::vector<Told> completed;
    std::vector<std::pair<Told, std::string>> errors;
    void downloadComplete(Download* d) override { completed.push_back(told(d)); }
    void downloadErrorNotification(Download* d, const String& reason) override { errors.emplace_back(told(d), reason.str()); }

private:
    static Told told(const Download* d) {
        return {d, d->url().str(), d->filename().str(), d->targetFile().str(), d->wasCached()};
    }
};

// Vetoes every transfer and records what would have been fetched.
class RecordingControlDelegate : public Object, public DownloadControlDelegate {
public:
    std::vector<std::pair<std::string, int32_t>> skipped;
    bool shouldSkipDownloadingFile(const String& url, const String& package, int32_t priority) override {
        skipped.emplace_back(url.str(), priority);
        return true;
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& s : skipped) out.push_back(s.first);
        return out;
    }
};

class ContentTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(caches_.valid() && saved_.valid() && resources_.valid());
        Files::setCachesDirectory(caches_.path());
        Files::setUserDataDirectory(saved_.path());
        UserDefaults::resetStandardUserDefaults();
        Bundle::setMainBundlePath(resources_.path());
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        SingletonSlot<ConfigManager>::reset();
        ConfigManager::instance().setC_CLIENT_VERSION("1.2.3");
        SingletonSlot<TavrelApi>::install(make<TavrelApi>());
        resetManagers();
        context().setContentCdnVersion("7");
    }
    void TearDown() override {
        stopServer();
        settle();
        resetManagers();
        SingletonSlot<TavrelApi>::reset();
        SingletonSlot<ConfigManager>::reset();
        UserDefaults::resetStandardUserDefaults();
        Files::setCachesDirectory("");
        Files::setUserDataDirectory("");
        Bundle::setMainBundlePath("");
        ShellTest::TearDown();
    }

    static void resetManagers() {
        SingletonSlot<DownloadManager>::reset();
        SingletonSlot<PackageDownloadManager>::reset();
        SingletonSlot<BundleDownloadManager>::reset();
        SingletonSlot<OfflineCacheManager>::reset();
        SingletonSlot<AuthenticationManager>::reset();
        SingletonSlot<ContentServices>::reset();
        SingletonSlot<SocialServices>::reset();
    }

    DownloadManager& downloads() { return DownloadManager::instance(); }

    // The content server, started on first use.
    FixtureServer& server() {
        if (!server_) server_.emplace();
        return *server_;
    }
    void stopServer() {
        if (!server_) return;
        server_->setHandler(nullptr);  // the test's handler may refer to what the test has dropped
        // A server stopped before its loop has started would never stop: one answered
        // request shows the loop is running.
        if (server_->isRunning()) {
            httplib::Client client("127.0.0.1", server_->port());
            client.set_connection_timeout(2);
            client.Get("/");
        }
        server_->stop();
    }

    // Runs the main loop (real time, bounded) until the condition holds.
    static bool runUntil(const std::function<bool()>& condition, double seconds = 5) {
        return condition() || RunLoop::main().runUntil(condition, seconds);
    }
    // Until no transfer, no file operation and no report is left (ten seconds at most).
    // Work on the queues does not always wake the main loop, so it looks again often.
    static void settle() {
        auto idle = [] {
            HTTPQueue& queue = HTTPQueue::globalQueue();
            return queue.connectingRequests()->count() == 0 && queue.getRequestQueue()->count() == 0 &&
                   OperationQueue::globalQueue().operationCount() == 0 && OperationQueue::serialOperationQueue().operationCount() == 0;
        };
        const double deadline = Clock::monotonicNow() + 10;
        while (Clock::monotonicNow() < deadline) {
            RunLoop::main().runUntil(idle, 0.02);
            if (idle() && RunLoop::main().runOnce() == 0 && idle()) return;
        }
    }
    // Until the delegate has heard of the download one way or the other.
    static bool waitFor(const RecordingDownloadDelegate& delegate, size_t count = 1) {
        bool told = runUntil([&] { return delegate.completed.size() + delegate.errors.size() >= count; }, 10);
        settle();
        return told;
    }

    std::string cachePath(const char* folder, const char* name) const { return caches_ / (std::string(folder) + "/" + name); }
    static std::string read(const std::string& path) {
        Ref<Data> bytes = Files::fileExists(path) ? Files::readFile(path) : nullptr;
        return bytes ? std::string(bytes->view()) : std::string();
    }
    // Creates the folder when needed.
    static void write(const std::string& path, const std::string& bytes) {
        Files::createDirectories(path.substr(0, path.rfind('/')));
        ASSERT_TRUE(Files::writeFileAtomically(path, bytes.data(), bytes.size()));
    }

    // A zip archive of (name, content) entries, written with minizip's writer; a name
    // ending in "/" makes a folder entry. Stored entries keep their bytes as they are.
    static std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool stored = false) {
        TempDirectory dir;
        std::string path = dir / "archive.zip";
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        EXPECT_TRUE(zip);
        for (const auto& [name, content] : entries) {
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                                  stored ? 0 : Z_DEFAULT_COMPRESSION, 0);
            if (!content.empty()) zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
        return read(path);
    }

    // A manifest database built with SQLite directly: rows of (filename, fileType,
    // filePath, fileMd5, flag).
    struct Row {
        std::string filename, fileType, filePath, fileMd5;
        int flag;
    };
    static std::string makeManifestBytes(const std::vector<Row>& rows) {
        TempDirectory dir;
        std::string path = dir / "m.sqlite";
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE manifest (filename TEXT PRIMARY KEY, fileType TEXT, filePath TEXT, fileMd5 TEXT, flag INTEGER)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO manifest VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
        for (const Row& r : rows) {
            sqlite3_bind_text(insert, 1, r.filename.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, r.fileType.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, r.filePath.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, r.fileMd5.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 5, r.flag);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
        return read(path);
    }

    // The output of the sqlite3 command-line tool run on the database with the argument.
    static std::string sqliteCli(const std::string& database, const std::string& argument) {
        std::string command = "sqlite3 '" + database + "' \"" + argument + "\" 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }

    // A player record at the level: a schedule of 100 experience points a level.
    Ref<UserInfoBase> givePlayerAtLevel(int64_t level) {
        Ref<Array> schedule = Array::mutableArray();
        for (int i = 1; i <= 50; ++i) schedule->addObject(Value(i * 100));
        context().setLevelSchedule(schedule);
        Ref<UserInfoBase> player = context().userInfo() ? context().userInfo() : givePlayer();
        player->setExperience((level - 1) * 100 + 50);
        return player;
    }

    // The payloads of the counter events recorded in the game context.
    std::vector<std::string> counters() {
        std::vector<std::string> out;
        if (!context().changeEvents()) return out;
        for (const Value& v : *context().changeEvents())
            if (auto* e = v.ptr<CounterChangeEvent>()) out.push_back(e->payload.str());
        return out;
    }

    TempDirectory caches_;
    TempDirectory saved_;
    TempDirectory resources_;
    std::optional<FixtureServer> server_;
};
