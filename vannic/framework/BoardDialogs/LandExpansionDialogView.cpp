#include "vannic/framework/BoardDialogs/LandExpansionDialogView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(LandExpansionDialogView)
CLASS_METHOD("dialogWithExpansionId:", &LandExpansionDialogView::dialogWithExpansionId)
METHOD("buyExpansion:", &LandExpansionDialogView::buyExpansion)
END_METHODS

BEGIN_METHODS(LandExpansionItemView)
METHOD("refresh", &LandExpansionItemView::refresh)
METHOD("actionButtonTapped", &LandExpansionItemView::actionButtonTapped)
METHOD("skipButtonTapped", &LandExpansionItemView::skipButtonTapped)
END_METHODS

namespace {

int32_t expansionPermitId() { return board_detail::appConstant("expansionPermitId").intValue(); }

String costText(int64_t have, int32_t required) {
    return format(ExpansionDialogs::localized("S_BASE_LABEL_COST").c_str(), have, required);
}

void hideView(const Ref<UIView>& view, bool hidden) {
    if (view) view->setHidden(hidden);
}
}  // namespace

// ---- dialog ----

Ref<LandExpansionDialogView> LandExpansionDialogView::dialogWithExpansionId(int64_t expansionId) {
    Ref<LandExpansionDialogView> view = make<LandExpansionDialogView>();
    view->initWithExpansionId(expansionId);
    return view;
}

void LandExpansionDialogView::initWithExpansionId(int64_t expansionId) {
    init();
    expansionId_ = expansionId;
    const ExpansionDialogs::Price price = ExpansionDialogs::priceOf(expansionId);
    Ref<Expansion> expansion = ExpansionDialogs::expansionWithId(expansionId);
    if (containerView_) {
        if (price.cost > 0)
            containerView_->addSubview(LandExpansionItemView::itemViewWithRequireType(LandExpansionItemView::kCoins, price.cost, this).get());
        if (price.permits > 0)
            containerView_->addSubview(
                LandExpansionItemView::itemViewWithRequireType(LandExpansionItemView::kPermits, price.permits, this).get());
        Ref<BoardBase> board = BoardBase::ownBoard();
        if (Ref<Dictionary> requirement = expansion ? expansion->requirement() : Ref<Dictionary>(); requirement && board) {
            Ref<Array> keys = requirement->allKeys();
            for (size_t i = 0; i < keys->count(); ++i) {
                const String name = keys->objectAtIndex(i).stringValue();
                if (board->customParamInfo(name))
                    containerView_->addSubview(
                        LandExpansionItemView::itemViewWithCustomParam(name, requirement->intForKey(name), this).get());
            }
        }
        ViewArrangement::horizontallyCenterSubviewsWithSpacing(*containerView_, 10);
    }
    refresh();
}

void LandExpansionDialogView::refresh() {
    if (buyButton_) buyButton_->setHidden(!BoardManagerBase::instance().canAffordExpansion(expansionId_, false));
}

void LandExpansionDialogView::buyExpansion(Object* sender) {
    if (alreadyDismissed()) return;
    Ref<LandExpansionDialogView> keep(this);
    dismissed(sender);
    BoardServices::instance().addExpansion(expansionId_);
}

// ---- requirement row ----

Ref<LandExpansionItemView> LandExpansionItemView::itemViewWithRequireType(int32_t type, int32_t value,
                                                                          LandExpansionDialogView* dialog) {
    Ref<LandExpansionItemView> view = make<LandExpansionItemView>();
    view->initWithRequireType(type, value, dialog);
    return view;
}

Ref<LandExpansionItemView> LandExpansionItemView::itemViewWithCustomParam(const String& param, int32_t value,
                                                                          LandExpansionDialogView* dialog) {
    Ref<LandExpansionItemView> view = make<LandExpansionItemView>();
    view->initWithCustomParam(param, value, dialog);
    return view;
}

void LandExpansionItemView::initWithRequireType(int32_t type, int32_t value, LandExpansionDialogView* dialog) {
    init();
    requireType_ = type;
    requiredValue_ = value;
    parentDialog_ = WeakRef<LandExpansionDialogView>(dialog);
    refresh();
}

void LandExpansionItemView::initWithCustomParam(const String& param, int32_t value, LandExpansionDialogView* dialog) {
    init();
    requireType_ = kCustom;
    customParam_ = param;
    requiredValue_ = value;
    parentDialog_ = WeakRef<LandExpansionDialogView>(dialog);
    refresh();
}

