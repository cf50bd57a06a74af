// The promoter: in through a door of the board's wall, closing it behind; out through the
// same door once its dialog has closed, closing it and leaving state 9 so another may come.

#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "tests/test_support/SharedGameController.h"
#include "tests/vannic/framework/Promotions/PromotionsFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/PathFinder.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Promotions/PromoterAvatar.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

namespace {

// Door decorations are told by their item.
class PromoterDoorItem : public ItemBase {
    DECLARE_CLASS(PromoterDoorItem, ItemBase)
public:
    bool isDoor() const override { return true; }
};

// A board of 10 x 10 grid units whose free path finder the promoter walks on.
class PromoterWalkBoard : public BoardBase {
    DECLARE_CLASS(PromoterWalkBoard, BoardBase)
public:
    Ref<PathFinder> finder = make<PathFinder>(10, 10);
    PathFinder* pathFinder() const override { return finder.get(); }
};

class PromoterAvatarTest : public PromotionsTest {
protected:
    static constexpr int32_t kDoorItem = 5;

    void SetUp() override {
        PromotionsTest::SetUp();
        board_detail::seedRandom(7);
        constants_->setCrossPromoteInterval(600);
        context().setItems(Dictionary::mutableDictionary());
        Ref<PromoterDoorItem> door = make<PromoterDoorItem>();
        door->setId(kDoorItem);
        context().items()->setObject(Value(door), Value(std::to_string(kDoorItem)));
        board_ = make<PromoterWalkBoard>();
        board_->setWidth(1200);
        board_->setHeight(1200);
        context().setBoard(board_);
    }
    void TearDown() override {
        retireSharedGameController();
        PromotionsTest::TearDown();
    }

    // Walls from their texts ("item[,decoration]" per tile); the doors found on them.
    Ref<LegacyWallFeature> addWalls(const char* wallx, const char* wallz) {
        Ref<LegacyWallFeature> walls = make<LegacyWallFeature>();
        walls->setSerializedWallx(wallx);
        walls->setSerializedWallz(wallz);
        board_->addBoardFeature(walls, static_cast<int32_t>(BoardFeatureType::Wall));
        walls->refreshDoorsInfo();
        return walls;
    }

    // A promoter carrying an ad, as the game controller binds it.
    Ref<PromoterAvatar> promoter(const Ref<PromotionAdAvatar>& ad = make<PromotionAdAvatar>()) {
        Ref<PromoterAvatar> avatar = make<PromoterAvatar>();
        avatar->initWithAd(ad);
        avatar->setAssociatedBoard(board_);
        avatar->setStepSize(0.5f);
        avatar->setState(PromoterAvatar::kWandering);
        return avatar;
    }

    // Its ticks, as its drive star runs them, until it is gone or the ticks run out.
    static int tickUntilGone(PromoterAvatar& avatar, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            if (avatar.state() == PromoterAvatar::kGone) return i;
            avatar.act();
            avatar.step();
        }
        return -1;
    }

    static bool isOpen(LegacyWall& wall, int32_t index) { return wall.tileAtX(index)->openDoor(); }

    Ref<PromoterWalkBoard> board_;
};

}  // namespace

DEFINE_CLASS(PromoterWalkBoard)
DEFINE_CLASS(PromoterDoorItem)

TEST_F(PromoterAvatarTest, ItEntersThroughTheDoorFacingInAndClosesItAtItsFirstStop) {
    const struct {
        const char *wallx, *wallz;
        float x, z;
        int32_t facing;
    } cases[] = {
        {"1;1;1,5;1", "1;1", 2, 0, 0},  // on the x wall, facing +z
        {"1;1", "1;1;1;1,5", 0, 3, 1},  // on the z wall, facing +x
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallx);
        Ref<LegacyWallFeature> walls = addWalls(c.wallx, c.wallz);
        Ref<PromoterAvatar> avatar = promoter();
        EXPECT_TRUE(avatar->hide());
        ASSERT_TRUE(avatar->enter());
        EXPECT_EQ((std::vector<float>{avatar->x(), avatar->z()}), (std::vector<float>{c.x, c.z}));
        EXPECT_EQ(avatar->avatarOrientation(), c.facing);
        EXPECT_FALSE(avatar->hide());
        EXPECT_TRUE(avatar->doorIsOpen());
        EXPECT_EQ(avatar->emotionState(), 5);
        LegacyWall& wall = c.z == 0 ? *walls->wallx() : *walls->wallz();
        const int32_t index = static_cast<int32_t>(c.z == 0 ? c.x : c.z);
        EXPECT_TRUE(isOpen(wall, index));

        // Its first stop: the door shuts behind it and it sets off somewhere on the board.
        EXPECT_FALSE(avatar->act());
        EXPECT_FALSE(isOpen(wall, index));
        EXPECT_FALSE(avatar->doorIsOpen());
        EXPECT_FALSE(avatar->justEntered());
        EXPECT_FALSE(avatar->reachedDestination());
        EXPECT_GE(avatar->path().points.num, 1u);
    }
}

