#include "vannic/framework/Board/BoardBase.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardRating.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(BoardBase)

using board_detail::blockExpansions;
using board_detail::config;
using board_detail::context;
using board_detail::decimalKey;
using board_detail::parseInt32;
using board_detail::parseInt64;

namespace {

constexpr double kGrid = 120.0;
// Positions the recommended-point scan tries at most (a board of 1024 x 1024 grid points).
constexpr int64_t kMaxRecommendedPointScan = int64_t{1} << 20;

// Splits at the separator; an empty text gives one empty part.
template <class Fn>
void forEachPart(std::string_view text, char separator, Fn&& fn) {
    while (true) {
        const size_t at = text.find(separator);
        fn(text.substr(0, at));
        if (at == std::string_view::npos) return;
        text.remove_prefix(at + 1);
    }
}

// A cell from one serialized record, or nil for a malformed one.
Ref<CellBase> cellFromRecord(std::string_view record) {
    int32_t cellId = 0;
    std::string_view body = record;
    if (const size_t hash = record.find('#'); hash != std::string_view::npos) {
        if (!parseInt32(record.substr(0, hash), cellId)) return {};
        body = record.substr(hash + 1);
        body = body.substr(0, body.find('#'));
    }
    std::vector<std::string_view> fields;
    forEachPart(body, ',', [&](std::string_view part) { fields.push_back(part); });
    if (fields.size() < 4) return {};
    int32_t x = 0, z = 0, itemId = 0, startTime = 0, flags = 0, secondaryItemId = 0;
    int64_t state = 0;
    if (!parseInt32(fields[0], x) || !parseInt32(fields[1], z) || !parseInt32(fields[2], itemId) ||
        !parseInt32(fields[3], startTime))
        return {};
    if (fields.size() >= 5 && !parseInt32(fields[4], flags)) return {};
    if (fields.size() >= 7 && (!parseInt32(fields[5], secondaryItemId) || !parseInt64(fields[6], state))) return {};
    Ref<Dictionary> data;
    if (fields.size() >= 8 && !fields[7].empty()) {
        // The data may hold commas of its own: it is everything from the eighth field on.
        const std::string_view text = body.substr(static_cast<size_t>(fields[7].data() - body.data()));
        data = JsonParser::JSONValue(String(text).secondaryJsonDecode().view()).as<Dictionary>();
        if (!data) LOG_DIAG("Board: the data of cell record \"%s\" is not a JSON object; the cell keeps its defaults", record);
    }
    return CellBase::cellWithId(cellId, x, z, itemId, secondaryItemId, state, startTime, flags, data.get());
}

Ref<UserExpansion> userExpansionFromRecord(std::string_view record) {
    std::vector<std::string_view> fields;
    forEachPart(record, ',', [&](std::string_view part) { fields.push_back(part); });
    int64_t expansionId = 0;
    int32_t matureTime = 0, state = 0;
    if (fields.size() < 2 || !parseInt64(fields[0], expansionId) || !parseInt32(fields[1], matureTime)) return {};
    if (fields.size() >= 3 && !parseInt32(fields[2], state)) return {};
    return UserExpansion::userExpansionWithId(expansionId, matureTime, state);
}

// The footprint of the cell's item at the cell, server units.
Rect footprint(const CellBase& cell) {
    const ItemBase* item = cell.itemPointer();
    return makeRect(cell.x(), cell.z(), item ? item->width() : 0, item ? item->height() : 0);
}

// The half-unit square at a grid point, server units.
Rect tapSquare(const Vertex& point) { return makeRect(point.x * 120.0f, point.z * 120.0f, 0.5, 0.5); }

int32_t unrotatedIdOf(const CellBase& cell) {
    const ItemBase* item = cell.itemPointer();
    return item ? item->unrotatedItemId() : 0;
}

int32_t unrotatedIdOf(int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item ? item->unrotatedItemId() : 0;
}

// Counts by id in the order ids first appear, as a dictionary keyed by decimal text.
class OrderedCounts {
public:
    void add(int32_t id, int64_t n) {
        auto [it, inserted] = counts_.try_emplace(id, 0);
        if (inserted) order_.push_back(id);
        it->second += n;
    }
    Ref<Dictionary> dictionary() const {
        Ref<Dictionary> result = Dictionary::mutableDictionary(order_.size());
        for (int32_t id : order_) result->setObject(Value(static_cast<long long>(counts_.at(id))), Value(decimalKey(id)));
        return result;
    }

private:
    std::unordered_map<int32_t, int64_t> counts_;
    std::vector<int32_t> order_;
};

uint64_t positionKey(int64_t x, int64_t z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

// The board the context holds, asked for all the time: the class last found to be a board
// needs no walk through its many bases again.
template <class Held>
Ref<BoardBase> heldBoard(Ref<Held>&& held) {
    thread_local const std::type_info* lastBoardClass = nullptr;
    if (!held) return {};
    if (&typeid(*held) == lastBoardClass) return Ref<BoardBase>::adopt(static_cast<BoardBase*>(held.detach()));
    Ref<BoardBase> board = cast<BoardBase>(std::move(held));
    if (board) lastBoardClass = &typeid(*board);
    return board;
}

}  // namespace

BoardBase::BoardBase()
    : userExpansions_(Dictionary::mutableDictionary()),
      citizens_(Dictionary::mutableDictionary()),
      boardFeatures_(Dictionary::mutableDictionary()),
      boundingBox_(rectNull()) {
    skins_ = Array::mutableArray();
}

BoardBase::~BoardBase() { cancelExpansionRefresh(); }

Ref<BoardBase> BoardBase::ownBoard() { return heldBoard(context().board()); }

Ref<BoardBase> BoardBase::currentBoard() { return heldBoard(context().currentBoard()); }

// ---- loading ----

String BoardBase::serializedCells() const { return {}; }

void BoardBase::setSerializedCells(const String& text) {
    cells_.clear();
    if (text.isEmpty()) return;
    forEachPart(text.view(), ';', [&](std::string_view record) {
        if (record.empty()) return;
        if (Ref<CellBase> cell = cellFromRecord(record)) cells_.push_back(cell);
        else LOG_DIAG("Board: cell record \"%s\" is malformed; skipped", record);
    });
}

String BoardBase::serializedUserExpansions() const { return {}; }

void BoardBase::setSerializedUserExpansions(const String& text) {
    userExpansions_ = Dictionary::mutableDictionary();
    // What was derived from the old expansions no longer holds.
    boundingBox_ = rectNull();
    forgetExpansionCaches();
    if (text.isEmpty()) return;
    forEachPart(text.view(), ';', [&](std::string_view record) {
        if (record.empty()) return;
        if (Ref<UserExpansion> expansion = userExpansionFromRecord(record))
            userExpansions_->setObject(Value(expansion), Value(decimalKey(expansion->expansionId())));
        else
            LOG_DIAG("Board: user expansion record \"%s\" is malformed; skipped", record);
    });
}

int32_t BoardBase::boardVersion() const { return boardVersion_ <= 0 ? 1 : boardVersion_; }

// ---- cells ----

void BoardBase::addCell(const Ref<CellBase>& cell) {
    if (cell) cells_.push_back(cell);
}

bool BoardBase::removeCell(const CellBase* cell) {
    auto it = std::find_if(cells_.begin(), cells_.end(), [&](const Ref<CellBase>& c) { return c.get() == cell; });
    if (it == cells_.end()) return false;
    cells_.erase(it);
    return true;
}

Ref<CellBase> BoardBase::cellAtServerPoint(int32_t x, int32_t z) const {
    for (const Ref<CellBase>& cell : cells_)
        if (cell->isSelectable() && cell->x() == x && cell->z() == z) return cell;
    return {};
}

Ref<CellBase> BoardBase::exactCellAtServerPoint(int32_t x, int32_t z, int32_t itemId) const {
    for (const Ref<CellBase>& cell : cells_)
        if (cell->isSelectable() && cell->x() == x && cell->z() == z && cell->itemId() == itemId) return cell;
    return {};
}

Ref<CellBase> BoardBase::exactCellAtPoint(const Vertex& point) const {
    for (const Ref<CellBase>& cell : cells_) {
        if (!cell->isSelectable()) continue;
        const Vertex p = cell->point();
        if (p.x == point.x && p.y == point.y && p.z == point.z) return cell;
    }
    return {};
}

Ref<CellBase> BoardBase::exactCellAtPoint(const Vertex& point, int32_t itemId) const {
    for (const Ref<CellBase>& cell : cells_) {
        if (!cell->isSelectable() || cell->itemId() != itemId) continue;
        const Vertex p = cell->point();
        if (p.x == point.x && p.y == point.y && p.z == point.z) return cell;
    }
    return {};
}

Ref<CellBase> BoardBase::cellAtPoint(const Vertex& point) const {
    const Rect square = tapSquare(point);
    for (const Ref<CellBase>& cell : cells_)
        if (cell->isSelectable() && rectIntersectsRect(footprint(*cell), square)) return cell;
    return {};
}

Ref<CellBase> BoardBase::approximateCellAtPoint(const Vertex& point) const {
    // Read once: the configuration is complete before the first tap.
    static const int32_t smallItemLimit = config().C_SMALL_ITEM_LIMIT();
    static const int32_t hitSizeIncrease = config().C_HIT_SIZE_INCREASE();
    const Rect square = tapSquare(point);
    Ref<CellBase> candidate;
    for (const Ref<CellBase>& cell : cells_) {
        if (!cell->isSelectable()) continue;
        const Rect r = footprint(*cell);
        if (rectIntersectsRect(r, square)) return cell;
        if (r.size.width <= smallItemLimit && r.size.height <= smallItemLimit) {
            const Rect grown = makeRect(r.origin.x - hitSizeIncrease, r.origin.y - hitSizeIncrease,
                                        r.size.width + 2 * hitSizeIncrease, r.size.height + 2 * hitSizeIncrease);
            if (rectIntersectsRect(grown, square)) candidate = cell;
        }
    }
    return candidate;
}

Ref<CellBase> BoardBase::targetCellAtPoint(const Vertex& point, int32_t itemId) const {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item && item->isFence() ? exactCellAtPoint(point, itemId) : cellAtPoint(point);
}

std::vector<Ref<CellBase>> BoardBase::allCellsWithItemId(int32_t itemId) const {
    const int32_t target = unrotatedIdOf(itemId);
    std::vector<Ref<CellBase>> found;
    for (const Ref<CellBase>& cell : cells_)
        if (unrotatedIdOf(*cell) == target) found.push_back(cell);
    return found;
}

Ref<CellBase> BoardBase::firstCellWithItemId(int32_t itemId) const {
    const int32_t target = unrotatedIdOf(itemId);
    for (const Ref<CellBase>& cell : cells_)
        if (unrotatedIdOf(*cell) == target) return cell;
    return {};
}

Ref<CellBase> BoardBase::randomCellWithItemId(int32_t itemId) const {
    std::vector<Ref<CellBase>> found = allCellsWithItemId(itemId);
    if (found.empty()) return {};
    return found[gameRandomUInt32() % found.size()];
}

Ref<Dictionary> BoardBase::itemCounts() const {
    OrderedCounts counts;
    for (const Ref<CellBase>& cell : cells_)
        if (!cell->isUnderConstruction()) counts.add(unrotatedIdOf(*cell), 1);
    return counts.dictionary();
}

Ref<Dictionary> BoardBase::completedItemCounts() const {
    OrderedCounts counts;
    for (const Ref<CellBase>& cell : cells_)
        if (!cell->isUnderConstruction() && !cell->isInPreparation() && cell->stateIsComplete())
            counts.add(unrotatedIdOf(*cell), 1);
    return counts.dictionary();
}

// ---- citizens ----

int32_t BoardBase::nextAvailableCitizenId() const {
    int32_t largest = 0;
    for (const Dictionary::Entry& entry : *citizens_) largest = std::max(largest, entry.key.intValue());
    return citizenIdAfter(largest);
}

int32_t BoardBase::citizenIdAfter(int32_t highest) {
    if (highest < std::numeric_limits<int32_t>::max()) return highest + 1;
    LOG_DIAG("BoardBase: a citizen already has the largest id; no new id can be given");
    return 0;
}

Ref<CitizenBase> BoardBase::findCitizen(int32_t citizenId) const {
    return citizens_->objectForKey(decimalKey(citizenId)).as<CitizenBase>();
}

bool BoardBase::hasCitizen(int32_t citizenId) const { return static_cast<bool>(findCitizen(citizenId)); }

void BoardBase::addCitizen(const Ref<CitizenBase>& citizen) {
    if (citizen) citizens_->setObject(Value(citizen), Value(decimalKey(citizen->citizenId())));
}

void BoardBase::removeCitizen(int32_t citizenId) { citizens_->removeObjectForKey(decimalKey(citizenId)); }

Ref<CitizenBase> BoardBase::createCitizen(int32_t itemId) {
    Ref<CitizenBase> citizen = CitizenBase::newCitizen();
    citizen->setCitizenId(nextAvailableCitizenId());
    citizen->setItemId(itemId);
    addCitizen(citizen);
    return citizen;
}

void BoardBase::refreshAllCitizens() {
    for (const Dictionary::Entry& entry : *citizens_)
        if (auto* citizen = entry.value.ptr<CitizenBase>()) citizen->refreshView();
}

// ---- features ----

String BoardBase::featureTypeToString(int32_t featureType) {
    switch (static_cast<BoardFeatureType>(featureType)) {
        case BoardFeatureType::Wall: return "WallFeature";
        case BoardFeatureType::Ground: return "GroundFeature";
    }
    LOG_DIAG("Board: unknown feature type %d", featureType);
    return {};
}

void BoardBase::addBoardFeature(const Ref<DriveModel>& feature, int32_t featureType) {
    const String name = featureTypeToString(featureType);
    if (!name.isNil() && feature) boardFeatures_->setObject(Value(feature), Value(name));
}

Ref<DriveModel> BoardBase::boardFeatureForType(int32_t featureType) const {
    const String name = featureTypeToString(featureType);
    return name.isNil() ? Ref<DriveModel>() : boardFeatures_->objectForKey(name).as<DriveModel>();
}

// ---- views ----

namespace {
template <class Fn>
void forEachModel(const Ref<Dictionary>& models, Fn&& fn) {
    if (!models) return;
    for (const Dictionary::Entry& entry : *models)
        if (auto* model = entry.value.ptr<DriveModel>()) fn(*model);
}
}  // namespace

void BoardBase::refreshAllCells() {
    for (const Ref<CellBase>& cell : cells_) cell->refreshView();
}

void BoardBase::refreshView() {
    forEachModel(boardFeatures_, [](DriveModel& feature) { feature.refreshView(); });
}

void BoardBase::clearAssociatedView() {
    for (const Ref<CellBase>& cell : cells_) cell->clearAssociatedView();
    for (const Ref<Dictionary>& models : {boardFeatures_, onBoardExpansions_, citizens_, expansionRewards_})
        forEachModel(models, [](DriveModel& model) { model.clearAssociatedView(); });
    cancelExpansionRefresh();
}

// ---- small queries ----

String BoardBase::stringWithBoardPrefix(const String& text) const {
    const String prefix = imagePrefixForBoard();
    return prefix.isEmpty() ? text : prefix.stringByAppendingString(text.view());
}

int32_t BoardBase::permitItemId(const Expansion* expansion) const {
    Ref<Dictionary> requirement = expansion ? expansion->requirement() : Ref<Dictionary>();
    const int32_t permit = requirement ? requirement->intForKey("permitItemId") : 0;
    return permit != 0 ? permit : board_detail::appConstant("expansionPermitId").intValue();
}

bool BoardBase::isFlexBlockCostEnabled(const Expansion* expansion) const {
    Ref<Dictionary> requirement = expansion ? expansion->requirement() : Ref<Dictionary>();
    if (requirement && requirement->intForKey("disableFlexCost") != 0) return false;
    return board_detail::appConstant("isFlexBlockExpansionCostEnabled").boolValue();
}

bool BoardBase::canShowItemModifyViewForCell(const CellBase* cell) const {
    if (!cell) return false;
    Ref<ItemBase> item = cell->item();
    if (item && item->isRotatable()) return true;
    if (item && item->isStorable()) return true;
    return cell->canSell();
}

// ---- geometry ----

Rect BoardBase::boundingBox() {
    if (!rectIsNull(boundingBox_)) return boundingBox_;
    double minX = x_, minZ = z_, maxX = static_cast<double>(x_) + width_, maxZ = static_cast<double>(z_) + height_;
    if (blockExpansions()) {
        for (const Dictionary::Entry& entry : *userExpansions_) {
            auto* userExpansion = entry.value.ptr<UserExpansion>();
            if (!userExpansion || !userExpansion->isComplete()) continue;
            Ref<Expansion> expansion = userExpansion->expansion();
            if (!expansion) continue;
            const Rect r = expansion->rect();
            minX = std::min(minX, rectMinX(r));
            minZ = std::min(minZ, rectMinY(r));
            maxX = std::max(maxX, rectMaxX(r));
            maxZ = std::max(maxZ, rectMaxY(r));
        }
    }
    boundingBox_ = makeRect(minX, minZ, maxX - minX, maxZ - minZ);
    return boundingBox_;
}

bool BoardBase::isOnBoard(const Vertex& point, const ItemBase* item) { return isOnBoard(point, item, board_detail::now()); }

bool BoardBase::isOnBoard(const Vertex& point, const ItemBase* item, int32_t time, int32_t buffer) {
    const Rect r = makeRect(point.x * 120.0f - buffer, point.z * 120.0f - buffer, (item ? item->width() : 0) + 2.0 * buffer,
                            (item ? item->height() : 0) + 2.0 * buffer);
    if (!rectContainsRect(boundingBox(), r)) return false;
    if (!blockExpansions()) return true;
    GameContextBase& game = context();
    if (!game.isCurrentBoardHome() && !game.isCurrentBoardForeign() && !game.isCurrentBoardRival()) return true;
    Ref<Dictionary> expansions = game.expansions();
    if (!expansions) return true;
    const int32_t version = boardVersion();
    // A footprint may not reach into a block the player has not opened.
    for (const Dictionary::Entry& entry : *expansions) {
        auto* expansion = entry.value.ptr<Expansion>();
        if (!expansion || expansion->getBoardVersion() != version || !rectIntersectsRect(expansion->rect(), r)) continue;
        Ref<UserExpansion> opened = userExpansion(expansion->id());
        if (!opened || !opened->isComplete(time) || expansion->isDisabled()) return false;
    }
    return true;
}

bool BoardBase::isOnLeftEdgeOfBoard(const Vertex& point) const {
    return point.z == static_cast<float>(int64_t{z_} + height_) / 120.0f;
}

bool BoardBase::isOnRightEdgeOfBoard(const Vertex& point) const {
    return point.x == static_cast<float>(int64_t{x_} + width_) / 120.0f;
}

bool BoardBase::isLineSegmentOnBoardPeripheral(const Vertex& point1, const Vertex& point2) {
    const Point a{point1.x * 120.0f, point1.z * 120.0f};
    const Point b{point2.x * 120.0f, point2.z * 120.0f};
    // Regions count their far sides as inside.
    auto widened = [](const Rect& r) { return makeRect(r.origin.x, r.origin.y, r.size.width + 1, r.size.height + 1); };
    int holding = 0;
    auto count = [&](const Rect& region) {
        const Rect r = widened(region);
        if (rectContainsPoint(r, a) && rectContainsPoint(r, b)) ++holding;
        return holding > 1;
    };
    if (count(rect())) return false;
    for (const Dictionary::Entry& entry : *userExpansions_) {
        auto* userExpansion = entry.value.ptr<UserExpansion>();
        Ref<Expansion> expansion = userExpansion && userExpansion->isComplete() ? userExpansion->expansion() : Ref<Expansion>();
        if (expansion && count(expansion->rect())) return false;
    }
    return holding == 1;
}

int32_t BoardBase::indexForCell(const CellBase& cell, int32_t x, int32_t z) {
    if (x < cell.x()) return 1;
    if (x > cell.x()) return 3;
    return z < cell.z() ? 0 : 2;
}

int32_t BoardBase::waterIndexForCell(const CellBase& cell, int32_t x, int32_t z) {
    // Compared, not subtracted: a server's far-out position must not overflow.
    const int dx = (x > cell.x()) - (x < cell.x());
    const int dz = (z > cell.z()) - (z < cell.z());
    if (dz < 0) return dx < 0 ? 4 : dx == 0 ? 5 : 6;
    if (dz == 0) return dx < 0 ? 3 : 7;
    return dx < 0 ? 2 : dx == 0 ? 1 : 0;
}

void BoardBase::updateRoadCells() {
    enum Kind { Road, River, Wall, Water, Other };
    std::unordered_map<uint64_t, int32_t> masks[4];
    for (auto& map : masks) map.reserve(cells_.size() * 2);
    const Rect box = boundingBox();
    // Marks stay within the box: its far edge less one tile.
    const double minX = box.origin.x, maxX = box.origin.x + box.size.width - kGrid;
    const double minZ = box.origin.y, maxZ = box.origin.y + box.size.height - kGrid;
    auto inBox = [&](int64_t x, int64_t z) { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; };
    auto mark = [&](Kind kind, int64_t x, int64_t z, int32_t bit) {
        if (kind != Water && !inBox(x, z)) return;
        masks[kind][positionKey(x, z)] |= 1 << bit;
    };
    auto kindOf = [](const ItemBase* item) {
        if (!item) return Other;
        if (item->isRoad()) return Road;
        if (item->isRiver()) return River;
        if (item->isWall()) return Wall;
        if (item->isWater()) return Water;
        return Other;
    };

    std::vector<Kind> kinds;
    kinds.reserve(cells_.size());
    for (const Ref<CellBase>& cellRef : cells_) {
        CellBase& cell = *cellRef;
        cell.setRoadNeighbors(0);
        cell.setRiverNeighbors(0);
        Ref<ItemBase> item = cell.item();
        const Kind kind = kindOf(item.get());
        kinds.push_back(kind);
        const int64_t x = cell.x(), z = cell.z();
        switch (kind) {
            case Road:
            case River: {
                const int64_t around[4][2] = {{x, z + 120}, {x - 120, z}, {x, z - 120}, {x + 120, z}};
                for (const auto& p : around)
                    mark(kind, p[0], p[1], indexForCell(cell, static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1])));
                break;
            }
            case Wall: {
                const int64_t w = item->width() / 120, h = item->height() / 120;
                // Only rows and columns that can lie in the box are walked.
                const int64_t firstRow = std::max<int64_t>(0, static_cast<int64_t>((minZ - z) / 120));
                const int64_t lastRow = std::min<int64_t>(h - 1, static_cast<int64_t>((maxZ - z) / 120));
                for (int64_t j = firstRow; j <= lastRow; ++j) {
                    const int64_t rz = z + 120 * j;
                    mark(Wall, x - 120, rz, indexForCell(cell, static_cast<int32_t>(x - 120), static_cast<int32_t>(rz)));
                    mark(Wall, x + 120 * w, rz, indexForCell(cell, static_cast<int32_t>(x + 120 * w), static_cast<int32_t>(rz)));
                }
                const int64_t firstColumn = std::max<int64_t>(0, static_cast<int64_t>((minX - x) / 120));
                const int64_t lastColumn = std::min<int64_t>(w - 1, static_cast<int64_t>((maxX - x) / 120));
                for (int64_t i = firstColumn; i <= lastColumn; ++i) {
                    const int64_t cx = x + 120 * i;
                    mark(Wall, cx, z - 120, indexForCell(cell, static_cast<int32_t>(cx), static_cast<int32_t>(z - 120)));
                    mark(Wall, cx, z + 120 * h, indexForCell(cell, static_cast<int32_t>(cx), static_cast<int32_t>(z + 120 * h)));
                }
                break;
            }
            case Water:
                for (int64_t dz = -120; dz <= 120; dz += 120)
                    for (int64_t dx = -120; dx <= 120; dx += 120)
                        if (dx != 0 || dz != 0)
                            mark(Water, x + dx, z + dz,
                                 waterIndexForCell(cell, static_cast<int32_t>(x + dx), static_cast<int32_t>(z + dz)));
                break;
            case Other: break;
        }
    }

    for (size_t i = 0; i < cells_.size(); ++i) {
        if (kinds[i] == Other) continue;
        CellBase& cell = *cells_[i];
        const auto& map = masks[kinds[i]];
        const auto found = map.find(positionKey(cell.x(), cell.z()));
        const int32_t m = found == map.end() ? 0 : found->second;
        switch (kinds[i]) {
            case Road: cell.setRoadNeighbors(m); break;
            case River: cell.setRiverNeighbors(m); break;
            case Wall: cell.setWallNeighbors(m); break;
            // A diagonal counts only with both sides next to it.
            case Water: cell.setWaterNeighbors(m & (((m | 0x55) << 1) | (m >> 7)) & (((m | 0x55) >> 1) | 0x80)); break;
            case Other: break;
        }
    }
}

