// From launch of the real client (lumora_client --play, against the local game server with
// the sample world) to the first frame showing the game screen's header and HUD: the script
// awaits the game page, writes the frame once the title screen over it has faded out and
// quits; the plates of the frame's cash and favour counts are checked, and the time is read
// when the client's log says the frame was written (so it includes the script's look at the
// log, at most 50 ms, the wait for content downloads under way, which the script's snapshots
// make, and the PNG's encoding); beside it, the time the client logs the game page shown. On a
// first launch (a fresh data folder) and on a relaunch (the data folder a launch left).
// Goal: at most 0.5 s to the first HUD frame.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "apps/devserver/DevServer.h"
#include "base/platform/foundation/Bundle.h"
#include "bench/common/BestTimes.h"
#include "tests/apps/client/ClientChecks.h"
#include "tests/apps/client/ClientProcess.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The header's cash and favour counts, each on its pill (the art palette's brown (0.55, 0.38,
// 0.2) darkening to (0.22, 0.16, 0.12) at its foot, 28 high from y 4): points right of their
// counts, half way down, in points of the frame written at two pixels a point.
const Color kCountPlate(98, 69, 41, 255);
const glm::vec2 kCashPlate{120, 18}, kFavorPlate{190, 18};
constexpr float kFrameScale = 2;

fs::path temporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "lumora-bench-hud-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "lumora-bench-hud";
}

struct Server {
    fs::path temp = temporaryFolder();
    std::unique_ptr<DevServer> server;
    int launches = 0;

    Server() {
        // The server checks signatures with the game's keys.
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        // No display: the client draws headless, as the journeys run it.
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("LUMORA_SCREEN");
        ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
        DevServer::Options options;
        options.worldDirectory = LUMORA_SOURCE_DIR "/apps/devserver/world";
        server = std::make_unique<DevServer>(options);
        std::string error;
        if (!server->start(error)) {
            std::fprintf(stderr, "bench_startup_hud: the local game server does not start: %s\n", error.c_str());
            server.reset();
        }
    }
    ~Server() { fs::remove_all(temp); }
};

Server& server() {
    static Server s;
    return s;
}

// One launch: the seconds to the written HUD frame, or a negative number with the reason.
struct Launch {
    double toPage = -1, toFrame = -1;
    std::string failure;
};

// The title screen fades out over the game page for 0.6 s of the client's time once the game
// page shows: the frame is written when it is gone.
constexpr double kTitleScreenFade = 0.6;

Launch launch(const fs::path& data) {
    Server& s = server();
    Launch result;
    const fs::path out = s.temp / ("launch-" + std::to_string(++s.launches));
    fs::create_directories(out);
    const fs::path script = out / "script.txt", frame = out / "hud.png", log = out / "client.log";
    std::ofstream(script) << "at 0 await page: GameViewController\nat " << kTitleScreenFade << " snapshot " << frame.string() << "\nat "
                          << kTitleScreenFade << " quit\n";
    const Clock::time_point start = Clock::now();
    ClientProcess client({"--base-host", s.server->hostAndPort(), "--log-url", s.server->logUrl(), "--data-dir", data.string(),
                          "--play", script.string()},
                         log.string());
    if (!client.started()) {
        result.failure = "the client does not start";
        return result;
    }
    // Reads the log as it grows, timing the two lines as they appear.
    std::ifstream in;
    std::string pending;
    const Clock::time_point deadline = start + std::chrono::seconds(60);
    while (result.toFrame < 0 && Clock::now() < deadline) {
        if (!in.is_open()) in.open(log);
        std::string line;
        while (in.is_open() && std::getline(in, line)) {
            if (in.eof()) {  // a line not finished yet
                pending += line;
                break;
            }
            line = pending + line;
            pending.clear();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (result.toPage < 0 && line.find("page: GameViewController") != std::string::npos) result.toPage = seconds;
            if (line.find("game view: wrote the frame to") != std::string::npos) result.toFrame = seconds;
        }
        in.clear();
        if (result.toFrame < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (client.waitForExit(30) != 0) result.failure = "the client failed: " + client.log();
    else if (result.toFrame < 0) result.failure = "no frame written: " + client.log();
    PngPicture picture;
    if (result.failure.empty() && !readPng(frame.string(), picture)) result.failure = "the frame cannot be read";
    if (result.failure.empty())
        for (const glm::vec2 at : {kCashPlate, kFavorPlate})
            if (const Color seen = pixelAt(picture, at * kFrameScale);
                std::max({std::abs(seen.r - kCountPlate.r), std::abs(seen.g - kCountPlate.g), std::abs(seen.b - kCountPlate.b)}) > 8)
                result.failure = "the frame shows no header: " + describe(seen) + " for " + describe(kCountPlate);
    return result;
}

// The shortest launch to the game page of the first launches and of the relaunches, in seconds.
std::map<std::string, double>& bestToPage() {
    static std::map<std::string, double> best;
    return best;
}

void timeLaunches(benchmark::State& state, bool keepData, const std::string& name) {
    Server& s = server();
    if (!s.server) {
        state.SkipWithError("the local game server does not start");
        return;
    }
    // A relaunch finds the folder a first launch left.
    const fs::path kept = s.temp / "kept-data";
    if (keepData && !fs::exists(kept)) launch(kept);
    for (auto _ : state) {
        const Launch l = launch(keepData ? kept : s.temp / ("data-" + std::to_string(s.launches + 1)));
        if (!l.failure.empty()) {
            state.SkipWithError(l.failure.c_str());
            return;
        }
        state.SetIterationTime(l.toFrame);
        state.counters["to_page_ms"] = l.toPage * 1000;
        auto [best, first] = bestToPage().emplace(name, l.toPage);
        if (!first) best->second = std::min(best->second, l.toPage);
    }
}

void BM_FirstLaunchToHudFrame(benchmark::State& state) { timeLaunches(state, false, "first"); }
void BM_RelaunchToHudFrame(benchmark::State& state) { timeLaunches(state, true, "again"); }
BENCHMARK(BM_FirstLaunchToHudFrame)->UseManualTime()->Iterations(1)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelaunchToHudFrame)->UseManualTime()->Iterations(1)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        const std::string first = "BM_FirstLaunchToHudFrame/iterations:1/manual_time", again = "BM_RelaunchToHudFrame/iterations:1/manual_time";
        std::printf("launch to the first frame with the header and HUD, written: first launch %.0f ms, relaunch %.0f ms (goal <= 500 ms)\n",
                    t.bestReal(first), t.bestReal(again));
        std::printf("launch to the game page shown (the title screen then fades out over it): first launch %.0f ms, relaunch %.0f ms\n",
                    bestToPage()["first"] * 1000, bestToPage()["again"] * 1000);
    });
}
