#include "vannic/framework/Market/MarketItemViewBase.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StoreLinks.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Market/ProductionViewControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

BEGIN_METHODS(MarketItemViewBase)
METHOD("itemButtonPressed", &MarketItemViewBase::itemButtonPressed)
METHOD("constructableInfoButtonPressed", &MarketItemViewBase::constructableInfoButtonPressed)
METHOD("adaptButtonEnabledState", &MarketItemViewBase::adaptButtonEnabledState)
END_METHODS

BEGIN_METHODS(FactoryItemView)
METHOD("flipToBack", &FactoryItemView::flipToBack)
METHOD("flipToFront", &FactoryItemView::flipToFront)
END_METHODS

BEGIN_METHODS(MarketItemViewAnimated)
METHOD("initTimer", &MarketItemViewAnimated::initTimer)
METHOD("clearTimer", &MarketItemViewAnimated::clearTimer)
END_METHODS

BEGIN_METHODS(CrateItemView)
METHOD("showCrateInfo", &CrateItemView::showCrateInfo)
END_METHODS

DEFINE_CLASS(MarketLockedItemView)
DEFINE_CLASS(MarketOfferItemView)

namespace {
// Game actions of the spending checks.
constexpr int32_t kMarketItemAction = 13;

void show(UIView* view, bool shown) {
    if (view) view->setHidden(!shown);
}

void setText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

void setImage(UIImageView* view, const String& name) {
    if (view) view->setImage(UIImage::imageNamed(name));
}

String localizedFormat(const char* key, const String& amount) {
    return format(items_detail::localized(key).c_str(), amount);
}

// The market the tiles report to: the one CallCenter keeps, else the tile's own.
MarketViewControllerBase* marketFor(const MarketItemViewBase& tile) {
    auto* kept = dynamic_cast<MarketViewControllerBase*>(CallCenter::getInstanceOfViewController("MarketViewController").get());
    return kept ? kept : tile.market();
}
}  // namespace

int32_t MarketItemViewBase::itemId() const { return item_ ? item_->id() : 0; }

void MarketItemViewBase::setItem(ItemBase* item) { item_ = Ref<ItemBase>(item); }

void MarketItemViewBase::setupWithObject(ItemBase* object) {
    item_ = Ref<ItemBase>(object);
    if (!object) return;
    const ItemBase& item = *object;
    setImage(incomeImage_.get(), "coins_xsmall.png");
    setText(itemNameLabel_.get(), item.name());
    if (ConfigManager::instance().C_CASH_REDEMPTION_SCHEDULE()) {
        UserInfoBase* player = items_detail::player();
        const int64_t basis = player ? player->cashRedemptionBasisAtCurrentLevel() : 0;
        if (item.rewardType() == 2 && basis != 0)
            setText(itemNameLabel_.get(), format("%@ %@", StringFormats::stringWithAmount(basis * item.favorCost()), items_detail::localized("S_CASH")));
        show(factoryIconImage_.get(), false);
    }
    const String thumbnail = item.marketThumbnailImageUrl();
    if (itemImageView_) itemImageView_->setImageUrl(thumbnail);
    else if (itemButton_) itemButton_->setImage(UIImage::imageNamed(thumbnail), UIButton::StateNormal);
    setupGrowingRow(item);
    setText(costLabel_.get(), StringFormats::stringWithAmount(item.itemCost()));
    setImage(costImageView_.get(), item.costLabel());
    updateExperienceInfo();
    updateIncomeInfo();
    setupPopulationRow(item);
    updateGroupInfo();
    const bool isNew = item.moveToFront() || item.featured();
    show(newImageView_.get(), isNew);
    show(newImageContainer_.get(), isNew);
    const bool limited = item.expiryTime() >= 1;
    for (UIView* view : {limitedTimeOverlayContainer_.get(), static_cast<UIView*>(limitedTimeOverlay_.get()), static_cast<UIView*>(timeLeftLabel_.get())})
        show(view, limited);
    if (limited) setText(timeLeftLabel_.get(), item.timeLeft());
    if (canBeOnSale()) setupSale(item);
    show(constructableInfoButton_.get(), item.isConstructable() && !item.isEnergyRefill() && !item.isHealthRefill());
    // Items not unlocked yet keep the plain overlay where no locked tile stands in.
    const bool locked = !item.isUnlocked();
    show(lockedView_.get(), locked);
    if (locked) setText(lockedLabel_.get(), format(items_detail::localized("S_BASE_AVAILABLE_AT_LEVEL").c_str(), item.minLevel()));
}

