#include "vannic/lumora/Items/StashViewController.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Market/StorePages.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Items/Item.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/AppGameConstants.h"
#include "base/PAL/CreatureGameConstants.h"
#include "vannic/lumora/Items/StorageScreenSupport.h"
#include "vannic/lumora/Shell/GameContext.h"

BEGIN_METHODS(StashViewController)
    METHOD("categorySelected:", &StashViewController::categorySelected)
    METHOD("onQ7ScalingViewLayoutComplete", &StashViewController::onQ7ScalingViewLayoutComplete)
END_METHODS
BEGIN_METHODS(StashItemView)
    METHOD("itemButtonTapped:", &StashItemView::itemButtonTapped)
    METHOD("infoButtonTapped:", &StashItemView::infoButtonTapped)
END_METHODS
BEGIN_METHODS(StashItemInfoDialogView)
    METHOD("mainButtonPressed:", &StashItemInfoDialogView::mainButtonPressed)
END_METHODS

namespace {
void refreshContextualMenu() {
    if (auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) controller->refreshContextualMenu();
}
}  // namespace

// ---------------------------------------------------------------- screen

StashViewController::StashViewController() : ShopViewControllerBase(String("StashViewController")) {}

void StashViewController::goToCashStore() { StorePages::openCoins(String("StashViewController")); }

void StashViewController::willJumpOutOfPage() {
    ShopViewControllerBase::willJumpOutOfPage();
    // Overlays sit in a wrapper over the top-level view.
    std::vector<Ref<StashItemInfoDialogView>> open;
    if (UIView* top = ViewUtilOverlays::topLevelView())
        for (const Ref<UIView>& wrapper : top->subviews())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (auto* details = dynamic_cast<StashItemInfoDialogView*>(view.get())) open.emplace_back(details);
    for (const Ref<StashItemInfoDialogView>& details : open) details->dismissed(nullptr);
}

const Dictionary* StashViewController::storageCategories() {
    const auto* constants = dynamic_cast<const CreatureGameConstants*>(GameContextBase::instance().appConstants().get());
    return constants ? constants->storageCategories().get() : nullptr;
}

storage_lists::StashView StashViewController::currentView() {
    storage_lists::StashView view;
    if (Ref<BoardBase> board = BoardBase::currentBoard()) {
        view.boardVersion = board->boardVersion();
        view.boardWidth = board->width();
        view.boardHeight = board->height();
    }
    if (const UserInfoBase* player = GameContextBase::instance().userInfo().get()) view.playerLevel = player->level();
    return view;
}

void StashViewController::reloadCategories() {
    for (const Ref<UIButton>& button : categoryButtons()) button->removeFromSuperview();
    mutableCategoryButtons().clear();
    for (const storage_lists::StashTab& tab : storage_lists::stashTabs(storageCategories(), board_objects::currentBoardVersion()))
        if (Ref<UIButton> button = buttonAtIndex(tab.position, tab.category, tab.subcategory)) mutableCategoryButtons().push_back(button);
    reloadSubcategories();
}

Ref<UIButton> StashViewController::buttonAtIndex(int32_t position, int32_t category, int32_t subcategory) {
    UIButton* sample = sampleCategoryButton().get();
    if (!sample) return {};
    const ClassInfo* kind = ClassRegistry::classNamed(sample->className());
    Ref<UIButton> button = kind ? cast<UIButton>(kind->createInstance()) : Ref<UIButton>();
    if (!button) button = make<UIButton>();
    Rect frame = sample->frame();
    frame.origin.y += frame.size.height * position;
    button->setFrame(frame);
    const double scaling = ConfigManager::instance().C_SCALING_FACTOR();
    UILabel* sampleLabel = sample->titleLabel();
    UILabel* label = button->titleLabel();
    Rect labelFrame = sampleLabel->frame();
    labelFrame.origin.y *= scaling;
    labelFrame.size.width *= scaling;
    labelFrame.size.height *= scaling;
    label->setFrame(labelFrame);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setLineBreakMode(UILabel::LineBreakByTruncatingTail);
    const bool allItems = category == 0 && subcategory == 0;
    Ref<UIFont> font = sampleLabel->font();
    if (allItems && font) font = UIFont::fontWithName(font->fontName(), std::floor(font->pointSize() * kAllItemsFontScale));
    if (font) label->setFont(font);
    button->setTitleColor(sample->titleColorForState(UIControl::StateNormal), UIControl::StateNormal);
    if (!allItems) button->setTitleEdgeInsets(sample->titleEdgeInsets());
    const String image = tabImageName(category, subcategory);
    if (auto* pictured = dynamic_cast<Q7Button*>(button.get())) {
        pictured->setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(format("%@.png", image)), UIControl::StateNormal);
        pictured->setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(format("%@_selected.png", image)),
                                        UIControl::StateSelected);
    }
    button->setTitle(StringFormats::localizedString(format("S_STORAGE_CATEGORY_%d_%d_BUTTON", category, subcategory)),
                     UIControl::StateNormal);
    button->addTarget(this, String("categorySelected:"), UIControl::TouchUpInside);
    button->setTag(position);
    if (UIScrollView* bar = categoryScrollView().get()) {
        bar->addSubview(button.get());
        Size content = bar->contentSize();
        content.height = std::max(content.height, frame.origin.y + frame.size.height);
        bar->setContentSize(content);
    }
    return button;
}

