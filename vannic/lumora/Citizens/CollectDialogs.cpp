#include "vannic/lumora/Citizens/CollectDialogs.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/Item.h"

BEGIN_METHODS(CollectDialogView)
CLASS_METHOD("dialogWithCell:", static_cast<Ref<CollectDialogView> (*)(const Ref<CellBase>&)>(&CollectDialogView::dialogWithCell))
METHOD("closeButton:", &CollectDialogView::closeButton)
METHOD("place:", &CollectDialogView::place)
METHOD("sell:", &CollectDialogView::sell)
METHOD("buyHabitat:", &CollectDialogView::buyHabitat)
METHOD("speedUpHabitat:", &CollectDialogView::speedUpHabitat)
END_METHODS

BEGIN_METHODS(CollectDragonDialogView)
CLASS_METHOD("dialogWithItem:", &CollectDragonDialogView::dialogWithItem)
CLASS_METHOD("dialogWithItem:andCell:", &CollectDragonDialogView::dialogWithItemAndCell)
CLASS_METHOD("dialogWithItem:andCell:withQuantity:", &CollectDragonDialogView::dialogWithItemAndCellWithQuantity)
CLASS_METHOD("dialogWithCell:", &CollectDragonDialogView::dialogWithCell)
METHOD("place:", &CollectDragonDialogView::place)
METHOD("placeAnimal:", &CollectDragonDialogView::placeAnimal)
METHOD("viewStorage:", &CollectDragonDialogView::viewStorage)
METHOD("placeInStorage:", &CollectDragonDialogView::placeInStorage)
END_METHODS

namespace {
constexpr int32_t kPlaceInHabitat = 2;
constexpr int32_t kChooseRoost = 1;
constexpr int32_t kPlaceCraftProduct = 7;
constexpr int32_t kHabitatMarket = 4;
constexpr uint32_t kToBoardAnimation = 10;
constexpr uint32_t kToStorageAnimation = 14;
constexpr float kRayStep = 5;
constexpr float kRayStepsPerRadian = 565.2f;
constexpr float kArrowFlashes = 100;

String localized(const char* key) { return StringFormats::localizedString(key); }
Ref<Object> gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }
CreatureGameController* creatureController() { return dynamic_cast<CreatureGameController*>(&GameControllerBase::instance()); }
bool inTutorial() { return TutorialHelper::service()->isUserInTutorial(); }

Ref<CellBase> liveCellAt(const Vertex& point, int32_t itemId) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && itemId != 0 ? board->exactCellAtPoint(point, itemId) : Ref<CellBase>();
}

// The board's own dialog art; the seasonal decorations only on the first board.
void dress(UIImageView* background, UIImageView* infoFrame, const Array* overlays) {
    PageSupport::setBoardImage(background, "dialog_backgr_small.png");
    PageSupport::setBoardImage(infoFrame, "dialog_info_item_container.png");
    showSeasonalOverlaysOnlyOnFirstBoardVersion(overlays);
}

void fillTypeIcons(std::initializer_list<Q7ImageView*> views, const ItemBase* item) {
    Ref<Array> icons = Array::mutableArray();
    for (Q7ImageView* view : views)
        if (view) icons->addObject(Value(Ref<Q7ImageView>(view)));
    const auto* kind = dynamic_cast<const Item*>(item);
    NoticeServices::instance().populateTraitViewSequence(icons, kind ? kind->typeImages() : Array::array());
}