void MarketItemViewBase::setupGrowingRow(const ItemBase& item) {
    if (item.maturity() >= 1) {
        for (UIView* view : {static_cast<UIView*>(harvestTime_.get()), static_cast<UIView*>(harvestTimeClock_.get()),
                             static_cast<UIView*>(harvestTimeLabel_.get())})
            show(view, true);
        const Ref<Array> strings = item.maturityStrings();
        if (strings && strings->count() >= 2) {
            setText(harvestTime_.get(), strings->objectAtIndex(0).stringValue());
            setText(harvestTimeLabel_.get(), strings->objectAtIndex(1).stringValue());
        }
        setImage(harvestTimeClock_.get(), "thumbnail_timer.png");
        return;
    }
    const bool hasParts = item.parts() && item.parts()->count() > 0;
    if (item.hasVariations() || (hasParts && !constructableInfoButton_)) {
        show(harvestTime_.get(), false);
        show(harvestTimeLabel_.get(), false);
        show(harvestTimeClock_.get(), true);
        setImage(harvestTimeClock_.get(), item.hasVariations() ? "thumbnail_palette.png" : "thumbnail_build.png");
        return;
    }
    if (item.isFactory()) show(factoryIconImage_.get(), true);
    for (UIView* view : {static_cast<UIView*>(harvestTime_.get()), static_cast<UIView*>(harvestTimeClock_.get()),
                         static_cast<UIView*>(harvestTimeLabel_.get())})
        show(view, false);
}

void MarketItemViewBase::setupPopulationRow(const ItemBase& item) {
    for (UIView* view : {static_cast<UIView*>(populationLabel_.get()), static_cast<UIView*>(populationImageView_.get()),
                         static_cast<UIView*>(happinessLabel_.get()), static_cast<UIView*>(happinessImageView_.get())})
        show(view, false);
    UILabel* label = nullptr;
    UIImageView* image = nullptr;
    String text;
    if (item.population() >= 1) {
        label = populationLabel_.get(), image = populationImageView_.get();
        text = localizedFormat("S_BASE_LABEL_PLUS_OBJ", StringFormats::stringWithAmount(item.population()));
    } else if (item.happiness() >= 1) {
        label = happinessLabel_.get(), image = happinessImageView_.get();
        text = localizedFormat("S_BASE_LABEL_PLUS_OBJ", StringFormats::stringWithAmount(item.happiness()));
    } else if (item.energy() >= 1) {
        label = populationLabel_.get(), image = populationImageView_.get();
        text = format(items_detail::localized("S_BASE_LABEL_PLUS_MAX").c_str(), item.energy());
    } else {
        return;
    }
    setText(label, text);
    show(label, true);
    show(image, true);
}

void MarketItemViewBase::setupSale(const ItemBase& item) {
    if (itemButton_) itemButton_->setBackgroundImage(UIImage::imageNamed(getDefaultBackgroundName()), UIButton::StateNormal);
    const int64_t preSale = item.preSaleCost();
    const bool onSale = preSale >= 1;
    if (onSale && costView_ && costView_->superview()) {
        Rect frame = costView_->frame();
        frame.origin.x = static_cast<double>(static_cast<int64_t>(costView_->superview()->frame().size.width - frame.size.width) / 2);
        costView_->setFrame(frame);
    }
    show(saleImageView_.get(), onSale);
    show(saleImageContainer_.get(), onSale);
    show(preSaleLabel_.get(), onSale);
    if (onSale) setText(preSaleLabel_.get(), StringFormats::stringWithAmount(preSale));
    else show(saleStrikethroughImageView_.get(), false);
    horizontallyCenterCostView();
}

void MarketItemViewBase::horizontallyCenterCostView() {
    show(saleStrikethroughImageView_.get(), false);
    if (costView_)
        ViewArrangement::horizontallyCenterSubviewsWithSpacing(*costView_, 5);
    if (!item_ || item_->preSaleCost() <= 0 || !saleStrikethroughImageView_ || !preSaleLabel_) return;
    // The strike-through lies over the old price wherever the row put it.
    Rect frame = preSaleLabel_->frame();
    if (preSaleLabel_->superview() && saleStrikethroughImageView_->superview())
        frame.origin = preSaleLabel_->superview()->convertPointToView(frame.origin, saleStrikethroughImageView_->superview());
    saleStrikethroughImageView_->setFrame(frame);
    show(saleStrikethroughImageView_.get(), true);
}

String MarketItemViewBase::experienceText(int64_t total) const {
    return localizedFormat("S_BASE_LABEL_XP_OBJ_PLUS", StringFormats::stringWithAmount(total));
}