void BoardBase::setCellsToBoardType(int32_t boardType) {
    for (const Ref<CellBase>& cell : cells_) cell->setCellBoardType(boardType);
}

// ---- expansions ----

Ref<Dictionary> BoardBase::getExpansions() const {
    Ref<Dictionary> result = Dictionary::mutableDictionary();
    Ref<Dictionary> expansions = context().expansions();
    if (!expansions) return result;
    const int32_t version = boardVersion();
    for (const Dictionary::Entry& entry : *expansions) {
        auto* expansion = entry.value.ptr<Expansion>();
        if (expansion && expansion->getBoardVersion() == version) result->setObject(entry.value, entry.key);
    }
    return result;
}

Ref<Expansion> BoardBase::getExpansion(int64_t expansionId) const {
    Ref<Dictionary> expansions = context().expansions();
    Ref<Expansion> expansion = expansions ? expansions->objectForKey(decimalKey(expansionId)).as<Expansion>() : Ref<Expansion>();
    return expansion && expansion->getBoardVersion() == boardVersion() ? expansion : Ref<Expansion>();
}

Ref<UserExpansion> BoardBase::userExpansion(int64_t expansionId) const {
    return userExpansions_->objectForKey(decimalKey(expansionId)).as<UserExpansion>();
}

void BoardBase::addUserExpansion(const Ref<UserExpansion>& userExpansion) {
    if (!userExpansion) return;
    userExpansions_->setObject(Value(userExpansion), Value(decimalKey(userExpansion->expansionId())));
    boundingBox_ = rectNull();
}

