// Citizens playing acts (the walk paced by the view's cycles, arrival, the end of an act and
// of a script), the creature's animation sets, and the citizen manager's walking lines,
// placement and walks back, over the game's real object graph.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/platform/foundation/Log.h"
#include "tests/test_support/FakeBoardObjectVisuals.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/lumora/Citizens/CitizenManager.h"

namespace {

// Records what its citizen asks of it.
class ActsRecordingView : public DriveStar, public CitizenView {
public:
    std::vector<std::string> calls;
    void startAnimation(const Dictionary* timing, const String& baseName, int32_t plays, float speedScale) override {
        calls.push_back("start " + (timing ? timing->stringForKey("file").str() : std::string("-")) + " " + std::to_string(plays));
    }
    void stopAnimation() override { calls.push_back("stop"); }
    void updateOrientation() override { calls.push_back("turn"); }
    void updatePosition() override { ++moves; }
    int moves = 0;
};

// A citizen with timings of its own and the recording view as its drive star.
class ActingCitizen : public CitizenBase {
public:
    Ref<ActsRecordingView> view = make<ActsRecordingView>();
    Ref<Dictionary> timings = Dictionary::with({{"walk", Dictionary::with({{"file", "_walk"}, {"pace", 2}, {"steps", 1}})},
                                                {"idle", Dictionary::with({{"file", "_idle"}})}});
    Ref<DriveStar> driveStarInstanceForThisModel() override { return view; }
    Ref<Dictionary> animationTiming(const String& name) const override { return timings->dictionaryForKey(name); }
};

class ActsRecordingDelegate : public CitizenDelegate {
public:
    std::vector<std::string> heard;
    std::function<void(CitizenBase&)> onEnd;
    void didStartActing(CitizenBase&) override { heard.push_back("start acting"); }
    void didEndActing(CitizenBase& c) override {
        heard.push_back("end acting");
        if (onEnd) onEnd(c);
    }
    void didStartMoving(CitizenBase&) override { heard.push_back("start moving"); }
    void didEndMoving(CitizenBase&) override { heard.push_back("end moving"); }
    void didFinishPlay(CitizenBase&) override { heard.push_back("finish"); }
};

bool sameVertexIn(const Vertex& a, const Vertex& b) { return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f; }

class CitizenActsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DriveModel::setCanRenderItemsHook([] { return true; });
        citizen->setDelegate(&delegate);
    }
    void TearDown() override { DriveModel::setCanRenderItemsHook(nullptr); }

    Ref<ActingCitizen> citizen = make<ActingCitizen>();
    ActsRecordingDelegate delegate;
};

TEST_F(CitizenActsTest, AWalkFollowsTheCyclesPassesCoincidingVerticesAndEndsAtTheLast) {
    // The first vertex is where it stands: it goes on to the second at once.
    citizen->moveOnPath({{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 3}}, "walk");
    EXPECT_EQ(citizen->view->calls, (std::vector<std::string>{"start _walk 0", "turn"}));
    EXPECT_EQ(citizen->currentPathIndex(), 1);
    // pace 2, one step a cycle: 2 × (t + sin(−2πt) / 2π).
    citizen->animationUpdated(0.25f);
    EXPECT_NEAR(citizen->position().x, 2 * (0.25 - 1 / (2 * M_PI)), 1e-5);
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"start moving"}));
    citizen->animationUpdated(2.0f);  // 4 units: the corner, and the duplicate passed with it
    EXPECT_TRUE(sameVertexIn(citizen->position(), Vertex{4, 0, 0}));
    EXPECT_EQ(citizen->currentPathIndex(), 3);
    citizen->animationUpdated(3.0f);  // 2 of the last 3 units
    EXPECT_TRUE(sameVertexIn(citizen->position(), Vertex{4, 0, 2}));
    citizen->animationUpdated(3.5f);
    EXPECT_TRUE(sameVertexIn(citizen->position(), Vertex{4, 0, 3}));
    EXPECT_EQ(citizen->view->calls.back(), "stop");
    citizen->animationStopped();
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"start moving", "end moving"}));
    EXPECT_EQ(citizen->currentPathIndex(), -1);
}

// A view that stops the walk on its last segment, short of the end, ends the move there:
// later cycles move nothing and read no vertex past the path.
TEST_F(CitizenActsTest, AWalkItsViewStopsOnTheLastSegmentStaysWhereItStopped) {
    citizen->moveOnPath({{0, 0, 0}, {4, 0, 0}}, "walk");
    citizen->animationUpdated(0.25f);
    const Vertex stoppedAt = citizen->position();
    ASSERT_GT(stoppedAt.x, 0);
    ASSERT_LT(stoppedAt.x, 4);
    citizen->animationStopped();
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"start moving", "end moving"}));
    EXPECT_EQ(citizen->currentPathIndex(), -1);
    const size_t calls = citizen->view->calls.size();
    for (float cycles : {0.5f, 3.0f, 10.0f}) citizen->animationUpdated(cycles);
    EXPECT_TRUE(sameVertexIn(citizen->position(), stoppedAt));
    EXPECT_EQ(citizen->view->calls.size(), calls);
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"start moving", "end moving"}));
}