void MarketItemViewBase::updateExperienceInfo() {
    if (!item_) return;
    const int64_t total = static_cast<int64_t>(item_->experience()) + item_->harvestExperience();
    show(experienceLabel_.get(), total > 0);
    show(experienceImage_.get(), total > 0);
    if (total > 0) setText(experienceLabel_.get(), experienceText(total));
}

void MarketItemViewBase::updateIncomeInfo() {
    if (!item_) return;
    const ItemBase& item = *item_;
    const bool earns = item.income() > 0 || item.food() > 0 || (item.quantity() > 0 && item.harvestedItemId() != 0);
    show(incomeLabel_.get(), earns);
    show(incomeImage_.get(), earns);
    if (earns)
        setText(incomeLabel_.get(), localizedFormat("S_BASE_LABEL_PLUS_CASH", StringFormats::stringWithAmount(static_cast<int64_t>(item.adjustedIncome()))));
    if (!experienceLabel_ || !incomeLabel_) return;
    Rect frame = experienceLabel_->frame();
    frame.origin.y = incomeLabel_->frame().origin.y - (earns ? 16 : 0);
    experienceLabel_->setFrame(frame);
}

String MarketItemViewBase::groupText(int32_t neighbours) const {
    return format(items_detail::localized("S_BASE_NEIGHBORS_REQUIRED").c_str(), neighbours);
}

void MarketItemViewBase::updateGroupInfo() {
    if (!item_) return;
    const bool grouped = item_->minGroupSize() >= 2;
    show(extraInfoLabel_.get(), grouped);
    if (grouped) setText(extraInfoLabel_.get(), groupText(item_->minGroupSize() - 1));
}

bool MarketItemViewBase::canAffordItem() {
    if (!item_) return false;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    auto* third = dynamic_cast<PurchaseManagerBase*>(&purchases);
    return purchases.checkIfUserCanAfford(kMarketItemAction, item_->favorCost(), 1, item_->id()) &&
           purchases.checkIfUserCanAfford(kMarketItemAction, item_->cost(), 0, item_->id()) &&
           (!third || third->checkIfUserCanAffordOtherCurrency(kMarketItemAction, 2, *item_)) && item_->isUnlocked();
}

void MarketItemViewBase::itemButtonPressed() {
    playTapSound();
    if (!item_) return;
    if (!item_->isUnlocked()) {
        // The plain tile may still stand for a locked item where no locked tile does.
        MarketViewControllerBase* screen = market();
        if (!screen || item_->unlockFp() < 1) return;
        const ClassInfo* dialogClass = ClassRegistry::classNamed("UnlockDialogView");
        Ref<XibDialogView> dialog =
            dialogClass ? dialogClass->invokeClassMethod("viewWithItem:withDelegate:", {Value(item_), Value(Ref<Object>(screen))}).as<XibDialogView>()
                        : Ref<XibDialogView>();
        if (dialog) dialog->show();
        return;
    }
    if (!canAffordItem()) return;
    sendToMarket();
}

void MarketItemViewBase::sendToMarket() {
    const Ref<ItemBase> item = item_;
    if (!item) return;
    // A factory's product starts on the production page it is shown on; nothing is bought.
    if (auto* production = dynamic_cast<ProductionViewControllerBase*>(market())) {
        production->itemSelected(item->id());
        return;
    }
    MarketViewControllerBase* screen = marketFor(*this);
    if (!screen) return;
    switch (item->rewardType()) {
        case 3: screen->fertilizerSelected(item->favorCost()); return;
        case 4: screen->fertilizeAll(); return;
        case 6:
            if (item->id() == items_detail::appConstant("gatherAllWateredBuildingItemId").intValue()) screen->gatherAllWateredBuildings();
            else screen->itemSelected(item->id());
            return;
        case 5: screen->buyCrate(item->id()); return;
        default: break;
    }
    if (item->width() == 0) {
        screen->buyItem(item->id());
        return;
    }
    // Placing it is for the market page on screen, whichever of the market's pages that is.
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    auto* current = root ? dynamic_cast<MarketViewControllerBase*>(root->currentViewController()) : nullptr;
    if (!current && !root) current = market();
    if (current) current->itemSelected(item->id());
}

void MarketItemViewBase::constructableInfoButtonPressed() {
    playTapSound();
    if (!item_) return;
    Ref<MessageDialogView> dialog = MessageDialogView::viewWithSuccessMessage(format(items_detail::localized(constructableInfoKey().c_str()).c_str(), item_->name()));
    if (dialog) ViewUtilOverlays::showOverlay(dialog.get());
}