int32_t BoardBase::completedUserExpansionCount() const {
    int32_t count = 0;
    for (const Dictionary::Entry& entry : *userExpansions_)
        if (auto* e = entry.value.ptr<UserExpansion>(); e && e->isComplete()) ++count;
    return count;
}

int32_t BoardBase::countOfEnabledUserExpansions() const {
    int32_t count = 0;
    for (const Dictionary::Entry& entry : *userExpansions_) {
        auto* userExpansion = entry.value.ptr<UserExpansion>();
        if (!userExpansion) continue;
        Ref<Expansion> expansion = userExpansion->expansion();
        if (!(expansion && expansion->isDisabled()) && isFlexBlockCostEnabled(expansion.get())) ++count;
    }
    return count;
}

Ref<UserExpansion> BoardBase::incompleteUserExpansion() {
    if (cachedIncompleteUserExpansion_ && cachedIncompleteUserExpansion_->isValid() &&
        cachedIncompleteUserExpansion_->isComplete()) {
        Ref<UserExpansion> completed = cachedIncompleteUserExpansion_;
        cachedIncompleteUserExpansion_ = nullptr;
        handleCompletedExpansion(completed);
    }
    if (!cachedIncompleteUserExpansion_) {
        if (config().C_USE_TIMING_EXPANSION()) {
            cachedIncompleteUserExpansion_ = incompleteTimingUserExpansion();
        } else {
            for (const Dictionary::Entry& entry : *userExpansions_) {
                auto* userExpansion = entry.value.ptr<UserExpansion>();
                if (userExpansion && !userExpansion->isComplete()) {
                    cachedIncompleteUserExpansion_ = Ref<UserExpansion>(userExpansion);
                    break;
                }
            }
        }
    }
    // None under way: remembered, so the scan is not repeated.
    if (!cachedIncompleteUserExpansion_) cachedIncompleteUserExpansion_ = UserExpansion::userExpansionWithId(-1, 0);
    return cachedIncompleteUserExpansion_->isValid() ? cachedIncompleteUserExpansion_ : Ref<UserExpansion>();
}

