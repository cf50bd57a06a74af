#include "vannic/lumora/Adventure/AdventureViewController.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/GameContext.h"

BEGIN_METHODS(AdventureItemView)
METHOD("goToSelectDragon", &AdventureItemView::goToSelectDragon)
END_METHODS

DEFINE_CLASS(AdventureRowView)
DEFINE_CLASS(AdventureListView)

BEGIN_METHODS(AdventureViewController)
METHOD("showSelectDragonView", &AdventureViewController::showSelectDragonView)
METHOD("selectCitizen", &AdventureViewController::selectCitizen)
METHOD("dismissDragonSelectView", &AdventureViewController::dismissDragonSelectView)
METHOD("showMissingDragonView", &AdventureViewController::showMissingDragonView)
METHOD("dismissMissingDragonSelectView", &AdventureViewController::dismissMissingDragonSelectView)
METHOD("backPressed", &AdventureViewController::backPressed)
END_METHODS

namespace {

// The creature's item (species) on the market.
constexpr int kCreatureCategory = 1;

String localized(const char* key) { return StringFormats::localizedString(key); }

AdventureViewController* adventurePage() {
    return dynamic_cast<AdventureViewController*>(CallCenter::getInstanceOfViewController(AdventureViewController::kPageName).get());
}

Ref<Array> recipeParts(int32_t craftId) {
    Ref<Craft> craft = Craft::loadById(craftId);
    return craft ? craft->parts() : Ref<Array>();
}

bool isUnconsumed(const Dictionary& part) { return !part.objectForKey("unconsumed").isNil(); }

std::vector<Ref<CreatureCitizen>> citizensOfType(const String& type) {
    std::vector<Ref<CreatureCitizen>> citizens;
    Ref<Dictionary> byType = CreatureBoardManager::instance().typeToCitizensMap();
    Ref<Array> listed = byType && !type.isEmpty() ? byType->arrayForKey(type) : Ref<Array>();
    if (!listed) return citizens;
    for (const Value& value : *listed)
        if (Ref<CreatureCitizen> citizen = value.as<CreatureCitizen>()) citizens.push_back(citizen);
    return citizens;
}

// The first type of the species, empty when it has none.
String firstType(const Item* item) {
    if (!item || !item->types() || item->types()->count() == 0) return {};
    return item->types()->objectAtIndex(0).stringValue();
}

void show(UIView* view, bool shown) {
    if (view) view->setHidden(!shown);
}

}  // namespace

// ---------------------------------------------------------------- requirement view

void AdventureItemView::setupWithCraftId(int32_t craftId, int32_t workshopId, const String& nameText) {
    CraftItemView::setupWithCraftId(craftId, workshopId, nameText);
    show(selectDragonButton_.get(), false);
}

void AdventureItemView::setupWithUnconsumedPart(const Ref<Dictionary>& part, int32_t craftId, int32_t workshopId) {
    CraftItemView::setupWithUnconsumedPart(part, craftId, workshopId);
    if (inventoryLabel()) inventoryLabel()->setTextColor(UIColor::colorWithWhite(0.25f, 1));
    if (selectDragonButton_) selectDragonButton_->setTitle(localized("S_XIB_ADVENTURE_SELECT_DRAGON"), UIControl::StateNormal);
    show(dragonNameBanner_.get(), false);
    AdventureViewController* page = adventurePage();
    const int32_t chosen = page ? page->chosenCitizenForCraft(craftId) : 0;
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CreatureCitizen> citizen = chosen > 0 && board ? cast<CreatureCitizen>(board->findCitizen(chosen)) : Ref<CreatureCitizen>();
    if (citizen) {
        if (inventoryLabel()) {
            inventoryLabel()->setText(citizen->name());
            inventoryLabel()->setTextColor(UIColor::whiteColor());
        }
        if (itemImageView())
            itemImageView()->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(citizen->getThumbNailImagePath()));
        if (selectDragonButton_) selectDragonButton_->setTitle(localized("S_ADVENTURE_SWITCH_DRAGON"), UIControl::StateNormal);
        show(dragonNameBanner_.get(), true);
    }
    show(selectDragonButton_.get(), true);
}

void AdventureItemView::buyItem() {
    CraftItemView::buyItem();
    if (AdventureViewController* page = adventurePage()) page->refresh();
}

