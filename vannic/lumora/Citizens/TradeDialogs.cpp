#include "vannic/lumora/Citizens/TradeDialogs.h"

#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/GameController/CreatureGameController.h"

BEGIN_METHODS(CreatureConfirmTradeDialogView)
CLASS_METHOD("dialogWithCitizen:toTradingPost:", &CreatureConfirmTradeDialogView::dialogWithCitizen)
METHOD("trade:", &CreatureConfirmTradeDialogView::trade)
END_METHODS

BEGIN_METHODS(SuccessTradeDialogView)
CLASS_METHOD("dialogWithItems:fromCell:", &SuccessTradeDialogView::dialogWithItems)
METHOD("newTrade", &SuccessTradeDialogView::newTrade)
END_METHODS

namespace {
constexpr double kTwoPi = 6.2831855;
constexpr double kSpinSeconds = 10;

CreatureGameController* creatureController() { return dynamic_cast<CreatureGameController*>(&GameControllerBase::instance()); }

Ref<CellBase> cellAt(const Vertex& point) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->cellAtPoint(point) : Ref<CellBase>();
}
}  // namespace

Ref<CreatureConfirmTradeDialogView> CreatureConfirmTradeDialogView::dialogWithCitizen(const Ref<CreatureCitizen>& citizen,
                                                                                      const Ref<CellBase>& post) {
    Ref<CreatureConfirmTradeDialogView> dialog = make<CreatureConfirmTradeDialogView>();
    dialog->initWithCitizen(citizen.get(), post.get());
    return dialog;
}

void CreatureConfirmTradeDialogView::initBase() {
    ConfirmDialogView::init();
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays().get());
}

void CreatureConfirmTradeDialogView::initWithCitizen(const CreatureCitizen* citizen, const CellBase* post) {
    initBase();
    if (citizen) {
        if (itemImageView()) itemImageView()->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(citizen->getThumbNailImagePath()));
        Ref<ItemBase> kind = citizen->item();
        if (itemNameLabel() && kind) itemNameLabel()->setText(kind->name());
    }
    Ref<Trade> offer = citizen && citizen->tradeId() != 0 ? Trade::loadById(citizen->tradeId()) : Ref<Trade>();
    const Dictionary* reward = offer ? offer->reward().get() : nullptr;
    const auto* items = reward ? reward->objectForKey("itemIds").ptr<Dictionary>() : nullptr;
    const auto* loot = reward ? reward->objectForKey("lootIds").ptr<Dictionary>() : nullptr;
    setupRewardViews(items, loot ? static_cast<long>(loot->count()) : 0);
    citizenId_ = citizen ? citizen->citizenId() : 0;
    tradePosition_ = post ? post->position() : Vertex();
}

int CreatureConfirmTradeDialogView::rewardSpacing(double rowWidth, double slotWidth) {
    // Whole points; a width no screen has (not finite, negative, absurdly large) counts as none.
    const auto wholePoints = [](double width) { return width > 0 && width < 1e9 ? static_cast<long>(width) : 0L; };
    const long row = wholePoints(rowWidth), slot = wholePoints(slotWidth);
    // No slot width: nothing to space (and no division by it).
    if (slot == 0) return 0;
    return static_cast<int>((row % (slot * kSlotCount)) / 6);
}

