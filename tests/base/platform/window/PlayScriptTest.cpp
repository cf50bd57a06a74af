// The scripted player's file: what each line reads as, and the line and reason a bad one
// is refused with. Its clicks and fingers going in where a mouse's and a touch screen's do
// is checked through MouseFinger.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <thread>

#include "base/platform/foundation/LogWatcher.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/window/MouseFinger.h"
#include "base/platform/window/PlayScript.h"
#include "tests/test_support/TempDirectory.h"

namespace {

TEST(PlayScript, ReadsEachCommandWithCommentsAndBlankLinesSkipped) {
    PlayScript script;
    std::string error;
    ASSERT_TRUE(PlayScript::parse("# a journey\n"
                                  "\n"
                                  "at 6 tap 512 384   # the crop\n"
                                  "at 7.5 drag 10 20 30.5 -40 0.25\r\n"
                                  "at 7.7 swipe 500 300 600 300 -200 0 0.3\n"
                                  "at 8 snapshot /tmp/some dir/frame.png  \n"
                                  "at 8.5 type  Mira  Lumen \u00e9  \n"
                                  "at 8.7 check\n"
                                  "  at 9 quit",
                                  script, &error))
        << error;
    const std::vector<PlayCommand>& c = script.commands();
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, PlayCommand::Kind::Tap);
    EXPECT_EQ(c[0].at, 6);
    EXPECT_EQ(c[0].from, (Point{512, 384}));
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, PlayCommand::Kind::Drag);
    EXPECT_EQ(c[1].from, (Point{10, 20}));
    EXPECT_EQ(c[1].to, (Point{30.5, -40}));
    EXPECT_EQ(c[1].seconds, 0.25);
    EXPECT_EQ(c[2].kind, PlayCommand::Kind::Swipe);
    EXPECT_EQ(c[2].from, (Point{500, 300}));
    EXPECT_EQ(c[2].to, (Point{600, 300}));
    EXPECT_EQ(c[2].by, (Point{-200, 0}));
    EXPECT_EQ(c[2].seconds, 0.3);
    EXPECT_EQ(c[3].kind, PlayCommand::Kind::Snapshot);
    EXPECT_EQ(c[3].path, "/tmp/some dir/frame.png");
    EXPECT_EQ(c[4].kind, PlayCommand::Kind::Type);
    EXPECT_EQ(c[4].text, "Mira  Lumen \u00e9") << "inner blanks kept, outer ones not";
    EXPECT_EQ(c[5].kind, PlayCommand::Kind::Snapshot) << "a check is a snapshot";
    EXPECT_EQ(c[5].path, "") << "that writes no file";
    EXPECT_EQ(c[6].kind, PlayCommand::Kind::Quit);
    EXPECT_EQ(c[6].at, 9);
    EXPECT_EQ(script.seed(), PlayScript::kDefaultSeed) << "no seed line";
}

