#include "vannic/framework/StoreDialogs/CurrencyStore.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(CurrencyStoreItemView)
METHOD("refresh", &CurrencyStoreItemView::refresh)
METHOD("productClicked", &CurrencyStoreItemView::productClicked)
METHOD("buyItem:", &CurrencyStoreItemView::buyItem)
METHOD("receiveBuyItemResponse:", &CurrencyStoreItemView::receiveBuyItemResponse)
END_METHODS
DEFINE_CLASS(CashStoreItemView)
DEFINE_CLASS(AppleCashStoreItemView)
DEFINE_CLASS(AppleFoodStoreItemView)
DEFINE_CLASS(AppleSuperFoodStoreItemView)

BEGIN_METHODS(CurrencyStoreView)
METHOD("refresh", &CurrencyStoreView::refresh)
END_METHODS
DEFINE_CLASS(CashStoreView)
DEFINE_CLASS(AppleCashStoreView)
DEFINE_CLASS(AppleFoodStoreView)

namespace {
constexpr int32_t kPremium = 1;
constexpr int32_t kCoins = 2;
constexpr int32_t kFood = 15;
constexpr int32_t kBoardFood = 21;
constexpr int32_t kStoreCategory = 99;

Ref<Object> gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }

int32_t boardVersion() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 0;
}
}  // namespace

// ---------------------------------------------------------------- purchase

namespace PremiumItemPurchase {

bool buy(Object* tile, const ItemBase& item, int32_t gameAction) {
    if (!PurchaseManagerRoot::instance().checkIfUserCanAfford(gameAction, item.favorCost(), kPremium, item.id())) return false;
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().buyItem(item.id(), TavrelApi::delegateWithTarget(Ref<Object>(tile), "receiveBuyItemResponse:"));
    Ref<Object> game = gameScreen();
    if (game && performSelector(game.get(), "marketTabMode").boolValue()) performSelector(game.get(), "refreshMarketTabMode");
    return true;
}

bool answered(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    return result && result->intForKey("success") == 1;
}

int64_t redemptionAmount(const ItemBase& item) {
    const ConfigManager& config = ConfigManager::instance();
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return -1;
    int64_t basis = 0;
    if (config.C_CASH_REDEMPTION_SCHEDULE() && item.rewardType() == kCoins) basis = player->cashRedemptionBasisAtCurrentLevel();
    else if (config.C_FOOD_REDEMPTION_SCHEDULE() && item.rewardType() == kFood) basis = player->foodRedemptionBasisAtCurrentLevel();
    return basis == 0 ? -1 : basis * item.favorCost();
}

}  // namespace PremiumItemPurchase

// ---------------------------------------------------------------- tiles

void CurrencyStoreItemView::refresh() {
    if (!item_) return;
    if (pointsLabel_) pointsLabel_->setText(item_->name());
    if (priceLabel_) priceLabel_->setText(StringFormats::stringWithAmount(item_->favorCost()));
    if (packImageView_ && !item_->imagePath().isEmpty())
        packImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item_->imagePath()));
    if (amountLabel_) amountLabel_->setText(StringFormats::stringWithAmount(item_->rewardValue()));
    if (amountImageView_)
        PageSupport::setBoardImage(amountImageView_.get(), item_->rewardType() == kCoins ? "coins_small.png" : "food_small.png");
}

void CurrencyStoreItemView::productClicked() {
    if (item_) PremiumItemPurchase::buy(this, *item_, gameAction());
}

void CurrencyStoreItemView::buyItem(int64_t itemId) {
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().buyItem(itemId, TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveBuyItemResponse:"));
}

void CurrencyStoreItemView::receiveBuyItemResponse(const Ref<Dictionary>& result) {
    Ref<CurrencyStoreItemView> keep(this);
    if (PremiumItemPurchase::answered(result) && !successSound().isEmpty()) SoundEffect::play(successSound());
}

void CashStoreItemView::refresh() {
    CurrencyStoreItemView::refresh();
    if (!item_ || !pointsLabel_ || item_->rewardType() != kCoins || !ConfigManager::instance().C_CASH_REDEMPTION_SCHEDULE()) return;
    const int64_t coins = PremiumItemPurchase::redemptionAmount(*item_);
    if (coins >= 0)
        pointsLabel_->setText(format("%@ %@", StringFormats::stringWithAmount(coins), StringFormats::localizedString("S_CASH")));
}

void AppleCashStoreItemView::receiveBuyItemResponse(const Ref<Dictionary>& result) {
    Ref<AppleCashStoreItemView> keep(this);
    Ref<Object> game = gameScreen();
    if (game) setValueForKey(*game, Value(true), "disableGameGuideForImage");
    const bool success = PremiumItemPurchase::answered(result);
    if (game) setValueForKey(*game, Value(false), "disableGameGuideForImage");
    if (success) SoundEffect::play(successSound());
}

void AppleFoodStoreItemView::refresh() {
    CurrencyStoreItemView::refresh();
    if (foodImageView_) PageSupport::setBoardImage(foodImageView_.get(), "food_small.png");
}

// ---------------------------------------------------------------- panels

bool CurrencyStoreView::offers(const ItemBase& item) const { return item.category() == kStoreCategory && item.rewardType() == kCoins; }

void CurrencyStoreView::refresh() {
    CurrencyStoreItemView* tiles[kTiles] = {itemView1_.get(), itemView2_.get(), itemView3_.get()};
    size_t filled = 0;
    for (const Ref<ItemBase>& item : StoreOffers::itemsInDisplayOrder([this](const ItemBase& i) { return offers(i); })) {
        if (filled == kTiles) break;
        CurrencyStoreItemView* tile = tiles[filled++];
        if (!tile) continue;
        tile->setHidden(false);
        tile->setItem(item);
        tile->refresh();
    }
    for (size_t i = filled; i < kTiles; ++i)
        if (tiles[i]) tiles[i]->setHidden(true);
}

void CurrencyStoreView::dismissed(Object* sender) {
    Ref<CurrencyStoreView> keep(this);
    performSelector(ownerController(), "refresh");
    XibDialogView::dismissed(sender);
}

bool AppleFoodStoreView::offers(const ItemBase& item) const {
    if (boardVersion() == 2) return item.rewardType() == kBoardFood;
    return item.category() == kStoreCategory && item.rewardType() == kFood;
}

void AppleFoodStoreView::refresh() {
    if (dragonGuideImageView_) dragonGuideImageView_->setImage(UIImage::imageNamed(PageSupport::boardImageName("guide_buy_food.png")));
    CurrencyStoreView::refresh();
}