const Array* typesOf(const ItemBase* item) {
    const auto* kind = dynamic_cast<const Item*>(item);
    return kind ? kind->types().get() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- hatch and evolve

CollectDialogView::~CollectDialogView() { stopRays(); }

Ref<CollectDialogView> CollectDialogView::dialogWithCell(const Ref<CellBase>& cell) {
    Ref<CollectDialogView> dialog = make<CollectDialogView>();
    dialog->initWithCell(cell.get());
    return dialog;
}

Ref<CollectDialogView> CollectDialogView::dialogWithCell(const Ref<CellBase>& cell, std::function<void()> actionBlock) {
    Ref<CollectDialogView> dialog = dialogWithCell(cell);
    dialog->actionBlock_ = std::move(actionBlock);
    return dialog;
}

Ref<CellBase> CollectDialogView::cell() const { return liveCellAt(cellPoint_, cellItemId_); }

void CollectDialogView::initWithCell(const CellBase* cell) {
    XibDialogView::init();
    cellPoint_ = cell ? cell->point() : Vertex();
    cellItemId_ = cell ? cell->itemId() : 0;
    if (textLabel_) textLabel_->setHidden(true);
    dress(dialogBackgroundImageView_.get(), dialogInfoItemContainerImageView_.get(), seasonalOverlays_.get());
    item_ = cell ? ItemBase::loadById(cell->secondaryItemId()) : Ref<ItemBase>();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    const Array* types = typesOf(item_.get());
    const bool fromCave = cell && cell->item() && cell->item()->isMetamorphosisCave();
    habitatCell_ = manager.firstUnfullHabitatCellAmongTypes(types);
    if (habitatCell_ || fromCave) {
        showPlaceInHabitatView();
    } else {
        habitatCell_ = manager.firstUnfullHabitatCellBeingBuiltAmongTypes(types);
        if (habitatCell_) showHabitatBeingBuiltView();
        else showNoHabitatView();
    }
    if (backgroundStarburst_) playStarburstAnimation();
    populateTypeIcons();
    if (nameLabel_) nameLabel_->setText(item_ ? item_->name() : String(""));
    const auto* cave = dynamic_cast<const CreatureCell*>(cell);
    const Array* inCave = fromCave && cave ? cave->citizens().get() : nullptr;
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CreatureCitizen> evolved = inCave && inCave->count() > 0 && board
                                       ? cast<CreatureCitizen>(board->findCitizen(static_cast<int32_t>(inCave->objectAtIndex(0).intValue())))
                                       : Ref<CreatureCitizen>();
    if (fromCave) {
        if (sellButton_) sellButton_->setHidden(true);
        if (questionLabel_ && evolved)
            questionLabel_->setText(format(localized("S_COLLECT_DIALOG_EVOLVED").c_str(), evolved->name(), evolved->level() + 1));
        if (actionButtons_)
            for (const Value& entry : *actionButtons_)
                if (auto* button = entry.ptr<UIButton>()) {
                    if (UIView* parent = button->superview()) {
                        Rect frame = button->frame();
                        frame.origin.x = (parent->frame().size.width - frame.size.width) / 2;
                        button->setFrame(frame);
                    }
                    button->setTitle(localized("S_XIB_CITIZEN_RETURN_TO_HABITAT"), UIControl::StateNormal);
                }
    }
    if (itemImageView_) {
        const String picture = fromCave && evolved ? evolved->getThumbNailImagePathForNextStage() : item_ ? item_->imagePath() : String("");
        itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(picture));
    }
    WeakRef<CollectDialogView> weak(this);
    RunLoop::main().perform(nullptr, [weak] {
        if (Ref<CollectDialogView> dialog = weak.lock()) dialog->setupForTutorial();
    });
}

void CollectDialogView::showPlaceInHabitatView() {
    if (noHabitatView_) noHabitatView_->setHidden(true);
    if (placeDragonView_) placeDragonView_->setHidden(false);
    if (habitatBeingBuiltView_) habitatBeingBuiltView_->setHidden(true);
}

void CollectDialogView::showHabitatBeingBuiltView() {
    if (noHabitatView_) noHabitatView_->setHidden(true);
    if (placeDragonView_) placeDragonView_->setHidden(true);
    if (habitatBeingBuiltView_) habitatBeingBuiltView_->setHidden(false);
}

void CollectDialogView::showNoHabitatView() {
    if (noHabitatView_) noHabitatView_->setHidden(false);
    if (placeDragonView_) placeDragonView_->setHidden(true);
    if (habitatBeingBuiltView_) habitatBeingBuiltView_->setHidden(true);
    if (!textLabel_) return;
    textLabel_->setHidden(false);
    const bool allFull = static_cast<bool>(CreatureBoardManager::instance().firstHabitatCellAmongTypes(typesOf(item_.get())));
    textLabel_->setText(localized(allFull ? "S_NO_AVAILABLE_HABITAT" : "S_NO_HABITAT"));
}