void MarketItemViewBase::adaptButtonEnabledState() {
    if (!item_) return;
    const bool allowed = TutorialHelper::service()->categoryAllowed(item_->id());
    if (itemButton_) itemButton_->setEnabled(allowed);
    if (constructableInfoButton_) constructableInfoButton_->setEnabled(allowed);
}

void MarketItemViewBase::setCostLabelColor(UIColor* colour) {
    if (costLabel_) costLabel_->setTextColor(Ref<UIColor>(colour));
}

// ---- factory tile ----

void FactoryItemView::init() {
    MarketItemViewBase::init();
    if (cardBack_) {
        Rect frame = cardBack_->frame();
        frame.origin = {0, 0};
        cardBack_->setFrame(frame);
    }
    // Bigger targets for small info buttons, around the same centre.
    for (UIButton* button : {frontInfoButton_.get(), backInfoButton_.get()}) {
        if (!button) continue;
        Rect frame = button->frame();
        frame.origin.x -= frame.size.width / 2;
        frame.origin.y -= frame.size.height / 2;
        frame.size.width *= 2;
        frame.size.height *= 2;
        button->setFrame(frame);
    }
}

void FactoryItemView::setupWithObject(ItemBase* object) {
    const Rect experienceFrame = experienceLabel() ? experienceLabel()->frame() : Rect{};
    MarketItemViewBase::setupWithObject(object);
    if (experienceLabel()) experienceLabel()->setFrame(experienceFrame);
    if (!object) return;
    const ItemBase& item = *object;
    if (item.quantity() >= 1) setText(quantityLabel_.get(), format(items_detail::localized("S_BASE_LABEL_QUANTITY").c_str(), item.quantity()));
    setText(incomeLabel().get(), format(items_detail::localized("S_BASE_LABEL_INCOME").c_str(), static_cast<int64_t>(item.adjustedIncome())));
    const int64_t experience = static_cast<int64_t>(item.experience()) + item.harvestExperience();
    show(experienceLabel().get(), experience > 0);
    if (experience > 0) setText(experienceLabel().get(), format(items_detail::localized("S_BASE_LABEL_XP_UP").c_str(), experience));
    const bool premium = item.favorCost() >= 1;
    setImage(costImageView().get(), premium ? "gem_small.png" : "coins_small.png");
    setText(costLabel().get(), StringFormats::stringWithAmount(premium ? item.favorCost() : item.cost()));
    const bool energy = item.energy() >= 1;
    show(energyIcon_.get(), energy);
    show(energyLabel_.get(), energy);
    if (energy) setText(energyLabel_.get(), localizedFormat("S_BASE_LABEL_PLUS_OBJ", StringFormats::stringWithAmount(item.energy())));
    if (costView()) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*costView(), 5);
}

void FactoryItemView::flipToBack() {
    show(cardFront_.get(), false);
    show(cardBack_.get(), true);
}

void FactoryItemView::flipToFront() {
    show(cardBack_.get(), false);
    show(cardFront_.get(), true);
}

// ---- animated tile ----

MarketItemViewAnimated::~MarketItemViewAnimated() { clearTimer(); }

void MarketItemViewAnimated::setupWithObject(ItemBase* item) {
    MarketItemViewBase::setupWithObject(item);
    initTimer();
}

void MarketItemViewAnimated::initTimer() {
    if (timerRunning()) return;
    // The timer holds the tile weakly: a tile the market let go stops its timer.
    WeakRef<MarketItemViewAnimated> weak(this);
    timer_ = RunLoop::main().scheduleTimer(0.125, 0.125, [weak] {
        if (Ref<MarketItemViewAnimated> tile = weak.lock()) tile->animation(nullptr);
    });
    animation(nullptr);
    showingFrameId_ = 0;
}

void MarketItemViewAnimated::clearTimer() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    showingFrameId_ = 0;
}

void MarketItemViewAnimated::animation(Object*) {
    showingFrameId_ &= 0xF;
    UIImageView* sparkles[] = {sparkle1View_.get(), sparkle2View_.get(), sparkle3View_.get()};
    for (UIImageView* sparkle : sparkles) show(sparkle, false);
    if (showingFrameId_ < 3) show(sparkles[showingFrameId_], true);
    if (itemButton()) {
        if ((showingFrameId_ & 3) == 2) itemButton()->setBackgroundImage(UIImage::imageNamed("thumbnail_backgr_02.png"), UIButton::StateNormal);
        else if ((showingFrameId_ & 3) == 0) itemButton()->setBackgroundImage(UIImage::imageNamed("thumbnail_backgr.png"), UIButton::StateNormal);
    }
    ++showingFrameId_;
}

// ---- crate tile ----

