// The gallery: the real client (lumora_client --play) against the plain sample world, from
// the board after log-in, tapping by name, opens every page and dialog a player reaches, part
// by part (Gallery.h), and takes a snapshot of each, which the client's screen check looks at
// (a journey fails on what the check finds unless tests/census/awaited-screens.txt awaits it).
// It plays the same parts on every screen of kScreens. On the default phone, every page and
// dialog class the client registers is then one a checked frame showed, one a part's
// `unreached` gives the reason a player cannot reach it in the base world for, or one a part's
// `notYet` still awaits.

#include "tests/apps/client/Journey.h"
#include "tests/apps/client/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/ui/UIViewController.h"
#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/JourneySteps.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

namespace journeys {

namespace {

// The stops in turn, each opened, awaited, left to settle, snapshot and left. A tap on
// "ground X Z" lands on that point of the board (grid units) as the board's camera shows it
// after log-in on a screen of width x height points, "ground X Z ZOOM" as it shows it drawn
// back to that zoom.
std::string galleryScript(const std::vector<Stop>& stops, int width, int height, float mapZoom) {
    Tour t;
    t.await(kBoard).snapshot("board");
    int n = 0;
    for (const Stop& s : stops) {
        // A drag of a named view pans the board as a player does to what lies out of view
        // ("drag cell Forge -200 0 0.5") or scrolls a list; "ground" points are those of the
        // board's first view; an await holds the next tap until its line or view comes.
        for (const std::string& name : s.open) {
            float x = 0, z = 0, zoom = BoardCamera::kZoom;
            if (name.rfind("drag ", 0) == 0 || name.rfind("await ", 0) == 0) t.then(name, 1);
            else if (std::sscanf(name.c_str(), "ground %f %f %f", &x, &z, &zoom) >= 2)
                t.tapAt(BoardCamera(kSampleHome, width, height, zoom).pixel({x, 0, z}), 1);
            else if (std::sscanf(name.c_str(), "map %f %f", &x, &z) == 2)
                t.tapAt(mapPoint(x, z, width, height, mapZoom), 1);
            // A dig waits for the one before to apply.
            else if (int square = 0; std::sscanf(name.c_str(), "dig %d", &square) == 1)
                t.tapAt(tunnelSquare(square, width, height), 1.2);
            // A wait lets game time pass (a crop ripens) before the next step.
            else if (float seconds = 0; std::sscanf(name.c_str(), "wait %f", &seconds) == 1) t.steps("", seconds);
            else t.tap(name, 1);
        }
        t.await(s.shown, s.settle).snapshot("stop-" + std::to_string(++n));
        if (!s.leave.empty()) t.tap(s.leave, 0.5);
        if (!s.left.empty()) t.await(s.left, 1);
    }
    return t.script();
}

// The page and dialog classes the client registers that can be made.
std::vector<const ClassInfo*> screenClasses() {
    std::vector<const ClassInfo*> out;
    for (const ClassInfo* c : ClassRegistry::allClasses())
        if ((c->isSubclassOf(UIViewController::staticClassInfo()) || c->isSubclassOf(XibDialogView::staticClassInfo())) &&
            c->canCreateInstances())
            out.push_back(c);
    return out;
}

// The screens the gallery plays on (as LUMORA_SCREEN names them; empty for the default
// phone): the 3:2 phone, which takes the plain files; a wider phone no file is made for,
// laid out by the tall phone's files' masks; and the tablet, where pages and dialogs scale
// by its factor.
const std::map<std::string, std::string> kScreens = {
    {"phone", ""},
    {"small phone", "480x320@2"},
    {"wide phone", "667x375@2"},
    {"tablet", "1024x768@2:tablet"},
};

// A part of the gallery on that screen, a journey of its own on a fresh server.
Journey galleryJourney(const std::string& screen, const GalleryPart& part) {
    Journey j;
    j.screen = kScreens.at(screen);
    j.arguments = part.arguments;
    int width = kWidth, height = kHeight;
    std::sscanf(j.screen.c_str(), "%dx%d", &width, &height);
    j.script = galleryScript(part.stops, width, height, j.screen.find(":tablet") == std::string::npos ? 450 : 500);
    // A stop shown as a plain overlay, which logs nothing, awaits one of its views ("view NAME").
    for (const Stop& s : part.stops)
        if (s.shown.rfind("view ", 0) != 0) j.logLines.push_back(s.shown);
    return j;
}

std::vector<std::string> partNames() {
    std::vector<std::string> names;
    for (const GalleryPart& part : galleryParts()) names.push_back(part.name);
    return names;
}

std::string galleryFolder(const std::string& screen, const GalleryPart& part) {
    std::string folder = "gallery-" + screen + "-" + part.name;
    std::replace(folder.begin(), folder.end(), ' ', '-');
    return folder;
}

}  // namespace

TEST_F(Journeys, TheGalleryOnThePhoneShowsEveryPageAndDialogAndWhatTheyShowPassesTheScreenCheck) {
    std::map<std::string, std::string> unreached;
    std::set<std::string> notYet;
    for (const GalleryPart& part : galleryParts()) {
        if (!part.stops.empty()) {
            startServer();
            play(galleryJourney("phone", part), galleryFolder("phone", part));
        }
        unreached.insert(part.unreached.begin(), part.unreached.end());
        notYet.insert(part.notYet.begin(), part.notYet.end());
    }
    // Every page and dialog is shown, or unreachable for a reason; a base shows in its subclasses.
    const std::vector<const ClassInfo*> classes = screenClasses();
    std::vector<std::string> notShown;
    for (const ClassInfo* c : classes) {
        bool shown = false;
        for (const ClassInfo* d : classes)
            if (d->isSubclassOf(*c) && shownClasses_.count(d->name())) shown = true;
        if (!shown && !unreached.count(c->name()) && !notYet.count(c->name())) notShown.push_back(c->name());
        if (shown && (unreached.count(c->name()) || notYet.count(c->name())))
            ADD_FAILURE() << c->name() << " is shown now; remove it from its part's unreached or notYet";
    }
    std::string list;
    for (const std::string& name : notShown) list += "  " + name + "\n";
    EXPECT_TRUE(notShown.empty()) << notShown.size() << " pages and dialogs no checked frame showed; reach them, or say in their part's unreached why a player cannot:\n" << list;
}

// Each awaited finding names a journey of these tests by its name: a line naming none is never
// told that its finding is gone.
TEST(AwaitedScreens, EachNamesAJourneyThatIsRun) {
    std::set<std::string> names;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) names.insert(suite.GetTestInfo(j)->name());
    }
    for (const AwaitedScreen& a : awaitedScreens())
        EXPECT_TRUE(names.count(a.journey)) << "awaited-screens.txt:" << a.line << " names no journey: \"" << a.journey << "\"";
}

// Each part on each other screen is a test of its own (Gallery/OnScreen.PassesTheScreenCheck/tablet_hud),
// so none runs long.
class OnScreen : public Journeys, public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {};

TEST_P(OnScreen, PassesTheScreenCheck) {
    const auto& [screen, name] = GetParam();
    for (const GalleryPart& part : galleryParts())
        if (part.name == name && !part.stops.empty()) play(galleryJourney(screen, part), galleryFolder(screen, part));
}

INSTANTIATE_TEST_SUITE_P(Gallery, OnScreen,
                         ::testing::Combine(::testing::Values("small phone", "wide phone", "tablet"),
                                            ::testing::ValuesIn(partNames())),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace journeys