TEST_F(CitizenActsTest, TheDistanceWalkedFollowsTheStepsOfTheCycle) {
    // Worked out apart from the client by golden/walk_distances.py (double precision, then
    // single); the first three are the figures the walk was specified with.
    struct Case {
        double pace;
        int steps;
        double gait;
        float cycles;
        float distance;
    };
    const Case cases[] = {
        {1.0, 1, 1.0, 0.125f, 0.0124604609f}, {1.0, 1, 1.0, 1.3f, 1.14863455f}, {1.2, 2, 1.5, 0.125f, 0.0863380283f},
        {0.5, 1, 1.0, 0.25f, 0.0454225279f},  {2.0, 3, 2.0, 0.7f, 1.36881697f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pace) + " " + std::to_string(c.steps) + " " + std::to_string(c.gait));
        citizen->timings = Dictionary::with({{"walk", Dictionary::with({{"pace", c.pace}, {"steps", c.steps}, {"gait", c.gait}})}});
        citizen->moveOnPath({{100, 0, 0}}, "walk");
        EXPECT_FLOAT_EQ(citizen->nextDistance(c.cycles), c.distance);
    }
    // The figure the walk was specified with, for 1.3 cycles counted in double precision.
    citizen->timings = Dictionary::with({{"walk", Dictionary::with({{"pace", 1}})}});
    citizen->moveOnPath({{100, 0, 0}}, "walk");
    EXPECT_NEAR(citizen->nextDistance(1.3f), 1.1486347f, 2e-7f);
}

// The walk's own sine against the library's, over the cycles a walk counts on one segment
// (short and long, in every quarter of a step) and the timings the items use.
TEST_F(CitizenActsTest, TheDistanceWalkedMatchesTheLibrarySineAcrossTheWalk) {
    for (const int steps : {1, 2, 3, 4, 7}) {
        for (const float gait : {0.5f, 1.0f, 1.5f, 2.0f}) {
            citizen->timings = Dictionary::with({{"walk", Dictionary::with({{"pace", 1.25}, {"steps", steps}, {"gait", gait}})}});
            citizen->moveOnPath({{100, 0, 0}}, "walk");
            const double twoPiSteps = 2 * M_PI * steps;
            for (float cycles = 0.01f; cycles < 60; cycles *= 1.013f) {
                const float expected = static_cast<float>(1.25 * (cycles + std::sin(-twoPiSteps * cycles) / (twoPiSteps * gait)));
                ASSERT_FLOAT_EQ(citizen->nextDistance(cycles), expected) << steps << " steps, gait " << gait << ", " << cycles << " cycles";
            }
        }
    }
    EXPECT_FLOAT_EQ(citizen->nextDistance(0), 0);
}