void CreatureConfirmTradeDialogView::setupRewardViews(const Dictionary* items, long lootCount) {
    UIView* slots[kSlotCount] = {reward1View_.get(), reward2View_.get(), reward3View_.get(), reward4View_.get()};
    Q7ImageView* images[kSlotCount] = {reward1Image_.get(), reward2Image_.get(), reward3Image_.get(), reward4Image_.get()};
    UILabel* counts[kSlotCount] = {reward1Count_.get(), reward2Count_.get(), reward3Count_.get(), reward4Count_.get()};
    if (AppDelegateBase::isHighEndDevice() && gameRewardsBGs_)
        for (const Value& background : *gameRewardsBGs_)
            if (auto* view = background.ptr<UIView>()) {
                view->layer()->removeAnimationForKey("spin");
                spin(view);
            }
    int slot = 0;
    auto fill = [&](const String& imagePath, const String& text) {
        if (slots[slot]) slots[slot]->setHidden(false);
        if (images[slot]) images[slot]->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(imagePath));
        if (counts[slot]) counts[slot]->setText(text);
        ++slot;
    };
    if (items)
        for (const Dictionary::Entry& entry : *items) {
            if (slot >= kSlotCount) break;
            const long long quantity = entry.value.intValue();
            if (quantity < 1) continue;
            Ref<ItemBase> item = ItemBase::loadById(entry.key.stringValue().intValue());
            if (!item) continue;
            const int64_t given = BoardManagerBase::instance().quantityWithMaterialLimit(quantity, item.get());
            if (given < 1) continue;
            fill(item->imagePath(), format("x%ld", static_cast<long>(given)));
        }
    for (long mystery = 0; mystery < lootCount && slot < kSlotCount; ++mystery) fill("thumb_mystery_item.png", "");
    for (int hidden = slot; hidden < kSlotCount; ++hidden)
        if (slots[hidden]) slots[hidden]->setHidden(true);
    if (fourRewardsView_ && reward1View_)
        ViewArrangement::horizontallyCenterSubviewsWithSpacing(
            *fourRewardsView_, rewardSpacing(fourRewardsView_->frame().size.width, reward1View_->frame().size.width));
}

void CreatureConfirmTradeDialogView::spin(UIView* view) {
    if (!view || !AppDelegateBase::isHighEndDevice()) return;
    Ref<CABasicAnimation> animation = CABasicAnimation::animationWithKeyPath("transform.rotation");
    animation->setFromValue(Value(0.0));
    animation->setToValue(Value(kTwoPi));
    animation->setDuration(kSpinSeconds);
    animation->setRepeatCount(HUGE_VAL);
    view->layer()->addAnimation(animation.get(), "spin");
}

void CreatureConfirmTradeDialogView::trade(Object*) {
    Ref<CreatureConfirmTradeDialogView> keep(this);
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CreatureCitizen> citizen = board ? cast<CreatureCitizen>(board->findCitizen(citizenId_)) : Ref<CreatureCitizen>();
    Ref<CreatureCell> post = cast<CreatureCell>(cellAt(tradePosition_));
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    // A post moved, gone or busy meanwhile: the dialog only closes.
    if (citizen && post && post->item() && post->item()->isTradeShop() && manager.canTradeCitizen(citizen.get(), post.get())) {
        manager.tradeCitizen(citizen.get(), post.get());
        if (CreatureGameController* controller = creatureController()) {
            controller->focusCameraOnPoint(post->point());
            controller->setSelectedCellWithCameraFocus(post);
        }
    }
    dismissed(nullptr);
}

Ref<SuccessTradeDialogView> SuccessTradeDialogView::dialogWithItems(const Ref<Dictionary>& items, const Ref<CellBase>& post) {
    Ref<SuccessTradeDialogView> dialog = make<SuccessTradeDialogView>();
    dialog->initWithItems(items.get(), post.get());
    return dialog;
}

void SuccessTradeDialogView::initWithItems(const Dictionary* items, const CellBase* post) {
    initBase();
    setTradePosition(post ? post->position() : Vertex());
    setupRewardViews(items, 0);
}

void SuccessTradeDialogView::newTrade() {
    Ref<SuccessTradeDialogView> keep(this);
    dismissed(nullptr);
    Ref<CellBase> post = cellAt(tradePosition());
    if (!post) return;
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "selectDragonForCell:", {Value(post)});
}

void SuccessTradeDialogView::dismissed(Object* sender) {
    if (CreatureGameController* controller = creatureController()) controller->refreshContextualMenu();
    CreatureConfirmTradeDialogView::dismissed(sender);
}
