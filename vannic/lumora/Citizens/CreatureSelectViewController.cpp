#include "vannic/lumora/Citizens/CreatureSelectViewController.h"

#include <algorithm>

#include "base/PAL/AppConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/Item.h"

BEGIN_METHODS(CreatureSelectViewController)
METHOD("setupWithCitizens:withBuildingCell:", &CreatureSelectViewController::setupWithCitizens)
METHOD("setupWithStoredCitizens:WithBuildingCell:", &CreatureSelectViewController::setupWithStoredCitizens)
METHOD("selectCitizen", &CreatureSelectViewController::selectCitizen)
METHOD("startMorphStage1:", &CreatureSelectViewController::startMorphStage1)
METHOD("goldButtonTapped", &CreatureSelectViewController::goldButtonTapped)
METHOD("backPressed", &CreatureSelectViewController::backPressed)
METHOD("dismissed", &CreatureSelectViewController::dismissed)
METHOD("playTapSound", &CreatureSelectViewController::playTapSound)
END_METHODS

namespace {
constexpr int32_t kBackToBoardAnimation = 13;
constexpr int32_t kPlaceCreatureInHabitat = 2;
constexpr int32_t kCreatureMarketCategory = 4;
constexpr int32_t kStoreAnimation = 3;

String localized(const char* key) { return StringFormats::localizedString(key); }

Ref<Object> gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }

void setHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

void showOff(UIButton* button) {
    if (!button) return;
    button->setHidden(false);
    button->setEnabled(false);
}

bool notSelectable(const CreatureCitizen& citizen) {
    const auto* constants = dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
    const Array* excluded = constants ? constants->creaturesNotSelectable().get() : nullptr;
    if (!excluded) return false;
    for (const Value& id : *excluded)
        if (id.intValue() == citizen.itemId()) return true;
    return false;
}

int32_t compare(const Ref<CreatureCitizen>& a, const Ref<CreatureCitizen>& b, int32_t (Citizen::*by)(const Citizen&) const) {
    const auto* left = dynamic_cast<const Citizen*>(a.get());
    const auto* right = dynamic_cast<const Citizen*>(b.get());
    return left && right ? (left->*by)(*right) : 0;
}
}  // namespace

CreatureSelectViewController::CreatureSelectViewController() : VannicViewController(kPageName, nullptr) {}

void CreatureSelectViewController::setupWithCitizens(const Dictionary* citizens, const CellBase* cell) { setUp(citizens, cell, false); }

void CreatureSelectViewController::setupWithStoredCitizens(const Dictionary* citizens, const CellBase* cell) { setUp(citizens, cell, true); }

void CreatureSelectViewController::setUp(const Dictionary* citizens, const CellBase* cell, bool everyCitizen) {
    citizenArray_.clear();
    cellItem_ = cell ? cell->item() : Ref<ItemBase>();
    point_ = cell ? cell->point() : Vertex();
    const Ref<Dictionary> none = Dictionary::dictionary();
    for (const Dictionary::Entry& entry : citizens ? *citizens : *none) {
        auto citizen = entry.value.as<CreatureCitizen>();
        if (!citizen) continue;
        if (!everyCitizen) {
            if (notSelectable(*citizen)) continue;
            if (cellItem_ && cellItem_->isMetamorphosisCave() && citizen->isMaxLevel()) continue;
            if (cellItem_ && cellItem_->isTradeShop() && citizen->tradeId() == 0) continue;
        }
        citizenArray_.push_back(citizen);
    }
    sortCitizenArray();
    resetInterface();
}

void CreatureSelectViewController::sortCitizenArray() {
    std::stable_sort(citizenArray_.begin(), citizenArray_.end(),
                     [](const auto& a, const auto& b) { return compare(a, b, &Citizen::compareCitizen) < 0; });
    if (cellItem_ && cellItem_->isMetamorphosisCave())
        std::stable_sort(citizenArray_.begin(), citizenArray_.end(),
                         [](const auto& a, const auto& b) { return compare(a, b, &Citizen::compareMorphable) < 0; });
}