// Where a walk stands frame by frame, a thirtieth of a cycle apart, over short and long,
// sloping and coinciding segments: worked out apart from the client by
// golden/walk_positions.py, and held to the last bit.
TEST_F(CitizenActsTest, AWalkStandsFrameByFrameWhereItsDistanceFormulaPutsIt) {
    struct Frame {
        int frame;
        int32_t index;
        Vertex at;
    };
    struct Case {
        double pace;
        int steps;
        double gait;
        int stop;  // the frame that reaches the last vertex
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {0.5, 2, 1.5, 420,
         {
             {7, 1, {0.111151636f, 0.0f, 0.0f}}, {14, 1, {0.244122356f, 0.0f, 0.0f}},
             {21, 1, {0.334408641f, 0.0f, 0.0f}}, {28, 1, {0.486379325f, 0.0f, 0.0f}},
             {35, 1, {0.560361445f, 0.0f, 0.0f}}, {42, 1, {0.725227535f, 0.0f, 0.0f}},
             {49, 1, {0.790285945f, 0.0f, 0.0f}}, {56, 1, {0.959713578f, 0.0f, 0.0f}},
             {63, 1, {1.02477217f, 0.0f, 0.0f}}, {70, 1, {1.18963814f, 0.0f, 0.0f}},
             {77, 1, {1.2636205f, 0.0f, 0.0f}}, {84, 1, {1.41559052f, 0.0f, 0.0f}},
             {91, 3, {1.5f, 0.0f, 0.0f}}, {92, 3, {1.5f, 0.000729030988f, 0.0058322479f}},
             {98, 3, {1.5f, 0.0137866419f, 0.110293135f}}, {105, 3, {1.5f, 0.0302796401f, 0.242237121f}},
             {112, 3, {1.5f, 0.0414782055f, 0.331825644f}}, {119, 3, {1.5f, 0.0603278838f, 0.48262307f}},
             {126, 3, {1.5f, 0.0695041716f, 0.556033373f}}, {133, 3, {1.5f, 0.0899533406f, 0.719626725f}},
             {140, 3, {1.5f, 0.0980228335f, 0.784182668f}}, {147, 3, {1.5f, 0.11903774f, 0.952301919f}},
             {154, 3, {1.5f, 0.127107278f, 1.01685822f}}, {161, 3, {1.5f, 0.147556335f, 1.18045068f}},
             {168, 3, {1.5f, 0.156732783f, 1.25386226f}}, {175, 3, {1.5f, 0.17558226f, 1.40465808f}},
             {182, 3, {1.5f, 0.186781049f, 1.49424839f}}, {189, 3, {1.5f, 0.203273803f, 1.62619042f}},
             {196, 3, {1.5f, 0.217060715f, 1.73648572f}}, {203, 3, {1.5f, 0.23084709f, 1.84677672f}},
             {210, 3, {1.5f, 0.247340351f, 1.97872281f}}, {214, 4, {1.5f, 0.25f, 2.0f}},
             {215, 4, {1.49426401f, 0.249426395f, 2.00114727f}}, {217, 4, {1.47582459f, 0.247582465f, 2.00483513f}},
             {224, 4, {1.31493175f, 0.231493175f, 2.03701353f}}, {231, 4, {1.24273264f, 0.224273264f, 2.05145359f}},
             {238, 4, {1.09442484f, 0.209442481f, 2.08111501f}}, {245, 4, {1.0063138f, 0.20063138f, 2.09873724f}},
             {252, 4, {0.876544595f, 0.187654465f, 2.12469101f}}, {259, 4, {0.768073797f, 0.176807374f, 2.14638519f}},
             {266, 4, {0.659593821f, 0.165959388f, 2.16808128f}}, {273, 4, {0.529833436f, 0.152983338f, 2.19403338f}},
             {280, 4, {0.441713333f, 0.144171327f, 2.21165729f}}, {287, 4, {0.293412209f, 0.129341215f, 2.24131751f}},
             {294, 4, {0.221203685f, 0.122120366f, 2.25575924f}}, {301, 4, {0.0603153706f, 0.106031537f, 2.28793693f}},
             {308, 4, {-0.00318038464f, 0.0996819586f, 2.30063605f}}, {315, 4, {-0.16852653f, 0.083147347f, 2.33370543f}},
             {322, 4, {-0.232014179f, 0.076798588f, 2.34640288f}}, {329, 4, {-0.392918348f, 0.0607081652f, 2.37858367f}},
             {336, 4, {-0.465103865f, 0.0534896106f, 2.39302087f}}, {343, 4, {-0.613434315f, 0.0386565626f, 2.42268682f}},
             {350, 4, {-0.701520205f, 0.0298479795f, 2.44030404f}}, {357, 4, {-0.83131814f, 0.016868189f, 2.46626353f}},
             {364, 4, {-0.939759016f, 0.00602410734f, 2.48795176f}}, {370, 5, {-1.0f, 0.0f, 2.5f}},
             {371, 5, {-1.0f, 0.0f, 2.49412227f}}, {378, 5, {-1.0f, 0.0f, 2.3611486f}},
             {385, 5, {-1.0f, 0.0f, 2.24999881f}}, {392, 5, {-1.0f, 0.0f, 2.1388402f}},
             {399, 5, {-1.0f, 0.0f, 2.00587511f}}, {406, 5, {-1.0f, 0.0f, 1.91557908f}},
             {413, 5, {-1.0f, 0.0f, 1.76361549f}}, {420, 5, {-1.0f, 0.0f, 1.70000005f}}
         }},
        {1.25, 3, 0.5, 164,
         {
             {7, 1, {0.41780442f, 0.0f, 0.0f}}, {14, 1, {0.505375922f, 0.0f, 0.0f}},
             {21, 1, {0.797042489f, 0.0f, 0.0f}}, {28, 1, {1.2928046f, 0.0f, 0.0f}},
             {35, 1, {1.45833409f, 0.0f, 0.0f}}, {36, 3, {1.5f, 0.0f, 0.0f}},
             {37, 3, {1.5f, -0.00450131344f, -0.0360105075f}}, {42, 3, {1.5f, 0.0406780392f, 0.325424314f}},
             {49, 3, {1.5f, 0.0515399091f, 0.412319273f}}, {56, 3, {1.5f, 0.103362381f, 0.826899052f}},
             {63, 3, {1.5f, 0.155184358f, 1.24147487f}}, {70, 3, {1.5f, 0.166046053f, 1.32836843f}},
             {77, 3, {1.5f, 0.202223361f, 1.61778688f}}, {83, 4, {1.5f, 0.25f, 2.0f}},
             {84, 4, {1.53541613f, 0.253541619f, 1.99291682f}}, {91, 4, {1.05160224f, 0.20516023f, 2.08967948f}},
             {98, 4, {0.89006424f, 0.189006418f, 2.1219871f}}, {105, 4, {0.728523135f, 0.172852308f, 2.15429544f}},
             {112, 4, {0.24470818f, 0.124470815f, 2.25105834f}}, {119, 4, {-0.0399250984f, 0.0960074961f, 2.30798507f}},
             {126, 4, {-0.125387073f, 0.0874612927f, 2.32507753f}}, {133, 4, {-0.533127069f, 0.0466872901f, 2.40662551f}},
             {140, 4, {-0.940856934f, 0.00591430068f, 2.48817134f}}, {147, 5, {-1.0f, 0.0f, 2.5f}},
             {148, 5, {-1.0f, 0.0f, 2.53629065f}}, {154, 5, {-1.0f, 0.0f, 2.082196f}},
             {161, 5, {-1.0f, 0.0f, 1.99462557f}}, {164, 5, {-1.0f, 0.0f, 1.70000005f}}
         }},
    };
    const std::vector<Vertex> path = {{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 0, 0}, {1.5f, 0.25f, 2}, {-1, 0, 2.5f}, {-1, 0, 1.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps, gait " + std::to_string(c.gait));
        citizen->setPosition({0, 0, 0});
        citizen->view->calls.clear();
        delegate.heard.clear();
        citizen->timings = Dictionary::with({{"walk", Dictionary::with({{"file", "_walk"}, {"pace", c.pace}, {"steps", c.steps}, {"gait", c.gait}})}});
        citizen->moveOnPath(path, "walk");
        auto next = c.frames.begin();
        float cycles = 0;
        for (int frame = 1; frame <= c.stop; ++frame) {
            ASSERT_NE(citizen->view->calls.back(), "stop") << frame;
            cycles += 1.0f / 30;
            citizen->animationUpdated(cycles);
            if (next == c.frames.end() || next->frame != frame) continue;
            EXPECT_EQ(citizen->currentPathIndex(), next->index) << frame;
            EXPECT_EQ(citizen->position().x, next->at.x) << frame;
            EXPECT_EQ(citizen->position().y, next->at.y) << frame;
            EXPECT_EQ(citizen->position().z, next->at.z) << frame;
            ++next;
        }
        EXPECT_EQ(next, c.frames.end());
        EXPECT_EQ(citizen->view->calls, (std::vector<std::string>{"start _walk 0", "turn", "turn", "turn", "turn", "turn", "stop"}));
        citizen->animationStopped();
        EXPECT_EQ(delegate.heard, (std::vector<std::string>{"start moving", "end moving"}));
    }
}

TEST_F(CitizenActsTest, AMoveTellsTheDriveStarShownNowAndNoneAfterItWentOrWasReplaced) {
    // Counted from here on: a drive star being made takes the position once.
    auto movesOf = [](const Ref<ActsRecordingView>& star) { return std::exchange(star->moves, 0); };
    Ref<ActsRecordingView> first = citizen->view;
    ASSERT_EQ(citizen->associatedView().get(), first.get());
    movesOf(first);
    citizen->setPosition({1, 0, 0});
    EXPECT_EQ(movesOf(first), 1);
    // Remade when dirty: the new one hears the moves.
    citizen->view = make<ActsRecordingView>();
    citizen->setAssociatedViewDirty(true);
    ASSERT_EQ(citizen->associatedView().get(), citizen->view.get());
    movesOf(citizen->view);
    citizen->setPosition({2, 0, 0});
    EXPECT_EQ(movesOf(first), 0);
    EXPECT_EQ(movesOf(citizen->view), 1);
    // Set from outside, and then a drive star that is no citizen view.
    Ref<ActsRecordingView> third = make<ActsRecordingView>();
    citizen->setAssociatedView(third);
    citizen->setPosition({3, 0, 0});
    EXPECT_EQ(movesOf(third), 1);
    citizen->setAssociatedView(make<DriveStar>());
    citizen->setPosition({4, 0, 0});
    EXPECT_EQ(movesOf(third), 0);
    // Dropped: nobody hears.
    citizen->setAssociatedView(third);
    citizen->clearAssociatedView();
    citizen->setPosition({5, 0, 0});
    EXPECT_EQ(movesOf(third), 0);
    EXPECT_EQ(movesOf(citizen->view), 0);
}

TEST_F(CitizenActsTest, AnActsOwnPaceReplacesTheTimingsAndOneKindAlwaysWalksAt1Point2) {
    citizen->timings = Dictionary::with({{"walk", Dictionary::with({{"pace", 2}})}});
    struct Case {
        int32_t itemId;
        float actPace;
        float walked;  // after one whole cycle: the pace
    };
    for (const Case& c : {Case{1, 0, 2.0f}, Case{1, 0.5f, 0.5f}, Case{8500000, 0, 2.0f}, Case{8500000, 0.5f, 1.2f}}) {
        SCOPED_TRACE(std::to_string(c.itemId) + " " + std::to_string(c.actPace));
        citizen->setItemId(c.itemId);
        Act walk;
        walk.animation = "walk";
        walk.pace = c.actPace;
        walk.addPointToPath({100, 0, 0});
        walk.addPointToPath({100, 0, 0});
        walk.addPointToPath({100, 0, 5});
        EXPECT_EQ(walk.path.size(), 2u) << "a repeated vertex is stored once";
        citizen->playAct(walk);
        EXPECT_FLOAT_EQ(citizen->nextDistance(1.0f), c.walked);
    }
}

TEST_F(CitizenActsTest, AWalkWithoutAForwardPaceStepsFromVertexToVertexInsteadOfHanging) {
    Log::setSink([](std::string_view) {});
    for (double pace : {0.0, -2.0}) {
        SCOPED_TRACE(pace);
        citizen->timings = Dictionary::with({{"walk", Dictionary::with({{"file", "_walk"}, {"pace", pace}})}});
        delegate.heard.clear();
        citizen->setPosition({0, 0, 0});
        citizen->moveOnPath({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, "walk");
        citizen->animationUpdated(0.1f);
        EXPECT_TRUE(sameVertexIn(citizen->position(), Vertex{4, 0, 0}));
        citizen->animationUpdated(0.2f);
        EXPECT_TRUE(sameVertexIn(citizen->position(), Vertex{4, 0, 3}));
        EXPECT_EQ(citizen->view->calls.back(), "stop");
        citizen->animationStopped();
        EXPECT_EQ(delegate.heard.back(), "end moving");
    }
    Log::setSink(nullptr);
}

TEST_F(CitizenActsTest, AScriptTellsEachEndThenItsFinishAndAnActOfTheDelegateEndsIt) {
    Act idle;
    idle.animation = "idle";
    idle.orientation = 2;
    Act keep = idle;
    keep.orientation = -1;
    Act walk;
    walk.animation = "walk";
    walk.path = {{0, 0, 0}};  // where it stands: arrived at once
    citizen->setOrientation(1);
    citizen->play({idle, keep, walk});
    EXPECT_EQ(citizen->orientation(), 2);
    citizen->animationStopped();
    EXPECT_EQ(citizen->orientation(), 2);  // -1 keeps the facing
    citizen->animationStopped();
    EXPECT_EQ(citizen->view->calls.back(), "stop");
    citizen->animationStopped();
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"end acting", "end acting", "end moving", "finish"}));

    // A delegate that starts its own act at the end of the first ends the script.
    delegate.heard.clear();
    delegate.onEnd = [&](CitizenBase& c) {
        delegate.onEnd = nullptr;
        c.act("idle", 2);
    };
    citizen->play({idle, keep});
    citizen->animationStopped();
    citizen->animationStopped();
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"end acting", "end acting"}));
    EXPECT_EQ(citizen->view->calls.back(), "start _idle 2");
}