TEST_F(PromoterAvatarTest, WithoutAUsableDoorOrWallsItStaysHiddenOutside) {
    Ref<PromoterAvatar> avatar = promoter();
    EXPECT_FALSE(avatar->enter()) << "no walls";
    addWalls("1;1", "1;1");
    EXPECT_FALSE(avatar->enter()) << "no door";
    EXPECT_TRUE(avatar->hide());
    addWalls("1,5;1", "1");
    avatar->setState(PromoterAvatar::kLeaveRequested);
    EXPECT_FALSE(avatar->enter()) << "only a newcomer enters";
}

TEST_F(PromoterAvatarTest, AfterItsDialogClosesItWalksBackClosesTheDoorHidesAndIsGone) {
    Ref<LegacyWallFeature> walls = addWalls("1;1;1,5;1", "1");
    Ref<PromoterAvatar> avatar = promoter();
    ASSERT_TRUE(avatar->enter());
    // Wander a while; never leaves on its own.
    EXPECT_EQ(tickUntilGone(*avatar, 200), -1);
    EXPECT_EQ(avatar->state(), PromoterAvatar::kWandering);

    avatar->dialogDidClose(nullptr);
    EXPECT_EQ(avatar->state(), PromoterAvatar::kLeaveRequested);
    EXPECT_GE(tickUntilGone(*avatar, 500), 0);
    EXPECT_EQ(avatar->state(), PromoterAvatar::kGone);
    EXPECT_EQ((std::vector<float>{avatar->x(), avatar->z()}), (std::vector<float>{2, 0}));
    EXPECT_TRUE(avatar->hide());
    EXPECT_FALSE(avatar->doorIsOpen());
    EXPECT_FALSE(isOpen(*walls->wallx(), 2));
}

