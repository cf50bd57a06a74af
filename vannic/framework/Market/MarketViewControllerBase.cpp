#include "vannic/framework/Market/MarketViewControllerBase.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Store/PurchaseManager.h"

BEGIN_METHODS(MarketViewControllerBase)
METHOD("refresh", &MarketViewControllerBase::refresh)
METHOD("setCurrentCategory:", &MarketViewControllerBase::setCurrentCategory)
METHOD("setCurrentSubcategory:", &MarketViewControllerBase::setCurrentSubcategory)
METHOD("currentCategory", &MarketViewControllerBase::currentCategory)
METHOD("fromActionMenu", &MarketViewControllerBase::fromActionMenu)
METHOD("setFromActionMenu:", &MarketViewControllerBase::setFromActionMenu)
METHOD("categoryButtonPressed:", &MarketViewControllerBase::categoryButtonPressed)
METHOD("itemSelected:", static_cast<void (MarketViewControllerBase::*)(int32_t)>(&MarketViewControllerBase::itemSelected))
METHOD("itemSelected:fromCustomizeDialog:",
       static_cast<void (MarketViewControllerBase::*)(int32_t, bool)>(&MarketViewControllerBase::itemSelected))
METHOD("itemWasUnlocked:", &MarketViewControllerBase::itemWasUnlocked)
METHOD("isItemVisible:", &MarketViewControllerBase::isItemVisibleByName)
METHOD("maxVirtualPage", &MarketViewControllerBase::maxVirtualPage)
METHOD("dismissed", &MarketViewControllerBase::dismissed)
METHOD("goBack", &MarketViewControllerBase::goBack)
METHOD("forceClose", &MarketViewControllerBase::forceClose)
METHOD("goToFPStore", &MarketViewControllerBase::goToFPStore)
METHOD("goToCashStore", &MarketViewControllerBase::goToCashStore)
METHOD("fadeInfoMessage", &MarketViewControllerBase::fadeInfoMessage)
METHOD("changePage:", &MarketViewControllerBase::changePage)
METHOD("goToPageForItemId:", &MarketViewControllerBase::goToPageForItemId)
METHOD("goToPageForItemRewardType:", &MarketViewControllerBase::goToPageForItemRewardType)
METHOD("returnToPreviousItemSelected", &MarketViewControllerBase::returnToPreviousItemSelected)
METHOD("drainCellCache", &MarketViewControllerBase::drainCellCache)
METHOD("buyItem:", static_cast<void (MarketViewControllerBase::*)(int64_t)>(&MarketViewControllerBase::buyItem))
METHOD("buyItem:count:", static_cast<void (MarketViewControllerBase::*)(int64_t, int64_t)>(&MarketViewControllerBase::buyItem))
METHOD("buyCash:", &MarketViewControllerBase::buyCash)
METHOD("buyCrate:", &MarketViewControllerBase::buyCrate)
METHOD("buyBundle:", &MarketViewControllerBase::buyBundle)
METHOD("receiveBuyItemResponse:", &MarketViewControllerBase::receiveBuyItemResponse)
METHOD("receiveBuyBundleItemResponse:", &MarketViewControllerBase::receiveBuyBundleItemResponse)
METHOD("checkIfUserCanBuyItem:count:showDialogIfNeeded:", &MarketViewControllerBase::checkIfUserCanBuyItemByName)
METHOD("buyAndStoreItem:", &MarketViewControllerBase::buyAndStoreItem)
METHOD("buyItemDirect:", &MarketViewControllerBase::buyItemDirect)
METHOD("fertilizerSelected:", &MarketViewControllerBase::fertilizerSelected)
METHOD("fertilizeAll", &MarketViewControllerBase::fertilizeAll)
METHOD("gatherAllAnimalsTrees", &MarketViewControllerBase::gatherAllAnimalsTrees)
METHOD("gatherAllWateredBuildings", &MarketViewControllerBase::gatherAllWateredBuildings)
METHOD("timedGatherAllAnimalsTrees", &MarketViewControllerBase::timedGatherAllAnimalsTrees)
METHOD("timedGatherAllWateredBuildings", &MarketViewControllerBase::timedGatherAllWateredBuildings)
END_METHODS