TEST_F(CitizenActsTest, NothingHappensForAnEmptyPathOrScriptAndClearingTellsNobody) {
    citizen->moveOnPath({}, "walk");
    citizen->play({});
    EXPECT_TRUE(citizen->view->calls.empty());
    citizen->moveOnPath({{5, 0, 0}}, "walk");
    citizen->clearAnimation();
    EXPECT_EQ(citizen->view->calls.back(), "stop");
    EXPECT_TRUE(citizen->path().empty());
    EXPECT_TRUE(citizen->animation().isNil());
    citizen->animationUpdated(10.0f);
    EXPECT_TRUE(sameVertexIn(citizen->position(), Vertex{0, 0, 0}));
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"start acting"}));
}

// ---------------------------------------------------------------- creatures and their manager

class CreatureActsTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        board_detail::seedRandom(11);
    }
    // Habitat 1 with citizens 5 and 6 at home; the constants' members given.
    Ref<Board> loadHabitat(const std::string& constants) {
        Ref<Board> board = load(R"("userCitizenEnabled": true, "randomAnimationPathChunkSize": 1, "maximumAnimatingOnSamePath": 1,
                                   "maximumXOverZPathAngle": 3, "maximumZOverXPathAngle": 3)" +
                                    (constants.empty() ? "" : ", " + constants),
                                R"("serializedCells": "1#0,0,4001,0,0", "serializedCitizens": "[{'id':5,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':3},{'id':6,'itemId':2001,'currentCellId':1,'homeCellId':1}]")");
        if (!board) return board;
        board->reconstructScene();
        // Both drawn at the habitat, as placing them would leave them.
        for (const int32_t id : {5, 6}) board->findCitizen(id)->setCell(board->cellById(1));
        return board;
    }
    static void givePaths(const char* json) {
        ItemBase::loadById(4001)->setInfo(JsonParser::parseWithString(std::string("{\"paths\": ") + json + "}").as<Dictionary>()->mutableCopy());
    }
    static void giveTimings(const char* json) {
        ItemBase::loadById(2001)->setAnimationTimings(JsonParser::parseWithString(std::string("{\"stage1\": ") + json + "}"));
    }
    static std::vector<std::string> names(const Dictionary* d) {
        std::vector<std::string> out;
        for (const Dictionary::Entry& e : *d) out.push_back(e.key.stringValue().str());
        return out;
    }
};

