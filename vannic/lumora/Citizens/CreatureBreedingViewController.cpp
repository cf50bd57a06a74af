#include "vannic/lumora/Citizens/CreatureBreedingViewController.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Citizens/CreatureSelectRowView.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"

BEGIN_METHODS(CreatureBreedingViewController)
METHOD("setupWithCitizens:breedingCaveCell:", &CreatureBreedingViewController::setupWithCitizens)
METHOD("sortCitizenArray", &CreatureBreedingViewController::sortCitizenArray)
METHOD("resetInterface", &CreatureBreedingViewController::resetInterface)
METHOD("breed:", &CreatureBreedingViewController::breed)
METHOD("boostedBreed:", &CreatureBreedingViewController::boostedBreed)
METHOD("breedAction:", &CreatureBreedingViewController::breedAction)
METHOD("dismissed", &CreatureBreedingViewController::dismissed)
METHOD("backPressed", &CreatureBreedingViewController::backPressed)
METHOD("playTapSound", &CreatureBreedingViewController::playTapSound)
END_METHODS

namespace breeding_page {
constexpr int32_t kBackToBoardAnimation = 13;
constexpr int32_t kBreedingAction = 1, kBoostedBreedingAction = 56;
constexpr int32_t kCoins = 0;
constexpr const char* kRowIdentifier = "creatureSelectRowView";
// The prices fade until both parents are picked, their figures still legible on the page.
constexpr double kUnpairedAlpha = 0.7;

void setAlpha(UIView* view, double alpha) {
    if (view) view->setAlpha(alpha);
}

void setEnabled(UIButton* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

void setHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// A kind whose creature record says it may not be a parent never breeds; a kind without one may.
bool mayBeParent(const CreatureCitizen& citizen) {
    const auto* kind = dynamic_cast<const CreatureItem*>(citizen.item().get());
    return !kind || !kind->hasCreature() || kind->creatureValue("isParent") != 0;
}

// A stable sort on each creature's order, worked out beforehand.
void sortBy(std::vector<Ref<CreatureCitizen>>& citizens, const std::function<Citizen::OrderKey(const Ref<CreatureCitizen>&)>& keyOf) {
    std::vector<std::pair<Citizen::OrderKey, Ref<CreatureCitizen>>> keyed;
    keyed.reserve(citizens.size());
    for (Ref<CreatureCitizen>& citizen : citizens) keyed.emplace_back(keyOf(citizen), std::move(citizen));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) citizens[i] = std::move(keyed[i].second);
}
}  // namespace breeding_page

CreatureBreedingViewController::CreatureBreedingViewController() : VannicViewController(kPageName, nullptr) {}

CreatureBreedingViewController::~CreatureBreedingViewController() {
    for (UITableView* table : {creature1TableView_.get(), creature2TableView_.get()})
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
}

double CreatureBreedingViewController::rowHeight() {
    const float scale = ConfigManager::instance().C_SCALING_FACTOR();
    return kRowHeight * (scale > 0 ? scale : 1);
}

const char* CreatureBreedingViewController::boostedCostIcon(const String& costType) {
    if (costType == "favor") return "gem_small.png";
    if (costType == "food") return "food_small.png";
    return "coins_small.png";
}

void CreatureBreedingViewController::setupWithCitizens(const Dictionary* citizens, const CellBase* breedingCaveCell) {
    citizenArrayLeft_.clear();
    citizenArrayRight_.clear();
    cavePoint_ = breedingCaveCell ? breedingCaveCell->point() : Vertex();
    caveItemId_ = breedingCaveCell ? breedingCaveCell->itemId() : 0;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    std::unordered_map<int32_t, bool> parentKinds;
    if (citizens)
        for (const Dictionary::Entry& entry : *citizens) {
            auto citizen = entry.value.as<CreatureCitizen>();
            if (!citizen) continue;
            auto [kind, added] = parentKinds.try_emplace(citizen->itemId());
            if (added) kind->second = breeding_page::mayBeParent(*citizen);
            if (!kind->second) continue;
            if (citizen->isInBoard()) {
                citizenArrayLeft_.push_back(citizen);
                citizenArrayRight_.push_back(citizen);
            } else if (manager.isBreedable(citizen.get())) {
                citizenArrayRight_.push_back(citizen);
            }
        }
    sortCitizenArray();
    resetInterface();
}

