// Walking avatars: steps along a path and the way they face, paths searched or with one
// corner, facing cells and other avatars, the frame lists of the item and the figure's
// texture, the emotion icon and the drive star's tick.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/AvatarBase.h"
#include "vannic/framework/BoardObjects/AvatarDriveStarBase.h"

namespace {

// An avatar that walks, acts as a test tells it and records its hooks in order.
class WalkingAvatar : public AvatarBase {
public:
    bool isActive = true, acts = false, animates = false;
    Ref<Array> files = Array::with({"a.q7i", "b.q7i", "c.q7i", "d.q7i"});
    std::vector<std::string> hooks;
    bool walking() override { return true; }
    bool active() override { return isActive; }
    bool act() override {
        hooks.push_back("act");
        return acts;
    }
    bool processActionAnimation() override {
        hooks.push_back("animate");
        return animates;
    }
    Ref<Array> textures() override { return files; }
    Ref<DriveStar> driveStarInstanceForThisModel() override {
        Ref<AvatarDriveStarBase> star = make<HoldingDriveStar>();
        star->initWithModel(this);
        return star;
    }

    // Holds the last frame when the avatar's state is 3.
    class HoldingDriveStar : public AvatarDriveStarBase {
    public:
        bool holdLastFrame() const override { return avatar() && avatar()->state() == 3; }
    };
};

// A path through the points, the first one being point 0, walked toward point 1.
void walk(AvatarBase& avatar, std::initializer_list<std::pair<float, float>> points) {
    avatar.path().points.clear();
    std::vector<std::pair<float, float>> list(points);
    for (auto it = list.rbegin(); it != list.rend(); ++it) avatar.path().pushFront(it->first, it->second);
    avatar.setPathTarget(1);
    avatar.setReachedDestination(false);
    avatar.setStepProgress(0);
    if (!list.empty()) {
        avatar.setX(list.front().first);
        avatar.setZ(list.front().second);
    }
}

std::vector<std::pair<float, float>> pathPoints(const AvatarBase& avatar) {
    std::vector<std::pair<float, float>> out;
    for (PathPoint* p = avatar.path().points.first(); p; p = p->next) out.emplace_back(p->x, p->z);
    return out;
}

class AvatarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        DriveModel::setCanRenderItemsHook([] { return true; });
        avatar_->setStepSize(10);
    }
    void TearDown() override {
        DriveModel::setCanRenderItemsHook(nullptr);
        BoardObjectsTest::TearDown();
    }
    AvatarDriveStarBase& view() { return *cast<AvatarDriveStarBase>(avatar_->associatedView()); }
    void setTimings(const std::string& json) { addItem(77)->setAnimationTimings(Value(JsonParser::parseWithString(json))); }

    Ref<WalkingAvatar> avatar_ = make<WalkingAvatar>();
};

TEST_F(AvatarTest, EachStepFacesByItsDirectionAndAStandingStepKeepsTheFacing) {
    const struct {
        float dx, dz;
        int32_t orientation;
    } rows[] = {{1, -1, 1},  {-1, 1, 0}, {1, 1, 1},  {-1, -1, 2}, {2, 1, 1}, {1, 0, 1},
                {-1, 0, 3},  {0, 1, 0},  {0, -1, 2}, {3, -1, 1},  {-1, 3, 0}, {0, 0, 3}};
    for (const auto& row : rows) {
        avatar_->setAvatarOrientation(3);
        walk(*avatar_, {{5, 5}, {5 + row.dx, 5 + row.dz}});
        EXPECT_EQ(avatar_->step(), true) << row.dx << "," << row.dz;
        EXPECT_EQ(avatar_->avatarOrientation(), row.orientation) << row.dx << "," << row.dz;
        EXPECT_FLOAT_EQ(avatar_->lastTravelDistance(), std::hypot(row.dx, row.dz));
    }
}

