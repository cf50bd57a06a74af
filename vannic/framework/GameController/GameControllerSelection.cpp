// The game controller's camera focus, cell highlights, random board points and feature gates.

#include <cstdint>
#include <functional>
#include <unordered_set>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Random.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {
constexpr int64_t kServerUnitsPerCell = 120;
constexpr int32_t kSellMode = 9;
constexpr int32_t kSelectExpansionMode = 24;
// A pan has arrived once the squared remaining distance is this small.
constexpr double kPanArrivedDistanceSquared = 0.01;

std::function<uint32_t()>& randomSource() {
    static std::function<uint32_t()> source = [] { return gameRandomUInt32(); };
    return source;
}
}  // namespace

void GameControllerBase::setRandomSource(std::function<uint32_t()> source) {
    randomSource() = source ? std::move(source) : [] { return gameRandomUInt32(); };
}

void GameControllerBase::focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier) {
    GameControllerServices::instance().focusCameraOnPoint(point, translateSpeedMultiplier);
}

float GameControllerBase::panningTimeToPoint(const Vertex& target, float translateSpeedMultiplier) const {
    const GameControllerServices& camera = GameControllerServices::instance();
    const double factor = static_cast<double>(camera.cameraTranslateSpeed()) * translateSpeedMultiplier;
    // Each step keeps |1 - factor| of the distance: outside (0, 2) the camera never arrives.
    if (!(factor > 0 && factor < 2) || lastCalculatedFPS_ <= 0) return 0;
    const Vertex start = camera.cameraTarget();
    double x = start.x, y = start.y, z = start.z;
    int64_t steps = 0;
    auto remaining = [&] {
        const double dx = target.x - x, dy = target.y - y, dz = target.z - z;
        return dx * dx + dy * dy + dz * dz;
    };
    while (remaining() > kPanArrivedDistanceSquared) {
        x += factor * (target.x - x);
        y += factor * (target.y - y);
        z += factor * (target.z - z);
        ++steps;
    }
    return static_cast<float>(static_cast<double>(steps) / lastCalculatedFPS_);
}

void GameControllerBase::setSelectedCell(const Ref<CellBase>& requested) {
    const int32_t mode = InputRoad::gameMode();
    Ref<CellBase> cell = mode == kSelectExpansionMode ? Ref<CellBase>() : requested;
    if (cell != selectedCell_) {
        Ref<CellBase> previous = std::move(selectedCell_);
        if (InputRoad::tutorialAllows("selectCellAllowed:", {Value(cell)})) {
            selectedCell_ = cell;
            if (cell) cell->refreshView();
        }
        if (previous) previous->refreshView();
    }
    GameControllerServices& screens = GameControllerServices::instance();
    if (!selectedCell_) {
        screens.hideItemDetailsView();
        performSelector(InputRoad::itemModifyView().get(), "hide");
        return;
    }
    // Selling, turning and moving keep the overlay as it is.
    if (mode == kSellMode || mode == InputRoad::kRotateMode || mode == InputRoad::kMoveMode) return;
    screens.updateItemDetailsView(selectedCell_, !GameContextBase::instance().isCurrentBoardHome());
    const float delay = screens.itemDetailsShouldShow() && screens.itemDetailsPanBeforeShow() ? moveCameraForSelectedCell() : 0;
    screens.showItemDetailsWithDelay(delay);
}

void GameControllerBase::storeSelectedCell(const Ref<CellBase>& cell) { selectedCell_ = cell; }

float GameControllerBase::moveCameraForSelectedCell() {
    if (!selectedCell_) return 0;
    static const float autoPanSpeed = ConfigManager::instance().C_AUTO_PAN_SPEED();
    GameControllerServices& screens = GameControllerServices::instance();
    const Vertex target = vertexAdd(selectedCell_->point(), screens.itemDetailsOffset());
    screens.focusCameraOnPoint(target, autoPanSpeed);
    return panningTimeToPoint(target, autoPanSpeed);
}

