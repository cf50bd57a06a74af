// The board object drive star on real cells of the board: which class a cell makes, the
// halo's picture, construction and build states, the frame animation on the manual clock,
// the build bar and the particle requests.
#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/CropDriveStar.h"
#include "vannic/framework/BoardObjects/FarmDriveStar.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"

namespace {

using board_objects::textureAt;

TEST_F(BoardObjectsTest, TheFrameworkCellPicksItsDriveStarByItsTexturesAndId) {
    viewItem(10, Dictionary::mutableWith({{"textures", Array::with({"a.q7i", "b.q7i"})}}));
    viewItem(11, Dictionary::mutableWith({{"textures", Array::with({"a.q7i"})}}));
    viewItem(2, Dictionary::mutableWith({{"textures", Array::with({"ground.q7i"})}}));
    const struct {
        int32_t itemId;
        const char* className;
    } rows[] = {{10, "CropDriveStar"}, {2, "GroundTileDriveStar"}, {11, "DecorationDriveStar"}};
    for (const auto& row : rows) {
        Ref<DriveStar> star = madeStars_.keep(place(0, 0, row.itemId)->driveStarInstanceForThisModel());
        ASSERT_TRUE(star) << row.itemId;
        EXPECT_STREQ(star->classInfo().name(), row.className) << row.itemId;
    }
}

TEST(BoardObjectPictures, AnIndexIntoAServerListNeverLeavesIt) {
    Ref<Array> two = Array::with({"a.q7i", "b.q7i"});
    EXPECT_EQ(textureAt(nullptr, 0), "empty");
    EXPECT_EQ(textureAt(Array::array().get(), 0), "empty");
    EXPECT_EQ(textureAt(two.get(), 1), "b.q7i");
    EXPECT_EQ(textureAt(two.get(), 7), "b.q7i") << "past the end: the last";
    EXPECT_EQ(textureAt(two.get(), -1), "b.q7i") << "negative ids count as very large";
}

TEST_F(BoardObjectsTest, TheHaloFollowsTheCellsStateFirstMatchWins) {
    viewItem(20, Dictionary::mutableWith({{"textures", Array::with({"t0.q7i", "t1.q7i"})},
                                          {"haloTextures", Array::with({"h0.q7h", "h1.q7h"})},
                                          {"witheredHaloTexture", "withered.q7h"}}));
    viewItem(21, Dictionary::mutableWith({{"textures", Array::with({"t0.q7i"})}}));
    const String size = ItemBase::loadById(20)->sizeString();
    setEntry(std::string("buildStage") + size.view().data(), Dictionary::mutableWith({{"texture", "stage.q7i"}}));
    setEntry(std::string("constructableStages") + size.view().data(), Dictionary::mutableWith({{"texture", "frame2.q7i"}}));

    Ref<FarmDriveStar> adding = starFor<FarmDriveStar>(place(0, 0, 20, kNow + 600));
    EXPECT_EQ(adding->haloTexture(), "stage.q7h") << "being added: the build stage's halo file";
    Ref<FarmDriveStar> constructing = starFor<FarmDriveStar>(place(0, 0, 20, kNow - 10, CellBase::kUnderConstruction));
    EXPECT_EQ(constructing->haloTexture(), "frame2.q7h");
    Ref<FarmDriveStar> dead = starFor<FarmDriveStar>(place(0, 0, 20, kNow - 10));
    EXPECT_EQ(dead->haloTexture(), "withered.q7h") << "no frame shows";
    dead->setShowingFrameId(1);
    EXPECT_EQ(dead->haloTexture(), "h1.q7h");
    dead->setShowingFrameId(9);
    EXPECT_EQ(dead->haloTexture(), "h1.q7h") << "past the list: the last";
    Ref<FarmDriveStar> plain = starFor<FarmDriveStar>(place(0, 0, 21, kNow - 10));
    plain->setShowingFrameId(0);
    EXPECT_EQ(plain->haloTexture(), "empty") << "no halo list";
}

TEST_F(BoardObjectsTest, ASelectedCellBeingAddedShowsTheBuildStagesHaloAndLosesItWhenDeselected) {
    viewItem(20, Dictionary::mutableWith({{"textures", Array::with({"t0.q7i"})}}));
    setEntry(std::string("buildStage") + ItemBase::loadById(20)->sizeString().view().data(),
             Dictionary::mutableWith({{"texture", "stage.q7i"}, {"width", 2.5}}));
    Ref<CellBase> cell = place(0, 0, 20, kNow + 600);
    Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(cell);
    star->refresh();
    EXPECT_EQ(star->existingHalo(), nullptr) << "a halo that is not needed is never made";
    EXPECT_EQ(texture(star->existingBillboard()), "stage.q7i");

    services_->selected = cell;
    star->refresh();
    EXPECT_EQ(texture(star->existingHalo()), "stage.q7h");
    EXPECT_FALSE(star->existingHalo()->hidden());
    EXPECT_FLOAT_EQ(star->existingHalo()->width(), 2.5f) << "sized by the stage entry";

    services_->selected = nullptr;
    star->refresh();
    EXPECT_EQ(texture(star->existingHalo()), "empty");
    EXPECT_TRUE(star->existingHalo()->hidden());
}

TEST_F(BoardObjectsTest, ScaffoldingIsPickedAndPlacedByTheItemsFootprint) {
    setEntry("constructableScaffolds2x3",
             Dictionary::mutableWith({{"cornerScaffold", "corner23.q7i"}, {"width", 3}, {"height", 4}}));
    setEntry("constructableScaffolds", Dictionary::mutableWith({{"cornerScaffold", "corner.q7i"}, {"width", 1}, {"height", 1}}));
    const struct {
        int32_t width, height;
        const char* texture;
        float x, z, size;
    } rows[] = {{240, 360, "corner23.q7i", 0, 1, 3}, {120, 120, "corner.q7i", 0, 0, 1}};
    int32_t id = 30;
    for (const auto& row : rows) {
        viewItem(++id, Dictionary::mutableWith({{"textures", Array::with({"t.q7i"})}}), row.width, row.height);
        Ref<CellBase> cell = place(0, 0, id, kNow - 10, CellBase::kUnderConstruction);
        Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(cell);
        star->refresh();
        ASSERT_EQ(star->constructableScaffolding().size(), 1u) << row.width;
        BillboardPrimitive* scaffold = star->constructableScaffolding()[0].get();
        EXPECT_EQ(texture(scaffold), row.texture);
        EXPECT_FLOAT_EQ(scaffold->originalOffset().x, row.x);
        EXPECT_FLOAT_EQ(scaffold->originalOffset().y, 0);
        EXPECT_FLOAT_EQ(scaffold->originalOffset().z, row.z);
        EXPECT_FLOAT_EQ(scaffold->width(), row.size);

        cell->setFlags(0);
        star->refresh();
        EXPECT_TRUE(star->constructableScaffolding().empty()) << "dropped when construction ends";
        EXPECT_TRUE(visuals_->last().contains("show ambient"));
    }
}

class FrameAnimationTest : public BoardObjectsTest {
protected:
    Ref<DecorationDriveStar> animated(const Ref<Array>& timings, const Ref<Array>& frames) {
        Ref<TestItem> item = viewItem(40, Dictionary::mutableWith({{"textures", Array::with({"last.q7i"})},
                                                                    {"animationTextures", frames}}));
        item->setAnimationTimings(Value(timings));
        Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(place(0, 0, 40, kNow - 10));
        star->refresh();
        return star;
    }
    // The animation frame after the clock moved on by dt.
    int64_t frameAfter(DecorationDriveStar& star, double dt) {
        clock_->advance(dt);
        star.selfRefresh();
        return star.showingAnimFrameId();
    }
};

TEST_F(FrameAnimationTest, TwoFramesPlayForTheirTimesThenPauseUntilTheNextCycle) {
    Ref<DecorationDriveStar> star = animated(Array::with({0.5, 1.0, 3.0}), Array::with({"a0.q7i", "a1.q7i"}));
    EXPECT_EQ(star->refreshFrequency(), 15);
    ASSERT_TRUE(star->canStartAnimation()) << "the last picture shows";
    EXPECT_EQ(frameAfter(*star, 0), 0);
    EXPECT_EQ(frameAfter(*star, 0.4), 0);
    EXPECT_EQ(frameAfter(*star, 0.2), 1);
    EXPECT_EQ(texture(star->existingBillboard()), "a1.q7i");
    EXPECT_EQ(frameAfter(*star, 0.5), 0) << "1.1 s: the cycle ended";
    EXPECT_EQ(texture(star->existingBillboard()), "a0.q7i");
    EXPECT_EQ(frameAfter(*star, 2.9), 0) << "4.0 s: still pausing";
    EXPECT_EQ(frameAfter(*star, 0.5), 0) << "4.5 s: 0.4 s into the next cycle";
    EXPECT_EQ(frameAfter(*star, 0.2), 1) << "4.7 s: 0.6 s into it";
}

TEST_F(FrameAnimationTest, WithoutAPauseEntryTheNextCycleStartsAtOnce) {
    Ref<DecorationDriveStar> star = animated(Array::with({0.5, 1.0}), Array::with({"a0.q7i", "a1.q7i"}));
    EXPECT_EQ(frameAfter(*star, 0), 0);
    EXPECT_EQ(frameAfter(*star, 1.1), 0);
    EXPECT_EQ(frameAfter(*star, 0.6), 1) << "0.6 s into the new cycle";
}

TEST_F(FrameAnimationTest, TimingsWithoutPicturesOrFramesWithoutTimingsStayInBounds) {
    Ref<DecorationDriveStar> none = animated(Array::with({0.5, 1.0}), Array::array());
    EXPECT_FALSE(none->canStartAnimation());
    EXPECT_EQ(frameAfter(*none, 0.1), -1);
    EXPECT_EQ(texture(none->existingBillboard()), "last.q7i");

    Ref<DecorationDriveStar> short_ = animated(Array::with({0.5}), Array::with({"a0.q7i", "a1.q7i", "a2.q7i"}));
    for (double t : {0.0, 0.3, 0.4, 0.3, 0.6}) {
        const int64_t frame = frameAfter(*short_, t);
        EXPECT_EQ(frame, 0) << "only the timed frame plays";
    }
}

TEST_F(BoardObjectsTest, TheBuildBarIsAtLeastWideEnoughAndFollowsTheBuild) {
    Ref<TestItem> item = viewItem(50, Dictionary::mutableWith({{"textures", Array::with({"t.q7i"})}, {"width", 1}}));
    item->setBuildMaturity(1000);
    Ref<CellBase> cell = place(0, 0, 50, kNow + 250);
    Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(cell);
    star->refresh();
    ProgressBarBillboardPrimitive* bar = star->existingProgressBillboard();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->width(), 2.3f * 0.6f);
    EXPECT_FLOAT_EQ(bar->height(), 2.3f * 0.6f * 0.25f);
    EXPECT_FLOAT_EQ(star->progress(), 0.75f);
    EXPECT_TRUE(bar->selfUpdating());
    EXPECT_EQ(bar->layers().size(), 4u);