TEST_F(AvatarTest, StepsCoverTheStepSizeLandExactlyOnEachPointAndEndTheWalkThere) {
    avatar_->setStepSize(0.4f);
    walk(*avatar_, {{0, 0}, {1, 0}, {1, 2}});
    std::vector<std::pair<float, float>> visited;
    while (avatar_->step()) visited.emplace_back(avatar_->x(), avatar_->z());
    // The step past (1, 0) stops on it; the next segment starts from there, 0.4 of 2 at a time.
    const std::vector<std::pair<float, float>> expected = {{0.4f, 0}, {0.8f, 0}, {1, 0},    {1, 0.4f},
                                                           {1, 0.8f}, {1, 1.2f}, {1, 1.6f}, {1, 2}};
    ASSERT_EQ(visited.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(visited[i].first, expected[i].first, 1e-5) << i;
        EXPECT_NEAR(visited[i].second, expected[i].second, 1e-5) << i;
    }
    EXPECT_TRUE(avatar_->reachedDestination());
    EXPECT_EQ(avatar_->pathTarget(), 2u);
    EXPECT_NEAR(avatar_->lastTravelDistance(), 0.4f, 1e-5) << "kept after the walk";
    EXPECT_FALSE(avatar_->step());

    // A segment of length 0 advances by the step size; paths of 0 and 1 point end at once.
    walk(*avatar_, {{3, 3}, {3, 3}, {4, 3}});
    avatar_->setStepSize(0.5f);
    EXPECT_TRUE(avatar_->step());
    EXPECT_FLOAT_EQ(avatar_->stepProgress(), 0.5f);
    for (auto points : {std::initializer_list<std::pair<float, float>>{}, {{7, 7}}}) {
        walk(*avatar_, points);
        avatar_->setLastTravelDistance(9);
        EXPECT_FALSE(avatar_->step());
        EXPECT_TRUE(avatar_->reachedDestination());
        EXPECT_EQ(avatar_->lastTravelDistance(), 0);
    }
}

TEST_F(AvatarTest, PathsWithOneCornerSearchedPathsAndTheirFallback) {
    avatar_->setDirectPathBetween(Vertex{1, 0, 1}, Vertex{5, 0, 2}, PathFinder(8, 8));
    EXPECT_EQ(pathPoints(*avatar_), (std::vector<std::pair<float, float>>{{1, 1}, {1, 2}, {5, 2}})) << "x differs more: z first";
    avatar_->setDirectPathBetween(Vertex{1, 0, 1}, Vertex{2, 0, 6}, PathFinder(8, 8));
    EXPECT_EQ(pathPoints(*avatar_), (std::vector<std::pair<float, float>>{{1, 1}, {2, 1}, {2, 6}}));
    EXPECT_EQ(avatar_->getPathDestination().x, 2);
    EXPECT_EQ(avatar_->getPathDestination().z, 6);

    // The search may start and end on occupied cells; their costs come back.
    PathFinder finder(8, 8);
    finder.setCost(1, 1, 1);
    finder.setCost(4, 1, 1);
    EXPECT_FALSE(AvatarBase::pathSpotAvailable(Vertex{1.5f, 0, 1.5f}, finder));
    EXPECT_TRUE(AvatarBase::pathSpotAvailable(Vertex{2.5f, 0, 1.5f}, finder));
    ASSERT_TRUE(avatar_->setPathBetween(Vertex{1, 0, 1}, Vertex{4, 0, 1}, finder));
    EXPECT_EQ(avatar_->pathTarget(), 1u);
    EXPECT_EQ(finder.cost(1, 1), 1u);
    EXPECT_EQ(finder.cost(4, 1), 1u);
    EXPECT_EQ(pathPoints(*avatar_).front(), (std::pair<float, float>{1, 1}));
    EXPECT_EQ(pathPoints(*avatar_).back(), (std::pair<float, float>{4, 1}));

    // Walled in: no way, an empty path; both ends in one cell: straight there.
    PathFinder walled(8, 8);
    for (int32_t i = 0; i < 8; ++i) walled.setCost(3, i, 1);
    EXPECT_FALSE(avatar_->setPathBetween(Vertex{1, 0, 1}, Vertex{5, 0, 1}, walled));
    EXPECT_EQ(avatar_->path().points.num, 0u);
    EXPECT_EQ(avatar_->getPathDestination().x, 0);
    walled.setCost(3, 3, 1);
    const struct {
        float bx, bz;
        size_t points;
    } sameCell[] = {{3.7f, 3.2f, 2}, {3.2f, 3.9f, 2}, {3.6f, 3.5f, 2}, {3.2f, 3.2f, 0}};
    for (const auto& row : sameCell) {
        EXPECT_EQ(avatar_->setPathBetween(Vertex{3.2f, 0, 3.2f}, Vertex{row.bx, 0, row.bz}, walled), row.points > 0);
        EXPECT_EQ(avatar_->path().points.num, row.points);
        if (row.points) {
            EXPECT_EQ(pathPoints(*avatar_).back(), (std::pair<float, float>{row.bx, row.bz}));
        }
        EXPECT_EQ(walled.cost(3, 3), 1u);
    }
}