void CrateItemView::setupWithObject(ItemBase* item) {
    if (infoButton_) infoButton_->setFrame({8, 132, 58, 59});
    MarketItemViewBase::setupWithObject(item);
}

void CrateItemView::showCrateInfo() {
    if (!item()) return;
    Ref<Dictionary> details = Dictionary::mutableDictionary();
    details->setObject(Value(item()->id()), "crateId");
    const ClassInfo* infoClass = ClassRegistry::classNamed("CrateInfoView");
    Ref<UIView> view = infoClass ? infoClass->invokeClassMethod("viewWithDictionary:", {Value(details)}).as<UIView>() : Ref<UIView>();
    if (view) ViewUtilOverlays::showOverlay(view.get());
}

// ---- locked tile ----

void MarketLockedItemView::setupWithItem(ItemBase* object, bool) {
    setItem(object);
    if (!object) return;
    const ItemBase& item = *object;
    setText(itemNameLabel().get(), item.name());
    setText(unlockedLevelLabel_.get(), item.minLevel() == 1000 ? items_detail::localized("S_QUEST")
                                                                : format(items_detail::localized("S_BASE_LEVEL").c_str(), item.minLevel()));
    setupEarlyUnlock(item, item.costLabel(), item.itemCost(), true);
    if (itemImageView()) itemImageView()->setImageUrl(item.marketThumbnailImageUrl());
    else if (itemButton()) itemButton()->setImage(UIImage::imageNamed(item.marketThumbnailImageUrl()), UIButton::StateNormal);
}

void MarketLockedItemView::setupEarlyUnlock(const ItemBase& item, const String& currencyIcon, int64_t price, bool cachedIcon) {
    for (UIView* view : {unlockView_.get(), costView().get(), maturityView_.get()}) show(view, false);
    if (item.unlockFp() == 0) {
        if (itemNameLabel()) itemNameLabel()->setAlpha(0.5);
        return;
    }
    if (itemNameLabel()) itemNameLabel()->setAlpha(1);
    show(unlockView_.get(), true);
    setText(unlockCost_.get(), StringFormats::stringWithAmount(item.unlockFp()));
    if (item.maturity() < 1) {
        show(costView().get(), true);
        if (costImageView()) costImageView()->setImage(cachedIcon ? UIImage::imageNamed(currencyIcon) : UIImage::nonCachedImageNamed(currencyIcon));
        if (UILabel* label = costLabel().get()) {
            label->setText(StringFormats::stringWithAmount(price));
            label->sizeToFit();
            if (costView()) {
                // The row ends 133 card points in, its picture and price inside it; a card
                // scaled up whole takes its points scaled too.
                const double scale = contentScaledUp() ? ConfigManager::instance().C_SCALING_FACTOR() : 1;
                Rect frame = costView()->frame();
                frame.size.width = label->frame().origin.x + label->frame().size.width;
                frame.origin.x = std::trunc(133 * scale - frame.size.width);
                frame.size.height = 20 * scale;
                costView()->setFrame(frame);
            }
        }
        return;
    }
    show(maturityView_.get(), true);
    const Ref<Array> strings = item.maturityStrings();
    if (strings && strings->count() >= 2) {
        setText(maturityValueLabel_.get(), strings->objectAtIndex(0).stringValue());
        setText(maturityPeriodLabel_.get(), strings->objectAtIndex(1).stringValue());
    }
}

void MarketLockedItemView::itemButtonPressed() {
    playTapSound();
    if (!item() || item()->unlockFp() < 1) return;
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    auto* screen = root ? dynamic_cast<ItemUnlockedProtocol*>(root->currentViewController()) : nullptr;
    if (!screen) return;
    const ClassInfo* dialogClass = ClassRegistry::classNamed("UnlockDialogView");
    Ref<XibDialogView> dialog =
        dialogClass ? dialogClass->invokeClassMethod("viewWithItem:withDelegate:", {Value(Ref<ItemBase>(item())), Value(Ref<Object>(root->currentViewController()))})
                          .as<XibDialogView>()
                    : Ref<XibDialogView>();
    if (dialog) dialog->show();
}

// ---- offer tile ----

void MarketOfferItemView::setupWithObject(ItemBase* item) {
    setItem(item);
    if (item && itemButton())
        itemButton()->setImage(UIImage::imageNamed(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath())), UIButton::StateNormal);
}

void MarketOfferItemView::itemButtonPressed() {
    playTapSound();
    // The other application's id rides in the item's income.
    if (item() && item()->income() > 0) Application::sharedApplication().openURL(StoreLinks::productPageUrl(item()->income()));
}