Ref<UserExpansion> BoardBase::incompleteTimingUserExpansion() const {
    Ref<UserExpansion> answer;
    int32_t boundWidth = 0, boundHeight = 0;
    for (const Dictionary::Entry& entry : *userExpansions_) {
        auto* userExpansion = entry.value.ptr<UserExpansion>();
        Ref<ItemBase> item = userExpansion ? ItemBase::loadById(userExpansion->expansionId()) : Ref<ItemBase>();
        if (!item || item->rewardType() != 1) continue;
        const int32_t w = item->rewardValue(), h = item->rewardValue2();
        if (w <= width_ && h <= height_) continue;
        if (!answer || (w <= boundWidth && h <= boundHeight)) {
            answer = Ref<UserExpansion>(userExpansion);
            boundWidth = w;
            boundHeight = h;
        }
    }
    return answer;
}

Ref<Expansion> BoardBase::nextExpansion() {
    if (Ref<UserExpansion> underWay = incompleteUserExpansion()) return underWay->expansion();
    if (!cachedNextExpansion_) {
        Ref<Dictionary> expansions = getExpansions();
        for (const Dictionary::Entry& entry : *expansions) {
            auto* expansion = entry.value.ptr<Expansion>();
            if (!expansion || userExpansion(expansion->id())) continue;
            if (!cachedNextExpansion_ || expansion->id() < cachedNextExpansion_->id()) cachedNextExpansion_ = Ref<Expansion>(expansion);
        }
        if (!cachedNextExpansion_) {
            cachedNextExpansion_ = make<Expansion>();
            cachedNextExpansion_->setId(-1);
        }
    }
    return cachedNextExpansion_->isValid() ? cachedNextExpansion_ : Ref<Expansion>();
}

