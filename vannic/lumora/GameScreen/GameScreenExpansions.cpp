// The game screen's land-expansion choosing: while it is on, the board shows the blocks to
// choose from and a tap on one opens its purchase.

#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/framework/GameScreen/ContextMenu.h"

namespace {
constexpr int32_t kSelectExpansionMode = 24;

void reconstructBoardScene() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->reconstructScene();
}

// The camera goes to the buyable block nearest to where it looks, and takes it in whole.
void showNearestBuyableBlock() {
    DriveScene* scene = DriveEngine::currentScene();
    const Vertex target = scene && scene->camera() ? scene->camera()->target() : Vertex{};
    Ref<Expansion> nearest = CreatureBoardManager::instance().nearestAvailableNeighborExpansions(target);
    if (!nearest) return;
    GameControllerBase::instance().focusCameraOnPoint(Vertex{nearest->x() / 120.0f, 0, nearest->z() / 120.0f});
    if (scene)
        scene->zoomToTarget(static_cast<float>(nearest->width() + nearest->height()),
                            Point{static_cast<double>(nearest->x()), static_cast<double>(nearest->z())});
}

void hidePromotionBillboard() {
    Ref<DriveStar> view = PromotionAdBillboardModel::instance().associatedView();
    Ref<Array> billboards = view ? view->billboardList() : Ref<Array>();
    if (billboards)
        for (const Value& billboard : *billboards)
            if (auto* primitive = billboard.ptr<Primitive>()) primitive->setHidden(true);
}
}  // namespace

void CreatureGameViewController::enterSelectExpansionMode() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    if (!root || root->currentViewController() != this) return;
    GameControllerBase::instance().setSelectedCell({});
    selectExpansionMode_ = true;
    setMode(kSelectExpansionMode);
    reconstructBoardScene();
    ContextMenu::instance().showMenu("cancel-menu", Ref<Object>(this), {});
    ContextMenu::instance().setMenuTitle(String());
    hideHudUnderCancelBar();
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->refreshOnBoardExpansionsView();
    showNearestBuyableBlock();
    hidePromotionBillboard();
    showQuestView(false);
}

void CreatureGameViewController::exitSelectExpansionMode() {
    restoreHudUnderCancelBar();
    showQuestView(true);
    selectExpansionMode_ = false;
    setMode(0);
    reconstructBoardScene();
}