    screen_->displayStateValue = 3;
    star->refresh();
    EXPECT_EQ(bar->drawState(), 1) << "placing: the bar shrinks away";
    screen_->displayStateValue = 0;
    setNow(kNow + 300);
    star->refresh();
    EXPECT_EQ(star->existingProgressBillboard(), nullptr) << "built: released";
    EXPECT_FLOAT_EQ(star->progress(), 1);
}

TEST_F(BoardObjectsTest, TheCarriedCellDrawsAtHalfAlphaWithQuickMove) {
    viewItem(60, Dictionary::mutableWith({{"textures", Array::with({"t.q7i"})}}));
    config().setC_ITEM_QUICK_MOVE(true);
    Ref<CellBase> carried = place(0, 0, 60, kNow - 10), other = place(240, 0, 60, kNow - 10);
    services_->cursor = carried;
    for (const auto& [cell, alpha] : {std::pair{carried, 0.5f}, std::pair{other, 1.0f}}) {
        Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(cell);
        star->refresh();
        star->setOverrideLayer(7);
        EXPECT_FLOAT_EQ(star->existingBillboard()->alphaMultiplier(), alpha);
        EXPECT_EQ(star->existingBillboard()->layer(), 7);
    }
}

TEST_F(BoardObjectsTest, AmbientParticlesStopWhileTheScreenMovesItems) {
    viewItem(70, Dictionary::mutableWith({{"textures", Array::with({"t.q7i"})}, {"particleScheme", "smoke"}}));
    Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(place(0, 0, 70, kNow - 10));
    RecordingParticles& particles = visuals_->last();
    EXPECT_EQ(particles.calls.front(), "show ambient");
    EXPECT_EQ(star->particleScheme(), "smoke");
    EXPECT_TRUE(star->shouldShowParticle());
    screen_->movingOrEditing = true;
    star->updateParticles();
    EXPECT_EQ(particles.calls.back(), "kill");
    screen_->movingOrEditing = false;
    star->updateParticles();
    EXPECT_EQ(particles.calls.back(), "revive");
}

}  // namespace