namespace {
constexpr const char* kTransactionsProcessed = "ProcessedTransactionResponseNotification";

void hideMarketView(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

Ref<Object> marketGameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }
}  // namespace

MarketViewControllerBase::MarketViewControllerBase() : MarketViewControllerBase("MarketViewController", nullptr) {}

MarketViewControllerBase::MarketViewControllerBase(const String& nibName, const Ref<Bundle>& bundle)
    : VannicViewController(nibName, bundle) {
    resetReturnPageAndAnimation();
}

MarketViewControllerBase::~MarketViewControllerBase() { NotificationCenter::defaultCenter().removeObserver(this); }

void MarketViewControllerBase::setToCropCategory() {
    currentCategory_ = 1;
    currentSubcategory_ = 0;
}

// ---- life cycle ----

void MarketViewControllerBase::viewDidLoad() {
    VannicViewController::viewDidLoad();
    currentItemList_ = Array::mutableArray();
    currentItemViewList_.clear();
    cellCache_.clear();
    if (ViewUtil::isTablet() && infoMessageLabel_) {
        infoMessageLabel_->setFont(UIFont::fontWithName(infoMessageLabel_->font() ? infoMessageLabel_->font()->fontName() : String(), 18));
        infoMessageLabel_->setFrame({15, 10, 272, 58});
    }
    if (itemScrollView_) {
        itemScrollView_->setPagingEnabled(false);
        itemScrollView_->setShowsHorizontalScrollIndicator(false);
        itemScrollView_->setShowsVerticalScrollIndicator(false);
        itemScrollView_->setDelegate(this);
    }
    viewIsReady_ = true;
    Ref<Array> buttons = Array::mutableArray();
    for (const Ref<Q7Button>& button : {subcategory1Button_, subcategory2Button_, subcategory3Button_, subcategory4Button_, subcategory5Button_})
        if (button) buttons->addObject(Value(button));
    if (buttons->count() > 0 || !subcategoryButtons_) subcategoryButtons_ = buttons;
    numberOfSubcategoryButtons_ = static_cast<int64_t>(subcategoryButtons_->count());
    NotificationCenter::defaultCenter().removeObserver(this, kTransactionsProcessed);
    WeakRef<MarketViewControllerBase> weak(this);
    NotificationCenter::defaultCenter().addObserver(
        this,
        [weak](const Notification&) {
            if (Ref<MarketViewControllerBase> self = weak.lock()) self->refresh();
        },
        kTransactionsProcessed);
}

void MarketViewControllerBase::didJumpOutOfPage() {
    listShown_ = false;
    drainCellCache();
    currentItemViewList_.assign(currentItemViewList_.size(), nullptr);
    if (itemScrollView_)
        for (const Ref<UIView>& view : std::vector<Ref<UIView>>(itemScrollView_->subviews())) view->removeFromSuperview();
    VannicViewController::didJumpOutOfPage();
}

void MarketViewControllerBase::didReceiveMemoryWarning() {
    drainCellCache();
    VannicViewController::didReceiveMemoryWarning();
}

// ---- refreshing ----

