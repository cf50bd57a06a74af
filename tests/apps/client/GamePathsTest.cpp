// Three of the player's paths through the game's own screens, against the local game server
// with the sample world: clicks where the window's mouse events enter (SDL's queue, read by
// the headless game view too), on a cell's place on the 1024 x 768 screen and then on the
// buttons of the game screen's dialog or page, to what the server receives.

#include <gtest/gtest.h>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/ui/UIButton.h"
#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/GameAgainstServer.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardDialogs/BlockExpansionDialogView.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardDialogs/FertilizeBuildingDialogView.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Items/CraftViewController.h"
#include "vannic/lumora/Items/PartsViewController.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {

class GamePaths : public GameAgainstServer {
protected:
    // The dialogs' and pages' interface files and the menu file ship in the client's own
    // bundle, which the log-in's main menu reads already.
    GamePaths() { bundlePath_ = LUMORA_BINARY_DIR "/apps/client/resources"; }
    void SetUp() override {
        GameAgainstServer::SetUp();
        ASSERT_TRUE(runUntil([&] { return loggedIn(*server_) && pending().empty() && queued().empty(); }, 30));
        settleCamera();
        root_ = cast<MasterViewController>(CallCenter::getInstanceOfViewController("MasterViewController"));
        ASSERT_TRUE(root_);
    }
    void TearDown() override {
        Bundle::setMainBundlePath("");
        GameAgainstServer::TearDown();
    }

    // A click at a screen point (points), as a player's mouse gives it; a few frames take it.
    static void tap(glm::vec2 at) {
        const float scale = static_cast<float>(ScreenMetrics::scale());
        clickAt(at * scale);
        runUntil([] { return false; }, 0.2);
    }
    // A click in the middle of a view on the screen.
    static void tap(const UIView* view) {
        const Point middle = view->convertPointToView({view->bounds().size.width / 2, view->bounds().size.height / 2}, nullptr);
        tap(glm::vec2(middle.x, middle.y));
    }
    static BoardCamera camera(float zoom = BoardCamera::kZoom) {
        return BoardCamera(kSampleHome, static_cast<int>(ScreenMetrics::orientedWidth()), static_cast<int>(ScreenMetrics::orientedHeight()), zoom);
    }
    static Ref<CellBase> cell(int32_t cellId) {
        for (const Ref<CellBase>& c : BoardBase::ownBoard()->cells())
            if (c->cellId() == cellId) return c;
        return {};
    }
    static glm::vec2 whereShown(const CellBase& c) { return camera().cellPicture(c.x(), c.z()); }

    // The dialog over the screen once it takes touches.
    template <class Dialog>
    static Ref<Dialog> shownDialog(const char* className) {
        Ref<Dialog> dialog;
        runUntil([&] {
            dialog = Ref<Dialog>(dynamic_cast<Dialog*>(ViewUtilOverlays::overlayOfClass(className)));
            return dialog && dialog->isUserInteractionEnabled();
        }, 5);
        return dialog;
    }
    static bool dialogGone(const char* className) {
        return runUntil([&] { return !ViewUtilOverlays::overlayOfClass(className); }, 5);
    }
    // On the screen: among the top-level view's descendants.
    static bool inViewTree(const UIView* view) {
        const UIView* top = ViewUtilOverlays::topLevelView();
        for (; view; view = view->superview())
            if (view == top) return true;
        return false;
    }
    // The button of the view (or of its subviews) wired to the selector.
    static UIButton* buttonFor(UIView* root, const char* selector) {
        for (const Ref<UIView>& view : root->subviews()) {
            if (auto* button = dynamic_cast<UIButton*>(view.get()))
                for (const String& action : button->actionsForTarget(nullptr, UIControl::TouchUpInside))
                    if (action == selector) return button;
            if (UIButton* inner = buttonFor(view.get(), selector)) return inner;
        }
        return nullptr;
    }
    // The row the list shows for the recipe.
    static Ref<CraftRowView> shownRow(UIView* list, int32_t craftId) {
        if (auto* row = dynamic_cast<CraftRowView*>(list); row && row->craft() && row->craft()->id() == craftId) return Ref<CraftRowView>(row);
        for (const Ref<UIView>& view : list->subviews())
            if (Ref<CraftRowView> row = shownRow(view.get(), craftId)) return row;
        return {};
    }
    // The page is the current one and takes touches (its switch has ended).
    bool onPage(const char* name) {
        return runUntil([&] {
            UIViewController* current = root_->currentViewController();
            return current && String(current->className()) == name && current->view()->isUserInteractionEnabled();
        }, 10);
    }
    size_t received(const std::string& part) const { return countContaining(server_->receivedChangeEvents(), part); }
    // The uploads after the one carrying the part carry nothing twice.
    bool receivedOnce(const std::string& part) {
        if (!runUntil([&] { return received(part) > 0 && pending().empty() && queued().empty(); }, 30)) return false;
        runUntil([] { return false; }, 2.5);
        return received(part) == 1;
    }

