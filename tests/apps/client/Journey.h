#pragma once
// The scripted players' harness: the real client (lumora_client --play) against the local
// game server with the sample world. A journey is a script of clicks, typing and snapshots
// and what it checks: the client's page and dialog lines in order, the change events the
// server received, and pixels of the frames written along the way.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/devserver/DevServer.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "tests/apps/client/ClientChecks.h"
#include "tests/apps/client/ClientProcess.h"
#include "tests/census/AwaitedList.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/ScopedEnv.h"
#include "tests/test_support/Sanitized.h"
#include "tests/test_support/TempDirectory.h"

namespace journeys {

namespace fs = std::filesystem;

// The default screen in points, as scripts tap; its frames have two pixels a point. Pixel
// checks name points too, and read the frame at the screen's scale.
constexpr int kWidth = 568, kHeight = 320, kScale = 2;
// The dialogs' interface files (480 x 320) are centred on that screen, from (44, 0); their
// panel's colour is (0.96, 0.9, 0.75).
inline const Color kDialogPanel(245, 230, 191, 255);
// The dialogs' and pages' pictures drawn at build time (apps/client/FrameArt.cpp) show that
// panel colour in their body, under their title band (0.42, 0.62, 0.3) and inside their rim
// (0.55, 0.38, 0.2); a card lying on them is paler (0.988, 0.97, 0.925).
inline const Color kDialogRim(140, 97, 51, 255), kTitleBand(107, 158, 77, 255), kCardBody(252, 247, 236, 255);
// The test store's question, an alert in the middle of the screen: a point of its "Yep"
// button beside its title, and an alert button's colour (0.2, 0.32, 0.62).
inline const glm::vec2 kTestStoreYesEdge{402, 208};
inline const Color kAlertButton(51, 82, 158, 255);
// The green of the interface files' buy buttons (0.25, 0.55, 0.3).
inline const Color kBuyButtonGreen(64, 140, 77, 255);

// The neighbour pages (part request, gift recipients) list two neighbours a row, their lists
// kept in the middle of the screen (from (84, 44)): a row's tick box on the left or right
// (0, 1), and the tick boxes' colour (0.95).
inline glm::vec2 tickBox(int row, int column) { return {256 + 200 * column, 134 + 60 * row}; }
inline const Color kTickBox(242, 242, 242, 255);
// The shop page's background (0.35, 0.5, 0.4).
inline const Color kShopBackground(89, 128, 102, 255);

// A journey plays in game time, so its taps land on the same frames on any machine; only
// its real-time bound grows with the sanitizer builds, which run the client a few times slower.
#ifdef SANITIZED_BUILD
constexpr double kRealSeconds = 240;
#else
constexpr double kRealSeconds = 120;
#endif

// Where the client's game time starts: the start of the current day (UTC), in seconds since
// 1970. Called in the last minute before midnight, it waits for the next day, on which the
// client will start.
inline long long gameDayStart() {
    constexpr long long kDay = 86400;
    long long now = static_cast<long long>(std::time(nullptr));
    if (kDay - now % kDay < 60) {
        std::this_thread::sleep_for(std::chrono::seconds(kDay - now % kDay + 1));
        now = static_cast<long long>(std::time(nullptr));
    }
    return now - now % kDay;
}

inline std::string at(double seconds, const std::string& command, glm::vec2 p) {
    std::ostringstream line;
    line << "at " << seconds << " " << command << " " << std::lround(p.x) << " " << std::lround(p.y) << "\n";
    return line.str();
}

// A tap on the view a player knows by that name (its title, label, accessibility label or
// outlet; "NAME#2", "NAME in CLASS", "NAME in the view showing TEXT": the one nearest what
// reads TEXT, a card's info button by the card's title), and a wait until it can be tapped.
inline std::string tap(double seconds, const std::string& name) {
    std::ostringstream line;
    line << "at " << seconds << " tap " << name << "\n";
    return line.str();
}
inline std::string awaitView(double seconds, const std::string& name) {
    std::ostringstream line;
    line << "at " << seconds << " await view " << name << "\n";
    return line.str();
}

// From the board after log-in (seconds 5 to 10), the main menu's settings page with its list
// scrolled to the end of the debug panel (shown in a --debug client).
inline std::string toSettingsDebugPanel() {
    return "at 5 await page: GameViewController\n" + tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(8, "Settings") +
           "at 9 await page: SettingsViewController\nat 10 drag scrollView in SettingsViewController 0 -230 0.5\n";
}

// From the board after log-in (seconds 5 to 14), a --debug client turns the settings page's
// Graphics switch on and is back on the board.
inline std::string graphicsDebugTurnedOn() {
    return toSettingsDebugPanel() + tap(12, "Graphics") + "at 12.5 await Settings: graphics debug on\n" +
           tap(13, "closeButton in SettingsViewController") + "at 14 await page: GameViewController\n";
}

// A pixel of a frame to check, at a point of the screen: near the colour (each channel
// within 8), or, with `unlike`, away from it (some channel off by more than 40).
struct PixelCheck {
    std::string snapshot;
    glm::vec2 at;  // in points
    Color colour;
    bool unlike = false;
    std::string why;
};

// Server records and how many of each the journey leaves there.
struct EventCount {
    std::string part;
    size_t count;
};

struct Journey {
    std::string script;                 // "{out}" stands for the journey's folder
    std::vector<std::string> arguments;  // the client's, besides the server and folders
    std::vector<std::string> logLines;  // each after the one before
    std::vector<EventCount> events;
    std::vector<PixelCheck> pixels;
    std::string screen;  // LUMORA_SCREEN for the client ("1024x768@2:tablet"); empty for the default
    std::vector<std::string> launcher;  // what runs the client (ClientProcess), if anything
};

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// The client's lines for a call by name that nothing answered: each is a fault.
inline std::vector<std::string> unansweredCalls(const std::string& log) {
    static const std::regex unanswered(R"(^\S+ \S+ no (answer to|class operation|class named|key) )");
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, unanswered)) found.push_back(line);
    return found;
}