void CollectDialogView::populateTypeIcons() {
    fillTypeIcons({creatureElement1ImageView_.get(), creatureElement2ImageView_.get(), creatureElement3ImageView_.get(),
                   creatureElement4ImageView_.get()},
                  item_.get());
}

void CollectDialogView::playStarburstAnimation() {
    stopRays();
    starburst1Rotation_ = 0;
    // The timer holds the dialog weakly: a dialog gone stops it.
    WeakRef<CollectDialogView> weak(this);
    starburstAnimationTimer_ = RunLoop::main().scheduleTimer(kRayTick, kRayTick, [weak] {
        if (Ref<CollectDialogView> dialog = weak.lock()) dialog->sunburstRotationAnimation();
    });
}

void CollectDialogView::sunburstRotationAnimation() {
    starburst1Rotation_ += kRayStep;
    if (backgroundStarburst_) backgroundStarburst_->setTransform(AffineTransform::makeRotation(starburst1Rotation_ / kRayStepsPerRadian));
}

void CollectDialogView::stopRays() {
    if (starburstAnimationTimer_) starburstAnimationTimer_->invalidate();
    starburstAnimationTimer_ = nullptr;
}

void CollectDialogView::setupForTutorial() {
    if (!tutorialArrow_) return;
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (!tutorial->isUserInTutorial()) {
        tutorialArrow_->setHidden(true);
        return;
    }
    tutorialArrow_->setHidden(false);
    tutorial->flashArrow(tutorialArrow_, kArrowFlashes);
}

void CollectDialogView::dismissedWithInfo(const Value& info, Object* sender) {
    stopRays();
    XibDialogView::dismissedWithInfo(info, sender);
}

void CollectDialogView::closeButton(Object*) {
    if (inTutorial()) return;
    Ref<CollectDialogView> keep(this);
    dismissed(nullptr);
    // Counts for a suspended step only: the running tutorial keeps the dialog open.
    TutorialHelper::service()->hatchClosedNoSelection();
}

void CollectDialogView::place(Object*) {
    Ref<CollectDialogView> keep(this);
    TutorialHelper::service()->tappedOnPlaceCitizen();
    Ref<CreatureCell> nest = cast<CreatureCell>(cell());
    if (nest && nest->item() && nest->item()->isRoost() && nest->canHatchEgg() && item_) {
        ContextMenu::menu().hideMenu();
        performSelector(gameScreen().get(), "enterPlaceCitizenMode:citizenId:citizenItemId:fromCell:targetCell:",
                        {Value(kPlaceInHabitat), Value(0), Value(static_cast<int32_t>(item_->id())), Value(nest), Value(habitatCell_)});
    }
    if (actionBlock_) actionBlock_();
    dismissed(nullptr);
}

void CollectDialogView::sell(Object*) {
    if (inTutorial()) return;
    Ref<CollectDialogView> keep(this);
    dismissed(nullptr);
    Ref<CellBase> nest = cell();
    Ref<ItemBase> egg = nest ? nest->secondaryItem() : Ref<ItemBase>();
    if (!egg) return;
    Ref<CreatureConfirmDialogView> confirm = CreatureConfirmDialogView::dialogWithItemName(
        egg->name(), egg->sellingPrice(), egg->imagePath(), &CreatureBoardManager::instance(), "tradeEgg:", nest.get());
    ViewUtilOverlays::showOverlay(confirm.get());
}

void CollectDialogView::buyHabitat(Object*) {
    Ref<CollectDialogView> keep(this);
    dismissed(nullptr);
    // This game's shop files habitats by the creature's first type.
    const auto* kind = dynamic_cast<const CreatureItem*>(item_.get());
    performSelector(gameScreen().get(), "goToMarketWithCategory:subcategory:", {Value(kHabitatMarket), Value(kind ? kind->getPrimaryType() : 0)});
}

void CollectDialogView::speedUpHabitat(Object*) {
    Ref<CollectDialogView> keep(this);
    dismissed(nullptr);
    if (habitatCell_) performSelector(gameScreen().get(), "selectAndSpeedUpBuilding:", {Value(habitatCell_)});
}