TEST_F(AvatarTest, FacingACellByItsItemsRotationAndTurningToCellsAndAvatars) {
    // Rotation r is item 500 + 100 r of group 500; 240 x 120 server units.
    for (int32_t r = 0; r < 4; ++r) {
        Ref<TestItem> item = addItem(500 + 100 * r, 240, 120);
        item->setGroup(500);
    }
    const struct {
        int32_t rotation;
        float x, z;
        int32_t orientation;
    } rows[] = {{0, 2, 4, 2}, {1, 4, 3, 3}, {2, 2, 2, 0}, {3, 0, 3, 1}};
    for (const auto& row : rows) {
        Ref<CellBase> cell = place(240, 360, 500 + 100 * row.rotation);
        avatar_->setX(-9);
        avatar_->setZ(-9);
        avatar_->setLocationToFaceCell(*cell);
        EXPECT_EQ(avatar_->x(), row.x) << row.rotation;
        EXPECT_EQ(avatar_->z(), row.z) << row.rotation;
        EXPECT_EQ(avatar_->avatarOrientation(), row.orientation) << row.rotation;
        const Vertex spot = AvatarBase::locationToFaceCell(*cell);
        EXPECT_EQ(spot.x, row.x);
        EXPECT_EQ(spot.z, row.z);
    }

    // turnToCell: in front (x) first, then in front (z), then behind in x, else behind in z.
    Ref<CellBase> cell = place(240, 360, 500);
    const struct {
        float x, z;
        int32_t orientation;
    } turns[] = {{1.9f, 9, 1}, {2, 2.9f, 0}, {4, 3, 3}, {3.9f, 3, 2}};
    for (const auto& t : turns) {
        avatar_->setX(t.x);
        avatar_->setZ(t.z);
        avatar_->turnToCell(*cell);
        EXPECT_EQ(avatar_->avatarOrientation(), t.orientation) << t.x << "," << t.z;
    }

    Ref<WalkingAvatar> other = make<WalkingAvatar>();
    other->setX(5);
    other->setZ(5);
    const struct {
        float x, z;
        int32_t orientation;
    } faces[] = {{4, 6, 2}, {4, 4, 1}, {5, 6, 2}, {5, 4, 0}, {6, 4, 0}, {6, 6, 3}, {6, 5, 3}};
    for (const auto& f : faces) {
        avatar_->setX(f.x);
        avatar_->setZ(f.z);
        avatar_->turnToAvatar(*other);
        EXPECT_EQ(avatar_->avatarOrientation(), f.orientation) << f.x << "," << f.z;
    }
}

TEST_F(AvatarTest, ItemTimingsBecomeFrameListsOnceAndMalformedOnesStayBounded) {
    avatar_->setItemId(77);
    EXPECT_FALSE(avatar_->animationTimings()) << "no item yet";
    addItem(77);
    EXPECT_FALSE(avatar_->animationTimings()) << "an item without timings";
    context().items()->objectForKey("77").ptr<ItemBase>()->setAnimationTimings(Value(JsonParser::parseWithString(
        R"({"defaultDuration": 0.25, "walk": [{"frames": 2}, {"frameId": 9}],
            "wave": [{"frameId": 3, "duration": 0.5}, {"sound": "hi.caf"}, 7],
            "none": [], "huge": [{"frames": 2000000000}], "odd": 5})")));
    Ref<Dictionary> timings = avatar_->animationTimings();
    ASSERT_TRUE(timings);
    EXPECT_EQ(timings->count(), 3u) << "walk, wave and huge";
    Ref<Array> walk = timings->arrayForKey("walk");
    ASSERT_EQ(walk->count(), 2u) << "a count of frames; the rest of the list is not read";
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(walk->objectAtIndex(static_cast<size_t>(i)).ptr<Dictionary>()->intForKey("frameId"), i);
        EXPECT_FLOAT_EQ(walk->objectAtIndex(static_cast<size_t>(i)).ptr<Dictionary>()->floatForKey("duration"), 0.25f);
    }
    Ref<Array> wave = timings->arrayForKey("wave");
    ASSERT_EQ(wave->count(), 3u);
    const Dictionary* second = wave->objectAtIndex(1).ptr<Dictionary>();
    EXPECT_EQ(second->intForKey("frameId"), 0);
    EXPECT_FLOAT_EQ(second->floatForKey("duration"), 0.25f);
    EXPECT_EQ(second->stringForKey("sound").str(), "hi.caf");
    EXPECT_FLOAT_EQ(wave->objectAtIndex(0).ptr<Dictionary>()->floatForKey("duration"), 0.5f);
    EXPECT_EQ(timings->arrayForKey("huge")->count(), 4096u) << "a frame count beyond any animation is capped";
    EXPECT_EQ(avatar_->animationTimings(), timings) << "built once";
}

