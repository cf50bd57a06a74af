#include "vannic/framework/Mining/MiningSetupViewController.h"

#include <algorithm>

#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Market/ShopItemViews.h"
#include "vannic/framework/Mining/MiningDialogs.h"
#include "vannic/framework/Mining/MiningViewController.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/Tutorial/MiniTutorial.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"


BEGIN_METHODS(MiningSetupViewController)
METHOD("refresh", &MiningSetupViewController::refresh)
METHOD("startExpansionMining", &MiningSetupViewController::startExpansionMining)
METHOD("exit", &MiningSetupViewController::exit)
METHOD("showTutorial", &MiningSetupViewController::showTutorial)
METHOD("goToFPStore", &MiningSetupViewController::goToFPStore)
METHOD("expansionInfoPressed", &MiningSetupViewController::expansionInfoPressed)
METHOD("expandNowButtonPressed:", &MiningSetupViewController::expandNowButtonPressed)
METHOD("expansionPartsButtonPressed:", &MiningSetupViewController::expansionPartsButtonPressed)
END_METHODS

namespace {
void showToolShop(const Ref<MiningResource>& tunnel, bool startMining) {
    Ref<InsufficientToolsDialogView> shop = InsufficientToolsDialogView::dialogWithTunnel(tunnel);
    if (!shop) return;
    shop->setShouldStartMining(startMining);
    shop->show();
}
}  // namespace

double MiningCollectionFigures::fraction() const {
    const int64_t target = std::min<int64_t>(needed, limit);
    if (target < 1) return 1;
    return std::min(static_cast<double>(held) / static_cast<double>(target), 1.0);
}

MiningSetupViewController::MiningSetupViewController() : VannicViewController(kPageName, nullptr) {}

void MiningSetupViewController::setupWithCell(CellBase* cell) { cellPoint_ = cell ? cell->point() : Vertex{}; }

void MiningSetupViewController::didJumpIntoPage() {
    VannicViewController::didJumpIntoPage();
    view();
    Ref<Array> tunnels = GameContextBase::instance().appConstantForKey("miningTunnels").as<Array>();
    if (tunnels && tunnels->count() > 0) expansionTunnelId_ = (*tunnels)[0].intValue();
    setupExpansionTunnel();
    updateHud();
    if (!setupViewsComplete_) setupViews();
    UserInfoBase* player = GameContextBase::instance().userInfo().get();
    if (player && player->savedState()->intForKey("numMiningPrizes") == 0) showMiningMiniTutorial();
}

void MiningSetupViewController::refresh() {
    setupExpansionTunnel();
    updateHud();
}

void MiningSetupViewController::setupViews() {
    setupViewsComplete_ = true;
    const int type = ViewUtil::screenType();
    const char* name = type == 50 || type == 40 ? "mine_tunnel_entrance_ipad.png"
                       : type == 30             ? "mine_tunnel_entrance_iphone5.png"
                                                : "mine_tunnel_entrance.png";
    if (backgroundImageView_) backgroundImageView_->setImage(UIImage::imageNamed(name));
}

void MiningSetupViewController::setupExpansionTunnel() {
    if (Ref<MiningResource> found = tunnel()) setupTunnel(*found);
}