bool BoardBase::isAdjacentExpansion(const Expansion* expansion) const {
    if (!expansion || expansion->isDisabled() || expansion->isLocked()) return false;
    const Rect r = expansion->rect();
    if (boardRectsShareEdge(r, rect())) return true;
    for (const Dictionary::Entry& entry : *userExpansions_) {
        auto* userExpansion = entry.value.ptr<UserExpansion>();
        if (!userExpansion || !userExpansion->isComplete()) continue;
        if (Ref<Expansion> open = userExpansion->expansion(); open && boardRectsShareEdge(r, open->rect())) return true;
    }
    return false;
}

Ref<Array> BoardBase::nextExpansions() {
    if (cachedNextExpansions_) return cachedNextExpansions_;
    Ref<Array> next = Array::mutableArray();
    if (config().C_USE_FLEX_BLOCK_EXPANSION()) {
        Ref<Dictionary> expansions = getExpansions();
        for (const Dictionary::Entry& entry : *expansions) {
            auto* expansion = entry.value.ptr<Expansion>();
            if (expansion && !userExpansion(expansion->id()) && isAdjacentExpansion(expansion)) next->addObject(entry.value);
        }
    } else if (blockExpansions()) {
        if (Ref<Expansion> expansion = nextExpansion()) next->addObject(Value(expansion));
    }
    cachedNextExpansions_ = next;
    return next;
}