void AdventureItemView::goToSelectDragon() {
    playTapSound();
    AdventureViewController* page = adventurePage();
    if (!page) return;
    if (!page->citizensAvailableForCraft(craftId()).empty()) {
        page->setSelectedCraftId(craftId());
        page->showSelectDragonView();
        return;
    }
    const std::vector<Ref<CreatureCitizen>> needed = page->citizensNeededForCraft(craftId());
    const String missing = localized("S_ADVENTURE_DOES_NOT_OWN_DRAGON");
    Ref<Item> item = needed.empty() ? Ref<Item>() : cast<Item>(needed.front()->item());
    if (!item) {
        // A type of which the player owns no creature names no species to buy: the type alone.
        String type;
        if (Ref<Array> parts = recipeParts(craftId()))
            for (const Value& value : *parts)
                if (Ref<Dictionary> part = value.as<Dictionary>(); part && isUnconsumed(*part) && type.isEmpty())
                    type = part->stringForKey("citizenType");
        const String wanted = format(localized("S_ADVENTURE_DRAGON_TYPE").c_str(), type.isNil() ? String("") : type);
        MessageFailureDialogView::viewWithDescription(format(missing.c_str(), wanted))->display();
        return;
    }
    const String action = needed.size() >= 2
                              ? format("showMarket:%d,%d,i", kCreatureCategory, static_cast<int>(item->subcategory()))
                              : format("showMarket:%d,%d,i,%d", kCreatureCategory, static_cast<int>(item->subcategory()), item->id());
    Ref<MessageFailureDialogView> dialog =
        MessageFailureDialogView::viewWithItem(item.get(), format(missing.c_str(), needed.front()->name()), localized("S_GO_TO_MARKET"), action);
    dialog->setGuideImage("guide_02");
    dialog->display();
}

// ---------------------------------------------------------------- row

CraftItemView* AdventureRowView::nextItemView(size_t index, double offset) {
    if (index >= craftItemViews().size()) {
        Ref<AdventureItemView> view = make<AdventureItemView>();
        view->init();
        addItemView(view);
    }
    CraftItemView* view = craftItemViews()[index].get();
    placeItemView(*view, offset);
    return view;
}

void AdventureRowView::refresh() {
    CraftRowView::refresh();
    if (!craft() || !startButton() || !startButton()->isEnabled()) return;
    AdventureViewController* page = adventurePage();
    if (!page || page->chosenCitizenForCraft(craft()->id()) < 1) startButton()->setEnabled(false);
}

void AdventureRowView::onStart() {
    playTapSound();
    if (AdventureViewController* page = adventurePage(); page && craft()) page->startCraft(craft()->id());
}

// ---------------------------------------------------------------- page

AdventureViewController::AdventureViewController() : CraftViewController(kPageName), adventureListView_(make<AdventureListView>()) {}

void AdventureViewController::loadCraftListView() {
    adventureListView_ = make<AdventureListView>();
    adventureListView_->init();
    adventureListView_->setWorkshopId(cellItemId());
    putIntoContainer(*adventureListView_);
    adventureListView_->refresh();
}

Ref<Dictionary> AdventureViewController::getCategoryDictionary() const {
    const AppConstants* constants = GameContext::gameConstants();
    return constants ? Ref<Dictionary>(constants->adventureCategories()) : Ref<Dictionary>();
}

String AdventureViewController::subcategoryButtonBaseName(const String& entry) const {
    const std::string text = entry.str();
    const size_t dash = text.find('-');
    const String category(text.substr(0, dash));
    const String subcategory(dash == std::string::npos ? std::string() : text.substr(dash + 1));
    return format("adventure_category_%@_%@_button", category, subcategory);
}

void AdventureViewController::willJumpIntoPage() {
    CraftViewController::willJumpIntoPage();
    craftIds_->removeAllObjects();
    if (adventureListView_) {
        putIntoContainer(*adventureListView_);
        adventureListView_->refresh();
    }
}

std::vector<Ref<CreatureCitizen>> AdventureViewController::citizensAvailableForCraft(int32_t craftId) const {
    std::vector<Ref<CreatureCitizen>> available;
    Ref<Array> parts = recipeParts(craftId);
    if (!parts) return available;
    for (const Value& value : *parts) {
        Ref<Dictionary> part = value.as<Dictionary>();
        if (!part || !isUnconsumed(*part)) continue;
        const String type = part->stringForKey("citizenType");
        if (!type.isEmpty()) return citizensOfType(type);
        const int32_t itemId = part->intForKey("itemId");
        Ref<Item> species = Item::loadById(itemId);
        for (const Ref<CreatureCitizen>& citizen : citizensOfType(firstType(species.get())))
            if (citizen->itemId() == itemId) available.push_back(citizen);
    }
    return available;
}

std::vector<Ref<CreatureCitizen>> AdventureViewController::citizensNeededForCraft(int32_t craftId) const {
    std::vector<Ref<CreatureCitizen>> needed;
    Ref<Array> parts = recipeParts(craftId);
    if (!parts) return needed;
    for (const Value& value : *parts) {
        Ref<Dictionary> part = value.as<Dictionary>();
        if (!part || !isUnconsumed(*part)) continue;
        const String type = part->stringForKey("citizenType");
        if (!type.isEmpty()) return citizensOfType(type);
        Ref<Item> species = Item::loadById(part->intForKey("itemId"));
        if (!species) continue;
        needed.push_back(Citizen::citizenWithDictionary(Dictionary::with({{"itemId", Value(species->id())}, {"name", Value(species->name())}}).get()));
    }
    return needed;
}