void CreatureSelectViewController::resetInterface() {
    if (creatureSelectListView_) creatureSelectListView_->setRowSelection(-1);
    for (UIView* view : std::initializer_list<UIView*>{evolveButton_.get(), evolveLabel_.get(), tradeButton_.get(), tradeLabel_.get(),
                                                       unstoreButton_.get(), unstoreLabelLine1_.get(), unstoreLabelLine2_.get(),
                                                       generalSelectLabel_.get(), storageSelectLabel_.get(), storageCapacityLabel_.get(),
                                                       storageImageView_.get(), generalSelectImageView_.get(), noDragonsAvailableView_.get()})
        setHidden(view, true);
    const ItemBase* item = cellItem_.get();
    String message;
    if (item && item->isMetamorphosisCave()) {
        showOff(evolveButton_.get());
        for (UIView* view : std::initializer_list<UIView*>{evolveLabel_.get(), generalSelectLabel_.get(), generalSelectImageView_.get()})
            setHidden(view, false);
        message = localized("S_XIB_NO_DRAGONS_AVAILABLE");
    } else if (item && item->isTradeShop()) {
        showOff(tradeButton_.get());
        for (UIView* view : std::initializer_list<UIView*>{tradeLabel_.get(), generalSelectLabel_.get(), generalSelectImageView_.get()})
            setHidden(view, false);
        message = localized("S_XIB_NO_HYBRID_DRAGONS_AVAILABLE");
    } else if (item && item->isStorageCave()) {
        showOff(unstoreButton_.get());
        for (UIView* view : std::initializer_list<UIView*>{unstoreLabelLine1_.get(), unstoreLabelLine2_.get(), storageImageView_.get(),
                                                           storageSelectLabel_.get(), storageCapacityLabel_.get()})
            setHidden(view, false);
        message = localized("S_XIB_NO_DRAGONS_AVAILABLE");
    }
    if (noDragonsAvailableLabel_ && !message.isNil()) noDragonsAvailableLabel_->setText(message);
    if (citizenArray_.empty()) setHidden(noDragonsAvailableView_.get(), false);
    if (creatureSelectListView_) {
        creatureSelectListView_->refresh();
        if (UITableView* table = creatureSelectListView_->creatureSelectListTable().get())
            table->setContentOffset(Point{0, 0}, false);
    }
}

void CreatureSelectViewController::loadCreatureSelectListView() {
    creatureSelectListView_ = make<CreatureSelectListView>();
    creatureSelectListView_->initWithCellItem(cellItem_);
    creatureSelectListView_->setDelegate(this);
    creatureSelectListView_->setCitizenArray(citizenArray_);
    if (xibContainer_) {
        for (const Ref<UIView>& old : std::vector<Ref<UIView>>(xibContainer_->subviews())) old->removeFromSuperview();
        creatureSelectListView_->setFrame(xibContainer_->bounds());
        xibContainer_->addSubview(creatureSelectListView_.get());
    }
    creatureSelectListView_->refresh();
}

void CreatureSelectViewController::willJumpIntoPage() {
    VannicViewController::willJumpIntoPage();
    view();
    loadCreatureSelectListView();
    resetInterface();
    if (storageCapacityLabel_ && !storageCapacityLabel_->isHidden())
        storageCapacityLabel_->setText(format("%lu/%i", static_cast<unsigned long>(citizenArray_.size()), cellItem_ ? cellItem_->population() : 0));
}

void CreatureSelectViewController::willJumpOutOfPage() {
    VannicViewController::willJumpOutOfPage();
    if (creatureSelectListView_) creatureSelectListView_->stopCountdowns();
}

void CreatureSelectViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dragonSelectorStorageImageView_.get(), "dialog_backgr_selector_storage.png");
    PageSupport::setBoardImage(dragonSelectorEvolveImageView_.get(), "dialog_backgr_selector_evolve.png");
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
}

UIButton* CreatureSelectViewController::actionButton() const {
    const ItemBase* item = cellItem_.get();
    if (!item) return nullptr;
    if (item->isMetamorphosisCave()) return evolveButton_.get();
    if (item->isTradeShop()) return tradeButton_.get();
    if (item->isStorageCave()) return unstoreButton_.get();
    return nullptr;
}

void CreatureSelectViewController::didSelectRow() {
    UIButton* button = actionButton();
    if (!button) return;
    Ref<CreatureCitizen> citizen = creatureSelectListView_ ? creatureSelectListView_->currentSelectedCitizen() : Ref<CreatureCitizen>();
    bool allowed = true;
    if (cellItem_->isMetamorphosisCave()) {
        setHidden(evolveLabel_.get(), false);
        allowed = citizen && citizen->canMorph();
    } else if (cellItem_->isTradeShop()) {
        setHidden(tradeLabel_.get(), false);
        allowed = citizen && citizen->canBeTraded();
    }
    button->setHidden(false);
    button->setEnabled(allowed);
}

void CreatureSelectViewController::didDeselectRow() {
    if (UIButton* button = actionButton()) {
        button->setHidden(false);
        button->setEnabled(false);
    }
}

Ref<CellBase> CreatureSelectViewController::liveCell() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && cellItem_ ? board->exactCellAtPoint(point_, static_cast<int32_t>(cellItem_->id())) : Ref<CellBase>();
}