TEST(PlayScript, ATapOrAWaitByNameReadsTheNameItsNumberAndItsPage) {
    const struct {
        const char* line;
        PlayCommand::Kind kind;
        const char* name;
        int nth;
        const char* inClass;
        Point by{};
        double seconds = 0;
        bool cell = false;
        bool reward = false;
        const char* showing = "";
    } cases[] = {
        {"at 1 tap OK", PlayCommand::Kind::Tap, "OK", 1, ""},
        {"at 1 tap Buy now", PlayCommand::Kind::Tap, "Buy now", 1, ""},
        {"at 1 tap \"  spaced  \"", PlayCommand::Kind::Tap, "  spaced  ", 1, ""},
        {"at 1 tap Buy#2", PlayCommand::Kind::Tap, "Buy", 2, ""},
        {"at 1 tap OK in MessageDialogView", PlayCommand::Kind::Tap, "OK", 1, "MessageDialogView"},
        {"at 1 tap \"Log in\"#3 in Q7AccountView", PlayCommand::Kind::Tap, "Log in", 3, "Q7AccountView"},
        {"at 1 tap \"Stay in place\"", PlayCommand::Kind::Tap, "Stay in place", 1, ""},
        {"at 1 await view Close", PlayCommand::Kind::AwaitView, "Close", 1, ""},
        {"at 1 drag scrollView 0 -200 0.5", PlayCommand::Kind::Drag, "scrollView", 1, "", {0, -200}, 0.5},
        {"at 1 drag \"12 coins\" in ShopPage 30 0 1", PlayCommand::Kind::Drag, "12 coins", 1, "ShopPage", {30, 0}, 1},
        {"at 1 long-press Meadow Habitat 1.5", PlayCommand::Kind::Drag, "Meadow Habitat", 1, "", {0, 0}, 1.5},
        {"at 1 long-press \"5\"#2 2", PlayCommand::Kind::Drag, "5", 2, "", {0, 0}, 2},
        {"at 1 tap cell Meadow Habitat#2", PlayCommand::Kind::Tap, "Meadow Habitat", 2, "", {}, 0, true},
        {"at 1 long-press cell Workshop 1", PlayCommand::Kind::Drag, "Workshop", 1, "", {}, 1, true},
        {"at 1 tap cell", PlayCommand::Kind::Tap, "cell", 1, ""},
        {"at 1 tap reward coins", PlayCommand::Kind::Tap, "coins", 1, "", {}, 0, false, true},
        {"at 1 tap reward experience#2", PlayCommand::Kind::Tap, "experience", 2, "", {}, 0, false, true},
        {"at 1 tap reward", PlayCommand::Kind::Tap, "reward", 1, ""},
        {"at 1 tap infoButton in the view showing Star Shard", PlayCommand::Kind::Tap, "infoButton", 1, "", {}, 0, false, false, "Star Shard"},
        {"at 1 tap i#2 in StashViewController in the view showing \" x1 \"", PlayCommand::Kind::Tap, "i", 2, "StashViewController", {}, 0, false,
         false, " x1 "},
        {"at 1 await view Buy in the view showing Stay in place", PlayCommand::Kind::AwaitView, "Buy", 1, "", {}, 0, false, false, "Stay in place"},
    };
    for (const auto& c : cases) {
        PlayScript script;
        std::string error;
        ASSERT_TRUE(PlayScript::parse(c.line, script, &error)) << c.line << ": " << error;
        ASSERT_EQ(script.commands().size(), 1u);
        const PlayCommand& command = script.commands()[0];
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.view.name, c.name) << c.line;
        EXPECT_EQ(command.view.nth, c.nth) << c.line;
        EXPECT_EQ(command.view.inClass, c.inClass) << c.line;
        EXPECT_EQ(command.by, c.by) << c.line;
        EXPECT_EQ(command.seconds, c.seconds) << c.line;
        EXPECT_EQ(command.view.cell, c.cell) << c.line;
        EXPECT_EQ(command.view.reward, c.reward) << c.line;
        EXPECT_EQ(command.view.showing, c.showing) << c.line;
    }
}

TEST(PlayScript, ASeedLineSetsTheSeedAndIsNoCommand) {
    PlayScript script;
    std::string error;
    ASSERT_TRUE(PlayScript::parse("seed 4294967295\nat 1 quit\n", script, &error)) << error;
    EXPECT_EQ(script.seed(), 4294967295u);
    ASSERT_EQ(script.commands().size(), 1u);
    EXPECT_EQ(script.commands()[0].kind, PlayCommand::Kind::Quit);
    // A failed parse leaves no seed of the bad script behind.
    EXPECT_FALSE(PlayScript::parse("seed 9\nat 1 jump\n", script, &error));
    EXPECT_EQ(script.seed(), PlayScript::kDefaultSeed);
}