void MarketViewControllerBase::refresh() {
    if (!viewIsReady_) return;
    for (UIView* view : {tutorialSlot1Unlocked_.get(), tutorialSlot3Unlocked_.get(), tutorialSlotContractUnlocked_.get(),
                         tutorialTopLevelView_.get()})
        hideMarketView(view, true);
    refreshCashAndFpLabel();
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isMarketInSingleItemMode() && !tutorial->onlyCategory()) {
        hideMarketView(tutorialArrow_.get(), false);
        tutorial->flashArrow(Ref<Object>(tutorialArrow_), 11);
        hideMarketView(tutorialOverlay_.get(), !tutorial->shouldShowMarketOverlayForCategoryId(static_cast<int32_t>(currentCategory_)));
        if (itemScrollView_) itemScrollView_->setScrollEnabled(false);
        hideMarketView(tutorialSlot1Unlocked_.get(), false);
        hideMarketView(tutorialTopLevelView_.get(), false);
        tutorial->flashArrow(Ref<Object>(tutorialArrow_), 10.5f);
        if (tutorialLabel_) tutorialLabel_->setText(tutorial->currentMarketLabel());
    } else {
        for (UIView* view : {static_cast<UIView*>(tutorialArrow_.get()), tutorialView_.get(), tutorialOverlay_.get(), tutorialTopLevelView_.get()})
            hideMarketView(view, true);
        if (itemScrollView_) itemScrollView_->setScrollEnabled(true);
    }
    if (currentSubcategory_ < 0) currentSubcategory_ = 0;
    // The list the player is looking at, listed again (after a purchase), stays on its page.
    const bool sameList = listShown_ && listedCategory_ == currentCategory_ && listedSubcategory_ == currentSubcategory_;
    const auto page = static_cast<int64_t>(currentVirtualPage_);
    refreshForCategory(currentCategory_, currentSubcategory_);
    if (sameList && page > 0) {
        const int64_t kept = std::min(page, maxVirtualPage_);
        scrollToVirtualPage(kept, false);
        updateScrollArrowsForVirtualPage(static_cast<float>(kept));
    }
    listShown_ = true;
    listedCategory_ = currentCategory_;
    listedSubcategory_ = currentSubcategory_;
    const bool onSale = StoreServices::instance().hasProductsOnSale();
    hideMarketView(gemSaleOverlay_.get(), !onSale);
    hideMarketView(gemSaleOverlayContainer_.get(), !onSale);
}

void MarketViewControllerBase::refreshCashAndFpLabel() {
    UserInfoBase* player = items_detail::player();
    if (!player) return;
    if (cashLabel_) cashLabel_->setText(StringFormats::stringWithAmount(player->cash()));
    if (favorCashLabel_) favorCashLabel_->setText(StringFormats::stringWithAmount(player->favorAmount()));
}

void MarketViewControllerBase::refreshForCategory(int64_t category, int64_t subcategory) {
    refreshForCategoryHelper(static_cast<int32_t>(category), static_cast<int32_t>(subcategory));
    if (!itemScrollView_) return;
    currentVirtualPage_ = std::floor(virtualPageForStartingX(itemScrollView_->contentOffset().x, itemScrollView_->frame().size.width));
    updateScrollArrowsForVirtualPage(currentVirtualPage_);
}

void MarketViewControllerBase::refreshForCategoryHelper(int32_t category, int32_t subcategory) {
    currentCategory_ = category;
    currentSubcategory_ = subcategory;
    Ref<CategorySlot> slot = CategorySlot::loadById(category);
    if (titleLabel_) setTitleLabel(titleLabel_.get(), titleImageView_.get(), slot.get());
    else setTitleImage(titleImageView_.get(), slot.get());
    if (itemScrollView_)
        for (const Ref<UIView>& view : std::vector<Ref<UIView>>(itemScrollView_->subviews())) view->removeFromSuperview();
    currentItemList_ = Array::mutableArray();
    for (const Ref<MarketItemViewBase>& view : currentItemViewList_)
        if (view) enqueue(view);
    currentItemViewList_.clear();
    populateCurrentItemListWithCategory(category, subcategory);
    setupCategories(category);
    currentItemViewList_.assign(currentItemList_->count(), nullptr);
    maxVirtualPage_ = MarketGrid::maxVirtualPageFor(static_cast<int64_t>(currentItemList_->count()), rowsPerPage(), itemsPerRow());
    if (itemScrollView_) itemScrollView_->setContentSize({grid().contentWidth(itemScrollView_->frame().size.width), itemScrollView_->frame().size.height});
    updateBlockingOverlay();
    currentVirtualPage_ = 0;
    scrollToVirtualPage(0, false);
    updateScrollArrowsForVirtualPage(0);
}