// The pictures the client may still miss, by name (tests/census/awaited-pictures.txt).
inline const std::set<std::string>& awaitedPictures() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (const Awaited& a : readAwaited(LUMORA_SOURCE_DIR "/tests/census/awaited-pictures.txt")) out.insert(a.name);
        return out;
    }();
    return names;
}

// The client's lines for a picture nobody has that the awaited pictures do not name: each
// is a fault.
inline std::vector<std::string> unawaitedMissingPictures(const std::string& log) {
    static const std::regex missing(R"(^\S+ \S+ no picture (\S+) \([^)]*\)$)");
    std::vector<std::string> found;
    std::istringstream lines(log);
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, missing) && !awaitedPictures().count(match[1].str())) found.push_back(line);
    return found;
}

// A finding of the client's screen check: "screen: CLASS.outlet KIND: detail".
struct ScreenFinding {
    std::string view, kind, detail;
};
inline std::vector<ScreenFinding> screenFindings(const std::string& log) {
    static const std::regex finding(R"(^\S+ \S+ screen: (\S+) ([a-z]+): (.*)$)");
    std::vector<ScreenFinding> found;
    std::istringstream lines(log);
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, finding)) found.push_back({match[1].str(), match[2].str(), match[3].str()});
    return found;
}

// The pages, dialogs and other views from interface files the checked frames showed, from
// the client's "screen check: ..." lines.
inline std::set<std::string> checkedScreens(const std::string& log) {
    static const std::regex checked(R"(^\S+ \S+ screen check: .* showing (.*)$)");
    std::set<std::string> shown;
    std::istringstream lines(log);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (!std::regex_search(line, match, checked)) continue;
        std::istringstream names(match[1].str());
        for (std::string name; std::getline(names, name, ',');) {
            name.erase(0, name.find_first_not_of(' '));
            if (!name.empty()) shown.insert(name);
        }
    }
    return shown;
}

// A finding the screen check may still make (tests/census/awaited-screens.txt): "screen:
// CLASS.outlet KIND [on SCREEN] [tag] why (JOURNEY)", on the default screen unless one is
// named, with the tag of the issue that mends it and the journey that sees it, which fails
// once it does not.
struct AwaitedScreen {
    std::string view, kind, screen, tag, journey;
    size_t line;
};
inline const std::vector<AwaitedScreen>& awaitedScreens() {
    static const std::vector<AwaitedScreen> lines = [] {
        std::vector<AwaitedScreen> out;
        std::ifstream in(LUMORA_SOURCE_DIR "/tests/census/awaited-screens.txt");
        size_t number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::istringstream words(line);
            std::string first;
            if (!(words >> first) || first != kScreenCheckLine) continue;
            AwaitedScreen a{{}, {}, {}, {}, {}, number};
            words >> a.view >> a.kind >> a.tag;
            if (a.tag == "on") words >> a.screen >> a.tag;
            if (const size_t open = line.rfind('('); open != std::string::npos && line.back() == ')')
                a.journey = line.substr(open + 1, line.size() - open - 2);
            out.push_back(a);
        }
        return out;
    }();
    return lines;
}
// A finding awaited on the default phone is awaited on every screen: mending the view mends it
// there too.
inline const AwaitedScreen* awaitedScreen(const ScreenFinding& f, const std::string& screen) {
    for (const AwaitedScreen& a : awaitedScreens())
        if (a.view == f.view && a.kind == f.kind && (a.screen == screen || a.screen.empty())) return &a;
    return nullptr;
}

