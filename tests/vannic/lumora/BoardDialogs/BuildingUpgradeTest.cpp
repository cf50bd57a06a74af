// The building upgrade page and the habitat upgrade dialog on the genre's board: the rank
// dots and their bar, parts counted up to the need, the price shown and checked, the
// upgrade that keeps the rotation and pays once, and the dialog's capacity rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "vannic/framework/BoardDialogs/UpgradeDialogView.h"
#include "vannic/framework/ItemScreens/ConstructableViewController.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/BoardDialogs/BuildingUpgradeViewController.h"

namespace {

// A mill chain (1003, turned: 1303) whose next level 1010 (turned: 1310) needs three
// planks; a temple chain priced in coins and gems; habitats whose next level is a habitat
// (2001 to 2002) or a building (2003 to 2004).
const char* const kUpgradeItems = R"(
    "1003": {"type": "Item", "id": 1003, "category": 3, "name": "Mill", "maturity": 3600, "income": 10,
             "width": 120, "height": 120},
    "1303": {"type": "Item", "id": 1303, "group": 1003, "category": 3, "name": "Mill", "maturity": 3600, "income": 10,
             "width": 120, "height": 120},
    "1010": {"type": "Item", "id": 1010, "category": 3, "name": "Big Mill", "requirementItemId": 1003, "cost": 50,
             "maturity": 7200, "income": 25, "width": 120, "height": 120, "parts": {"1301": {"quantity": 3}}},
    "1310": {"type": "Item", "id": 1310, "group": 1010, "category": 3, "name": "Big Mill", "requirementItemId": 1003,
             "cost": 50, "maturity": 7200, "income": 25, "width": 120, "height": 120, "parts": {"1301": {"quantity": 3}}},
    "1301": {"type": "Item", "id": 1301, "category": 22, "name": "Plank"},
    "1020": {"type": "Item", "id": 1020, "category": 3, "name": "Temple", "width": 120, "height": 120},
    "1021": {"type": "Item", "id": 1021, "category": 3, "name": "Great Temple", "requirementItemId": 1020, "cost": 100,
             "favorCost": 5, "width": 120, "height": 120},
    "2001": {"type": "Item", "id": 2001, "category": 4, "name": "Den", "population": 4, "width": 240, "height": 240},
    "2002": {"type": "Item", "id": 2002, "category": 4, "name": "Lair", "population": 8, "requirementItemId": 2001,
             "cost": 300, "width": 240, "height": 240},
    "2003": {"type": "Item", "id": 2003, "category": 4, "name": "Cave", "population": 2, "width": 240, "height": 240},
    "2004": {"type": "Item", "id": 2004, "category": 3, "name": "Fort", "requirementItemId": 2003, "width": 240,
             "height": 240})";

const char* const kUpgradeBoard =
    R"("serializedCells": "1#240,360,1303,1;2#720,0,1020,1;3#1200,0,2001,1;4#1200,600,2003,1")";

std::string storedPlanks(int count) {
    return R"("storedItems": {"1301": {"type": "UserItem", "itemId": 1301, "count": )" + std::to_string(count) + "}}";
}

class BuildingUpgradeTest : public CellDialogsTest {
protected:
    bool loadUpgrades(int planks, const std::string& userInfo = R"("cash": 1000, "favorAmount": 100, "level": 1)") {
        return static_cast<bool>(load(userInfo, "", kUpgradeItems, kUpgradeBoard, storedPlanks(planks)));
    }
    // The page over the cell, its interface file loaded.
    Ref<BuildingUpgradeViewController> pageFor(int32_t cellId) {
        Ref<BuildingUpgradeViewController> page = make<BuildingUpgradeViewController>();
        page->setCell(cellById(cellId));
        EXPECT_TRUE(page->view());
        return page;
    }
    struct Dot {
        double x;
        std::string image;
    };
    // The picture a dot shows, told by its pixels: each of the five looks different.
    static std::string dotName(const UIImage& shown) {
        for (const char* name : {"upgrade_progress_dot_empty.png", "upgrade_progress_dot_fill.png", "upgrade_progress_dot_active.png",
                                 "upgrade_progress_upgrade_empty.png", "upgrade_progress_upgrade_fill.png"}) {
            const Ref<UIImage> picture = UIImage::imageNamed(name);
            if (picture && picture->rgbaPixels() == shown.rgbaPixels()) return name;
        }
        return "?";
    }
    static std::vector<Dot> dots(const BuildingUpgradeViewControllerBase& page) {
        std::vector<Dot> out;
        for (const Ref<UIView>& view : page.progressBubblesView()->subviews()) {
            auto* dot = dynamic_cast<UIImageView*>(view.get());
            out.push_back({view->center().x, dot && dot->image() ? dotName(*dot->image()) : std::string()});
        }
        return out;
    }
};