    Ref<MasterViewController> root_;
};

}  // namespace

TEST_F(GamePaths, ATapOnTheForgeBeingBuiltOffersToFinishItOverTheCropBesideItAndTheFinishReachesTheServerOnce) {
    Ref<CellBase> forge = cell(13), crop = cell(22);
    ASSERT_TRUE(forge && forge->itemId() == 3003 && forge->isBeingBuilt());
    ASSERT_TRUE(crop && crop->canHarvestContract());
    const int64_t price = forge->fertilizeBuildingCost(GameContextBase::instance().now());
    ASSERT_GT(price, 0) << "finishing early costs premium currency";

    tap(whereShown(*forge));
    Ref<FertilizeBuildingDialogView> dialog = shownDialog<FertilizeBuildingDialogView>("FertilizeBuildingDialogView");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(inViewTree(dialog.get()));
    EXPECT_EQ(dialog->cell(), forge);
    // The crop beside the forge lies under the dialog's body, away from its buttons.
    const glm::vec2 cropAt = whereShown(*crop);
    UIView* underCrop = ViewUtilOverlays::topLevelView()->hitTest(Point{cropAt.x, cropAt.y}, nullptr);
    ASSERT_TRUE(underCrop);
    EXPECT_FALSE(dynamic_cast<UIControl*>(underCrop)) << underCrop->className();
    bool insideDialog = false;
    for (const UIView* view = underCrop; view && !insideDialog; view = view->superview()) insideDialog = view == dialog.get();
    EXPECT_TRUE(insideDialog) << underCrop->className();

    // Its close button closes it and sends nothing.
    UIButton* close = buttonFor(dialog.get(), "closeButtonClicked:");
    ASSERT_TRUE(close);
    tap(close);
    EXPECT_TRUE(dialogGone("FertilizeBuildingDialogView"));
    EXPECT_TRUE(forge->isBeingBuilt());

    // Offered again, its finish button pays the price shown and finishes the forge, once.
    tap(whereShown(*forge));
    dialog = shownDialog<FertilizeBuildingDialogView>("FertilizeBuildingDialogView");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->gemsLabel()->text().str(), std::to_string(price));
    const int64_t gems = GameContextBase::instance().userInfo()->favorAmount();
    UIButton* finish = buttonFor(dialog.get(), "instantComplete:");
    ASSERT_TRUE(finish);
    tap(finish);
    tap(finish);
    EXPECT_FALSE(forge->isBeingBuilt());
    EXPECT_EQ(GameContextBase::instance().userInfo()->favorAmount(), gems - price);
    EXPECT_TRUE(receivedOnce(",fb,240,600,3003," + std::to_string(price) + ",")) << ::testing::PrintToString(server_->receivedChangeEvents());
    EXPECT_EQ(received(",fb,"), 1u);
    EXPECT_TRUE(crop->canHarvestContract()) << "the crop was not harvested";
}