// The client's lines for a frame whose composed views differ from the whole tree drawn at once.
inline std::vector<std::string> composedUnlikeWhole(const std::string& log) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("the composed views differ from the whole tree") != std::string::npos) found.push_back(line);
    return found;
}

// The scripted player's lines for an await that gave up: the journey did not go as written.
// They quote what was awaited, so they are also left out of the lines a journey looks for.
inline bool isGivenUpAwait(const std::string& line) {
    return line.find(" play: ") != std::string::npos && line.find(" not within ") != std::string::npos &&
           line.find("; the script goes on") != std::string::npos;
}

inline std::string withoutGivenUpAwaits(const std::string& log, std::vector<std::string>& givenUp) {
    std::string kept;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (isGivenUpAwait(line)) givenUp.push_back(line);
        else kept += line + "\n";
    }
    return kept;
}

inline int channelOff(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// A pixel of a frame at a point of the screen of that scale, checked as PixelCheck says.
inline void expectPixel(const fs::path& frame, glm::vec2 at, Color colour, bool unlike, const std::string& why, double scale = kScale) {
    PngPicture picture;
    if (!readPng(frame.string(), picture)) {
        ADD_FAILURE() << "no frame " << frame;
        return;
    }
    const Color seen = pixelAt(picture, at * static_cast<float>(scale));
    if (unlike) EXPECT_GT(channelOff(seen, colour), 40) << why << ": " << describe(seen) << " in " << frame;
    else EXPECT_LE(channelOff(seen, colour), 8) << why << ": " << describe(seen) << " for " << describe(colour) << " in " << frame;
}

// A picture of the client's bundle as the default screen shows it (its two-pixel file).
inline bool readBundlePicture(const std::string& name, PngPicture& picture) {
    const std::string stem = name.substr(0, name.rfind('.'));
    if (readPng(LUMORA_BINARY_DIR "/apps/client/resources/" + stem + "@2x.png", picture)) return true;
    ADD_FAILURE() << "no picture " << name << " in the client's bundle";
    return false;
}

// A pixel of a picture of the client's bundle at a point `fromMiddle` points from its middle,
// as a view of the picture's size on the default screen shows it.
inline Color bundlePicturePixel(const std::string& name, glm::vec2 fromMiddle) {
    PngPicture picture;
    if (!readBundlePicture(name, picture)) return Color(0, 0, 0, 0);
    return pixelAt(picture, glm::vec2(picture.width, picture.height) / 2.0f + fromMiddle * static_cast<float>(kScale));
}

// A pixel of a button's face, a picture of the bundle stretched over the button's `size` in
// points, at `inButton` points from the button's top-left corner.
inline Color facePixel(const std::string& name, glm::vec2 size, glm::vec2 inButton) {
    PngPicture picture;
    if (!readBundlePicture(name, picture)) return Color(0, 0, 0, 0);
    return pixelAt(picture, inButton / size * glm::vec2(picture.width, picture.height));
}

// Where the scripted player's nth tap on the view of that name landed: the view's middle, as
// the client's line "tap NAME from (X, Y)" names it.
inline glm::vec2 tappedAt(const std::string& log, const std::string& name, int nth = 1) {
    const std::string line = "tap " + name + " from (";
    size_t at = std::string::npos;
    for (int i = 0; i < nth; ++i) {
        at = log.find(line, at == std::string::npos ? 0 : at + line.size());
        if (at == std::string::npos) break;
    }
    float x = -1, y = -1;
    if (at == std::string::npos || std::sscanf(log.c_str() + at + line.size(), "%f, %f", &x, &y) != 2)
        ADD_FAILURE() << "no line \"" << line << "\" (" << nth << ")";
    return {x, y};
}

class Journeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.valid());
        // The server checks signatures with the game's keys.
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        startServer();
    }

    // Each awaited finding this journey is named as seeing is still there.
    void TearDown() override {
        const std::string journey = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (const AwaitedScreen& a : awaitedScreens())
            if (a.journey == journey)
                EXPECT_TRUE(seenFindings_.count(a.view + " " + a.kind))
                    << "awaited-screens.txt:" << a.line << ": " << a.view << " " << a.kind << " is found no more; remove its line";
    }

    // A fresh server with the sample world (or another) and those of its additions named:
    // nothing received yet.
    void startServer(std::vector<std::string> additions = {}, const std::string& world = LUMORA_SOURCE_DIR "/apps/devserver/world") {
        server_.reset();
        DevServer::Options options;
        options.worldDirectory = world;
        options.gameDataAdditions = std::move(additions);
        options.testStore = testStoreServer_;
        options.progressDirectory = progressFolder_;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
    }

    // Runs the script in the client (a fresh data folder each time, unless `data` names one
    // to share) and checks what the journey expects; answers the client's log.
    std::string play(const Journey& journey, const std::string& folder, const fs::path& data = {}) {
        const fs::path out = fs::path(temp_ / folder);
        fs::create_directories(out);
        const fs::path script = out / "script.txt";
        std::ofstream(script) << replaced(journey.script, "{out}", out.string());
        std::vector<std::string> arguments{"--base-host", server_->hostAndPort(), "--log-url", server_->logUrl(),
                                           "--data-dir", (data.empty() ? out / "data" : data).string(), "--play", script.string()};
        arguments.insert(arguments.end(), journey.arguments.begin(), journey.arguments.end());
        ScreenProfile profile;
        profile.portraitSize = {kHeight, kWidth};
        profile.scale = kScale;
        EXPECT_TRUE(journey.screen.empty() || ScreenProfile::parse(journey.screen, profile)) << journey.screen;
        const ScopedEnv screen("LUMORA_SCREEN", journey.screen.empty() ? nullptr : journey.screen.c_str());
        ClientProcess client(arguments, (out / "client.log").string(), journey.launcher);
        EXPECT_TRUE(client.started());
        EXPECT_EQ(client.waitForExit(kRealSeconds), 0) << client.log();
        clientPeakKilobytes_ = client.peakKilobytes();
        std::vector<std::string> givenUp;
        const std::string log = withoutGivenUpAwaits(client.log(), givenUp);
        EXPECT_EQ(unansweredCalls(log), std::vector<std::string>{}) << "calls by name that nothing answered";
        EXPECT_EQ(unawaitedMissingPictures(log), std::vector<std::string>{}) << "pictures neither the bundle nor the content server has";
        EXPECT_EQ(givenUp, std::vector<std::string>{}) << "awaits that gave up";
        std::set<std::string> unawaited;
        for (const ScreenFinding& f : screenFindings(log)) {
            seenFindings_.insert(f.view + " " + f.kind);
            if (!awaitedScreen(f, journey.screen)) unawaited.insert(f.view + " " + f.kind + ": " + f.detail);
        }
        EXPECT_EQ(unawaited, std::set<std::string>{}) << "what the screen check found that tests/census/awaited-screens.txt does not await";
        const std::set<std::string> shown = checkedScreens(log);
        shownClasses_.insert(shown.begin(), shown.end());
        EXPECT_EQ(composedUnlikeWhole(log), std::vector<std::string>{}) << "frames whose views show unlike the whole tree drawn at once";
        size_t from = 0;
        for (const std::string& line : journey.logLines) {
            const size_t at = log.find(line, from);
            EXPECT_NE(at, std::string::npos) << "\"" << line << "\" after the lines before it\n" << log;
            if (at != std::string::npos) from = at + line.size();
        }
        const std::vector<std::string> events = server_->receivedChangeEvents();
        for (const EventCount& e : journey.events)
            EXPECT_EQ(countContaining(events, e.part), e.count) << e.part << "\n" << ::testing::PrintToString(events);
        for (const PixelCheck& check : journey.pixels) expectPixel(out / check.snapshot, check.at, check.colour, check.unlike, check.why, profile.scale);
        return log;
    }

    TempDirectory temp_;
    std::unique_ptr<DevServer> server_;
    long clientPeakKilobytes_ = 0;  // the largest resident size of the client play ran last
    std::set<std::string> seenFindings_;  // "CLASS.outlet KIND" of the plays so far
    std::set<std::string> shownClasses_;  // the pages, dialogs and file views their checked frames showed
    bool testStoreServer_ = false;  // the next server takes the test store's purchases
    std::string progressFolder_;     // where the next server keeps its players (empty: in memory)
    // No display: the client draws headless, as on a server.
    ScopedEnv driver_{"SDL_VIDEODRIVER", nullptr};
    ScopedEnv screen_{"LUMORA_SCREEN", nullptr};
};

}  // namespace journeys
