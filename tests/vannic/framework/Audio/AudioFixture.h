#pragma once
// A content layer whose server hands out the sound files a test writes into its "sounds"
// folder, under /sounds/ (the default sound path); the requests it saw are counted by path.

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "base/PAL/AppConstants.h"
#include "tests/test_support/AudioTones.h"
#include "tests/vannic/framework/Content/ContentFixture.h"

inline void waitSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class AudioTest : public ContentTest {
protected:
    // Runs the main loop until the condition holds, in real time (bounded): players start
    // and end on other threads, which the test's manual clock knows nothing of.
    static bool waitUntil(const std::function<bool()>& condition, double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            RunLoop::main().runOnce();
            waitSeconds(0.005);
        }
        return true;
    }

    void SetUp() override {
        ContentTest::SetUp();
        ASSERT_TRUE(sounds_.valid());
        server().setHandler([this](const FixtureServer::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(requestsMutex_);
            ++requests_[request.path];
            const std::string name = request.path.substr(request.path.rfind('/') + 1);
            const std::string bytes = request.path.rfind("/sounds/", 0) == 0 ? read(sounds_ / name) : std::string();
            if (bytes.empty()) response.status = 404;
            else response.set_content(bytes, "application/octet-stream");
        });
        constants_ = make<AppConstants>();
        constants_->setDefaultSoundPath(String(server().url("/sounds")));
        context().setAppConstants(constants_);
    }

    // A 16-bit mono tone file (22,050 Hz) the server can hand out.
    void serveTone(const std::string& file, double seconds, int format = SF_FORMAT_CAF | SF_FORMAT_PCM_16, int channels = 1) {
        ASSERT_TRUE(writeTone(sounds_ / file, format, seconds, 440, 0.3, 22050, channels)) << file;
    }
    int requestsFor(const std::string& path) {
        std::lock_guard<std::mutex> lock(requestsMutex_);
        return requests_[path];
    }

    TempDirectory sounds_;
    Ref<AppConstants> constants_;
    std::mutex requestsMutex_;
    std::map<std::string, int> requests_;
};
