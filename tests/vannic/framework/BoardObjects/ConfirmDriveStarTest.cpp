#include <gtest/gtest.h>

#include "tests/test_support/ClassStandIn.h"
#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/ConfirmDriveStar.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

namespace {

// The game screen's modify overlay, which the placement cursor shows or hides by name as it
// takes a cell.
class CursorOverlayFixture : public Object {
    DECLARE_CLASS(CursorOverlayFixture, Object)
public:
    static Ref<Object> shared() {
        static Ref<Object> overlay = standInClass<CursorOverlayFixture>("ItemModifyView")->createInstance();
        return overlay;
    }
    void updateWithCell(const Ref<Object>&) {}
    void show() {}
    void hide() {}
};
BEGIN_METHODS(CursorOverlayFixture)
CLASS_METHOD("instance", &CursorOverlayFixture::shared)
METHOD("updateWithCell:", &CursorOverlayFixture::updateWithCell)
METHOD("show", &CursorOverlayFixture::show)
METHOD("hide", &CursorOverlayFixture::hide)
END_METHODS

class ConfirmDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        classStandIn<CursorOverlayFixture>("ItemModifyView");
        star_->initWithModel(confirm_.get());
    }
    void TearDown() override {
        star_ = nullptr;
        confirm_ = nullptr;
        BoardObjectsTest::TearDown();
    }
    void suggest(int32_t mode, const Ref<CellBase>& cell) {
        confirm_->setAttachedCell(cell);
        confirm_->setSuggestedMode(mode);
        star_->refresh();
    }

    Ref<ConfirmModel> confirm_ = make<ConfirmModel>();
    Ref<ConfirmDriveStar> star_ = make<ConfirmDriveStar>();
};

TEST_F(ConfirmDriveStarTest, TheMarkShowsTheSuggestedActionsPicture) {
    addItem(101)->setCategory(3);
    addItem(202)->setCategory(5);
    const Ref<CellBase> building = place(0, 0, 101);
    const Ref<CellBase> animal = place(240, 0, 202);
    struct Case {
        int32_t mode;
        const Ref<CellBase>& cell;
        const char* texture;
    };
    const Case cases[] = {
        {1, building, "confirmActionshop.q7i"},   {1, animal, "confirmActionBuyAnimal.q7i"},
        {16, building, "confirmActionshop.q7i"},  {2, animal, "confirmModePlant.q7i"},
        {3, animal, "confirmModeHarvest.q7i"},    {4, animal, "confirmModePlow.q7i"},
        {5, animal, "confirmActionBuyAnimal.q7i"}, {6, animal, "confirmModePlant.q7i"},
        {8, building, "confirmActionClear.q7i"},  {8, animal, "confirmModePlow.q7i"},
        {9, animal, "confirmActionDelete.q7i"},   {10, animal, "confirmActionPlaceDecoration.q7i"},
        {13, animal, "confirmModeWater.q7i"},     {11, animal, "empty"},
    };
    for (const Case& c : cases) {
        suggest(0, {});
        suggest(c.mode, c.cell);
        EXPECT_EQ(texture(star_->billboard()), c.texture) << c.mode;
    }
    suggest(0, {});
    EXPECT_EQ(texture(star_->billboard()), "empty");
    EXPECT_EQ(ConfirmDriveStarBase().textureForMode(3), "empty") << "the base shows nothing";
}

TEST_F(ConfirmDriveStarTest, PlacingShowsTheDecorationMarkOnlyForAStoredCopyOfTheCursorsItem) {
    // The cursor carries a turned copy (403) of item 303; storage counts the unturned id.
    addItem(303);
    addItem(403)->setGroup(303);
    const Ref<CellBase> target = place(0, 0, 303);
    struct Case {
        const char* what;
        bool cursorItem;
        int64_t stored;  // -1: no storage entry
        const char* texture;
    };
    const Case cases[] = {
        {"a stored copy", true, 2, "confirmActionPlaceDecoration.q7i"},
        {"an entry with no copies left", true, 0, "confirmModePlant.q7i"},
        {"nothing stored", true, -1, "confirmModePlant.q7i"},
        {"an empty cursor", false, 2, "confirmModePlant.q7i"},
    };
    for (const Case& c : cases) {
        context().storedItems()->removeAllObjects();
        if (c.stored >= 0) store(303, c.stored);
        CursorBase::instance().setAttachedCell(c.cursorItem ? place(240, 0, 403) : Ref<CellBase>());
        for (int32_t mode : {6, 7}) {
            suggest(0, {});
            suggest(mode, target);
            EXPECT_EQ(texture(star_->billboard()), c.texture) << c.what << ", mode " << mode;
        }
    }
    CursorBase::instance().setAttachedCell({});
}

TEST_F(ConfirmDriveStarTest, TheMarkSitsOverTheCellMovedByTheItemsSizeAndOffsets) {
    struct Case {
        int32_t width, height;
        float offsetX, offsetZ;
        Vertex expected;
    };
    // A cell at (3.7, 5.2) snaps to (3.5, 5.0); every item has a confirm offset of 0.25.
    const Case cases[] = {
        {120, 120, 0, 0, {3.75f, 0, 5.25f}},
        {360, 120, 0, 0, {4.75f, 0, 5.25f}},         // +1 in x
        {120, 360, 0, 0, {3.75f, 0, 6.25f}},         // +1 in z
        {240, 120, 0, 0, {4.25f, 0, 5.25f}},         // +0.5 in x
        {120, 120, 0.5f, 0.2f, {3.75f, 0, 5.25f}},   // offsets too different: the confirm offset alone
        {120, 120, 0.5f, 0.48f, {4.25f, 0, 5.73f}},  // close enough: both
    };
    int32_t id = 300;
    for (const Case& c : cases) {
        ++id;
        viewItem(id, Dictionary::mutableWith({{"offsetX", c.offsetX}, {"offsetZ", c.offsetZ}, {"offsetConfirm", 0.25}}),
                 c.width, c.height);
        suggest(3, place(444, 624, id));
        EXPECT_NEAR(star_->position().x, c.expected.x, 1e-5) << id;
        EXPECT_NEAR(star_->position().z, c.expected.z, 1e-5) << id;
        // The mark is drawn there, not offset by it once more.
        EXPECT_NEAR(star_->billboard()->worldPosition().x, c.expected.x, 1e-5) << id;
        EXPECT_NEAR(star_->billboard()->worldPosition().z, c.expected.z, 1e-5) << id;
    }
}

TEST_F(ConfirmDriveStarTest, ElevenPicturesArePreloadedAndAHiddenMarkIsNotTapped) {
    const std::vector<String> names = ConfirmDriveStar::listOfConfirmTextures();
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), "confirmActionClear.q7i");
    EXPECT_EQ(names.back(), "confirmActionPrepare.q7i");
    EXPECT_TRUE(ConfirmDriveStarBase::listOfConfirmTextures().empty());
    suggest(0, {});
    star_->billboard()->setHidden(true);
    EXPECT_EQ(star_->tappedAtBillboard(Point{10, 10}), nullptr);
}

}  // namespace