int32_t AdventureViewController::chosenCitizenForCraft(int32_t craftId) const {
    return static_cast<int32_t>(craftIds_->intForKey(format("%d", craftId)));
}

void AdventureViewController::startCraft(int32_t craftId) {
    const int32_t citizenId = chosenCitizenForCraft(craftId);
    if (citizenId < 1) {
        showMissingDragonView();
        return;
    }
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CreatureCell> cell = board ? cast<CreatureCell>(board->cellAtServerPoint(cellx(), cellz())) : Ref<CreatureCell>();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    if (cell && manager.canStartCitizenCraftCell(cell.get(), craftId, citizenId)) manager.startCitizenCraftCell(cell.get(), craftId, citizenId);
    if (auto* game = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) game->refreshContextualMenu();
    dismissedPage();
}

void AdventureViewController::refreshCreatureSelectListView() {
    citizenArray_ = citizensAvailableForCraft(selectedCraftId_);
    creatureSelectListView_ = make<CreatureSelectListView>();
    creatureSelectListView_->initWithCellItem(Item::loadById(cellItemId()));
    creatureSelectListView_->setDelegate(this);
    creatureSelectListView_->setCitizenArray(citizenArray_);
    creatureSelectListView_->setRowSelection(-1);
    creatureSelectListView_->fillContainer(selectDragonListViewXibContainer_.get());
    creatureSelectListView_->refresh();
    if (selectDragonButton_) selectDragonButton_->setEnabled(false);
}

double AdventureViewController::viewWidth() {
    UIView* page = view();
    return page ? page->frame().size.width : 0;
}

void AdventureViewController::openPanel(UIView* panel, double centring, bool AdventureViewController::*shown) {
    refreshCreatureSelectListView();
    if (selectDragonViewOverlay_) {
        selectDragonViewOverlay_->setHidden(false);
        selectDragonViewOverlay_->setAlpha(0);
    }
    if (panel) panel->setHidden(false);
    const double x = (viewWidth() - (panel ? panel->frame().size.width : 0)) * centring;
    movePanel(panel, x, 0.5, [self = Ref<AdventureViewController>(this), shown] { (*self).*shown = true; });
}

void AdventureViewController::closePanel(UIView* panel, bool AdventureViewController::*shown) {
    const double x = viewWidth() + (panel ? panel->frame().size.width : 0);
    movePanel(panel, x, 0, [self = Ref<AdventureViewController>(this), shown] {
        (*self).*shown = false;
        // A clear layer left up would still take the list's touches.
        if (self->selectDragonViewOverlay_ && !self->showingSelectDragonDialog_ && !self->showingMissingDragonDialog_)
            self->selectDragonViewOverlay_->setHidden(true);
    });
}

void AdventureViewController::movePanel(UIView* panel, double x, double alpha, std::function<void()> done) {
    Ref<UIView> moved(panel), overlay = selectDragonViewOverlay_;
    UIView::animateWithDuration(
        kPanelDuration,
        [moved, overlay, x, alpha] {
            if (moved) {
                Rect frame = moved->frame();
                frame.origin.x = x;
                moved->setFrame(frame);
            }
            if (overlay) overlay->setAlpha(alpha);
        },
        [done = std::move(done)](bool) { done(); });
}

void AdventureViewController::showSelectDragonView() {
    openPanel(selectDragonViewContainer_.get(), 1, &AdventureViewController::showingSelectDragonDialog_);
}

void AdventureViewController::selectCitizen() {
    if (Ref<CreatureCitizen> citizen = creatureSelectListView_ ? creatureSelectListView_->currentSelectedCitizen() : Ref<CreatureCitizen>()) {
        craftIds_->setObject(Value(citizen->citizenId()), Value(format("%d", selectedCraftId_)));
        if (adventureListView_) adventureListView_->refresh();
    }
    dismissDragonSelectView();
}

void AdventureViewController::dismissDragonSelectView() {
    closePanel(selectDragonViewContainer_.get(), &AdventureViewController::showingSelectDragonDialog_);
}

void AdventureViewController::showMissingDragonView() {
    openPanel(missingDragonViewContainer_.get(), 0.5, &AdventureViewController::showingMissingDragonDialog_);
}

void AdventureViewController::dismissMissingDragonSelectView() {
    closePanel(missingDragonViewContainer_.get(), &AdventureViewController::showingMissingDragonDialog_);
}

void AdventureViewController::backPressed() {
    if (showingSelectDragonDialog_) return dismissDragonSelectView();
    if (showingMissingDragonDialog_) return dismissMissingDragonSelectView();
    CraftViewController::backPressed();
}

void AdventureViewController::didSelectRow() {
    if (selectDragonButton_) selectDragonButton_->setEnabled(true);
}

void AdventureViewController::didDeselectRow() {
    if (selectDragonButton_) selectDragonButton_->setEnabled(false);
}