void GameControllerBase::highLightCell(const Ref<CellBase>& cell) {
    hasHighlightedCell_ = static_cast<bool>(cell);
    if (cell) cell->setHighLighted(true);
    GameControllerServices::instance().jumpToPageNamed("GameViewController");
    if (cell) focusCameraOnPoint(cell->point());
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return;
    for (const Ref<CellBase>& other : board->cells()) {
        if (other != cell) other->setHighLighted(false);
        other->refreshView();
    }
}

void GameControllerBase::hideCellsHighLight() {
    hasHighlightedCell_ = false;
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return;
    // Every touch-down asks: only the highlighted cells change.
    for (const Ref<CellBase>& cell : board->cells()) {
        if (!cell->highLighted()) continue;
        cell->setHighLighted(false);
        cell->refreshView();
    }
}

Ref<Array> GameControllerBase::microTappablePoint() const {
    auto point = [](int64_t x, int64_t z) { return Array::with({Value(static_cast<long long>(x)), Value(static_cast<long long>(z))}); };
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return point(0, 0);
    const int64_t columns = board->width() / kServerUnitsPerCell;
    const int64_t baseArea = columns * (board->height() / kServerUnitsPerCell);
    struct Block {
        Rect rect;
        int64_t width, area;
    };
    std::vector<Block> blocks;
    int64_t total = baseArea;
    if (const Ref<Dictionary>& owned = board->userExpansions()) {
        for (const auto& entry : *owned) {
            const UserExpansion* owning = entry.value.ptr<UserExpansion>();
            Ref<Expansion> expansion = owning && owning->isComplete() ? owning->expansion() : Ref<Expansion>();
            if (!expansion) continue;
            const int64_t width = expansion->width() / kServerUnitsPerCell;
            const int64_t area = width * (expansion->height() / kServerUnitsPerCell);
            if (area <= 0) continue;
            blocks.push_back({expansion->rect(), width, area});
            total += area;
        }
    }
    if (total <= 0) return point(0, 0);
    int64_t n = static_cast<int64_t>(randomSource()() % static_cast<uint64_t>(total));
    if (n < baseArea) return point(n % columns, n / columns);
    n -= baseArea;
    for (const Block& block : blocks) {
        if (n < block.area)
            return point(n % block.width + static_cast<int64_t>(block.rect.origin.x / kServerUnitsPerCell),
                         n / block.width + static_cast<int64_t>(block.rect.origin.y / kServerUnitsPerCell));
        n -= block.area;
    }
    return point(0, 0);
}

bool GameControllerBase::checkFeature(const String& name, bool showInfo) {
    if (name.isEmpty()) return true;
    const Value features = GameContextBase::instance().appConstantForKey("features");
    Ref<Dictionary> list = features.as<Dictionary>();
    Ref<Dictionary> entry = list ? list->dictionaryForKey(name) : Ref<Dictionary>();
    const int64_t level = entry ? entry->longLongForKey("level") : 0;
    if (level <= 0) return true;
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (player && player->level() >= level) return true;
    if (showInfo) GameControllerServices::instance().showInfoMessageDialog(entry->stringForKey("info"));
    return false;
}

// ---------------------------------------------------------------- highlighting items

namespace {
std::vector<Ref<CellBase>> boardCells() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? std::vector<Ref<CellBase>>(board->cells().begin(), board->cells().end()) : std::vector<Ref<CellBase>>();
}

int32_t unrotatedIdOf(const CellBase& cell) {
    Ref<ItemBase> item = cell.item();
    return item ? item->unrotatedItemId() : 0;
}

// A factory running the contract, else a cell of the contract's requirement item.
Ref<CellBase> cellForContract(const ItemBase& contract) {
    for (const Ref<CellBase>& cell : boardCells()) {
        Ref<ItemBase> item = cell->item();
        if (item && item->isFactory() && cell->secondaryItemId() == contract.id()) return cell;
    }
    for (const Ref<CellBase>& cell : boardCells())
        if (unrotatedIdOf(*cell) == contract.requirementItemId()) return cell;
    return {};
}