void MarketViewControllerBase::updateBlockingOverlay() { hideMarketView(limitExceededOverlay_.get(), true); }

// ---- listing ----

void MarketViewControllerBase::clearMoveToFrontItems() {
    for (const Ref<ItemBase>& item : moveToFrontItems_) item->setMoveToFront(false);
    moveToFrontItems_.clear();
}

void MarketViewControllerBase::getMoveToFrontItems(const std::vector<ItemBase*>& listed) {
    if (!items_detail::appConstant("moveCurrentLevelItemsToTheFront").boolValue()) return;
    const int64_t level = items_detail::playerLevel();
    if (level < items_detail::appConstant("minLevelToMoveItemsToTheFront").longLongValue()) return;
    for (ItemBase* item : listed) {
        if (item->minLevel() != level) continue;
        item->setMoveToFront(true);
        moveToFrontItems_.emplace_back(item);
    }
}

bool MarketViewControllerBase::belongsToCategory(const ItemBase& item, int64_t category, int64_t subcategory) const {
    if (category == 97)
        return (item.featured() && (subcategory == 0 || subcategory == item.category())) ||
               (item.category() == 97 && (subcategory == 0 || subcategory == item.subcategory()));
    return item.category() == category && (subcategory == 0 || subcategory == item.subcategory());
}

void MarketViewControllerBase::populateCurrentItemListWithCategory(int64_t category, int64_t subcategory) {
    clearMoveToFrontItems();
    // The game data's dictionary holds the items while they are listed.
    const Ref<Dictionary> items = GameContextBase::instance().items();
    std::vector<ItemBase*> listed;
    if (items) {
        for (const Dictionary::Entry& entry : *items) {
            ItemBase* item = entry.value.ptr<ItemBase>();
            if (!item) continue;
            if (belongsToCategory(*item, category, subcategory) && isItemVisible(*item)) listed.push_back(item);
        }
    }
    getMoveToFrontItems(listed);
    // What the comparison reads is read once per item, not once per comparison.
    const ItemBase::DisplayOrderRules rules = ItemBase::DisplayOrderRules::current();
    std::vector<std::pair<ItemBase::DisplayOrderKey, ItemBase*>> keyed;
    keyed.reserve(listed.size());
    for (ItemBase* item : listed) keyed.emplace_back(item->displayOrderKey(), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return ItemBase::compareDisplayOrderKeys(a.first, b.first, rules) < 0; });
    currentItemList_ = Array::mutableArray(keyed.size());
    for (const auto& entry : keyed) currentItemList_->addObject(Value(Ref<ItemBase>(entry.second)));
}

bool MarketViewControllerBase::isItemVisible(const ItemBase& item) const {
    if (item.isLoot()) return false;
    if (item.rewardType() == 1) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        if (!board) return false;
        return board->width() < item.rewardValue() || (board->width() == item.rewardValue() && board->height() < item.rewardValue2());
    }
    if (item.rewardType() == 2) return items_detail::playerLevel() >= item.minLevel();
    if (item.group() != 0 && item.id() != item.group()) return false;
    return !BoardManagerBase::instance().hasMaxItems(&item);
}

String MarketViewControllerBase::itemViewClassNameForItem(const ItemBase& item) const {
    // The first row that applies names the view.
    if (currentCategory_ == 98) return "MarketOfferItemView";
    if (!item.isUnlocked()) return "MarketLockedItemView";
    if (item.rewardType() == 5) return "CrateItemView";
    if (item.rewardType() == 13) return "PackItemView";
    if (items_detail::playerLevel() >= items_detail::appConstant("minimumLevelForItemMastery").longLongValue()) {
        Ref<Object> mastery = ClassFactory::instance().objectWithName("ItemMasteryProtocol");
        // The service is the game's own; what it leaves out it does not offer.
        if (mastery && performOptionalSelector(mastery.get(), "hasItemMastery:", {Value(item.id())}).value_or(Value()).boolValue()) {
            // A class the service names is used only when it is one of the market's tiles.
            Value offered = performOptionalSelector(mastery.get(), "marketMasteryItemViewClass").value_or(Value());
            const String name = offered.isString() ? offered.string() : String();
            for (const char* tile : {"MarketOfferItemView", "MarketLockedItemView", "CrateItemView", "PackItemView",
                                     "MarketItemViewAnimated", "MarketItemView"})
                if (name == tile || name == getDefaultItemViewClass()) return name;
        }
    }
    const Value timings = item.animationTimings();
    const Ref<Array> list = timings.as<Array>();
    if (list && list->count() > 0) return "MarketItemViewAnimated";
    return getDefaultItemViewClass();
}