Ref<Dictionary> BoardBase::addBlockExpansionCost(int64_t expansionId) {
    Ref<Dictionary> expansions = context().expansions();
    Ref<Expansion> expansion = expansions ? expansions->objectForKey(decimalKey(expansionId)).as<Expansion>() : Ref<Expansion>();
    int32_t numPermits = 0, favorCost = 0, cost = 0, groupSize = 0, maturity = 0;
    if (isFlexBlockCostEnabled(expansion.get())) {
        if (!(expansion && expansion->isDisabled())) {
            // The price depends on how many flexible-cost blocks the player owns.
            const int32_t ordinal = countOfEnabledUserExpansions() + 1;
            Ref<Dictionary> costsMap = context().expansionCostsMap();
            Ref<Dictionary> costs = costsMap ? costsMap->objectForKey(decimalKey(boardVersion())).as<Dictionary>() : Ref<Dictionary>();
            if (Ref<ExpansionCost> row = costs ? costs->objectForKey(decimalKey(ordinal)).as<ExpansionCost>() : Ref<ExpansionCost>()) {
                numPermits = row->numPermits();
                favorCost = row->favorCost();
                cost = row->cost();
                groupSize = row->groupSize();
                maturity = row->maturity();
            }
        }
    } else if (blockExpansions() && expansion) {
        numPermits = expansion->numPermits();
        favorCost = expansion->favorCost();
        cost = expansion->cost();
        groupSize = expansion->groupSize();
        maturity = expansion->maturity();
    }
    return Dictionary::mutableWith({{"numPermits", numPermits},
                                    {"favorCost", favorCost},
                                    {"cost", cost},
                                    {"groupSize", groupSize},
                                    {"maturity", maturity}});
}