TEST_F(CreatureActsTest, AWalkingLineIsAStaircaseAlongThePathsSlope) {
    Ref<Board> board = loadHabitat("");
    ASSERT_TRUE(board);
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5));
    struct Case {
        const char* paths;
        std::vector<Vertex> line;
    };
    const Case cases[] = {
        // Steep along x: x first to its end, then z.
        {R"([{"x": 0, "z": 0, "xEnd": 4, "zEnd": 1}])", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 0, 1}}},
        {R"([{"x": 0, "z": 0, "xEnd": 10, "zEnd": 2}])",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0},
          {10, 0, 1}, {10, 0, 2}}},
        {R"([{"x": 0, "z": 0, "xEnd": 0, "zEnd": 3}])", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}},
        {R"([{"x": 3, "z": 4, "xEnd": 1, "zEnd": 4}])", {{3, 0, 4}, {2, 0, 4}, {1, 0, 4}}},
        // One point: the creature stands.
        {R"([{"x": 1, "z": 1, "xEnd": 1, "zEnd": 1}])", {{1, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paths);
        givePaths(c.paths);
        const std::vector<Vertex> line = CitizenManager::instance().pathForCell(*board->cellById(1), *pip);
        ASSERT_EQ(line.size(), c.line.size());
        for (size_t i = 0; i < line.size(); ++i) EXPECT_TRUE(sameVertexIn(line[i], c.line[i])) << i;
        EXPECT_EQ(pip->graphicsPathIndex(), 0);
    }
    // Without paths the default line runs from (-1, 1) to (1, -1), jittered at its slope of 1.
    givePaths("[]");
    const std::vector<Vertex> line = CitizenManager::instance().pathForCell(*board->cellById(1), *pip);
    ASSERT_EQ(line.size(), 5u);
    EXPECT_TRUE(sameVertexIn(line.front(), Vertex{-1, 0, 1}));
    EXPECT_TRUE(sameVertexIn(line.back(), Vertex{1, 0, -1}));
}

TEST_F(CreatureActsTest, AStepThatIsNotPositiveGoesStraightAndAFarEndDoesNotHangTheLine) {
    Log::setSink([](std::string_view) {});
    for (const char* chunk : {"0", "-1", "0.000001"}) {
        SCOPED_TRACE(chunk);
        Ref<Board> board = loadHabitat(std::string("\"randomAnimationPathChunkSize\": ") + chunk);
        ASSERT_TRUE(board);
        givePaths(R"([{"x": 0, "z": 0, "xEnd": 1000000, "zEnd": 0}])");
        const std::vector<Vertex> line = CitizenManager::instance().pathForCell(*board->cellById(1), *cast<CreatureCitizen>(board->findCitizen(5)));
        ASSERT_FALSE(line.empty());
        EXPECT_TRUE(sameVertexIn(line.front(), Vertex{0, 0, 0}));
        if (std::string(chunk) == "0.000001") {
            EXPECT_EQ(line.size(), 4096u) << "cut";
        } else {
            ASSERT_EQ(line.size(), 2u) << "start and end";
            EXPECT_TRUE(sameVertexIn(line.back(), Vertex{1000000, 0, 0}));
        }
    }
    Log::setSink(nullptr);
}

TEST_F(CreatureActsTest, AFullPathIsLeftForOneWithRoomAndPathZeroTakesAnyNumber) {
    Ref<Board> board = loadHabitat("");
    ASSERT_TRUE(board);
    givePaths(R"([{"x": 0, "z": 0, "xEnd": 1, "zEnd": 0}, {"x": 0, "z": 0, "xEnd": 0, "zEnd": 1}, {"x": 0, "z": 0, "xEnd": 2, "zEnd": 0}])");
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5)), bo = cast<CreatureCitizen>(board->findCitizen(6));
    bo->setGraphicsPathIndex(1);  // path 1 holds its one creature
    for (int i = 0; i < 20; ++i) {
        CitizenManager::instance().pathForCell(*board->cellById(1), *pip);
        EXPECT_NE(pip->graphicsPathIndex(), 1);
    }
    // Paths 1 and 2 full (one creature is asking again from path 2): path 0.
    bo->setGraphicsPathIndex(2);
    pip->setGraphicsPathIndex(1);
    CitizenManager::instance().pathForCell(*board->cellById(1), *bo);
    EXPECT_EQ(bo->graphicsPathIndex(), 0);
}