Ref<MarketItemViewBase> MarketViewControllerBase::itemViewForItem(const Value& entry) {
    Ref<ItemBase> item = entry.as<ItemBase>();
    if (!item) return {};
    const ClassInfo* viewClass = ClassRegistry::classNamed(itemViewClassNameForItem(*item));
    return viewClass ? dequeue(*viewClass) : Ref<MarketItemViewBase>();
}

// ---- subcategories and title ----

std::vector<Q7Button*> MarketViewControllerBase::subcategoryButtonList() const {
    std::vector<Q7Button*> buttons;
    if (!subcategoryButtons_) return buttons;
    for (const Value& value : *subcategoryButtons_) buttons.push_back(value.as<Q7Button>().get());
    return buttons;
}

void MarketViewControllerBase::resetSubcategoryButtons() {
    const bool tabSwitch = ConfigManager::instance().C_MARKET_TAB_SWITCH();
    for (Q7Button* button : subcategoryButtonList()) {
        if (!button) continue;
        button->setEnabled(false);
        button->setSelected(false);
        for (unsigned state : {UIButton::StateNormal, UIButton::StateDisabled, UIButton::StateSelected}) {
            if (tabSwitch) button->setBackgroundImage(nullptr, state);
            else button->setImage(nullptr, state);
        }
    }
}

void MarketViewControllerBase::setupCategories(int64_t category) {
    resetSubcategoryButtons();
    const bool tabSwitch = ConfigManager::instance().C_MARKET_TAB_SWITCH();
    Ref<CategorySlot> slot = CategorySlot::loadById(category);
    if (slot) {
        const std::vector<Ref<Dictionary>> records = slot->subcategoriesInKeyOrder();
        const std::vector<Q7Button*> buttons = subcategoryButtonList();
        size_t next = 0;
        if (records.size() >= 2) {
            for (const Ref<Dictionary>& record : records) {
                if (next >= buttons.size()) break;
                const int64_t id = record->objectForKey("id").longLongValue();
                if (!isSubcategoryVisible(category, id)) continue;
                Q7Button* button = buttons[next++];
                if (!button) continue;
                button->setTag(id);
                button->setEnabled(true);
                if (tabSwitch) showTabPictures(*button, record->stringForKey("imagePath"), record->stringForKey("imagePathSelected"));
                else button->setImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(record->stringForKey("imagePath")), UIButton::StateNormal);
            }
        }
    }
    if (tabSwitch && subcategoryAllButton_)
        showAllTabPictures(*subcategoryAllButton_, UIImage::imageNamed("category_all_button.png"), UIImage::imageNamed("category_all_button_selected.png"));
}

// The chosen tab shows its selected picture (or the one picture a subcategory gives) while
// it is selected, so it looks chosen as long as it is.
void MarketViewControllerBase::showTabPictures(Q7Button& button, const String& normal, const String& selected) const {
    button.setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(normal), UIButton::StateNormal);
    if (selected.isEmpty()) button.setBackgroundImage(nullptr, UIButton::StateSelected);
    else button.setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(selected), UIButton::StateSelected);
    button.setSelected(button.tag() == currentSubcategory_);
}

void MarketViewControllerBase::showAllTabPictures(UIButton& all, const Ref<UIImage>& normal, const Ref<UIImage>& selected) const {
    all.setBackgroundImage(normal, UIButton::StateNormal);
    all.setBackgroundImage(selected, UIButton::StateSelected);
    all.setSelected(currentSubcategory_ == 0);
}