String StashViewController::tabImageName(int32_t category, int32_t subcategory) {
    String name = category == 0 && subcategory == 0 ? String("shop_category0")
                                                    : format("storage_category_%d_%d_button", category, subcategory);
    const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    if (Ref<Array> alternate = constants ? constants->shopCategoryAlternateViews() : Ref<Array>())
        for (const Value& listed : *alternate)
            if (listed.intValue() == category) return DialogServices::instance().stringWithBoardPrefix(name);
    return name;
}

void StashViewController::categorySelected(Object* sender) {
    const auto* button = dynamic_cast<const UIView*>(sender);
    selectTabAtPosition(button ? static_cast<int32_t>(button->tag()) : 0);
}

void StashViewController::selectTabAtPosition(int32_t position) {
    const storage_lists::StashTab tab = storage_lists::tabAt(storageCategories(), board_objects::currentBoardVersion(), position);
    if (tab.category == storage_lists::kLinkCategory &&
        (tab.subcategory == storage_lists::kFireCrucibleLink || tab.subcategory == storage_lists::kSiloLink)) {
        const bool silo = tab.subcategory == storage_lists::kSiloLink;
        Ref<CellBase> building = CreatureBoardManager::instance().firstFinishedCellForItemSelector(silo ? "isRegularSilo" : "isFireCrucible");
        if (!building || !GameContextBase::instance().isCurrentBoardHome()) return;
        GameControllerBase::instance().setSelectedCell(building);
        storage_screens::jump(silo ? "SiloViewController" : "FireCrucibleViewController", kLinkAnimation);
        return;
    }
    setCurrentCategory(tab.category);
    setCurrentSubcategory(tab.subcategory);
    reloadSubcategories();
    updateCategoryButtons();
}

void StashViewController::updateCategoryButtons() {
    for (const Ref<UIButton>& button : categoryButtons()) {
        const storage_lists::StashTab tab =
            storage_lists::tabAt(storageCategories(), board_objects::currentBoardVersion(), static_cast<int32_t>(button->tag()));
        const bool current = tab.category == currentCategory();
        button->setSelected(current);
        button->setUserInteractionEnabled(!current);
    }
}

bool StashViewController::isItemVisible(const ItemBase& item) const { return storage_lists::isStashItemVisible(item, currentView()); }

void StashViewController::reloadItemViewsForCategory() {
    if (tutorialArrow()) tutorialArrow()->setHidden(true);
    std::vector<Value>& items = mutableCurrentItems();
    items.clear();
    const auto* constants = dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
    for (const Ref<UserItem>& record : storage_lists::stashItems(GameContextBase::instance().storedItems().get(), currentCategory(),
                                                                 currentView(), constants ? constants->storageTypeMap().get() : nullptr))
        items.emplace_back(record);
    reloadItemTable();
}