TEST_F(AvatarTest, AnActionsFramesAdvanceByTheirDurationsLoopOrHoldAndRestartOnANewAction) {
    setTimings(R"({"defaultDuration": 0.2, "walk": [{"frames": 3}], "sit": [{"frameId": 9, "duration": 1}]})");
    for (int32_t state : {0, 3}) {
        Ref<WalkingAvatar> avatar = make<WalkingAvatar>();
        avatar->setItemId(77);
        avatar->setState(state);
        avatar->setAction("walk");
        Ref<WalkingAvatar::HoldingDriveStar> star = make<WalkingAvatar::HoldingDriveStar>();
        star->initWithModel(avatar.get());
        std::vector<int32_t> frames;
        for (int i = 0; i < 4; ++i) {
            clock_->set(kNow + 0.25 * i);
            frames.push_back(star->nextFrameIndex());
        }
        EXPECT_EQ(frames, (state == 3 ? std::vector<int32_t>{0, 1, 2, 2} : std::vector<int32_t>{0, 1, 2, 0})) << state;
        clock_->advance(0.05);
        EXPECT_EQ(star->nextFrameIndex(), frames.back()) << "before the frame's time is up";

        // A new action starts at its first frame; a frame past the textures shows the last one.
        avatar->setAction("sit");
        EXPECT_EQ(star->nextFrameIndex(), 3);
        EXPECT_EQ(star->currentFrame(), 9);
        EXPECT_FLOAT_EQ(star->animationFrameDuration(), 1.0f);
    }
}