void MarketViewControllerBase::categoryButtonPressed(Object* sender) {
    auto* button = dynamic_cast<UIView*>(sender);
    if (!button) return;
    transitionToCategory(currentCategory_, button->tag());
}

void MarketViewControllerBase::transitionToCategory(int64_t category, int64_t subcategory) {
    if (TutorialHelper::service()->isMarketInSingleItemMode()) return;
    SoundEffect::playForAction("transitionToCategory");
    if (subcategory != currentSubcategory_ && itemScrollView_) {
        Ref<CATransition> push = make<CATransition>();
        push->setType("push");
        push->setSubtype(subcategory > currentSubcategory_ ? "fromTop" : "fromBottom");
        push->setDuration(0.25);
        push->setTimingFunction(CAMediaTimingFunction::functionWithName("easeOut"));
        itemScrollView_->layer()->addAnimation(push.get(), "controlViewTransition");
    }
    refreshForCategory(category, subcategory);
}

void MarketViewControllerBase::setTitleImage(Q7ImageView* imageView, CategorySlot* slot) {
    if (!imageView) return;
    String file;
    if (slot) file = slot->headerImagePath();
    else if (currentCategory_ != 0) file = format("header%lld.png", static_cast<long long>(currentCategory_));
    imageView->setImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(file));
}

void MarketViewControllerBase::setTitleLabel(UILabel* label, Q7ImageView* imageView, CategorySlot* slot) {
    if (!label) {
        setTitleImage(imageView, slot);
        return;
    }
    Ref<Dictionary> titles = items_detail::appConstant("categoryTypeMap").as<Dictionary>();
    const String key = format("%d", slot ? slot->id() : 0);
    label->setText(titles ? titles->stringForKey(key) : String());
}

// ---- leaving ----

void MarketViewControllerBase::resetReturnPageAndAnimation() {
    setOnBackPageName("CategoryViewController");
    setOnBackAnimation(6);
    setOnClosePageName("GameViewController");
    setOnCloseAnimation(4);
}

void MarketViewControllerBase::goBack() {
    if (TutorialHelper::service()->isMarketInSingleItemMode()) return;
    PageSupport::switchTo(onBackPageName(), static_cast<uint32_t>(onBackAnimation()));
    resetReturnPageAndAnimation();
}

void MarketViewControllerBase::dismissed() {
    if (TutorialHelper::service()->isMarketInSingleItemMode()) return;
    forceClose();
}

void MarketViewControllerBase::forceClose() {
    for (UIView* view : {static_cast<UIView*>(tutorialArrow_.get()), tutorialView_.get(), tutorialOverlay_.get(), tutorialTopLevelView_.get()})
        hideMarketView(view, true);
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isUserInTutorial()) tutorial->marketClosedNoSelection();
    fromActionMenu_ = true;
    PageSupport::switchTo(onClosePageName(), static_cast<uint32_t>(onCloseAnimation()));
    resetReturnPageAndAnimation();
    if (onClosePageName() != "GameViewController" || !GameContextBase::instance().isCurrentBoardHome()) return;
    Ref<Object> game = marketGameScreen();
    // Placing a bought item (ids from 1000) keeps the game screen's mode.
    if (!game || performSelector(game.get(), "currentItemId").intValue() > 999) return;
    performSelector(game.get(), "setMode:", {Value(0)});
    performSelector(game.get(), "setDisplayState:", {Value(0)});
}

void MarketViewControllerBase::goToFPStore() {
    if (const ClassInfo* store = ClassRegistry::classNamed("AppleStoreView")) store->invokeClassMethod("showView", {});
}