Ref<UITableViewCell> StashViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    Ref<UITableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(kTableCellIdentifier);
    if (!cell) cell = make<UITableViewCell>(UITableViewCell::StyleDefault, String(kTableCellIdentifier));
    for (const Ref<UIView>& old : std::vector<Ref<UIView>>(cell->contentView()->subviews())) {
        if (auto* card = dynamic_cast<ShopItemView*>(old.get())) card->setRow(ShopItemView::kNoRow);
        old->removeFromSuperview();
    }
    unuseNonVisibleCellsForClassName(String("StashItemView"));
    const ShopGrid layout = grid();
    const Size cardSize = cardSizeForClassName(defaultCardClassName());
    const std::vector<Value>& items = currentItems();
    for (int64_t position = 0; position < layout.cardsPerRow; ++position) {
        const int64_t index = layout.recordIndex(indexPath.row, position);
        if (index >= static_cast<int64_t>(items.size())) break;
        Ref<StashItemView> card = cast<StashItemView>(itemViewForClassName(classForItem(items[static_cast<size_t>(index)])));
        if (!card) break;
        card->setRow(indexPath.row);
        card->setFrame(Rect{Point{layout.xForPosition(position), 0}, cardSize});
        card->setupWithUserItem(items[static_cast<size_t>(index)].as<UserItem>());
        cell->contentView()->addSubview(card.get());
    }
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

// ---------------------------------------------------------------- card

void StashItemView::setupWithUserItem(const Ref<UserItem>& record) {
    userItem_ = record;
    Ref<ItemBase> item = record ? ItemBase::loadById(record->itemId()) : Ref<ItemBase>();
    setupWithItem(item);
    // The stash's own card picture over the shop's sale and feature cards.
    setupBackground();
    for (UIView* view : {limitReachedOverlay_.get(), limitReachedView_.get(), lockedByExpansionView_.get()})
        if (view) view->setHidden(true);
    if (!item) return;
    if (item->isAnimal() && nameLabel())
        nameLabel()->setText(item->name().stringByReplacingOccurrencesOfString(StringFormats::localizedString("S_DRAGON").view(), ""));
    if (quantityLabel_)
        quantityLabel_->setText(format(StringFormats::localizedString("S_BASE_LABEL_QUANTITY").c_str(), record->count()));
    setupLockedView(*item);
}

void StashItemView::setupLockedView(const ItemBase& item) {
    const auto* lockable = dynamic_cast<const Item*>(&item);
    if (lockable && lockable->expansionLockedType()) {
        if (limitReachedOverlay_) limitReachedOverlay_->setHidden(false);
        if (lockedByExpansionView_) lockedByExpansionView_->setHidden(false);
        return;
    }
    const String text = CreatureBoardManager::instance().getLockedText(&item);
    if (text.isEmpty()) return;
    if (limitReachedView_) limitReachedView_->setHidden(false);
    if (limitReachedOverlay_) limitReachedOverlay_->setHidden(false);
    if (limitReachedLabel_) limitReachedLabel_->setText(text);
}

void StashItemView::setupBackground() {
    if (itemButton())
        itemButton()->setBackgroundImage(UIImage::imageNamed(DialogServices::instance().stringWithBoardPrefix(String("shop_item_card.png"))),
                                         UIControl::StateNormal);
}

void StashItemView::itemButtonTapped(Object*) {
    const Ref<ItemBase>& definition = item();
    if (!definition) return;
    if (definition->id() == storage_lists::kIceAgeDragonId && board_objects::currentBoardVersion() != 2) {
        Ref<CellBase> portal = CreatureBoardManager::instance().firstFinishedCellForItemSelector("isPortal");
        if (!portal) return;
        CreatureBoardServices::instance().setSelectedCellWithCameraFocus(portal.get());
        storage_screens::jump("GameViewController", storage_screens::kToGameAnimation);
        return;
    }
    if (definition->isConstructablePart()) {
        infoButtonTapped(nullptr);
        return;
    }
    if (!definition->isAnimal()) {
        storage_screens::placeFromStorage(definition->id());
        return;
    }
    if (storage_screens::placeEggInRoost(definition->id())) storage_screens::jump("GameViewController", storage_screens::kToGameAnimation);
}

void StashItemView::infoButtonTapped(Object*) {
    Ref<StashItemInfoDialogView> dialog = make<StashItemInfoDialogView>();
    dialog->initWithItemView(Ref<ShopItemView>(this));
    dialog->show();
}

// ---------------------------------------------------------------- details