TEST_F(AvatarTest, TheFigureChangesTextureOnlyWhenForcedOrAfterTheDistancePerAnimation) {
    avatar_->setStepSize(0.1f);
    walk(*avatar_, {{0, 0}, {5, 0}});
    AvatarDriveStarBase& star = view();
    BillboardPrimitive* figure = star.avatarBillboard();
    EXPECT_EQ(texture(figure), "a.q7i") << "the first refresh is forced";
    EXPECT_EQ(star.avatarStateIndex(), 1);
    EXPECT_EQ(figure->width(), 1.0f);
    EXPECT_EQ(figure->height(), 2.0f);
    EXPECT_EQ(figure->priority(), 20);
    EXPECT_EQ(figure->layer(), 100);

    // Without an action the textures follow the count of changes; 0.13 per change.
    std::vector<std::string> shown;
    for (int tick = 0; tick < 6; ++tick) {
        star.selfRefresh();
        shown.push_back(texture(figure));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a.q7i", "b.q7i", "b.q7i", "c.q7i", "c.q7i", "d.q7i"}));
    ASSERT_EQ(avatar_->hooks.size(), 12u);
    EXPECT_EQ(avatar_->hooks[0], "act");
    EXPECT_EQ(avatar_->hooks[1], "animate");
    EXPECT_NEAR(star.position().x, 0.6f, 1e-5) << "the drive star follows the avatar";
    EXPECT_FALSE(figure->horizontalFlip()) << "facing +x";
    avatar_->setAvatarOrientation(3);
    star.refresh();
    EXPECT_TRUE(figure->horizontalFlip()) << "facing -x";

    // An answer of YES from act forces the change at once; an inactive avatar is left alone.
    avatar_->acts = true;
    star.selfRefresh();
    EXPECT_EQ(texture(figure), "a.q7i");
    avatar_->isActive = false;
    const size_t hooks = avatar_->hooks.size();
    star.selfRefresh();
    EXPECT_EQ(avatar_->hooks.size(), hooks);

    // No texture list: the count still moves on.
    avatar_->files = Array::array();
    star.forceAvatarUpdate();
    EXPECT_EQ(star.avatarStateIndex(), 1);
    EXPECT_EQ(texture(figure), "a.q7i");
}

TEST_F(AvatarTest, TheLastStepOfAWalkForcesATextureChange) {
    avatar_->setStepSize(0.05f);
    walk(*avatar_, {{0, 0}, {0.1f, 0}});
    AvatarDriveStarBase& star = view();
    avatar_->step();
    star.refresh();
    EXPECT_EQ(texture(star.avatarBillboard()), "a.q7i") << "0.05 walked: no change";
    EXPECT_FLOAT_EQ(star.avatarDistanceSinceLastAnimation(), 0.05f);
    avatar_->step();
    EXPECT_TRUE(avatar_->reachedDestination());
    EXPECT_EQ(star.avatarDistanceSinceLastAnimation(), 0) << "the texture was refreshed";
    EXPECT_EQ(star.avatarStateIndex(), 1);
}

TEST_F(AvatarTest, EmotionsShowTheirIconAndOtherValuesHideIt) {
    setEntry("statusIndicator", Dictionary::with({{"width", 0.8f}, {"height", 0.6f}, {"offsetX", 0.1f}, {"offsetY", 0.2f}, {"offsetZ", 0.3f},
                                                  {"happyTexture", "happy.q7i"}, {"unhappyTexture", "sad.q7i"},
                                                  {"waitingTexture", "wait.q7i"}, {"waitingForDrinkTexture", "drink.q7i"},
                                                  {"thinkingTexture", "think.q7i"}, {"noMirrorTexture", "mirror.q7i"},
                                                  {"noChangingRoomTexture", "room.q7i"}, {"noTableOrChairTexture", "chair.q7i"}}));
    AvatarDriveStarBase& star = view();
    const char* expected[] = {"happy.q7i", "sad.q7i", "wait.q7i", "drink.q7i", "think.q7i", "mirror.q7i", "room.q7i", "chair.q7i"};
    for (int32_t emotion = 1; emotion <= 8; ++emotion) {
        avatar_->setEmotionState(emotion);
        EXPECT_EQ(texture(star.avatarStatusBillboard()), expected[emotion - 1]);
        EXPECT_FALSE(star.avatarStatusBillboard()->hidden());
    }
    BillboardPrimitive* icon = star.avatarStatusBillboard();
    EXPECT_FLOAT_EQ(icon->width(), 0.8f);
    EXPECT_FLOAT_EQ(icon->height(), 0.6f);
    EXPECT_FLOAT_EQ(icon->originalOffset().y, 1.5f);
    EXPECT_FLOAT_EQ(icon->originalOffset().z, 0.3f);
    EXPECT_EQ(icon->priority(), 1);
    EXPECT_EQ(icon->layer(), 100);

    for (int32_t hiding : {0, 9}) {
        avatar_->setEmotionState(1);
        avatar_->setEmotionState(hiding);
        EXPECT_TRUE(icon->hidden()) << hiding;
    }
    avatar_->setEmotionState(2);
    EXPECT_FALSE(icon->hidden());
    EXPECT_EQ(texture(icon), "sad.q7i");
    icon->setHidden(true);
    avatar_->setEmotionState(2);
    EXPECT_TRUE(icon->hidden()) << "the same emotion again changes nothing";

    // A hidden avatar hides both billboards and leaves its icon alone.
    avatar_->setHide(true);
    EXPECT_TRUE(star.avatarBillboard()->hidden());
    avatar_->setEmotionState(1);
    EXPECT_EQ(texture(icon), "sad.q7i");
}

TEST_F(AvatarTest, TheGameControllerReachesAvatarsByName) {
    avatar_->setAssociatedBoard(board_);
    avatar_->setState(9);
    avatar_->setDoorIsOpen(true);
    EXPECT_EQ(performSelector(avatar_.get(), "state").intValue(), 9);
    EXPECT_TRUE(performSelector(avatar_.get(), "doorIsOpen").boolValue());
    EXPECT_TRUE(performSelector(avatar_.get(), "enter").boolValue());
    performSelector(avatar_.get(), "reset");
    EXPECT_FALSE(avatar_->associatedBoard());
}

}  // namespace