TEST(PlayScript, ABadLineIsRefusedWithItsNumberAndReason) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"at 1 tap 1 2\nat 2 jump 3 4\n", "line 2: unknown command \"jump\""},
        {"tap 1 2", "line 1: expected \"at SECONDS COMMAND ...\" or \"seed N\""},
        {"seed", "line 1: seed takes a whole number from 0 to 4294967295"},
        {"seed 1.5", "line 1: seed takes a whole number from 0 to 4294967295"},
        {"seed 4294967296", "line 1: seed takes a whole number from 0 to 4294967295"},
        {"seed 7 8", "line 1: seed takes a whole number from 0 to 4294967295"},
        {"at -1 tap 1 2", "line 1: \"-1\" is not a time in seconds"},
        {"at soon quit", "line 1: \"soon\" is not a time in seconds"},
        {"at nan quit", "line 1: \"nan\" is not a time in seconds"},
        {"at 1 tap 1", "line 1: tap takes X Y"},
        {"at 1 tap 1 two", "line 1: tap takes X Y as numbers"},
        {"at 1 tap 1 1e9", "line 1: tap takes X Y as numbers"},
        {"at 1 tap", "line 1: tap takes X Y or the name of a view"},
        {"at 1 tap \"\"", "line 1: a view's name is empty"},
        {"at 1 tap \xff", "line 1: a view's name takes UTF-8 text"},
        {"at 1 await view", "line 1: await view takes the name of a view"},
        {"at 1 drag 1 2 3 4", "line 1: drag takes X1 Y1 X2 Y2 SECONDS"},
        {"at 1 drag scrollView 0 0.5", "line 1: drag takes the name of a view, DX DY and SECONDS"},
        {"at 1 drag scrollView 0 far 0.5", "line 1: drag takes the name of a view, DX DY and SECONDS"},
        {"at 1 drag scrollView 0 -20 0", "line 1: drag lasts a positive number of seconds"},
        {"at 1 long-press 2", "line 1: long-press takes the name of a view and SECONDS"},
        {"at 1 long-press Meadow", "line 1: long-press takes the name of a view and SECONDS"},
        {"at 1 long-press Meadow soon", "line 1: long-press lasts a positive number of seconds"},
        {"at 1 long-press \"\" 2", "line 1: a view's name is empty"},
        {"at 1 tap cell \"\"", "line 1: a board object's name is empty"},
        {"at 1 tap OK in the view showing \"\"", "line 1: the view showing a text takes the text"},
        {"at 1 tap reward \"\"", "line 1: a reward's kind is empty"},
        {"at 1 drag 1 2 3 4 0", "line 1: a drag lasts a positive number of seconds"},
        {"at 1 drag 1 2 x 4 1", "line 1: drag takes X1 Y1 X2 Y2 as numbers"},
        {"at 1 swipe 1 2 3 4 5 6", "line 1: swipe takes X1 Y1 X2 Y2 DX DY SECONDS"},
        {"at 1 swipe 1 2 3 4 5 inf 1", "line 1: swipe takes X1 Y1 X2 Y2 DX DY as numbers"},
        {"at 1 swipe 1 2 3 4 5 6 -1", "line 1: a swipe lasts a positive number of seconds"},
        {"at 1 snapshot  # no path", "line 1: snapshot takes the PNG file's path"},
        {"\n\nat 3 quit now", "line 3: quit takes nothing more"},
        {"at 1 check frame.png", "line 1: check takes nothing more"},
        {"at 1 type   ", "line 1: type takes the text to type"},
        {"at 1 type \xff\xfe", "line 1: type takes UTF-8 text"},
        {"at 1 type a\x01" "b", "line 1: type takes no control characters"},
        {"at 1 type a\tb", "line 1: type takes no control characters"},
        {"at 1 type a\xc2\x85" "b", "line 1: type takes no control characters"},
        {"at 1 type " + std::string(1001, 'x'), "line 1: type takes at most 1000 bytes"},
        {"at 1 await ", "line 1: await takes the text of a log line"},
        {"at 1 await \xff", "line 1: await takes UTF-8 text"},
        {"at 1 key", "line 1: key takes Backspace, Enter or Escape"},
        {"at 1 key Tab", "line 1: key takes Backspace, Enter or Escape"},
        {"at 1 key Escape Escape", "line 1: key takes Backspace, Enter or Escape"},
        {"at 1 wheel 10 20", "line 1: wheel takes X Y NOTCHES"},
        {"at 1 wheel 10 20 0", "line 1: wheel takes X Y as numbers and a number of notches other than 0"},
        {"at 1 wheel 10 20 up", "line 1: wheel takes X Y as numbers and a number of notches other than 0"},
        {"at 1 wheel 10 20 1e9", "line 1: wheel takes X Y as numbers and a number of notches other than 0"},
        // A command set before the one above it: the earlier would never wait for it.
        {"at 6 tap 1 2\n# a comment\nat 5 quit", "line 3: at 5 comes before line 1's at 6: commands go in time order"},
        {"at 2 type a\nseed 3\nat 2 type b\nat 1.5 quit", "line 4: at 1.5 comes before line 3's at 2: commands go in time order"},
    };
    for (const auto& c : cases) {
        PlayScript script;
        std::string error;
        EXPECT_FALSE(PlayScript::parse(c.text, script, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(script.commands().empty()) << c.text;
    }
}

TEST(PlayScript, AFileNamesItselfInTheError) {
    TempDirectory temp;
    const std::string path = temp / "journey.txt";
    std::ofstream(path) << "at 1 tap 1 2\nat 2 tap 1\n";
    PlayScript script;
    std::string error;
    EXPECT_FALSE(PlayScript::load(path, script, &error));
    EXPECT_EQ(error, path + ":2: tap takes X Y");
    EXPECT_FALSE(PlayScript::load((temp / "missing.txt"), script, &error));
    EXPECT_EQ(error, (temp / "missing.txt") + ": cannot be read");
    // A folder or a device is no script, whatever reading it would give.
    for (const std::string& notAFile : {temp.path(), std::string("/dev/zero")}) {
        EXPECT_FALSE(PlayScript::load(notAFile, script, &error));
        EXPECT_EQ(error, notAFile + ": is not a file");
    }
}

TEST(PlayScript, KeysAndTheWheelComeOutOfTheEventQueueAsTheKeyboardsAndTheMousesDo) {
    RunLoop::setMainThread();
    std::unique_ptr<MouseFinger> finger = MouseFinger::openQueue();
    ASSERT_TRUE(finger);
    finger->setFrameSize({1000, 1000});
    PlayScript script;
    ASSERT_TRUE(PlayScript::parse("at 0 type ab\nat 0 key Backspace\nat 0.1 key Enter\nat 0.1 key Escape\n"
                                  "at 0.2 wheel 100 50 -1.5\nat 0.3 quit\n",
                                  script, nullptr));
    bool quit = false;
    script.schedule(2, nullptr, [&] { quit = true; });
    std::vector<std::string> heard;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            finger->pumpEvents(
                [&](const std::vector<MouseFinger::Touch>& touches) {
                    if (touches.size() == 2 && touches[0].phase == MouseFinger::Touch::Phase::Moved)
                        heard.push_back("pinch about " + std::to_string(int(touches[0].location.x + touches[1].location.x) / 2) + "," +
                                        std::to_string(int(touches[0].location.y)) +
                                        (touches[1].location.x - touches[0].location.x < touches[1].previousLocation.x - touches[0].previousLocation.x
                                             ? " together"
                                             : " apart"));
                },
                [&](const std::string& typed) { heard.push_back(typed); },
                [&](UIWindow::Key key) {
                    heard.push_back(key == UIWindow::Key::Backspace ? "Backspace" : key == UIWindow::Key::Enter ? "Enter" : "Escape");
                });
            return quit;
        },
        10));
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "Backspace", "Enter", "Escape", "pinch about 200,100 together"}));
}

