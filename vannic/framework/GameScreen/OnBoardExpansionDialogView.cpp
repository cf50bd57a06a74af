#include "vannic/framework/GameScreen/OnBoardExpansionDialogView.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(OnBoardExpansionDialogView)
CLASS_METHOD("viewWithExpansion:gemsExpansion:", &OnBoardExpansionDialogView::viewWithExpansion)
METHOD("initWithExpansion:gemsExpansion:", &OnBoardExpansionDialogView::initWithExpansion)
METHOD("buyExpansion:", &OnBoardExpansionDialogView::buyExpansion)
METHOD("closeButtonClicked:", &OnBoardExpansionDialogView::closeButtonClicked)
END_METHODS

namespace {
constexpr int32_t kBuyExpansionAction = 18;
constexpr int32_t kCash = 0, kFavor = 1;

String localized(const char* key) { return StringFormats::localizedString(key); }

void setShown(UIView* view, bool shown) {
    if (view) view->setHidden(!shown);
}
}  // namespace

Ref<OnBoardExpansionDialogView> OnBoardExpansionDialogView::viewWithExpansion(int32_t cashItemId, int32_t favorItemId) {
    Ref<OnBoardExpansionDialogView> dialog = make<OnBoardExpansionDialogView>();
    dialog->initWithExpansion(cashItemId, favorItemId);
    return dialog;
}

void OnBoardExpansionDialogView::initWithExpansion(int32_t cashItemId, int32_t favorItemId) {
    init();
    if (buyButton_) buyButton_->setTag(cashItemId);
    if (buyWithGemsButton_) buyWithGemsButton_->setTag(favorItemId);
    Ref<ItemBase> cash = ItemBase::loadById(cashItemId);
    Ref<ItemBase> favor = ItemBase::loadById(favorItemId);
    const int32_t width = cash ? cash->rewardValue() / 120 : 0, depth = cash ? cash->rewardValue2() / 120 : 0;
    // Downloaded texts go through the checked formatter: a stray specifier reads nothing.
    if (descriptionLabel_) descriptionLabel_->setText(format(localized("S_BASE_BOARD_EXPAND").c_str(), width, depth));
    GameContextBase& context = GameContextBase::instance();
    const int64_t level = context.userInfo() ? context.userInfo()->level() : 0;
    const int32_t minLevel = cash ? cash->minLevel() : 0;
    if (level < minLevel) {
        if (neighborsLabel_) neighborsLabel_->setText(format(localized("S_BASE_LEVEL_REQUIRED").c_str(), minLevel));
        setShown(neighborsLabel_.get(), true);
        if (buyButton_) buyButton_->setEnabled(false);
    } else {
        setShown(coinsLabel_.get(), true);
        setShown(buyButton_.get(), true);
        const int64_t neighbours = context.groupMembers() ? static_cast<int64_t>(context.groupMembers()->count()) : 0;
        const int64_t groupSize = cash ? cash->minGroupSize() : 0;
        if (neighbours + 1 < groupSize) {
            const int64_t missing = groupSize - 1 - neighbours;
            if (neighborsLabel_)
                neighborsLabel_->setText(format(localized(missing == 1 ? "S_BASE_NEIGHBOR_NEEDED" : "S_BASE_NEIGHBORS_NEEDED").c_str(), missing));
            setShown(neighborsLabel_.get(), true);
            if (buyButton_) buyButton_->setEnabled(false);
        } else {
            setShown(neighborsLabel_.get(), false);
            if (buyButton_) buyButton_->setEnabled(true);
        }
    }
    if (coinsLabel_)
        coinsLabel_->setText(format("%@ %@ %@", localized("S_EXPANSION_MSG"), StringFormats::stringWithAmount(cash ? cash->cost() : 0),
                                    localized("S_CASH")));
    if (gemsLabel_)
        gemsLabel_->setText(format("%@ %ld %@", localized("S_EXPANSION_MSG"), favor ? favor->favorCost() : 0, localized("S_FAVOR_POINTS")));
    if (cancelButton_) cancelButton_->setEnabled(!TutorialHelper::service()->isUserInTutorial());
}

void OnBoardExpansionDialogView::buyExpansion(Object* sender) {
    auto* button = dynamic_cast<UIView*>(sender);
    const int32_t id = button ? static_cast<int32_t>(button->tag()) : 0;
    Ref<ItemBase> item = ItemBase::loadById(id);
    if (!item) return;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    if (item->cost() > 0 && !purchases.checkIfUserCanAfford(kBuyExpansionAction, item->cost(), kCash, id)) return;
    if (item->favorCost() > 0 && !purchases.checkIfUserCanAfford(kBuyExpansionAction, item->favorCost(), kFavor, id)) return;
    if (ConfigManager::instance().C_USE_TIMING_EXPANSION()) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        // One timed expansion grows at a time; the dialog stays.
        if (board && board->incompleteUserExpansion()) return;
        BoardManagerBase::instance().addTimingExpansion(id);
    } else {
        ViewUtilOverlays::setProcessing(true);
        performSelector(CallCenter::getInstanceOfViewController("MarketViewController").get(), "buyItem:", {Value(static_cast<int64_t>(id))});
    }
    dismissed(sender);
}

void OnBoardExpansionDialogView::closeButtonClicked(Object* sender) { dismissed(sender); }