TEST_F(PromoterAvatarTest, OneAskedToLeaveAtItsDoorOpensItFacingOutThenIsGoneWithItShut) {
    const struct {
        const char *wallx, *wallz;
        bool onX;
        int32_t facing;
    } cases[] = {{"1,5;1", "1", true, 2}, {"1", "1;1,5", false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        Ref<LegacyWallFeature> walls = addWalls(c.wallx, c.wallz);
        LegacyWall& wall = c.onX ? *walls->wallx() : *walls->wallz();
        const int32_t index = c.onX ? 0 : 1;
        Ref<PromoterAvatar> avatar = promoter();
        ASSERT_TRUE(avatar->enter());
        avatar->act();  // closes the door behind it
        avatar->setX(avatar->doorLocation().x), avatar->setZ(avatar->doorLocation().z);
        avatar->setState(PromoterAvatar::kLeaveRequested);
        avatar->act();
        EXPECT_EQ(avatar->state(), PromoterAvatar::kWalkingOut);
        EXPECT_EQ(avatar->avatarOrientation(), c.facing);
        EXPECT_TRUE(isOpen(wall, index));
        avatar->act();
        EXPECT_EQ(avatar->state(), PromoterAvatar::kGone);
        EXPECT_FALSE(isOpen(wall, index));
        EXPECT_FALSE(avatar->doorIsOpen());
        EXPECT_TRUE(avatar->hide());
    }
}

TEST_F(PromoterAvatarTest, WalkingOutOnlyAfterTheDialogAndAtOnceOnAWalllessBoard) {
    Ref<PromoterAvatar> avatar = promoter();
    EXPECT_FALSE(avatar->walkOut()) << "still wandering";
    avatar->setState(PromoterAvatar::kLeaveRequested);
    EXPECT_TRUE(avatar->walkOut());
    EXPECT_EQ(avatar->state(), PromoterAvatar::kGone);
    EXPECT_TRUE(avatar->hide());
}

TEST_F(PromoterAvatarTest, ATapShowsTheAdsDialogOnceAndUsesUpTheAd) {
    Ref<PromotionAdAvatar> ad = make<PromotionAdAvatar>();
    ad->setDialog(make<PromotionAdDialog>());
    ad->dialog()->setBackgroundImageUrl("dialog.png");
    cache("dialog.png");
    ad->setIconImageUrl("icon.png");
    Ref<Array> list = Array::mutableWith({Value(ad), Value(make<PromotionAdAvatar>())});
    context().setAds(Dictionary::mutableWith({{"avatar", Value(Dictionary::mutableWith({{"ads", Value(list)}}))}}));
    addWalls("1,5;1", "1");
    Ref<PromoterAvatar> avatar = promoter(ad);
    ASSERT_TRUE(avatar->enter());
    clock_->set(50000);
    EXPECT_TRUE(GameControllerBase::instance().needsPromotionAd());

    avatar->tapped();
    ASSERT_TRUE(avatar->currentlyShowingDialog());
    EXPECT_EQ(avatar->currentlyShowingDialog()->trackingType(), 0);
    EXPECT_FALSE(avatar->ad());
    EXPECT_EQ(list->count(), 1u);
    EXPECT_FALSE(GameControllerBase::instance().needsPromotionAd()) << "the pacing starts again";

    // A second tap has nothing left to show.
    Ref<PromotionAdDialogView> shown = avatar->currentlyShowingDialog();
    avatar->tapped();
    EXPECT_EQ(avatar->currentlyShowingDialog(), shown);
    EXPECT_EQ(list->count(), 1u);
    EXPECT_FALSE(shown->alreadyDismissed());
    shown->closeButtonTapped(nullptr);
    EXPECT_EQ(avatar->state(), PromoterAvatar::kLeaveRequested);
    EXPECT_FALSE(avatar->currentlyShowingDialog());
}

TEST_F(PromoterAvatarTest, APromoterFreedWhileItsDialogShowsClosesIt) {
    Ref<PromotionAdAvatar> ad = make<PromotionAdAvatar>();
    ad->setDialog(make<PromotionAdDialog>());
    ad->dialog()->setBackgroundImageUrl("dialog.png");
    cache("dialog.png");
    Ref<PromoterAvatar> avatar = promoter(ad);
    avatar->tapped();
    Ref<PromotionAdDialogView> shown = avatar->currentlyShowingDialog();
    ASSERT_TRUE(shown);
    ASSERT_FALSE(shown->alreadyDismissed());
    avatar = nullptr;
    EXPECT_TRUE(shown->alreadyDismissed());
}

TEST_F(PromoterAvatarTest, AsTheControllersPromoterItIsDroppedOnceGoneSoTheNextCanCome) {
    addWalls("1,5;1", "1");
    Ref<PromoterAvatar> avatar = promoter();
    ASSERT_TRUE(avatar->enter());
    // How the controller reads it.
    EXPECT_EQ(performSelector(avatar.get(), "state").intValue(), 0);
    performSelector(avatar.get(), "setState:", {Value(PromoterAvatar::kLeaveRequested)});
    EXPECT_GE(tickUntilGone(*avatar, 100), 0);
    EXPECT_EQ(performSelector(avatar.get(), "state").intValue(), 9);
    EXPECT_FALSE(performSelector(avatar.get(), "doorIsOpen").boolValue());

    performSelector(avatar.get(), "goAway");
    EXPECT_FALSE(avatar->associatedBoard());
    EXPECT_TRUE(avatar->hide());
}

TEST_F(PromoterAvatarTest, ItsIconRidesAboveItUntilTheAdIsShown) {
    Ref<PromotionAdAvatar> ad = make<PromotionAdAvatar>();
    ad->setIconImageUrl("icon.png");
    const struct {
        Ref<PromoterAvatarDriveStarBase> star;
        Vertex offset;
    } cases[] = {{make<PromoterAvatarDriveStarBase>(), {-0.1f, 2.3f, -0.25f}}, {make<PromoterAvatarDriveStar>(), {-0.5f, 1.2f, -0.5f}}};
    for (const auto& c : cases) {
        Ref<PromoterAvatar> avatar = promoter(ad);
        c.star->initWithModel(avatar.get());
        avatar->setHide(false);
        c.star->updateAvatarStatusBillboard();
        BillboardPrimitive* icon = c.star->avatarStatusBillboard();
        EXPECT_EQ(c.star->currentIconUrl(), String("icon.png"));
        EXPECT_FALSE(icon->hidden());
        const Vertex at = icon->originalOffset();
        EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{c.offset.x, c.offset.y, c.offset.z}));
        EXPECT_EQ(icon->priority(), 1);
        EXPECT_EQ(icon->layer(), c.star->avatarBillboard()->layer());
        avatar->setHide(true);
        c.star->updateAvatarStatusBillboard();
        EXPECT_TRUE(icon->hidden());
        c.star->clear();
    }
}