TEST_F(CreatureActsTest, AFlyingCreatureTakesAFlyingPathWithRoomBeforeAGroundOne) {
    Ref<Board> board = loadHabitat("");
    ASSERT_TRUE(board);
    // Path 0 is on the ground, 1 and 2 in the air; creature 6 holds path 1.
    givePaths(R"([{"x": 0, "z": 0, "xEnd": 1, "zEnd": 0}, {"x": 0, "z": 0, "xEnd": 0, "zEnd": 1, "flying": true},
                  {"x": 0, "z": 0, "xEnd": 2, "zEnd": 0, "flying": true}])");
    ItemBase::loadById(2001)->setInfo(Dictionary::mutableWith({{"useFlyingAnimation", true}}));
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5)), bo = cast<CreatureCitizen>(board->findCitizen(6));
    bo->setGraphicsPathIndex(1);
    for (int i = 0; i < 10; ++i) {
        pip->setGraphicsPathIndex(0);  // where it stands counts too; path 0 never does
        CitizenManager::instance().pathForCell(*board->cellById(1), *pip);
        EXPECT_EQ(pip->graphicsPathIndex(), 2) << "the flying path with room";
    }
    // Both flying paths full: the ground path.
    givePaths(R"([{"x": 0, "z": 0, "xEnd": 1, "zEnd": 0}, {"x": 0, "z": 0, "xEnd": 0, "zEnd": 1, "flying": true}])");
    CitizenManager::instance().pathForCell(*board->cellById(1), *pip);
    EXPECT_EQ(pip->graphicsPathIndex(), 0);
    // A ground creature takes the ground path while one has room, and a flying one only after.
    ItemBase::loadById(2001)->setInfo(Dictionary::mutableDictionary());
    givePaths(R"([{"x": 0, "z": 0, "xEnd": 1, "zEnd": 0, "flying": true}, {"x": 0, "z": 0, "xEnd": 0, "zEnd": 1, "flying": true},
                  {"x": 0, "z": 0, "xEnd": 2, "zEnd": 0}])");
    for (int i = 0; i < 10; ++i) {
        pip->setGraphicsPathIndex(0);  // where it stands counts too; path 0 never does
        CitizenManager::instance().pathForCell(*board->cellById(1), *pip);
        EXPECT_EQ(pip->graphicsPathIndex(), 2);
    }
}

TEST_F(CreatureActsTest, WhileACreaturesDetailsAreOpenTheOthersStandStill) {
    Ref<Board> board = loadHabitat("");
    ASSERT_TRUE(board);
    Ref<FakeGameScreenServices> screen = make<FakeGameScreenServices>();
    SingletonSlot<GameScreenServices>::install(screen);
    givePaths(R"([{"x": 1, "z": 1, "xEnd": 1, "zEnd": 1}])");
    // The transition leads on to a2 at its end, unless the creature stands still.
    giveTimings(R"({"a1a2": {}, "a2": {"probabilityWeight": 1}, "a3": {"pace": 1}})");
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5)), bo = cast<CreatureCitizen>(board->findCitizen(6));
    CitizenManager& manager = CitizenManager::instance();
    for (const Ref<CreatureCitizen>& c : {pip, bo}) manager.initializeGraphicsPathForCitizen(*c, board->cellById(1).get());
    screen->citizenDetailsId = 5;
    for (const Ref<CreatureCitizen>& c : {pip, bo}) {
        c->act("a1a2");
        c->animationStopped();
    }
    EXPECT_EQ(bo->animation().str(), "a1a2") << "another creature gets no next act";
    EXPECT_EQ(pip->animation().str(), "a2") << "the creature shown goes on";
    screen->citizenDetailsId = 0;
    bo->animationStopped();
    EXPECT_EQ(bo->animation().str(), "a2") << "closed: it goes on";
    SingletonSlot<GameScreenServices>::reset();
}

TEST_F(CreatureActsTest, APlacedCreatureWalksItsLineAndTheNextWalkGoesBack) {
    Ref<Board> board = loadHabitat("");
    ASSERT_TRUE(board);
    givePaths(R"([{"x": 0, "z": 0, "xEnd": 2, "zEnd": 0}])");
    giveTimings(R"({"a1": {"file": "_idle", "probabilityWeight": 1}, "a3": {"file": "_walk", "pace": 1}})");
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5));
    CitizenManager& manager = CitizenManager::instance();
    manager.initializeGraphicsPathForCitizen(*pip, board->cellById(1).get());
    EXPECT_EQ(pip->delegate(), &manager);
    EXPECT_EQ(pip->animation().str(), "a3");
    EXPECT_FALSE(pip->swimming());
    ASSERT_EQ(pip->path().size(), 3u);
    EXPECT_TRUE(sameVertexIn(pip->path().front(), Vertex{0, 0, 0}));
    const std::vector<Vertex>& back = manager.storedPath(5);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(sameVertexIn(back.front(), Vertex{2, 0, 0}));

    manager.citizenAct(*pip, "a3", pip->animationTiming("a3").get());
    EXPECT_TRUE(sameVertexIn(pip->path().front(), Vertex{2, 0, 0}));
    EXPECT_TRUE(sameVertexIn(manager.storedPath(5).front(), Vertex{0, 0, 0}));
    // An animation without a pace plays once in place.
    manager.citizenAct(*pip, "a1", pip->animationTiming("a1").get());
    EXPECT_TRUE(pip->path().empty());
    EXPECT_EQ(pip->animation().str(), "a1");

    // A creature whose kind has no timings, or that is away from its habitat, is not placed.
    Ref<CreatureCitizen> bo = cast<CreatureCitizen>(board->findCitizen(6));
    bo->setCurrentCellId(0);
    manager.initializeGraphicsPathForCitizen(*bo, board->cellById(1).get());
    EXPECT_EQ(bo->delegate(), nullptr);
}