// ---------------------------------------------------------------- collected item

Ref<CollectDragonDialogView> CollectDragonDialogView::dialogWithItem(const Ref<ItemBase>& item) { return dialogWithItemAndCell(item, {}); }

Ref<CollectDragonDialogView> CollectDragonDialogView::dialogWithItemAndCell(const Ref<ItemBase>& item, const Ref<CellBase>& cell) {
    return dialogWithItemAndCellWithQuantity(item, cell, 1);
}

Ref<CollectDragonDialogView> CollectDragonDialogView::dialogWithItemAndCellWithQuantity(const Ref<ItemBase>& item, const Ref<CellBase>& cell,
                                                                                        int64_t quantity) {
    Ref<CollectDragonDialogView> dialog = make<CollectDragonDialogView>();
    dialog->initWithItem(item.get(), cell.get(), quantity);
    return dialog;
}

Ref<CollectDragonDialogView> CollectDragonDialogView::dialogWithCell(const Ref<CellBase>& cell) {
    return dialogWithItemAndCell(cell ? cell->secondaryItem() : Ref<ItemBase>(), cell);
}

void CollectDragonDialogView::initWithItem(const ItemBase* item, const CellBase* cell, int64_t quantity) {
    XibDialogView::init();
    item_ = Ref<ItemBase>(const_cast<ItemBase*>(item));
    position_ = cell ? cell->position() : Vertex();
    cellItemId_ = cell ? cell->itemId() : 0;
    fromCraftShop_ = cell && cell->item() && cell->item()->isCraftShop();
    dress(dialogBackgroundImageView_.get(), dialogInfoItemContainerImageView_.get(), seasonalOverlays_.get());
    if (lootQuantityLabel_) lootQuantityLabel_->setHidden(true);
    const auto* kind = dynamic_cast<const Item*>(item);
    const Ref<Array> typeImages = kind ? kind->typeImages() : Ref<Array>();
    if (typeImages && typeImages->count() > 0) {
        populateTypeIcons();
    } else if (lootQuantityLabel_) {
        lootQuantityLabel_->setText(format("x%ld", static_cast<long>(quantity)));
        lootQuantityLabel_->setHidden(false);
    }
    String picture, description, name;
    switch (item ? item->rewardType() : 0) {
    case 19: picture = "thumb21072.png", description = localized("S_XIB_YOU_HAVE_COLLECTED"), name = localized("S_FOOD"); break;
    case 16: picture = "thumb21070.png", description = localized("S_XIB_YOU_HAVE_COLLECTED"), name = localized("S_CASH"); break;
    case 20: picture = "thumb21071.png", name = localized("S_FAVOR_POINTS"); break;
    default:
        if (!item) break;
        picture = item->imagePath();
        if (quantity > 1 || item->namePlural() == item->name()) {
            description = localized("S_XIB_YOU_HAVE_COLLECTED");
            name = item->namePlural();
        } else {
            description = localized("S_XIB_YOU_HAVE_COLLECTED_A");
            name = item->name();
        }
    }
    if (itemImageView_ && !picture.isNil()) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(picture));
    // Gems keep the description the layout gives.
    if (descriptionLabel_ && !description.isNil()) descriptionLabel_->setText(description);
    if (nameLabel_ && !name.isNil()) nameLabel_->setText(name);
    if (AppDelegateBase::isHighEndDevice() && itemImageView_) AnimUtils::rockBackAndForth(itemImageView_.get(), 15, 2, 0);
    for (UIView* view : {placeOnlyButtonView_.get(), placeAndOptionsButtonView_.get(), storageOnlyButtonView_.get()})
        if (view) view->setHidden(true);
    UIView* shown = storageOnlyButtonView_.get();
    if (item && item->isOnBoardItem()) {
        shown = cell && item->isAnimal() ? placeOnlyButtonView_.get() : placeAndOptionsButtonView_.get();
        // From a workshop it may go to storage; bought or won, it is already there.
        if (placeInStorageButton_) placeInStorageButton_->setHidden(!cell);
        if (viewInStorageButton_) viewInStorageButton_->setHidden(cell != nullptr);
    }
    if (shown) shown->setHidden(false);
}