void CreatureBreedingViewController::sortCitizenArray() {
    // Type and kind name are the kind's: they are worked out once for each kind; creatures
    // of no known kind go last.
    std::unordered_map<int32_t, Citizen::OrderKey> kinds;
    const auto keyOf = [&kinds](const Ref<CreatureCitizen>& citizen) {
        const auto* known = dynamic_cast<const Citizen*>(citizen.get());
        if (!known) return Citizen::OrderKey{2, 0, 0, {}};
        auto [at, added] = kinds.try_emplace(known->itemId());
        if (added) at->second = known->orderKey();
        Citizen::OrderKey key = at->second;
        key.level = known->level();
        return key;
    };
    const int32_t world = Citizen::ownWorld();
    breeding_page::sortBy(citizenArrayLeft_, keyOf);
    breeding_page::sortBy(citizenArrayRight_, [&keyOf, world](const Ref<CreatureCitizen>& citizen) {
        Citizen::OrderKey key = keyOf(citizen);
        if (key.otherWorld == 0) key.otherWorld = citizen->boardVersion() == world ? 0 : 1;
        return key;
    });
}

void CreatureBreedingViewController::reloadTables() {
    for (UITableView* table : {creature1TableView_.get(), creature2TableView_.get()})
        if (table) table->reloadData();
}

void CreatureBreedingViewController::resetInterface() {
    selectedCreature1Row_ = -1;
    selectedCreature2Row_ = -1;
    breeding_page::setEnabled(breedingButton_.get(), false);
    breeding_page::setEnabled(boostedBreedingButton_.get(), false);
    breeding_page::setAlpha(costView_.get(), breeding_page::kUnpairedAlpha);
    breeding_page::setAlpha(boostedCostView_.get(), breeding_page::kUnpairedAlpha);
    reloadTables();
    for (UITableView* table : {creature1TableView_.get(), creature2TableView_.get()})
        if (table) table->setContentOffset(Point{0, 0}, false);
}

Ref<CreatureCitizen> CreatureBreedingViewController::at(const std::vector<Ref<CreatureCitizen>>& citizens, long row) {
    if (row < 0 || static_cast<size_t>(row) >= citizens.size()) return {};
    return citizens[static_cast<size_t>(row)];
}

bool CreatureBreedingViewController::bothParentsSelected() const {
    Ref<CreatureCitizen> first = at(citizenArrayLeft_, selectedCreature1Row_);
    Ref<CreatureCitizen> second = at(citizenArrayRight_, selectedCreature2Row_);
    return first && second && first.get() != second.get();
}

CreatureBreedingViewController::Side CreatureBreedingViewController::sideOf(const UITableView& tableView) {
    if (&tableView == creature1TableView_.get()) return {&citizenArrayLeft_, &selectedCreature1Row_, &citizenArrayRight_, selectedCreature2Row_};
    if (&tableView == creature2TableView_.get()) return {&citizenArrayRight_, &selectedCreature2Row_, &citizenArrayLeft_, selectedCreature1Row_};
    return {nullptr, nullptr, nullptr, -1};
}

long CreatureBreedingViewController::tableViewNumberOfRowsInSection(UITableView& tableView, long) {
    const Side side = sideOf(tableView);
    return side.citizens ? static_cast<long>(side.citizens->size()) : 0;
}

Ref<UITableViewCell> CreatureBreedingViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(tableView.dequeueReusableCellWithIdentifier(breeding_page::kRowIdentifier));
    if (!cell) cell = make<XibViewTableCell>(1, CreatureSelectRowView::staticClassInfo(), String(breeding_page::kRowIdentifier));
    const Side side = sideOf(tableView);
    auto* row = dynamic_cast<CreatureSelectRowView*>(cell->xibView());
    Ref<CreatureCitizen> citizen = side.citizens ? at(*side.citizens, indexPath.row) : Ref<CreatureCitizen>();
    if (row && citizen) {
        row->setWithCreature(citizen.get(), indexPath.row == *side.selected, caveItemId_);
        Ref<CreatureCitizen> pickedOpposite = at(*side.otherCitizens, side.otherSelected);
        if (pickedOpposite.get() == citizen.get()) row->showDisabledState();
    }
    return cell;
}

double CreatureBreedingViewController::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) { return rowHeight(); }

void CreatureBreedingViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    const Side side = sideOf(tableView);
    Ref<CreatureCitizen> tapped = side.citizens ? at(*side.citizens, indexPath.row) : Ref<CreatureCitizen>();
    if (!tapped || !tapped->canBreed()) return;
    // The creature picked on the other side cannot be picked here too: the tap clears this side.
    const bool pickedOpposite = at(*side.otherCitizens, side.otherSelected).get() == tapped.get();
    *side.selected = pickedOpposite ? -1 : indexPath.row;
    reloadTables();
    const bool both = bothParentsSelected();
    breeding_page::setEnabled(breedingButton_.get(), both);
    breeding_page::setEnabled(boostedBreedingButton_.get(), both);
    breeding_page::setAlpha(costView_.get(), both ? 1.0 : breeding_page::kUnpairedAlpha);
    breeding_page::setAlpha(boostedCostView_.get(), both ? 1.0 : breeding_page::kUnpairedAlpha);
}

void CreatureBreedingViewController::breed(Object*) {
    if (PurchaseManagerRoot::instance().checkIfUserCanAfford(breeding_page::kBreedingAction, CreatureBoardManager::instance().breedingCost(), breeding_page::kCoins, 0))
        breedAction(false);
}

void CreatureBreedingViewController::boostedBreed(Object*) {
    const int64_t cost = board_detail::appConstant("boostedBreedingCost").intValue();
    if (PurchaseManagerRoot::instance().checkIfUserCanAfford(breeding_page::kBoostedBreedingAction, cost, CreatureBoardManager::boostedBreedingCurrency(), 0))
        breedAction(true);
}

void CreatureBreedingViewController::breedAction(bool boosted) {
    Ref<CreatureBreedingViewController> keep(this);
    if (bothParentsSelected()) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        Ref<CreatureCell> cave = board ? cast<CreatureCell>(board->exactCellAtPoint(cavePoint_, caveItemId_)) : Ref<CreatureCell>();
        Ref<CreatureCitizen> first = at(citizenArrayLeft_, selectedCreature1Row_);
        Ref<CreatureCitizen> second = at(citizenArrayRight_, selectedCreature2Row_);
        CreatureBoardManager::instance().breedCitizenAtCell(cave.get(), first->citizenId(), second->citizenId(), boosted);
    }
    dismissed();
}

void CreatureBreedingViewController::dismissed() {
    resetInterface();
    if (auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        controller->refreshContextualMenu(board ? board->exactCellAtPoint(cavePoint_, caveItemId_) : Ref<CellBase>());
    }
    PageSupport::switchTo("GameViewController", breeding_page::kBackToBoardAnimation);
}

void CreatureBreedingViewController::backPressed() { dismissed(); }

void CreatureBreedingViewController::playTapSound() { PageSupport::playTapSound(); }

void CreatureBreedingViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    for (UITableView* table : {creature1TableView_.get(), creature2TableView_.get()})
        if (table) {
            table->setDataSource(this);
            table->setDelegate(this);
        }
    resetInterface();
    showPrices();
}

void CreatureBreedingViewController::showPrices() {
    const int64_t cost = CreatureBoardManager::instance().breedingCost();
    breeding_page::setHidden(costView_.get(), cost < 1);
    if (cost >= 1 && breedingCostLabel_) breedingCostLabel_->setText(StringFormats::stringWithAmount(cost));

    if (!board_detail::appConstant("boostedBreedingEnabled").boolValue()) {
        breeding_page::setHidden(boostedCostView_.get(), true);
        breeding_page::setHidden(boostedBreedingButton_.get(), true);
        return;
    }
    const int64_t boostedCost = board_detail::appConstant("boostedBreedingCost").intValue();
    breeding_page::setHidden(boostedBreedingButton_.get(), false);
    breeding_page::setHidden(boostedCostView_.get(), boostedCost < 1);
    if (boostedCost < 1) return;
    if (boostedBreedingCostLabel_) boostedBreedingCostLabel_->setText(StringFormats::stringWithAmount(boostedCost));
    // The currencies' pictures are the bundle's, not the content server's.
    if (boostedTypeImageView_)
        boostedTypeImageView_->setImage(UIImage::imageNamed(boostedCostIcon(board_detail::appConstant("boostedBreedingCostType").stringValue())));
}

void CreatureBreedingViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dragonSelectorImageView1_.get(), "dialog_backgr_selector.png");
    PageSupport::setBoardImage(dragonSelectorImageView2_.get(), "dialog_backgr_selector.png");
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
}

void CreatureBreedingViewController::willJumpOutOfPage() {
    VannicViewController::willJumpOutOfPage();
    // The rows' countdowns stop with the page.
    CreatureSelectRowView::removeExhaustedTimers(creature1TableView_.get());
    CreatureSelectRowView::removeExhaustedTimers(creature2TableView_.get());
}