TEST(PlayScript, TypedTextComesOutOfTheEventQueueOneCharacterAKeyAndWhole) {
    RunLoop::setMainThread();
    std::unique_ptr<MouseFinger> finger = MouseFinger::openQueue();
    ASSERT_TRUE(finger);
    PlayScript script;
    // Two-, three- and four-byte characters beside plain ones, longer than one SDL text event.
    const std::string text = "N\u00e4me \u540d\U0001F33E and more than thirty-two bytes";
    ASSERT_TRUE(PlayScript::parse("at 0 type " + text + "\nat 0.1 quit\n", script, nullptr));
    bool quit = false;
    script.schedule(1, nullptr, [&] { quit = true; });
    std::vector<std::string> keys;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            finger->pumpEvents(nullptr, [&](const std::string& typed) { keys.push_back(typed); });
            return quit;
        },
        10));
    std::string joined;
    for (const std::string& k : keys) joined += k;
    EXPECT_EQ(joined, text);
    EXPECT_EQ(keys.size(), 38u);
    EXPECT_EQ(keys[1], "\u00e4");
    EXPECT_EQ(keys[6], "\U0001F33E");
}

TEST(PlayScript, ClicksComeOutOfTheEventQueueAsOneFingersTouchesAtThePixelScale) {
    RunLoop::setMainThread();
    std::unique_ptr<MouseFinger> finger = MouseFinger::openQueue();
    ASSERT_TRUE(finger);
    PlayScript script;
    ASSERT_TRUE(PlayScript::parse("at 0 tap 10 20\nat 0.1 drag 100 100 110 80 0.1\nat 0.3 snapshot a.png\nat 0.4 quit\n", script, nullptr));
    std::vector<std::string> heard;
    bool quit = false;
    script.schedule(
        2,
        [&](const std::string& path, std::function<void()> taken) {
            heard.push_back("snapshot " + path);
            taken();
        },
        [&] { quit = true; });
    auto name = [](MouseFinger::Touch::Phase p) {
        return p == MouseFinger::Touch::Phase::Began ? "began" : p == MouseFinger::Touch::Phase::Moved ? "moved" : "ended";
    };
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            finger->pumpEvents([&](const std::vector<MouseFinger::Touch>& touches) {
                for (const MouseFinger::Touch& t : touches)
                    heard.push_back(std::string(name(t.phase)) + " " + std::to_string(int(t.location.x)) + "," + std::to_string(int(t.location.y)));
            });
            return quit;
        },
        10));
    // Motions between the drag's ends are not checked one by one: the frames decide them. The
    // snapshot's place among the touches is not either: on a loaded machine the drag's end and
    // the snapshot fall due in the same pass of the loop, before the queue is read.
    std::vector<std::string> ends;
    for (const std::string& h : heard)
        if (!h.starts_with("moved") && !h.starts_with("snapshot")) ends.push_back(h);
    EXPECT_EQ(ends, (std::vector<std::string>{"began 20,40", "ended 20,40", "began 200,200", "ended 220,160"}));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "snapshot a.png"), 1);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "moved 220,160"), heard.end());
}