Ref<CellBase> CollectDragonDialogView::liveCell() const { return liveCellAt(position_, cellItemId_); }

void CollectDragonDialogView::populateTypeIcons() {
    fillTypeIcons({creatureElement1ImageView_.get(), creatureElement2ImageView_.get(), creatureElement3ImageView_.get(),
                   creatureElement4ImageView_.get()},
                  item_.get());
}

void CollectDragonDialogView::place(Object* sender) {
    if (item_ && item_->isAnimal()) {
        placeAnimal(sender);
        return;
    }
    Ref<CellBase> workshop = liveCell();
    if (inTutorial() || !workshop) return;
    Ref<ItemBase> product = ItemBase::loadById(workshop->secondaryItemId());
    if (!product || !(product->isBuilding() || product->isDecoration() || product->isAnimal())) return;
    Ref<CollectDragonDialogView> keep(this);
    ContextMenu::menu().hideMenu();
    Ref<Object> screen = gameScreen();
    performSelector(screen.get(), "setCurrentItemId:", {Value(static_cast<int32_t>(product->id()))});
    performSelector(screen.get(), "placeItemInWorldWithGameMode:info:",
                    {Value(kPlaceCraftProduct), Value(format("craft;%d;%d;%d", workshop->x(), workshop->z(), workshop->itemId()))});
    dismissed(nullptr);
}

void CollectDragonDialogView::placeAnimal(Object*) {
    Ref<CollectDragonDialogView> keep(this);
    Ref<CellBase> source = fromCraftShop_ ? liveCell() : Ref<CellBase>();
    GameControllerBase::instance().setSelectedCell({});
    dismissed(nullptr);
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    Ref<Object> screen = gameScreen();
    const int32_t itemId = item_ ? static_cast<int32_t>(item_->id()) : 0;
    Ref<CreatureCell> roost = manager.firstUnfullRoostCell();
    // A craft shop gone meanwhile has nothing left to give.
    const bool sourceGone = fromCraftShop_ && !source;
    if (!roost) {
        performSelector(screen.get(), "showNoRoostDialog");
    } else if (itemId != 0 && !sourceGone) {
        if (manager.numberofUnfullRoostCell() == 1 && roost->canAddEgg()) {
            if (fromCraftShop_) manager.moveCitizenFromCraftToRoost(itemId, cast<CreatureCell>(source).get(), roost.get());
            else manager.unstoreEgg(itemId, roost.get());
            if (CreatureGameController* controller = creatureController()) controller->setSelectedCellWithCameraFocus(roost);
        } else {
            performSelector(screen.get(), fromCraftShop_ ? "setPlacingItemFromCraft:" : "setPlacingItemFromStorage:", {Value(true)});
            performSelector(screen.get(), "enterPlaceCitizenMode:citizenId:citizenItemId:fromCell:targetCell:",
                            {Value(kChooseRoost), Value(0), Value(itemId), Value(source), Value(roost)});
        }
        PageSupport::switchTo("GameViewController", kToBoardAnimation);
    }
    if (CreatureGameController* controller = creatureController()) controller->refreshContextualMenu();
}

void CollectDragonDialogView::viewStorage(Object*) {
    Ref<CollectDragonDialogView> keep(this);
    GameControllerBase::instance().setSelectedCell({});
    dismissed(nullptr);
    PageSupport::switchTo("StashViewController", kToStorageAnimation);
}

void CollectDragonDialogView::placeInStorage(Object*) {
    Ref<CollectDragonDialogView> keep(this);
    if (item_ && item_->isOnBoardItem() && fromCraftShop_)
        if (Ref<CellBase> workshop = liveCell()) BoardManagerBase::instance().storeCraftCell(workshop.get());
    dismissed(nullptr);
    PageSupport::switchTo("StashViewController", kToStorageAnimation);
}

void CollectDragonDialogView::dismissed(Object* sender) {
    if (CreatureGameController* controller = creatureController()) controller->refreshContextualMenu();
    XibDialogView::dismissed(sender);
}