void MarketViewControllerBase::goToCashStore() {
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (!items_detail::appConstant("unlockedMode").boolValue() && (items_detail::playerLevel() < 3 || tutorial->isUserInTutorial())) return;
    const int64_t category = items_detail::appConstant("cashStoreCategory").longLongValue();
    const int64_t subcategory = items_detail::appConstant("cashStoreSubcategory").longLongValue();
    if (category == 0) return;
    const bool already = currentCategory_ == category && currentSubcategory_ == subcategory;
    if (!already) transitionToCategory(category, subcategory);
    int64_t target = 0;
    for (size_t i = 0; i < currentItemList_->count(); ++i) {
        Ref<ItemBase> item = (*currentItemList_)[i].as<ItemBase>();
        if (item && item->rewardType() == 2) {
            target = virtualPageForStartingItemOffset(static_cast<int64_t>(i) + 1);
            break;
        }
    }
    if (static_cast<float>(target) != currentVirtualPage_) scrollToVirtualPage(target, already);
}

void MarketViewControllerBase::hideBackButton() { hideMarketView(backButton_.get(), true); }
void MarketViewControllerBase::showBackButton() { hideMarketView(backButton_.get(), false); }

// ---- info message ----

double MarketViewControllerBase::messageWidth() { return ViewUtil::isTablet() ? 300 : 200; }
double MarketViewControllerBase::messageHeight() { return ViewUtil::isTablet() ? 75 : 65; }

int32_t MarketViewControllerBase::infoMessageDelay(int32_t seconds, int64_t level) {
    if (seconds <= 0) return seconds;
    if (level > items_detail::appConstant("newbieLevel").longLongValue()) return seconds;
    const double multiplier = items_detail::appConstant("newbieHelpTextDelayMultiplier").doubleValue() / 1000.0;
    return static_cast<int32_t>(seconds * multiplier);
}

void MarketViewControllerBase::showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn) {
    GameControllerBase::instance().removeGameLoopTimedSelectorWithTarget(Ref<Object>(this), "fadeInfoMessage");
    showInfoMessage(text, animateFrom);
    if (fadeOutIn <= 0) return;
    const int32_t delay = infoMessageDelay(fadeOutIn, items_detail::playerLevel());
    GameControllerBase::instance().addGameLoopWithTimedSelector(GameLoopTimerSelector::timerSelectorWithTarget(this, "fadeInfoMessage", delay));
}

void MarketViewControllerBase::showInfoMessage(const String& text, int32_t animateFrom) {
    if (!infoMessageView_) return;
    CALayer* layer = infoMessageView_->layer();
    layer->setBorderColor(UIColor::colorWithRed(0.85f, 0.75f, 0, 1));
    layer->setBorderWidth(3);
    infoMessageView_->setAlpha(0);
    if (animateFrom == 1) animateInfoMessageFromCenter();
    else if (animateFrom == 0) animateInfoMessageFromRight();
    Ref<UIView> box = infoMessageView_;
    Ref<UILabel> label = infoMessageLabel_;
    UIView::animateWithDuration(0.5, [box, label, text] {
        if (label) label->setText(text);
        box->setAlpha(1);
    });
}

void MarketViewControllerBase::animateInfoMessageFromCenter() {
    if (!infoMessageView_) return;
    const Point centre = view() ? view()->center() : Point{};
    infoMessageView_->setFrame({std::trunc(centre.x - messageWidth() / 2), std::trunc(centre.y - messageHeight() / 2), messageWidth(), messageHeight()});
    infoMessageView_->layer()->setCornerRadius(10);
}

void MarketViewControllerBase::animateInfoMessageFromRight() {
    if (!infoMessageView_) return;
    infoMessageView_->setFrame({ScreenMetrics::orientedWidth() - (messageWidth() - 10), 55, messageWidth(), messageHeight()});
    infoMessageView_->layer()->setCornerRadius(10);
}

void MarketViewControllerBase::fadeInfoMessage() { hideInfoMessage(); }

void MarketViewControllerBase::hideInfoMessage() {
    if (!infoMessageView_) return;
    Ref<UIView> box = infoMessageView_;
    UIView::animateWithDuration(0.5, [box] { box->setAlpha(0); });
}

void MarketViewControllerBase::hideInfoMessageInstantly() {
    if (infoMessageView_) infoMessageView_->setAlpha(0);
}