TEST(PlayScript, ASnapshotHoldsTheScriptUntilItsFrameIsTakenAndLaterCommandsKeepTheirDistance) {
    RunLoop::setMainThread();
    std::unique_ptr<MouseFinger> finger = MouseFinger::openQueue();
    ASSERT_TRUE(finger);
    PlayScript script;
    ASSERT_TRUE(PlayScript::parse("at 0 snapshot a.png\nat 0.1 tap 5 5\nat 0.2 quit\n", script, nullptr));
    std::vector<std::string> heard;
    std::function<void()> take;
    bool quit = false;
    script.schedule(
        1,
        [&](const std::string& path, std::function<void()> taken) {
            heard.push_back("snapshot " + path);
            take = std::move(taken);
        },
        [&] {
            heard.push_back("quit");
            quit = true;
        });
    auto pump = [&] {
        finger->pumpEvents([&](const std::vector<MouseFinger::Touch>& touches) {
            if (touches.front().phase == MouseFinger::Touch::Phase::Began) heard.push_back("tap");
        });
    };
    // Well past the tap's and the quit's times, nothing follows the snapshot until it is taken.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return bool(take); }, 10));
    RunLoop::main().runUntil([&] { pump(); return false; }, 0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"snapshot a.png"}));
    take();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { pump(); return quit; }, 10));
    EXPECT_EQ(heard, (std::vector<std::string>{"snapshot a.png", "tap", "quit"}));
}

// A command the loop reaches late (the main thread busy) moves the later ones by as much:
// the quit still comes its 0.3 s after the tap, not at once with it.
TEST(PlayScript, ACommandThatComesLateKeepsTheLaterOnesAtTheirDistance) {
    RunLoop::setMainThread();
    std::unique_ptr<MouseFinger> finger = MouseFinger::openQueue();
    ASSERT_TRUE(finger);
    PlayScript script;
    ASSERT_TRUE(PlayScript::parse("at 0 tap 5 5\nat 0.3 quit\n", script, nullptr));
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> tapped, quit;
    script.schedule(1, nullptr, [&] { quit = Clock::now(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            finger->pumpEvents([&](const std::vector<MouseFinger::Touch>& touches) {
                if (!tapped && touches.front().phase == MouseFinger::Touch::Phase::Began) tapped = Clock::now();
            });
            return quit.has_value();
        },
        10));
    ASSERT_TRUE(tapped);
    EXPECT_GE(std::chrono::duration<double>(*quit - *tapped).count(), 0.25);
}