// Opens the market at the item unless it is missing, a contract or loot.
bool goToMarketAt(const Ref<ItemBase>& item) {
    if (!item || item->isContract() || item->isLoot()) return false;
    GameControllerServices::instance().goToMarket(item->category(), item->subcategory(), item->id());
    return true;
}
}  // namespace

void GameControllerBase::highLightItem(int64_t itemId, bool showBaseItem) {
    if (!highLightItemOnBoard(itemId, showBaseItem)) highLightItemOffBoard(itemId, showBaseItem);
}

bool GameControllerBase::highLightItemOnBoard(int64_t itemId, bool showBaseItem) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return false;
    Ref<CellBase> found;
    int64_t busyFactories = 0;
    if (item->isContract()) {
        found = cellForContract(*item);
    } else if (item->isFactory()) {
        for (const Ref<CellBase>& cell : boardCells()) {
            if (unrotatedIdOf(*cell) != itemId) continue;
            if (cell->secondaryItemId() == 0) {
                found = cell;
                break;
            }
            ++busyFactories;
        }
    } else {
        for (const Ref<CellBase>& cell : boardCells())
            if (unrotatedIdOf(*cell) == itemId) {
                found = cell;
                break;
            }
    }
    if (found) {
        highLightCell(found);
        return true;
    }
    int64_t limit = -1;
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!item->limitKey().isEmpty() && player) limit = player->limitAtLevel(item->limitKey(), player->level());
    if (limit >= 1 && busyFactories >= limit && !showBaseItem) {
        GameControllerServices::instance().showMessageDialog(
            Dictionary::with({{"title", StringFormats::localizedString("S_HEADER_FAILURE")},
                              {"headerImage", "header_failure.png"},
                              {"description", StringFormats::localizedString("S_BASE_CANNOT_HIGHLIGHT_FACTORY")}}));
        return true;
    }
    return false;
}

bool GameControllerBase::highLightItemOffBoard(int64_t itemId, bool showBaseItem) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return false;
    if (item->isContract()) return goToMarketAt(ItemBase::loadById(item->requirementItemId()));
    return showBaseItem && goToMarketAt(item->upgradeChainBaseItem());
}

void GameControllerBase::highLightExpansion(int64_t expansionId) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return;
    const Ref<Dictionary> expansions = board->getExpansions();
    for (const Dictionary::Entry& entry : *expansions) {
        auto* expansion = entry.value.ptr<Expansion>();
        if (!expansion || expansion->id() != expansionId) continue;
        showHighLightExpansion(expansionId);
        if (board->isAdjacentExpansion(expansion))
            if (Ref<BoardBase> current = BoardBase::currentBoard()) current->completeOrExpandOnBoardExpansions();
        focusCameraOnPoint(Vertex{static_cast<float>(expansion->x()) / kServerUnitsPerCell, 0,
                                  static_cast<float>(expansion->z()) / kServerUnitsPerCell});
        return;
    }
}

void GameControllerBase::highLightUpgradedItem(int64_t itemId, bool showBaseItem) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return;
    Ref<ItemBase> start = item->isContract() ? ItemBase::loadById(item->requirementItemId()) : item;
    Ref<CellBase> found;
    if (item->isContract()) {
        found = cellForContract(*item);
    } else {
        // Server data may loop the chain: each item is taken once.
        std::unordered_set<int32_t> chain;
        for (Ref<ItemBase> link = start; link && chain.insert(link->unrotatedItemId()).second; link = link->upgradedItem()) {}
        for (const Ref<CellBase>& cell : boardCells()) {
            if (!chain.count(unrotatedIdOf(*cell))) continue;
            if (item->isFactory() && cell->secondaryItemId() != 0) continue;
            found = cell;
            break;
        }
    }
    if (found) {
        highLightCell(found);
        return;
    }
    if (item->isContract()) {
        goToMarketAt(start ? start->upgradeChainBaseItem() : Ref<ItemBase>());
        return;
    }
    if (showBaseItem) goToMarketAt(item->upgradeChainBaseItem());
}