void BoardBase::initOnBoardExpansions() {
    if (!onBoardExpansions_) {
        onBoardExpansions_ = Dictionary::mutableDictionary();
        if (blockExpansions()) {
            updateOnBoardBlockExpansions();
        } else if (Ref<DriveModel> single = makeOnBoardExpansion(0)) {
            onBoardExpansions_->setObject(Value(single), Value("0"));
        }
    }
    cancelExpansionRefresh();
    cachedIncompleteUserExpansion_ = nullptr;
    if (Ref<UserExpansion> underWay = incompleteUserExpansion()) scheduleExpansionRefresh(underWay->secondsToMaturity() + 1);
    refreshOnBoardExpansionsView();
    expansionUpdated();
}

void BoardBase::updateOnBoardBlockExpansions() {
    if (!blockExpansions()) return;
    onBoardExpansions_ = Dictionary::mutableDictionary();
    auto add = [&](int64_t expansionId) {
        if (Ref<DriveModel> model = makeOnBoardExpansion(expansionId))
            onBoardExpansions_->setObject(Value(model), Value(decimalKey(expansionId)));
    };
    if (Ref<UserExpansion> underWay = incompleteUserExpansion()) {
        add(underWay->expansionId());
    } else {
        // Held here: a board may answer a new list each time, which must outlive the walk.
        Ref<Array> next = nextExpansions();
        for (const Value& entry : *next)
            if (auto* expansion = entry.ptr<Expansion>()) add(expansion->id());
    }
    updateExpansionRewards();
}

void BoardBase::updateExpansionRewards() {
    expansionRewards_ = Dictionary::mutableDictionary(1);
    Ref<Dictionary> expansions = getExpansions();
    for (const Dictionary::Entry& entry : *expansions) {
        auto* expansion = entry.value.ptr<Expansion>();
        if (!expansion || !expansion->hasReward() || userExpansion(expansion->id())) continue;
        if (Ref<DriveModel> reward = makeBlockExpansionReward(expansion->id()))
            expansionRewards_->setObject(Value(reward), Value(decimalKey(expansion->id())));
    }
    refreshBlockExpansionRewardsView();
}

void BoardBase::forgetExpansionCaches() {
    cachedIncompleteUserExpansion_ = nullptr;
    cachedNextExpansion_ = nullptr;
    cachedNextExpansions_ = nullptr;
}

void BoardBase::refreshOnBoardExpansions() {
    if (!blockExpansions() && !config().C_USE_TIMING_EXPANSION()) return;
    boundingBox_ = rectNull();
    forgetExpansionCaches();
    updateOnBoardBlockExpansions();
    cancelExpansionRefresh();
    if (Ref<UserExpansion> underWay = incompleteUserExpansion(); underWay && underWay->secondsToMaturity() > 0)
        scheduleExpansionRefresh(underWay->secondsToMaturity() + 1);
    refreshOnBoardExpansionsView();
    refreshBlockExpansionRewardsView();
    expansionUpdated();
    BoardServices::instance().expansionUpdated();
    reconstructScene();
    if (Ref<BoardBase> own = ownBoard()) own->setupPathfinder();
    // Quests see the new state after the current work.
    RunLoop::main().perform([] { BoardServices::instance().updateHaveExpansion(); });
}

void BoardBase::refreshOnBoardExpansionsView() {
    forEachModel(onBoardExpansions_, [](DriveModel& model) { model.refreshView(); });
}

void BoardBase::completeOrExpandOnBoardExpansions() {
    if (!onBoardExpansions_) return;
    // A dialog opened here may rebuild the dictionary: walk a copy.
    std::vector<Ref<OnBoardExpansion>> models;
    for (const Dictionary::Entry& entry : *onBoardExpansions_)
        if (auto* model = entry.value.ptr<OnBoardExpansion>()) models.emplace_back(model);
    for (const Ref<OnBoardExpansion>& model : models) {
        if (model->shouldShowConstruction()) model->complete();
        else model->expand();
    }
}

Ref<DriveModel> BoardBase::makeOnBoardExpansion(int64_t expansionId) {
    return OnBoardExpansion::onBoardExpansionWithExpansionId(expansionId);
}

Ref<DriveModel> BoardBase::makeBlockExpansionReward(int64_t expansionId) {
    return make<BlockExpansionReward>(static_cast<int32_t>(expansionId));
}

void BoardBase::refreshBlockExpansionRewardsView() {
    forEachModel(expansionRewards_, [](DriveModel& model) { model.refreshView(); });
}

void BoardBase::resetQuestCache() {
    cachedNextExpansion_ = nullptr;
    cachedNextExpansions_ = nullptr;
    updateOnBoardBlockExpansions();
}