TEST_F(BuildingUpgradeTest, TheRankDotsStandAlongTheBarWithTheActiveOneUnderTheNextRank) {
    ASSERT_TRUE(loadUpgrades(5));
    Ref<BuildingUpgradeViewController> page = pageFor(1);
    Rect bar = page->progressImageView()->frame();
    bar.size.width = 200;
    page->progressImageView()->setFrame(bar);

    page->setBarProgressWithNumberOfRanks(5, 2, {3});
    const std::vector<Dot> drawn = dots(*page);
    ASSERT_EQ(drawn.size(), 6u);
    // The active dot lies below the third rank's dot.
    const std::vector<std::pair<double, std::string>> expected = {
        {0, "upgrade_progress_dot_fill.png"},        {50, "upgrade_progress_dot_fill.png"},
        {100, "upgrade_progress_dot_active.png"},   {100, "upgrade_progress_upgrade_empty.png"},
        {150, "upgrade_progress_dot_empty.png"},     {200, "upgrade_progress_dot_empty.png"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(drawn[i].x, expected[i].first) << i;
        EXPECT_EQ(drawn[i].image, expected[i].second) << i;
    }
    EXPECT_DOUBLE_EQ(page->progressImageView()->frame().origin.x, -100);

    struct Case {
        int32_t ranks, completed;
        size_t views;
        double barX;
    };
    const Case cases[] = {
        {5, 5, 5, 0},       // all done: no active dot, the bar ends at the last dot
        {1, 1, 1, -200},    // one rank: one dot at the start, the bar's edge there too
        {0, 0, 0, -200},    // no chain: nothing drawn, the bar stays
    };
    for (const Case& c : cases) {
        page->setBarProgressWithNumberOfRanks(c.ranks, c.completed, {});
        EXPECT_EQ(page->progressBubblesView()->subviews().size(), c.views) << c.ranks;
        EXPECT_DOUBLE_EQ(page->progressImageView()->frame().origin.x, c.barX) << c.ranks;
        for (const Dot& dot : dots(*page)) EXPECT_NE(dot.image, "upgrade_progress_dot_active.png");
    }
    EXPECT_DOUBLE_EQ(dots(*page).empty() ? 0 : 1, 0);
}

TEST_F(BuildingUpgradeTest, APictureOfTheDotsShowsEachDotsPictureAtItsPlace) {
    ASSERT_TRUE(loadUpgrades(5));
    Ref<BuildingUpgradeViewController> page = pageFor(1);
    page->setBarProgressWithNumberOfRanks(5, 2, {3, 5});
    UIView& bubbles = *page->progressBubblesView();
    const Size size = bubbles.bounds().size;
    Ref<GraphicsContext> drawn = GraphicsContext::bitmap(size, 1, false);
    bubbles.layer()->renderInContext(*drawn);
    const double step = page->progressImageView()->frame().size.width / 4;
    // Done, done, the upgrade to come, to come, the upgrade to come; each dot half its
    // picture's size, so a point from its middle shows its picture's pixel twice as far out.
    const char* const shown[] = {"upgrade_progress_dot_fill.png", "upgrade_progress_dot_fill.png", "upgrade_progress_upgrade_empty.png",
                                 "upgrade_progress_dot_empty.png", "upgrade_progress_upgrade_empty.png"};
    auto channelsApart = [](Rgba8 a, Rgba8 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    };
    for (int rank = 0; rank < 5; ++rank) {
        const int middle = static_cast<int>(step * rank);
        const int x = std::min(middle, static_cast<int>(size.width) - 2) + (rank == 0 ? 2 : 0);
        const Ref<UIImage> picture = UIImage::imageNamed(shown[rank]);
        ASSERT_TRUE(picture) << shown[rank];
        const Rgba8 expected = picture->pixel(picture->pixelWidth() / 2 + 2 * (x - middle), picture->pixelHeight() / 2);
        EXPECT_LE(channelsApart(drawn->pixel(x, static_cast<int>(size.height / 2)), expected), 40) << "rank " << rank + 1 << ": " << shown[rank];
    }
}

TEST_F(BuildingUpgradeTest, PartsCountOnlyUpToTheNeedAndTheUpgradeKeepsTheRotationAndPaysOnce) {
    ASSERT_TRUE(loadUpgrades(5));
    Ref<BuildingUpgradeViewController> page = pageFor(1);
    EXPECT_EQ(page->partLabel()->text(), "3 / 3");
    EXPECT_FALSE(page->partsView()->isHidden());
    EXPECT_FALSE(page->upgradeButton()->isHidden());
    EXPECT_TRUE(page->getMaterialButton()->isHidden());
    EXPECT_EQ(page->currentNameLabel()->text(), "Mill");
    EXPECT_EQ(page->nextNameLabel()->text(), "Big Mill");
    EXPECT_EQ(page->currentEarnRankLabel()->text(), "1");
    EXPECT_EQ(page->nextEarnRankLabel()->text(), "2");
    EXPECT_FALSE(page->coinsView()->isHidden());
    EXPECT_TRUE(page->gemsView()->isHidden());
    EXPECT_EQ(page->coinCostLabel()->text(), "50");

    tap(page->upgradeButton().get());
    tap(page->upgradeButton().get());
    size_t upgrades = 0;
    for (const std::string& record : records())
        if (record.find("u,240,360,1303,1310") != std::string::npos) ++upgrades;
    EXPECT_EQ(upgrades, 1u);
    EXPECT_EQ(cellById(1)->itemId(), 1310);
    EXPECT_EQ(rootScreen_->jumps, std::vector<std::string>{"GameViewController 10"});
    EXPECT_FALSE(page->cell());
}

TEST_F(BuildingUpgradeTest, MissingPartsOfferToGetThemAndARefusedUpdateSaysSoAndCloses) {
    ASSERT_TRUE(loadUpgrades(1));
    Ref<BuildingUpgradeViewController> page = pageFor(1);
    EXPECT_EQ(page->partLabel()->text(), "1 / 3");
    EXPECT_TRUE(page->upgradeButton()->isHidden());
    EXPECT_FALSE(page->getMaterialButton()->isHidden());

    page->upgrade(nullptr);
    auto* failure = dynamic_cast<MessageDialogView*>(ViewUtilOverlays::overlayOfClass("MessageDialogView"));
    ASSERT_TRUE(failure && failure->descriptionLabel());
    EXPECT_EQ(failure->descriptionLabel()->text(), "This building can't be upgraded right now.");
    EXPECT_EQ(rootScreen_->jumps, std::vector<std::string>{"GameViewController 10"});
    EXPECT_EQ(recordsOfKind("u"), 0u);
}

TEST_F(BuildingUpgradeTest, GettingPartsOpensTheConstructionScreenForTheCellWithABackButtonToThisPage) {
    ASSERT_TRUE(loadUpgrades(1));
    CallCenter::registerViewControllerClass(ConstructableViewController::staticClassInfo());
    Ref<BuildingUpgradeViewController> page = pageFor(1);
    tap(page->getMaterialButton().get());

    auto screen = cast<ConstructableViewController>(CallCenter::currentInstanceOfViewController("ConstructableViewController"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cell().get(), static_cast<CellBase*>(cellById(1).get()));
    EXPECT_EQ(screen->onClosePageName(), "GameViewController");
    EXPECT_EQ(screen->onCloseAnimation(), 8);
    EXPECT_EQ(screen->onBackPageName(), "BuildingUpgradeViewController");
    EXPECT_EQ(screen->onBackAnimation(), 11);
    EXPECT_EQ(rootScreen_->jumps, std::vector<std::string>{"ConstructableViewController 7"});
}

TEST_F(BuildingUpgradeTest, ANextLevelPricedInBothCurrenciesShowsTheGemsAndNeedsBoth) {
    struct Case {
        const char* player;
        bool upgraded;
    };
    const Case cases[] = {
        {R"("cash": 1000, "favorAmount": 1, "level": 1)", false},
        {R"("cash": 10, "favorAmount": 100, "level": 1)", false},
        {R"("cash": 1000, "favorAmount": 100, "level": 1)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        ASSERT_TRUE(loadUpgrades(0, c.player));
        GameContextBase::instance().setChangeEvents(Array::mutableArray());
        Ref<BuildingUpgradeViewController> page = pageFor(2);
        EXPECT_TRUE(page->coinsView()->isHidden());
        EXPECT_FALSE(page->gemsView()->isHidden());
        EXPECT_EQ(page->gemCostLabel()->text(), "5");
        EXPECT_TRUE(page->partsView()->isHidden());
        page->upgrade(nullptr);
        EXPECT_EQ(recordsOfKind("u"), c.upgraded ? 1u : 0u);
        EXPECT_EQ(page->cell() == nullptr, c.upgraded) << "a refused payment leaves the page as it was";
    }
}

TEST_F(BuildingUpgradeTest, AHabitatsUpgradeDialogStacksItsTwoCapacityRows) {
    ASSERT_TRUE(loadUpgrades(0));
    Ref<UpgradeDialogView> dialog = UpgradeDialogView::dialogWithCell(cellById(3));
    const auto& rows = dialog->upgradeRowsViewHolder()->subviews();
    ASSERT_EQ(rows.size(), 2u);
    auto* population = dynamic_cast<UpgradeDialogRowView*>(rows[0].get());
    ASSERT_TRUE(population);
    EXPECT_EQ(population->rowHeaderLabel()->text(), "Population");
    EXPECT_EQ(population->currentValueLabel()->text(), "4");
    EXPECT_EQ(population->changedValueLabel()->text(), "8");
    EXPECT_DOUBLE_EQ(rows[1]->frame().origin.y, rows[0]->frame().origin.y + rows[0]->frame().size.height + 25);
    EXPECT_EQ(dialog->costLabel()->text(), "300");

    Ref<UpgradeDialogView> toBuilding = UpgradeDialogView::dialogWithCell(cellById(4));
    EXPECT_TRUE(toBuilding->upgradeRowsViewHolder()->subviews().empty());
}

TEST_F(BuildingUpgradeTest, TheDialogsConfirmAsksTheGameScreenOnceAndWithItsCellGoneOnlyCloses) {
    ASSERT_TRUE(loadUpgrades(0));
    Ref<UpgradeDialogView> dialog = UpgradeDialogView::dialogWithCell(cellById(3));
    dialog->show();
    tap(dialog->confirmButton().get());
    tap(dialog->confirmButton().get());
    EXPECT_EQ(gameScreen_->calls, std::vector<std::string>{"readyUpgrade"});

    Ref<UpgradeDialogView> orphan = UpgradeDialogView::dialogWithCell(cellById(4));
    orphan->show();
    BoardBase::ownBoard()->removeCell(cellById(4).get());
    tap(orphan->confirmButton().get());
    EXPECT_TRUE(orphan->alreadyDismissed());
    EXPECT_EQ(gameScreen_->calls.size(), 1u);
}

TEST_F(BuildingUpgradeTest, AnUpgradeWhoseCellIsGoneFailsAndCloses) {
    ASSERT_TRUE(loadUpgrades(5));
    Ref<BuildingUpgradeViewController> page = pageFor(1);
    BoardBase::ownBoard()->removeCell(cellById(1).get());
    page->upgrade(nullptr);
    EXPECT_TRUE(ViewUtilOverlays::showingOverlay("MessageDialogView"));
    EXPECT_EQ(rootScreen_->jumps, std::vector<std::string>{"GameViewController 10"});
    EXPECT_EQ(recordsOfKind("u"), 0u);
}

}  // namespace
