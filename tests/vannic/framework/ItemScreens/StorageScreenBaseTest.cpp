// The storage screen's base: its records on the market's paged grid (three pages of views
// loaded around the page shown, the rest reused from the cache) and what picking a record
// does: a building material only says so, anything else goes to the game screen.

#include <fstream>
#include <string>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "tests/test_support/ClassStandIn.h"
#include "tests/vannic/framework/ItemScreens/ItemScreensFixture.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Market/StorageViewControllerBase.h"

// A record view of the test's own, counting how many were ever made.
class StorageFixtureRecordView : public XibView {
    DECLARE_CLASS(StorageFixtureRecordView, XibView)
public:
    StorageFixtureRecordView() { ++made; }
    void setupWithObject(const Ref<UserItem>& record) { itemId = record ? record->itemId() : 0; }
    int32_t itemId = 0;
    static inline int made = 0;
};
BEGIN_METHODS(StorageFixtureRecordView)
METHOD("setupWithObject:", &StorageFixtureRecordView::setupWithObject)
END_METHODS

// The game screen as the storage screen reaches it by name.
class StorageFixtureGameScreen : public Object {
    DECLARE_CLASS(StorageFixtureGameScreen, Object)
public:
    void setCurrentItemId(int32_t id) { calls.push_back("item " + std::to_string(id)); }
    void placeItemInWorldWithGameMode(int32_t mode) { calls.push_back("place " + std::to_string(mode)); }
    std::vector<std::string> calls;
};
BEGIN_METHODS(StorageFixtureGameScreen)
METHOD("setCurrentItemId:", &StorageFixtureGameScreen::setCurrentItemId)
METHOD("placeItemInWorldWithGameMode:", &StorageFixtureGameScreen::placeItemInWorldWithGameMode)
END_METHODS

namespace {

class StorageScreenBaseTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        classStandIn<StorageFixtureRecordView>("StorageItemView");
        // The record views' interface file gives their size, as the game's does.
        std::ofstream(dir_ / "res/StorageItemView.nib")
            << R"(<?xml version="1.0" encoding="UTF-8"?><nib version="1"><objects><owner id="owner" class="StorageItemView"/>)"
               R"(<object id="main" class="UIView"><rect key="frame" x="0" y="0" width="80" height="120"/></object></objects></nib>)";
        XibView::resetNibNameCaches();
        CallCenter::registerViewController(game_, "GameViewController");
        context().setStoredItems(Dictionary::mutableDictionary());
        screen_->loadView();
        screen_->setItemScrollView(make<UIScrollView>(makeRect(0, 0, 300, 240)));
        screen_->viewDidLoad();
        left_->setTag(1);
        right_->setTag(2);
    }
    void store(int32_t id, double storedAt, int32_t category = 0) {
        addItem(id, 0, 0)->setCategory(category);
        Ref<UserItem> record = make<UserItem>();
        record->setItemId(id);
        record->setCount(1);
        record->setLastStoredTime(storedAt);
        context().storedItems()->setObject(Value(record), Value(std::to_string(id)));
    }
    // The list positions that hold views, each checked to sit where the grid puts it.
    std::vector<int> loaded() const {
        std::vector<int> at;
        const std::vector<Ref<XibView>>& views = screen_->recordViews();
        for (size_t i = 0; i < views.size(); ++i) {
            if (!views[i]) continue;
            at.push_back(static_cast<int>(i));
            EXPECT_EQ(views[i]->superview(), screen_->itemsScrollView()) << i;
        }
        return at;
    }
    static std::vector<int> range(int first, int end) {
        std::vector<int> out;
        for (int i = first; i < end; ++i) out.push_back(i);
        return out;
    }

    Ref<StorageFixtureGameScreen> game_ = make<StorageFixtureGameScreen>();
    Ref<StorageViewControllerBase> screen_ = make<StorageViewControllerBase>(String("StorageFixture"));
    Ref<UIButton> left_ = make<UIButton>(), right_ = make<UIButton>();
};

TEST_F(StorageScreenBaseTest, TheArrowsTurnAPageAtATimeWithThreePagesOfViewsLoadedAndViewsReused) {
    // Twenty records, two rows of three a page (columns of 100 on a 300 wide grid).
    for (int id = 1000; id < 1020; ++id) store(id, id);
    StorageFixtureRecordView::made = 0;
    screen_->refresh();
    EXPECT_EQ(screen_->maxVirtualPage(), 14);
    EXPECT_EQ(loaded(), range(0, 12)) << "the first page and the next";
    const auto* newest = dynamic_cast<StorageFixtureRecordView*>(screen_->recordViews()[0].get());
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->itemId, 1019) << "the one stored last first";

    struct Step {
        UIButton* arrow;
        float virtualPage;
        std::vector<int> loaded;
    };
    // A page is three columns (six virtual pages); the last page stops at the last column.
    const Step steps[] = {{right_.get(), 6, range(0, 18)},
                          {right_.get(), 12, range(6, 20)},
                          {right_.get(), 14, range(8, 20)},
                          {left_.get(), 8, range(2, 20)},
                          {left_.get(), 2, range(0, 14)},
                          {left_.get(), 0, range(0, 12)}};
    for (const Step& step : steps) {
        screen_->changePage(step.arrow);
        EXPECT_FLOAT_EQ(screen_->currentVirtualPage(), step.virtualPage);
        EXPECT_EQ(loaded(), step.loaded) << "virtual page " << step.virtualPage;
    }
    EXPECT_EQ(StorageFixtureRecordView::made, 18) << "never more than three pages of views; the rest came from the cache";

    screen_->changePage(right_.get());
    // Record 7: the second row of the fourth column, centred in it.
    const XibView* seventh = screen_->recordViews()[7].get();
    ASSERT_TRUE(seventh);
    EXPECT_DOUBLE_EQ(seventh->frame().origin.x, 310);
    EXPECT_DOUBLE_EQ(seventh->frame().origin.y, 120);
    EXPECT_DOUBLE_EQ(screen_->itemsScrollView()->contentOffset().x, 300);
}

TEST_F(StorageScreenBaseTest, ABuildingMaterialShowsTheSuccessDialogAndAnythingElseGoesToTheBoard) {
    config().setC_NEW_ITEM_MOVE_MODE(true);
    store(1301, 1, 22);
    store(1401, 2);
    screen_->itemSelected(1301, false);
    ASSERT_EQ(overlaysOfClass("MessageDialogView"), 1u);
    const Ref<UIView>& shown = ViewUtilOverlays::instance().overlays().back()->subviews().back();
    const auto* dialog = dynamic_cast<MessageDialogView*>(shown.get());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->descriptionLabel());
    EXPECT_EQ(dialog->descriptionLabel()->text().str(), StringFormats::localizedString("S_BASE_MATERIAL_USED_FOR_BUILDING").str());
    EXPECT_TRUE(game_->calls.empty()) << "a material is not placed";

    screen_->itemSelected(1401, false);
    EXPECT_EQ(game_->calls, (std::vector<std::string>{"item 1401", "place 10"}));
    EXPECT_EQ(overlaysOfClass("MessageDialogView"), 1u) << "no second dialog";
}

}  // namespace