// A creature is drawn at the cell it was last placed at: not while it is in a metamorphosis
// cave, the storage cave or the hospital (nor in the habitat it left for them), at a breeding
// cave with the other parent, and in its habitat again once back home.
TEST_F(CreatureActsTest, ACreatureInABuildingThatHidesItIsDrawnNowhereUntilItIsPlacedAtHomeAgain) {
    Ref<Board> board = load(R"("userCitizenEnabled": true)",
                            R"("serializedCells": "1#0,0,4001,0,0;2#480,0,3007,0,0;3#960,0,3011,0,0;4#0,480,3020,0,0;5#480,480,3005,0,0",
                               "serializedCitizens": "[{'id':5,'itemId':2001,'currentCellId':1,'homeCellId':1}]")");
    ASSERT_TRUE(board);
    board->reconstructScene();
    giveTimings(R"({"a1": {"probabilityWeight": 1}, "a3": {"pace": 1}})");
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5));
    CitizenManager& manager = CitizenManager::instance();
    const struct {
        const char* where;
        int32_t cellId;
        int32_t drawnAt;  // 0: drawn nowhere
    } moves[] = {
        {"at home", 1, 1},         {"in the metamorphosis cave", 2, 0}, {"back home", 1, 1}, {"in the storage cave", 3, 0},
        {"in the hospital", 4, 0}, {"breeding", 5, 5},                  {"home at last", 1, 1},
    };
    for (const auto& move : moves) {
        pip->setCurrentCellId(move.cellId);  // as the board manager's move leaves it
        manager.initializeGraphicsPathForCitizen(*pip, board->cellById(move.cellId).get());
        EXPECT_EQ(pip->cell() ? pip->cell()->cellId() : 0, move.drawnAt) << move.where;
    }
    // Placed at no cell, or a kind without motions from another world: drawn nowhere; a kind
    // without motions of this world stays where it was drawn.
    manager.initializeGraphicsPathForCitizen(*pip, nullptr);
    EXPECT_FALSE(pip->cell());
    manager.initializeGraphicsPathForCitizen(*pip, board->cellById(1).get());
    ItemBase::loadById(2001)->setAnimationTimings(Value());
    manager.initializeGraphicsPathForCitizen(*pip, board->cellById(5).get());
    EXPECT_EQ(pip->cell().get(), board->cellById(1).get()) << "left as it was";
    pip->setBoardVersion(2);
    manager.initializeGraphicsPathForCitizen(*pip, board->cellById(1).get());
    EXPECT_FALSE(pip->cell());
}

TEST_F(CreatureActsTest, AtTheEndOfAnActTheNextIsDrawnAmongThoseWhoseMotionIsLoaded) {
    Ref<Board> board = loadHabitat("");
    ASSERT_TRUE(board);
    givePaths(R"([{"x": 1, "z": 1, "xEnd": 1, "zEnd": 1}])");
    // No motion file is loaded (these timings name none): candidates go, in order, while two
    // remain; the transition is what is left.
    giveTimings(R"({"a1": {"probabilityWeight": 5}, "a1a2": {}, "a2": {"probabilityWeight": 1}, "a3": {"pace": 1}})");
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5));
    CitizenManager::instance().initializeGraphicsPathForCitizen(*pip, board->cellById(1).get());
    EXPECT_EQ(pip->animation().str(), "a3");
    pip->act("a1");
    pip->animationStopped();
    EXPECT_EQ(pip->animation().str(), "a1a2");
    // One candidate stays whatever its motion; the walk goes along the stored line.
    pip->animationStopped();
    EXPECT_EQ(pip->animation().str(), "a2");
    pip->act("a3");
    pip->animationStopped();
    EXPECT_EQ(pip->animation().str(), "a3");
    EXPECT_EQ(pip->path().size(), 1u);
}

TEST_F(CreatureActsTest, TheAnimationsThatMayFollowAndTheMediumOfThePath) {
    Ref<Board> board = loadHabitat("");
    ASSERT_TRUE(board);
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5));
    // On a land path: the swimming animations and the transitions into them go.
    giveTimings(R"({"a1": {}, "a1a2": {}, "a2": {}, "a2a3": {}, "a3": {}, "a1b1": {}, "b1": {}})");
    pip->updateAnimationTimings();
    EXPECT_EQ(names(pip->availableNextAnimationTimings().get()), (std::vector<std::string>{"a1", "a1a2", "a2", "a2a3", "a3"}));
    struct Case {
        const char* current;
        std::vector<std::string> next;
    };
    const Case cases[] = {
        {"a1", {"a1", "a1a2"}},         // itself and the transitions leaving it
        {"a1a2", {"a2"}},               // what the transition leads to
        {"a2", {"a2", "a2a3", "a1"}},   // and back to a1
        {"c1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        pip->act(c.current);
        EXPECT_EQ(names(pip->nextPossibleAnimations().get()), c.next);
    }
    EXPECT_EQ(pip->animationBaseName().str(), "");
    ItemBase::loadById(2001)->setItemView(Dictionary::mutableWith({{"animationBaseName", "pip"}}));
    EXPECT_EQ(pip->animationBaseName().str(), "pip_1");

    // On a water path the land animations go, but one always stays.
    givePaths(R"([{"x": 0, "z": 0, "xEnd": 1, "zEnd": 0, "water": 1}])");
    pip->setGraphicsPathIndex(0);
    giveTimings(R"({"a1": {}, "a3": {}})");
    pip->updateAnimationTimings();
    EXPECT_EQ(names(pip->availableNextAnimationTimings().get()), (std::vector<std::string>{"a3"}));
    giveTimings(R"({"a1": {}, "b2": {}, "a1b1": {}, "b1": {}})");
    pip->updateAnimationTimings();
    EXPECT_EQ(names(pip->availableNextAnimationTimings().get()), (std::vector<std::string>{"b2", "a1b1", "b1"}));
    pip->act("b2");
    EXPECT_EQ(names(pip->nextPossibleAnimations().get()), (std::vector<std::string>{"b2", "b1"}));
}