StashItemFacts StashItemFacts::forItem(const ItemBase& item) {
    StashItemFacts facts;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    facts.itemId = item.id();
    facts.iceAgeDragon = item.id() == storage_lists::kIceAgeDragonId;
    Ref<BoardBase> board = cast<BoardBase>(GameContextBase::instance().board());
    facts.boardVersion1 = board && board->boardVersion() == 1;
    facts.animal = item.isAnimal();
    facts.storageType = manager.getStorageType(item.id());
    facts.collectionQuestPart = manager.isCollectionQuestPart(&item);
    facts.collectionQuestsEnabled = storage_screens::askGameScreen("isCollectionQuestEnabled").boolValue();
    facts.constructablePart = item.isConstructablePart();
    facts.craftable = item.isCraftable();
    facts.decoration = item.isDecoration();
    facts.habitat = item.isHabitat();
    facts.building = item.isBuilding();
    return facts;
}

StashItemInfoDialogView::MainButton StashItemInfoDialogView::mainButtonTitle(const StashItemFacts& f) {
    struct Row {
        bool matches;
        const char* key;
        bool hiddenUnless;  // the row's condition for showing the button
    };
    const Row rows[] = {
        {f.iceAgeDragon && f.boardVersion1, "S_GO_TO_PORTAL", true},
        {f.animal, "S_PLACE_IN_NEST", true},
        {f.storageType == 2, "S_CRAFT_GO_TO_FIRE_MILL", true},
        {f.storageType == 1, "S_CRAFT_MORE_FLAMES", true},
        {f.collectionQuestPart, "S_GO_TO_COLLECTIONS", f.collectionQuestsEnabled},
        {f.constructablePart, "S_CRAFT_GO_TO_CRAFT_SHOP", f.craftable},
        {f.decoration, "S_PLACE_DECORATION", true},
        {f.habitat, "S_PLACE_HABITAT", true},
        {f.building, "S_PLACE_BUILDING", true},
    };
    for (const Row& row : rows) {
        if (!row.matches) continue;
        if (!row.hiddenUnless) return MainButton{String(), true};
        return MainButton{String(row.key), false};
    }
    return MainButton{};
}

String StashItemInfoDialogView::mainActionText(const StashItemFacts& f) {
    if (f.boardVersion1 && f.iceAgeDragon) return String("showPortal");
    if (f.animal) return format("placeCreatureInRoost:%d", f.itemId);
    if (f.collectionQuestPart && f.collectionQuestsEnabled) return String("showCollectionQuests");
    if (f.constructablePart) return String("showCraftShopFromStorage");
    if (f.decoration || f.habitat || f.building) return format("placeOnBoard:%d", f.itemId);
    return String("");
}

String StashItemInfoDialogView::fromStorageText(const ItemBase& item, const char* key) {
    Ref<Dictionary> info = item.info();
    const Value text = info ? info->objectForKey(key) : Value();
    return text.isString() ? text.string() : String();
}

void StashItemInfoDialogView::initWithItemView(const Ref<ShopItemView>& itemView) {
    ShopItemInfoDialogView::initWithItemView(itemView);
    if (!item()) return;
    String title = fromStorageText(*item(), "fromStorageActionText");
    bool hidden = false;
    if (title.isEmpty()) {
        const MainButton button = mainButtonTitle(StashItemFacts::forItem(*item()));
        title = button.titleKey.isEmpty() ? String("") : StringFormats::localizedString(button.titleKey);
        hidden = button.hidden;
    }
    if (mainButton_) {
        mainButton_->setTitle(title, UIControl::StateNormal);
        mainButton_->setHidden(hidden);
        mainButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    }
    if (descriptionLabel()) descriptionLabel()->setText(descriptionLabel()->text().trim());
}

void StashItemInfoDialogView::mainButtonPressed(Object*) {
    if (item()) {
        String action = fromStorageText(*item(), "fromStorageAction");
        if (action.isEmpty()) action = mainActionText(StashItemFacts::forItem(*item()));
        if (storage_screens::askGameScreen("handleAction:", {Value(action)}).boolValue()) {
            storage_screens::jump("GameViewController", storage_screens::kToGameAnimation);
            dismissed(nullptr);
        }
    }
    refreshContextualMenu();
}

// ---------------------------------------------------------------- the silo's cards open the stash's details

void storage_screens::showStashDetails(const Ref<UserItem>& record) {
    Ref<StashItemView> card = make<StashItemView>();
    card->init();
    card->setupWithUserItem(record);
    card->infoButtonTapped(nullptr);
}
