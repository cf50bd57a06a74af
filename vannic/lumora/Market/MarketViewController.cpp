#include "vannic/lumora/Market/MarketViewController.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Market/StorePages.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/TabScrollViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Shell/UserInfo.h"

DEFINE_CLASS(MarketViewController)

namespace {
constexpr int64_t kCreatures = 1, kHabitats = 4;

void showMarketView(UIView* view, bool shown) {
    if (view) view->setHidden(!shown);
}

// The localised text of the key (the bundle's or the server's), or empty when neither has one.
String translated(const String& key) {
    const String text = RootGameContext::getLocalizedString(key);
    return text == key ? String() : text;
}

bool caseInsensitiveLess(const String& a, const String& b) {
    return std::lexicographical_compare(a.view().begin(), a.view().end(), b.view().begin(), b.view().end(),
                                        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

String subcategoryTitleKey(const Dictionary& record) {
    std::string name = record.stringForKey("imagePath").str();
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return String("S_" + name);
}

// The name of the slot's subcategory of that id, or empty.
String subcategoryTitle(const CategorySlot& slot, int64_t id) {
    if (!slot.subcategories()) return String();
    for (const Dictionary::Entry& entry : *slot.subcategories()) {
        const Ref<Dictionary> record = entry.value.as<Dictionary>();
        if (record && record->objectForKey("id").longLongValue() == id) return translated(subcategoryTitleKey(*record));
    }
    return String();
}
}  // namespace

void MarketViewController::setToCropCategory() {
    setCurrentCategory(3);
    setCurrentSubcategory(0);
}

// ---- refreshing ----

void MarketViewController::refresh() {
    if (!viewIsReady()) return;
    MarketViewControllerBase::refresh();
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    const bool singleItem = tutorial->isMarketInSingleItemMode() && !tutorial->onlyCategory();
    if (!tutorial->isUserInTutorial()) {
        showMarketView(tutorialArrow().get(), false);
        showMarketView(tutorialArrow2_.get(), false);
    } else if (singleItem) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        const bool first = board && board->nextAvailableCitizenId() == 1;
        UIImageView* shown = first ? tutorialArrow().get() : tutorialArrow2_.get();
        showMarketView(tutorialArrow().get(), first);
        showMarketView(tutorialArrow2_.get(), !first);
        if (shown) tutorial->flashArrow(Ref<Object>(shown), 200);
    }
    if (singleItem) setOverlayImageForTutorial();
}

void MarketViewController::setOverlayImageForTutorial() {
    auto* slot = dynamic_cast<UIImageView*>(tutorialSlot1Unlocked().get());
    if (!slot) return;
    Ref<BoardBase> board = BoardBase::currentBoard();
    const bool first = board && board->nextAvailableCitizenId() == 1;
    slot->setImage(UIImage::imageNamed(first ? "tutorial_overlay_1.png" : "tutorial_overlay_2.png"));
}

void MarketViewController::refreshForCategoryHelper(int32_t category, int32_t subcategory) {
    setCurrentCategory(category);
    setCurrentSubcategory(subcategory);
    prepareTabsBasedOnCurrentCategory();
    if (!AppDelegateBase::isHighEndDevice()) drainCellCache();
    MarketViewControllerBase::refreshForCategoryHelper(category, subcategory);
    showMarketView(limitExceededOverlay().get(), false);
    const bool atLimit = maxHabitatsReached();
    showMarketView(maxHabitatsReachedOverlay_.get(), atLimit);
    showMarketView(maxHabitatsReachedOverlayView_.get(), atLimit);
}

bool MarketViewController::maxHabitatsReached() const {
    if (!currentItemList() || currentItemList()->count() == 0 || currentCategory() != kHabitats) return false;
    auto* player = dynamic_cast<UserInfo*>(GameContextBase::instance().userInfo().get());
    if (!player) return false;
    return CreatureBoardManager::instance().numItems("isHabitat") == player->limitAtCurrentLevel("habitatLimitMap");
}

void MarketViewController::refreshCashAndFpLabel() {
    // The base's labels are the crafting page's gem count; this page's counts are on its buttons.
    MarketViewControllerBase::refreshCashAndFpLabel();
    UserInfoBase* player = items_detail::player();
    if (!player) return;
    if (coinsButton_) coinsButton_->setTitle(StringFormats::stringWithAmount(player->cash()), UIButton::StateNormal);
    if (favorButton_) favorButton_->setTitle(StringFormats::stringWithAmount(player->favorAmount()), UIButton::StateNormal);
}

void MarketViewController::itemWasUnlocked(ItemBase* item) {
    MarketViewControllerBase::itemWasUnlocked(item);
    UserInfoBase* player = items_detail::player();
    if (player && favorButton_) favorButton_->setTitle(StringFormats::stringWithAmount(player->favorAmount()), UIButton::StateNormal);
}

void MarketViewController::refreshItemView(MarketItemViewBase& view) { view.adaptButtonEnabledState(); }

// ---- listing ----

bool MarketViewController::belongsToCategory(const ItemBase& item, int64_t category, int64_t subcategory) const {
    if (category != kCreatures) return MarketViewControllerBase::belongsToCategory(item, category, subcategory);
    if (item.category() != kCreatures) return false;
    if (subcategory == 0 || item.subcategory() == subcategory) return true;
    const Ref<Dictionary> map = items_detail::appConstant("subcategoryToTypeMap").as<Dictionary>();
    const Value type = map ? map->objectForKey(format("%ld", static_cast<long>(subcategory))) : Value();
    const auto* genre = dynamic_cast<const CreatureItem*>(&item);
    if (type.isNull() || !genre || !genre->types()) return false;
    const String wanted = type.stringValue();
    for (const Value& held : *genre->types())
        if (held.stringValue() == wanted) return true;
    return false;
}

bool MarketViewController::isListed(const ItemBase& item) {
    if (item.group() != 0 && item.id() != item.group()) return false;
    const auto* genre = dynamic_cast<const CreatureItem*>(&item);
    if (genre && genre->boardVersion() >= 1 && genre->boardVersion() != items_detail::homeBoardVersion()) return false;
    switch (item.rewardType()) {
        case 1: {
            Ref<BoardBase> board = cast<BoardBase>(items_detail::context().board());
            if (!board) return false;
            return board->width() < item.rewardValue() ||
                   (board->width() == item.rewardValue() && board->height() < item.rewardValue2());
        }
        case 2: return false;
        default: return !item.isLoot();
    }
}

String MarketViewController::itemViewClassNameForItem(const ItemBase& item) const {
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    String name;
    const bool limited = !item.limitKey().isEmpty() && !item.itemSelector().isEmpty();
    if (!item.isUnlocked() || (limited && manager.userHasMaximumItems(item.itemSelector(), item.limitKey())))
        name = "CreatureLockedItemView";
    else if (limited)
        name = getDefaultItemViewClass();
    else if (item.isRewardAnimal() && !manager.isItemOnBoard(item.id()) && !manager.hasStoredItemId(item.id()))
        name = "CreatureLockedItemView";
    else if (item.category() == kCreatures)
        name = "CreatureCitizenMarketItemView";
    else if (item.rewardType() == 5)
        name = "CrateItemView";
    else if (item.rewardType() == 13)
        name = "PackItemView";
    else
        // No item-mastery service in this game: an ordinary unlocked item takes the plain
        // tile rather than leaving a hole in the grid.
        name = getDefaultItemViewClass();
    if (manager.hasMaxItems(&item)) name = "CreatureLockedItemView";
    return name;
}

// ---- subcategory buttons ----

void MarketViewController::prepareTabsBasedOnCurrentCategory() {
    const int64_t category = currentCategory();
    auto* flexible = dynamic_cast<CategoryTabScrollView*>(categoryFlexibleTabView().get());
    if (flexible && category != 0) {
        for (Q7Button* button : subcategoryButtonList())
            if (button) button->removeFromSuperview();
        flexible->setScrollEnabled(true);
        showMarketView(categoryTabView_.get(), false);
        showMarketView(categoryEightTabView_.get(), false);
        showMarketView(flexible, true);
        Ref<CategorySlot> slot = CategorySlot::loadById(category);
        const Ref<Dictionary> widths = items_detail::appConstant("subcategoryButtonWidths").as<Dictionary>();
        const int32_t width = widths && slot ? widths->objectForKey(format("%d", slot->id())).intValue() : 0;
        if (slot && slot->subcategories()) prepareTabsForSubcategories(*slot->subcategories(), width);
        return;
    }
    const bool eight = category == kCreatures || category == kHabitats;
    showMarketView(categoryTabView_.get(), !eight);
    showMarketView(categoryEightTabView_.get(), eight);
    const std::vector<Ref<Q7Button>> chosen =
        eight ? std::vector<Ref<Q7Button>>{subcategoryEight1Button_, subcategoryEight2Button_, subcategoryEight3Button_, subcategoryEight4Button_,
                                           subcategoryEight5Button_, subcategoryEight6Button_, subcategoryEight7Button_, subcategoryEight8Button_}
              : std::vector<Ref<Q7Button>>{subcategory1Button(), subcategory2Button(), subcategory3Button(), subcategory4Button(), subcategory5Button()};
    Ref<Array> buttons = Array::mutableArray();
    for (const Ref<Q7Button>& button : chosen)
        if (button) buttons->addObject(Value(button));
    // A file without that bar's buttons keeps the ones it gives (the crafting page's own row).
    if (buttons->count() > 0 || !subcategoryButtons()) setSubcategoryButtons(buttons);
}

void MarketViewController::prepareTabsForSubcategories(const Dictionary& subcategories, int32_t width) {
    auto* flexible = dynamic_cast<CategoryTabScrollView*>(categoryFlexibleTabView().get());
    if (!flexible) return;
    flexible->setButtonGapWidth(10);
    const double scale = ConfigManager::instance().C_SCALING_FACTOR();
    auto* all = dynamic_cast<Q7Button*>(subcategoryFlexibleAllButton().get());
    if (all) {
        Rect frame = all->frame();
        frame.size = {width * scale, 40 * scale};
        all->setFrame(frame);
        const String title = translated(format("S_CATEGORY%ld-0_BUTTON", static_cast<long>(currentCategory())));
        if (!title.isEmpty()) {
            all->setTitle(title, UIButton::StateNormal);
            all->setBackgroundImage(UIImage::imageNamed(currentSubcategory() == 0 ? subcategorySelectedButtonImagePath() : subcategoryButtonImagePath()),
                                    UIButton::StateNormal);
        }
    }
    std::vector<String> keys;
    for (const Dictionary::Entry& entry : subcategories) keys.push_back(entry.key.stringValue());
    std::sort(keys.begin(), keys.end(), caseInsensitiveLess);
    Ref<Array> buttons = Array::mutableArray();
    double centre = -1;
    for (const String& key : keys) {
        const Ref<Dictionary> record = subcategories.objectForKey(key).as<Dictionary>();
        if (!record) continue;
        Ref<Q7Button> button = make<Q7Button>();
        button->setFrame({0, 0, static_cast<double>(width) * scale, 40 * scale});
        button->addTarget(this, "categoryButtonPressed:", UIControl::TouchUpInside);
        const int64_t id = record->objectForKey("id").longLongValue();
        const String title = translated(subcategoryTitleKey(*record));
        if (!title.isEmpty() && all) {
            button->setTitle(title, UIButton::StateNormal);
            button->setBackgroundImage(UIImage::imageNamed(id == currentSubcategory() ? subcategorySelectedButtonImagePath() : subcategoryButtonImagePath()),
                                       UIButton::StateNormal);
        }
        flexible->addSubview(button.get());
        buttons->addObject(Value(button));
        if (id == currentSubcategory()) centre = buttons->count() - 1;
    }
    setSubcategoryButtons(buttons);
    flexible->arrangeButtons();
    flexible->setupAssociatedViews();
    if (centre >= 0) {
        Ref<Q7Button> chosen = (*buttons)[static_cast<size_t>(centre)].as<Q7Button>();
        const Rect frame = chosen->frame();
        const double barWidth = flexible->frame().size.width;
        flexible->setContentOffset({frame.origin.x + frame.size.width / 2 - barWidth / 2, 0}, true);
    }
}

void MarketViewController::setupCategories(int64_t category) {
    if (!subcategoryFlexibleAllButton()) {
        MarketViewControllerBase::setupCategories(category);
        // A filled button carries its subcategory's name, so a player can tell the buttons
        // apart when their pictures are missing; a button left disabled carries none.
        Ref<CategorySlot> slot = CategorySlot::loadById(category);
        for (Q7Button* button : subcategoryButtonList())
            if (button) button->setTitle(slot && button->isEnabled() ? subcategoryTitle(*slot, button->tag()) : String(), UIButton::StateNormal);
        if (ConfigManager::instance().C_MARKET_TAB_SWITCH())
            for (Q7Button* all : {subcategoryAllButton().get(), subcategoryEightAllButton_.get()})
                if (all)
                    showAllTabPictures(*all, UIImage::imageNamed(format("category%ld-0_button.png", static_cast<long>(category))),
                                       UIImage::imageNamed(format("category%ld-0_button_selected.png", static_cast<long>(category))));
        return;
    }
    Ref<CategorySlot> slot = CategorySlot::loadById(category);
    if (!slot || !slot->subcategories() || slot->subcategories()->count() == 0) return;
    const Dictionary& subcategories = *slot->subcategories();
    std::vector<String> keys;
    for (const Dictionary::Entry& entry : subcategories) keys.push_back(entry.key.stringValue());
    std::sort(keys.begin(), keys.end(), caseInsensitiveLess);
    const std::vector<Q7Button*> buttons = subcategoryButtonList();
    const bool few = subcategories.count() <= 2;
    const bool tabSwitch = ConfigManager::instance().C_MARKET_TAB_SWITCH();
    size_t next = 0;
    for (const String& key : keys) {
        const Ref<Dictionary> record = subcategories.objectForKey(key).as<Dictionary>();
        if (!record || next >= buttons.size()) continue;
        Q7Button* button = buttons[next++];
        if (!button) continue;
        const int64_t id = record->objectForKey("id").longLongValue();
        if (id != 0 && few) {
            button->setHidden(true);
            continue;
        }
        button->setHidden(false);
        button->setEnabled(true);
        button->setTag(id);
        if (!button->titleForState(UIButton::StateNormal).isEmpty()) continue;
        if (tabSwitch) showTabPictures(*button, record->stringForKey("imagePath"), record->stringForKey("imagePathSelected"));
        else button->setImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(record->stringForKey("imagePath")), UIButton::StateNormal);
    }
}