TEST_F(CreatureActsTest, AWalkingCreatureFacesTheDirectionOfItsStep) {
    Ref<Board> board = loadHabitat("");
    ASSERT_TRUE(board);
    Ref<Citizen> pip = cast<Citizen>(board->findCitizen(5));
    struct Case {
        Vertex to;
        int32_t facing;
    };
    for (const Case& c : {Case{{1, 0, 0}, 1}, Case{{0, 0, -1}, 2}, Case{{0, 0, 1}, 0}, Case{{-1, 0, 0}, 3}}) {
        pip->setPosition(Vertex{0, 0, 0});
        pip->moveOnPath({c.to}, "a3");
        EXPECT_EQ(pip->orientation(), c.facing) << c.to.x << "," << c.to.z;
    }
    pip->clearAnimation();
    pip->setOrientation(3);
    EXPECT_EQ(pip->orientation(), 3);  // standing: the stored facing
}

TEST_F(CreatureActsTest, ACellsCustomStepsPlayInTurnThenEndInRandomActsOrAStop) {
    Ref<Board> board = load(R"("userCitizenEnabled": true)",
                            R"("serializedCells": "1#0,0,4001,0,0;2#480,0,3060,0,0", "serializedCitizens": "[{'id':5,'itemId':2001,'currentCellId':2,'homeCellId':1}]")");
    ASSERT_TRUE(board);
    board->reconstructScene();
    Ref<ItemBase> workshop = ItemBase::loadById(3060);
    workshop->setInfo(JsonParser::parseWithString(R"({"customActions": {
        "1": {"animation": "a1", "initialPosition": {"x": 1, "y": 0, "z": 2}},
        "2": {"animation": "a3", "moveToPosition": {"x": 3, "y": 0, "z": 2}}}})").as<Dictionary>()->deepCopy());
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen(5));
    CitizenManager& manager = CitizenManager::instance();
    pip->setDelegate(&manager);
    for (const bool stops : {false, true}) {
        SCOPED_TRACE(stops);
        workshop->info()->dictionaryForKey("customActions")->setBOOL(stops, "stopAnimation");
        manager.startCustomActs(*pip, board->cellById(2).get());
        EXPECT_EQ(pip->animation().str(), "a1");
        EXPECT_TRUE(sameVertexIn(pip->position(), Vertex{1, 0, 2}));
        EXPECT_EQ(pip->customState(), 2);
        pip->animationStopped();
        EXPECT_EQ(pip->animation().str(), "a3");
        ASSERT_EQ(pip->path().size(), 1u);
        EXPECT_TRUE(sameVertexIn(pip->path()[0], Vertex{3, 0, 2}));
        EXPECT_EQ(pip->customState(), 3);
        // No step 3: back to random acts (this creature has none to play), or a stop.
        pip->animationStopped();
        EXPECT_EQ(pip->customState(), stops ? 0 : 3);
        EXPECT_EQ(pip->animation().isNil(), stops);
        EXPECT_EQ(!pip->cell(), stops) << "a stop leaves it drawn nowhere";
    }
    // Only at the cell the creature is at.
    pip->setCustomState(0);
    manager.startCustomActs(*pip, board->cellById(1).get());
    EXPECT_EQ(pip->customState(), 0);
}

TEST_F(CreatureActsTest, AWeightedKeyIsTheFirstWhoseRunningTotalExceedsTheDraw) {
    board_detail::seedRandom(3);
    std::vector<uint32_t> draws;
    for (int i = 0; i < 12; ++i) draws.push_back(board_detail::randomUInt32());
    struct Case {
        Ref<Dictionary> weights;
        std::function<std::string(uint32_t)> expected;
    };
    const Case cases[] = {
        // A weight of 0 never wins, even on a draw of 0.
        {Dictionary::with({{"1", 0}, {"2", 5}}), [](uint32_t) { return "2"; }},
        // Even weights reach the last key.
        {Dictionary::with({{"2", 1}, {"3", 1}}), [](uint32_t r) { return r % 2 == 0 ? "2" : "3"; }},
        // A negative weight counts 0: it neither wins nor lowers the others' share.
        {Dictionary::with({{"1", -5}, {"2", 1}, {"3", 1}}), [](uint32_t r) { return r % 2 == 0 ? "2" : "3"; }},
        // No weight at all: the first key.
        {Dictionary::with({{"7", 0}, {"8", -2}}), [](uint32_t) { return "7"; }},
    };
    bool sawLast = false;
    for (const Case& c : cases) {
        board_detail::seedRandom(3);
        for (const uint32_t draw : draws) {
            const std::string got = CitizenManager::calculateWeightedRandom(c.weights.get()).str();
            EXPECT_EQ(got, c.expected(draw)) << draw;
            sawLast = sawLast || got == "3";
        }
    }
    EXPECT_TRUE(sawLast) << "the seeded draws reach the last key";
    EXPECT_EQ(CitizenManager::calculateWeightedRandom(Dictionary::dictionary().get()).str(), "0");
    EXPECT_EQ(CitizenManager::calculateWeightedRandom(nullptr).str(), "0");
}

}  // namespace