void BoardBase::scheduleExpansionRefresh(double delay) {
    cancelExpansionRefresh();
    WeakRef<BoardBase> weak(this);
    refreshTimer_ = RunLoop::main().scheduleTimer(delay, 0, [weak] {
        if (Ref<BoardBase> board = weak.lock()) {
            board->refreshTimer_ = nullptr;
            board->refreshOnBoardExpansions();
        }
    });
}

void BoardBase::cancelExpansionRefresh() {
    if (refreshTimer_) refreshTimer_->invalidate();
    refreshTimer_ = nullptr;
}

bool BoardBase::hasPendingExpansionRefresh() const { return refreshTimer_ && refreshTimer_->isValid(); }

// ---- rating, happiness and placement ----

Ref<BoardRating> BoardBase::getClosestBoardRating(int64_t level) const {
    Ref<Dictionary> ratings = context().boardRatings();
    if (!ratings) return {};
    if (Ref<BoardRating> exact = ratings->objectForKey(decimalKey(level)).as<BoardRating>()) return exact;
    int64_t best = 1;
    for (const Dictionary::Entry& entry : *ratings) {
        const int64_t key = entry.key.longLongValue();
        if (key <= level && key > best) best = key;
    }
    return ratings->objectForKey(decimalKey(best)).as<BoardRating>();
}

Ref<Array> BoardBase::updateBoardRatingScores(int64_t level) const {
    if (!config().C_USE_BOARD_RATING()) return {};
    Ref<Array> scores = Array::mutableArray();
    Ref<BoardRating> rating = getClosestBoardRating(level);
    if (!rating || rating->ratingParams().isNil()) return scores;
    Ref<Array> measures = specificRatingParameters();
    size_t i = 0;
    forEachPart(rating->ratingParams().view(), ',', [&](std::string_view part) {
        const float target = String(part).floatValue();
        // A measure the board does not give counts as 0.
        const int measure = measures && i < measures->count() ? measures->intAtIndex(i) : 0;
        scores->addObject(Value(target <= 0 ? 100.0f : static_cast<float>(measure) / target * 100.0f));
        ++i;
    });
    return scores;
}

int64_t BoardBase::happiness() const {
    int64_t total = 0;
    const int32_t t = board_detail::now();
    for (const Ref<CellBase>& cell : cells_) {
        if (cell->isInPreparation() || cell->isUnderConstruction() || cell->isLocked()) continue;
        Ref<ItemBase> item = cell->item();
        // An upgrade keeps its old happiness until it completes; a new building has none yet.
        if (item && cell->isBeingBuilt(t)) item = item->baseItem();
        if (item) total += item->happiness();
    }
    return total;
}

Vertex BoardBase::recommendedPointForItem(int32_t itemId) {
    const float x0 = static_cast<float>(x_ / kGrid), z0 = static_cast<float>(z_ / kGrid);
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return Vertex{x0, 0, z0};
    const int32_t step = config().C_CURSOR_GRID_SIZE() / 120;
    const Rect box = boundingBox();
    const double bw = box.size.width / kGrid, bh = box.size.height / kGrid;
    const int32_t w = item->width() / 120, h = item->height() / 120;
    const Vertex centre{x0 + static_cast<float>(bw * 0.5), 0, z0 + static_cast<float>(bh * 0.5)};
    if (step <= 0) return centre;
    // Whole-number offsets from the corner, and a bounded scan: a float position stops
    // moving on a huge box, and a huge box has more positions than a frame can try.
    int64_t dx = 0, dz = 0;
    for (int64_t tried = 0; tried < kMaxRecommendedPointScan; ++tried) {
        if (!(static_cast<double>(dz) + h <= bh)) return centre;
        const Vertex at{x0 + static_cast<float>(dx), 0, z0 + static_cast<float>(dz)};
        if (item->width() < 120 || item->height() < 120) return at;
        bool empty = true;
        for (int32_t i = 0; empty && i < w; ++i)
            for (int32_t j = 0; empty && j < h; ++j) empty = isPointEmpty(Vertex{at.x + i, 0, at.z + j});
        if (empty) return at;
        dx += step;
        if (!(static_cast<double>(dx) + w <= bw)) {
            dx = 0;
            dz += step;
        }
    }
    LOG_DIAG("board: no point for item %d within %lld positions; the centre is recommended", itemId,
             static_cast<long long>(kMaxRecommendedPointScan));
    return centre;
}

Ref<CellBase> BoardBase::storageWithType(int32_t storageType) const {
    for (const Ref<CellBase>& cell : cells_) {
        Ref<ItemBase> item = cell->item();
        if (item && item->isStorage() && item->subcategory() == storageType) return cell;
    }
    return {};
}

// ---- free functions ----

bool boardRectsShareEdge(const Rect& r1, const Rect& r2) {
    const double x1 = r1.origin.x, z1 = r1.origin.y, w1 = r1.size.width, h1 = r1.size.height;
    const double x2 = r2.origin.x, z2 = r2.origin.y, w2 = r2.size.width, h2 = r2.size.height;
    if ((x1 + w1 == x2 || x2 + w2 == x1) && z1 < z2 + h2 && z2 < z1 + h1) return true;
    return (z1 + h1 == z2 || z2 + h2 == z1) && x1 < x2 + w2 && x2 < x1 + w1;
}

void boardRectToGridUnits(Rect& rect) {
    rect.origin.x /= kGrid;
    rect.origin.y /= kGrid;
    rect.size.width /= kGrid;
    rect.size.height /= kGrid;
}

void boardPointToGridUnits(Point& point) {
    point.x /= kGrid;
    point.y /= kGrid;
}