TEST_F(GamePaths, ATapOnTheIdleWorkshopOpensItsRecipesWhoseAskButtonListsTheMissingPartsWithBackAndClose) {
    Ref<CellBase> workshop = cell(3);
    ASSERT_TRUE(workshop && workshop->itemId() == 3001 && workshop->canStartCraft());

    tap(whereShown(*workshop));
    ASSERT_TRUE(onPage("CraftViewController"));
    auto crafting = cast<CraftViewController>(CallCenter::currentInstanceOfViewController("CraftViewController"));
    ASSERT_TRUE(crafting && crafting->craftListView());
    EXPECT_EQ(crafting->cellItemId(), 3001);
    EXPECT_EQ(crafting->cellx(), 0);
    EXPECT_EQ(crafting->cellz(), 480);

    // The recipe whose two copper gears the player lacks offers to ask for them; the open
    // recipe needs no parts.
    Ref<CraftRowView> lantern = shownRow(crafting->craftListView(), 104), orb = shownRow(crafting->craftListView(), 102);
    ASSERT_TRUE(lantern && orb);
    EXPECT_TRUE(orb->askButton()->isHidden());
    ASSERT_FALSE(lantern->askButton()->isHidden());
    EXPECT_FALSE(lantern->startButton()->isEnabled());

    const auto askForParts = [&] {
        tap(lantern->askButton().get());
        return onPage("PartsViewController");
    };
    ASSERT_TRUE(askForParts());
    auto parts = cast<PartsViewController>(CallCenter::currentInstanceOfViewController("PartsViewController"));
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->partViews().size(), 1u);
    EXPECT_EQ(parts->partViews()[0]->partId(), 1303);
    EXPECT_EQ(parts->partViews()[0]->quantity(), 2);
    EXPECT_EQ(parts->partViews()[0]->qtyInStorage(), 0);

    // Back leads to the recipes, close from there again to the game.
    ASSERT_TRUE(parts->backButton());
    tap(parts->backButton().get());
    EXPECT_TRUE(onPage("CraftViewController"));
    ASSERT_TRUE(askForParts());
    ASSERT_TRUE(parts->closeButton());
    tap(parts->closeButton().get());
    EXPECT_TRUE(onPage("GameViewController"));
    EXPECT_EQ(workshop->craftId(), 0) << "nothing was crafted";
}

TEST_F(GamePaths, ATapOnTheNextBlocksSignLetsThePlayerChooseItAndItsPurchaseReachesTheServerOnce) {
    auto screen = cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController"));
    ASSERT_TRUE(screen);
    Ref<BoardBase> board = BoardBase::ownBoard();
    ASSERT_FALSE(board->userExpansion(3));

    // Over the block left of the board, its sign: the player chooses among the blocks, and
    // the camera takes in the whole land.
    tap(camera().pixel(kNextBlockSign));
    ASSERT_TRUE(runUntil([&] { return screen->selectExpansionMode(); }, 10));
    EXPECT_EQ(screen->mode(), 24);
    EXPECT_FALSE(ViewUtilOverlays::overlayOfClass("BlockExpansionDialogView")) << "the sign opens no purchase yet";
    runUntil([] { return false; }, 1);

    tap(camera(BoardCamera::farthestZoom(kSampleLandSide)).pixel({-2.5f, 0, 5}));
    Ref<BlockExpansionDialogView> purchase = shownDialog<BlockExpansionDialogView>("BlockExpansionDialogView");
    ASSERT_TRUE(purchase);
    EXPECT_TRUE(inViewTree(purchase.get()));
    ASSERT_TRUE(purchase->buyButton());
    tap(purchase->buyButton().get());
    tap(purchase->buyButton().get());
    ASSERT_TRUE(board->userExpansion(3));
    EXPECT_FALSE(screen->selectExpansionMode()) << "the purchase ends the choosing";
    EXPECT_EQ(screen->mode(), 0);
    EXPECT_TRUE(receivedOnce(",ae,3,")) << ::testing::PrintToString(server_->receivedChangeEvents());
}

TEST_F(GamePaths, ATapOnTheLodgeWaitingForItsPartsLeadsBackToItsConstructionPage) {
    Ref<CellBase> lodge = cell(21);
    ASSERT_TRUE(lodge && lodge->itemId() == 3004 && lodge->isUnderConstruction());
    tap(whereShown(*lodge));
    EXPECT_TRUE(onPage("ConstructableViewController"));
}