void MarketViewController::categoryButtonPressed(Object* sender) {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance()) root->playTapSound();
    MarketViewControllerBase::categoryButtonPressed(sender);
}

// ---- buying ----

int64_t MarketViewController::buyCheckCost(const ItemBase& item, int32_t currency) const {
    return currency == 1 ? item.itemFavorCost() : item.itemCoinCost();
}

void MarketViewController::buyItemDirect(int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item || !item->isAnimal()) {
        MarketViewControllerBase::buyItemDirect(itemId);
        return;
    }
    if (!checkIfUserCanBuyItem(*item, 1, true)) return;
    // The collected-creature dialog says what was bought: none when storage refused it.
    if (!buyAndStoreItem(itemId)) return;
    const ClassInfo* dialogClass = ClassRegistry::classNamed("CollectDragonDialogView");
    Ref<XibDialogView> dialog = dialogClass ? dialogClass->invokeClassMethod("dialogWithItem:", {Value(item)}).as<XibDialogView>() : Ref<XibDialogView>();
    if (dialog) dialog->show();
}

// ---- to the stores ----

void MarketViewController::goToCashStore() { StorePages::openCoins(String("MarketViewController")); }

void MarketViewController::goToFPStore() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    const bool fromMarket = root && dynamic_cast<MarketViewController*>(root->currentViewController());
    StorePages::openPremium(fromMarket ? String("MarketViewController") : String());
}