void MiningSetupViewController::setupTunnel(const MiningResource& tunnel) {
    Ref<ItemBase> tool = ItemBase::loadById(tunnel.toolItemId());
    const int64_t tools = MiningViewController::numInStorageWithPrizes(tool.get());
    Ref<ItemBase> goal = ItemBase::loadById(tunnel.goalItemId());
    if (goal && expansionGoalImageView_) expansionGoalImageView_->setImageUrl(MiningPages::thumbnail(*goal));
    MiningCollectionFigures figures;
    figures.held = MiningViewController::numInStorageWithPrizes(goal.get());
    figures.limit = goal ? BoardManagerBase::instance().getMaterialLimit(goal.get()) : 0;
    figures.needed = MiningPages::goalItemsNeeded(tunnel);
    if (expansionProgressBarFill_ && expansionProgressBarBackground_) {
        const Size full = expansionProgressBarBackground_->frame().size;
        expansionProgressBarFill_->setFrame(makeRect(0, 0, figures.fraction() * full.width, full.height));
    }
    if (tool) {
        if (expansionToolsHudImageView_) expansionToolsHudImageView_->setImageUrl(MiningPages::thumbnail(*tool));
        if (expansionToolsImageView_) expansionToolsImageView_->setImageUrl(MiningPages::thumbnail(*tool));
    }
    if (expansionStartButton_) expansionStartButton_->setTitle(format("%d", tunnel.toolQuantity()), UIControl::StateNormal);
    if (expansionPartsButton_)
        expansionPartsButton_->setTitle(format("%ld/%d", static_cast<long>(tools), tool ? tool->maxAllowed() : 0), UIControl::StateNormal);
    if (expansionPartsLabel_) expansionPartsLabel_->setText(format("%ld/%ld", static_cast<long>(figures.held), static_cast<long>(figures.limit)));
    const bool atLimit = figures.atLimit();
    if (expansionMessageView_) expansionMessageView_->setHidden(!atLimit);
    if (expandNowButton_) {
        expandNowButton_->setHidden(!atLimit);
        if (atLimit) AnimUtils::pulse(expandNowButton_.get(), 1.0, 1.1, 0.5);
    }
    if (atLimit && tunnel.info() && expansionMessageLabel_) {
        const String text = tunnel.info()->stringForKey("maxReachedText");
        if (!text.isEmpty()) expansionMessageLabel_->setText(text);
    }
    if (buttonCenteringView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*buttonCenteringView_, static_cast<int>(buttonCenteringView_->tag()));
}

void MiningSetupViewController::updateHud() {
    UserInfoBase* player = GameContextBase::instance().userInfo().get();
    if (gemButton_ && player) gemButton_->setTitle(StringFormats::stringWithAmount(player->displayFavor()), UIControl::StateNormal);
    if (gemSaleOverlay_) gemSaleOverlay_->setHidden(!(StoreManager::instance().hasProductsOnSale() && !MiningPages::isInTutorial()));
}

void MiningSetupViewController::startExpansionMining() {
    Ref<MiningResource> found = tunnel();
    // Without a tunnel there is no round to start.
    if (!found) return;
    Ref<ItemBase> tool = ItemBase::loadById(found->toolItemId());
    if (MiningViewController::numInStorageWithPrizes(tool.get()) < found->toolQuantity()) {
        showToolShop(found, true);
        return;
    }
    startMining(expansionTunnelId_);
}

void MiningSetupViewController::startMining(int32_t tunnelId) { MiningPages::enterMine(MiningResource::tunnelWithId(tunnelId)); }

void MiningSetupViewController::exit() {
    auto* page = dynamic_cast<MiningViewController*>(CallCenter::getInstanceOfViewController(MiningViewController::kPageName).get());
    if (page) page->dismissed();
}

void MiningSetupViewController::showTutorial() { showMiningMiniTutorial(); }

void MiningSetupViewController::showMiningMiniTutorial() {
    if (ViewUtilOverlays::showingOverlay()) {
        RunLoop::main().perform(this, [this] { showMiningMiniTutorial(); }, 0.2);
        return;
    }
    auto* tutorials = dynamic_cast<MiniTutorialManagerBase*>(ClassFactory::instance().objectWithName("MiniTutorialProtocol").get());
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> cell = board ? board->cellAtPoint(cellPoint_) : Ref<CellBase>();
    if (tutorials && cell) tutorials->showMiniTutorialForCell(cell);
}

void MiningSetupViewController::goToFPStore() { MiningPages::goToGemStore(kPageName); }

void MiningSetupViewController::expansionInfoPressed() {
    Ref<MiningResource> found = tunnel();
    Ref<ItemBase> goal = found ? ItemBase::loadById(found->goalItemId()) : Ref<ItemBase>();
    ShopItemInfoDialogView::showDetailsOfItem(goal);
}

void MiningSetupViewController::expandNowButtonPressed(Object*) {
    MiningPages::leaveToBoard(4, [] {
        if (Ref<BoardBase> board = BoardBase::currentBoard()) board->completeOrExpandOnBoardExpansions();
    });
}

void MiningSetupViewController::expansionPartsButtonPressed(Object*) { showToolShop(tunnel(), false); }