void LandExpansionItemView::refresh() {
    for (const Ref<UIView>& view : {Ref<UIView>(actionLabel_), Ref<UIView>(actionButton_), Ref<UIView>(actionButton2_), skipView_,
                                    Ref<UIView>(checkmarkImageView_)})
        hideView(view, true);
    bool enough = true;
    switch (requireType_) {
        case kCustom: {
            Ref<BoardBase> board = BoardBase::ownBoard();
            Ref<Dictionary> info = board ? board->customParamInfo(customParam_) : Ref<Dictionary>();
            const int64_t have = info ? info->intForKey("value") : 0;
            if (reqTypeLabel_) reqTypeLabel_->setText(info ? info->stringForKey("typeString") : String());
            if (costLabel_) costLabel_->setText(costText(have, requiredValue_));
            if (costImageView_ && info) costImageView_->setImage(DialogSupport::resourceImage(info->stringForKey("costImage")));
            enough = have >= requiredValue_;
            if (!enough) {
                if (actionLabel_) {
                    actionLabel_->setText(info ? info->stringForKey("actionString") : String());
                    actionLabel_->setHidden(false);
                }
                hideView(actionButton2_, false);
            }
            break;
        }
        case kPermits: {
            const int32_t permit = expansionPermitId();
            const int64_t have = ExpansionDialogs::permitsHeld(permit);
            Ref<ItemBase> item = permit != 0 ? ItemBase::loadById(permit) : Ref<ItemBase>();
            if (reqTypeLabel_ && item) reqTypeLabel_->setText(item->namePlural());
            if (costLabel_) costLabel_->setText(costText(have, requiredValue_));
            if (costImageView_ && item) costImageView_->setImageUrl(DialogServices::instance().itemThumbnailImageUrl(item->imagePath()));
            enough = have >= requiredValue_;
            if (!enough) {
                if (skipCostLabel_ && item) skipCostLabel_->setText(StringFormats::stringWithAmount(item->favorCost() * (requiredValue_ - have)));
                if (actionButton_) {
                    actionButton_->setTitle(ExpansionDialogs::localized("S_BASE_ASK_FRIENDS"), UIControl::StateNormal);
                    actionButton_->setHidden(false);
                }
                hideView(skipView_, false);
            }
            break;
        }
        case kCoins: {
            const UserInfoBase* user = ExpansionDialogs::player();
            const int64_t have = user ? user->cash() : 0;
            if (reqTypeLabel_) reqTypeLabel_->setText(ExpansionDialogs::localized("S_BASE_COINS"));
            if (costLabel_) costLabel_->setText(costText(have, requiredValue_));
            if (costImageView_) costImageView_->setImage(DialogSupport::resourceImage("expansion_req_coins.png"));
            enough = have >= requiredValue_;
            if (!enough && actionLabel_) {
                actionLabel_->setText(ExpansionDialogs::localized("S_BASE_COLLECT_MORE"));
                if (skipCostLabel_) skipCostLabel_->setText("");
                actionLabel_->setHidden(false);
            }
            break;
        }
        default:
            return;
    }
    if (enough) hideView(checkmarkImageView_, false);
}

void LandExpansionItemView::actionButtonTapped() {
    if (requireType_ == kCustom)
        gotoMarket();
    else if (requireType_ == kPermits)
        askFriends();
}

void LandExpansionItemView::skipButtonTapped() {
    if (requireType_ == kPermits) buyPermits();
}

void LandExpansionItemView::gotoMarket() {
    ExpansionDialogs::sendToGameScreen("goToMarketWithCategory:subcategory:", {Value(1), Value(1)});
    if (Ref<LandExpansionDialogView> dialog = parentDialog_.lock()) dialog->dismissed(nullptr);
}

void LandExpansionItemView::askFriends() {
    if (ExpansionDialogs::hasGroupMembers()) {
        const int32_t permit = expansionPermitId();
        if (permit == 0) return;
        ExpansionDialogs::openPartRequestPage(permit);
    } else {
        ExpansionDialogs::openInviteFriends();
    }
    if (Ref<LandExpansionDialogView> dialog = parentDialog_.lock()) dialog->dismissed(this);
}

void LandExpansionItemView::buyPermits() {
    const int32_t permit = expansionPermitId();
    if (requireType_ != kPermits || permit == 0) return;
    const int64_t missing = requiredValue_ - ExpansionDialogs::permitsHeld(permit);
    if (missing < 1) return;
    Ref<ItemBase> item = ItemBase::loadById(permit);
    if (!BoardManagerBase::instance().buyPart(item.get(), missing, 0, ExpansionDialogs::kPermitPurchaseType)) return;
    refresh();
    if (Ref<LandExpansionDialogView> dialog = parentDialog_.lock()) dialog->refresh();
}