void CreatureSelectViewController::selectCitizen() {
    Ref<CreatureSelectViewController> keep(this);
    Ref<CreatureCitizen> citizen = creatureSelectListView_ ? creatureSelectListView_->currentSelectedCitizen() : Ref<CreatureCitizen>();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    Ref<CreatureCell> habitat = citizen ? manager.habitatOfCitizen(citizen.get()) : Ref<CreatureCell>();
    Ref<CellBase> cell = liveCell();
    auto* building = dynamic_cast<CreatureCell*>(cell.get());
    // A building or creature gone meanwhile: nothing but the way back.
    if (citizen && building && habitat) {
        if (manager.canMoveCitizenFromHabitatToMetamorphosisCave(citizen.get(), habitat.get(), building))
            performSelector(gameScreen().get(), "startMorphStage1:toMetamorphosisCave:", {Value(citizen->citizenId()), Value(cell)});
        else if (building->item() && building->item()->isTradeShop() && manager.canTradeCitizen(citizen.get(), building))
            trade(citizen, cell);
    } else if (citizen && building && building->item() && building->item()->isStorageCave()) {
        unstore(citizen);
    }
    if (auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance()))
        controller->hideContextualMenuItem(cell, String("morph"));
    dismissed();
}

void CreatureSelectViewController::trade(const Ref<CreatureCitizen>& citizen, const Ref<CellBase>& post) {
    Ref<Trade> offer = Trade::loadById(citizen->tradeId());
    const Dictionary* reward = offer ? offer->reward().get() : nullptr;
    const auto* loot = reward ? reward->objectForKey("lootIds").ptr<Dictionary>() : nullptr;
    bool receivable = loot && loot->count() > 0;
    if (!receivable)
        if (const auto* items = reward ? reward->objectForKey("itemIds").ptr<Dictionary>() : nullptr)
            for (const Dictionary::Entry& entry : *items) {
                Ref<ItemBase> item = ItemBase::loadById(entry.key.stringValue().intValue());
                if (item && BoardManagerBase::instance().quantityWithMaterialLimit(1, item.get()) > 0) {
                    receivable = true;
                    break;
                }
            }
    if (!receivable) {
        MessageFailureDialogView::viewWithDescription(localized("S_ITEM_LIMIT_REACHED"))->display();
        return;
    }
    const ClassInfo* confirmation = ClassRegistry::classNamed("CreatureConfirmTradeDialogView");
    Ref<XibDialogView> dialog = confirmation ? confirmation->invokeClassMethod("dialogWithCitizen:toTradingPost:", {Value(citizen), Value(post)})
                                                   .as<XibDialogView>()
                                             : Ref<XibDialogView>();
    if (dialog) dialog->display();
}

void CreatureSelectViewController::unstore(const Ref<CreatureCitizen>& citizen) {
    Ref<Item> kind = Item::loadById(citizen->itemId());
    const Array* types = kind ? kind->types().get() : nullptr;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    if (Ref<CreatureCell> habitat = manager.firstUnfullHabitatCellAmongTypes(types, citizen->citizenId())) {
        ContextMenu::menu().hideMenu();
        performSelector(gameScreen().get(), "enterPlaceCitizenMode:citizenId:citizenItemId:fromCell:targetCell:",
                        {Value(kPlaceCreatureInHabitat), Value(citizen->citizenId()), Value(citizen->itemId()), Value(), Value(habitat)});
    } else if (Ref<CreatureCell> building = manager.firstUnfullHabitatCellBeingBuiltAmongTypes(types)) {
        performSelector(gameScreen().get(), "selectAndSpeedUpBuilding:", {Value(building)});
    } else {
        MessageFailureDialogView::viewWithDescription(localized("S_NO_OTHER_HABITAT_AVAILABLE"), localized("S_GO_TO_MARKET"),
                                                      format("showMarket:%d,%d", kCreatureMarketCategory, kind ? kind->subcategory() : 0))
            ->display();
    }
}

void CreatureSelectViewController::startMorphStage1(const Ref<CreatureCitizen>& citizen) {
    if (!citizen) return;
    performSelector(gameScreen().get(), "startMorphStage1:toMetamorphosisCave:", {Value(citizen->citizenId()), Value(liveCell())});
}

// The gem store closes back to this page, with the creature list as the player left it.
void CreatureSelectViewController::goldButtonTapped() {
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    if (!player || player->level() < context.appConstantForKey("homeFavorButtonMinLevel").longLongValue()) return;
    const String storePage = context.appConstantForKey("useNewStore").boolValue() ? "ExpressStoreViewController" : "StoreViewController";
    PageSupport::switchTo(storePage, kStoreAnimation);
    Ref<Object> store = CallCenter::getInstanceOfViewController(storePage);
    performSelector(store.get(), "loadAppleStoreView");
    if (auto* page = dynamic_cast<VannicViewController*>(store.get())) {
        page->setOnBackPageName(String());
        page->setOnClosePageName(kPageName);
    }
}

void CreatureSelectViewController::backPressed() { dismissed(); }

void CreatureSelectViewController::dismissed() {
    resetInterface();
    PageSupport::switchTo("GameViewController", kBackToBoardAnimation);
    ContextMenu::menu().showMenu();
}

void CreatureSelectViewController::playTapSound() { PageSupport::playTapSound(); }