// Waits take their lines in the order they were written: the second wait wants a line
// after the one the first found, even when an earlier line held its text.
TEST(PlayScript, AnAwaitHoldsTheScriptUntilALaterLineHoldsItsText) {
    RunLoop::setMainThread();
    PlayScript script;
    ASSERT_TRUE(PlayScript::parse("at 0 await dialog: A shown\nat 0 await page: B\nat 0.1 quit\n", script, nullptr));
    const Log::Sink previous = Log::setSink([](std::string_view) {});
    bool quit = false;
    script.schedule(1, nullptr, [&] { quit = true; });
    Log::write("page: B");
    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(quit) << "nothing logged the first wait's line";
    Log::write("the dialog: A shown, with a prefix");
    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(quit) << "the second wait's line came before the first's";
    Log::write("page: B again");
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return quit; }, 10));
    Log::setWatcher(nullptr);
    Log::setSink(previous);
}

// A swipe's two fingers go down, move and come up together: each pass of the queue hands
// both over in one report, as the game's two-finger gestures need.
TEST(PlayScript, ASwipeComesOutOfTheEventQueueAsTwoFingersMovingTogether) {
    RunLoop::setMainThread();
    std::unique_ptr<MouseFinger> finger = MouseFinger::openQueue();
    ASSERT_TRUE(finger);
    finger->setFrameSize({400, 300});
    PlayScript script;
    ASSERT_TRUE(PlayScript::parse("at 0 swipe 60 20 110 20 -50 10 0.2\nat 0.4 quit\n", script, nullptr));
    bool quit = false;
    script.schedule(2, nullptr, [&] { quit = true; }, [] { return Size{400, 300}; });
    std::vector<std::vector<MouseFinger::Touch>> reports;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            finger->pumpEvents([&](const std::vector<MouseFinger::Touch>& touches) { reports.push_back(touches); });
            return quit;
        },
        10));
    ASSERT_GE(reports.size(), 3u);
    auto place = [](const MouseFinger::Touch& t) { return std::to_string(std::lround(t.location.x)) + "," + std::to_string(std::lround(t.location.y)); };
    for (const auto& report : reports) {
        ASSERT_EQ(report.size(), 2u) << "both fingers in every report";
        EXPECT_EQ(report[0].phase, report[1].phase);
        EXPECT_NE(report[0].finger, report[1].finger);
        EXPECT_NE(report[0].finger, 0) << "0 is the mouse's";
    }
    using Phase = MouseFinger::Touch::Phase;
    EXPECT_EQ(reports.front()[0].phase, Phase::Began);
    EXPECT_EQ(place(reports.front()[0]) + " " + place(reports.front()[1]), "120,40 220,40");
    EXPECT_EQ(reports.back()[0].phase, Phase::Ended);
    EXPECT_EQ(place(reports.back()[0]) + " " + place(reports.back()[1]), "20,60 120,60");
    for (size_t i = 1; i + 1 < reports.size(); ++i) EXPECT_EQ(reports[i][0].phase, Phase::Moved) << i;
    EXPECT_GE(reports.size(), 4u) << "moved in steps";
}

TEST(PlayScript, ASwipeWithoutTheWindowsSizeIsLeftOut) {
    RunLoop::setMainThread();
    std::unique_ptr<MouseFinger> finger = MouseFinger::openQueue();
    ASSERT_TRUE(finger);
    finger->setFrameSize({400, 300});
    PlayScript script;
    ASSERT_TRUE(PlayScript::parse("at 0 swipe 60 20 110 20 -50 10 0.1\nat 0.3 quit\n", script, nullptr));
    bool quit = false;
    script.schedule(1, nullptr, [&] { quit = true; });
    int reports = 0;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            finger->pumpEvents([&](const std::vector<MouseFinger::Touch>&) { ++reports; });
            return quit;
        },
        10));
    EXPECT_EQ(reports, 0);
}

}  // namespace
