// The creature board's expansions and small queries: which expansions may be bought next,
// the expand button, road cells free for a walking path, what the modify view may show,
// and the worlds the player has reached.

#include <string>
#include <unordered_set>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

using board_detail::appConstant;
using board_detail::decimalKey;

namespace {
int64_t playerLevel() {
    UserInfoBase* player = board_detail::player();
    return player ? player->level() : 0;
}

// The game screen when it is up; the expand button is on it.
Ref<Object> gameScreen() { return CallCenter::currentInstanceOfViewController("GameViewController"); }

// The text with its first integer conversion filled and every other one left as written:
// a translation is data, not a format with arguments to match.
String withOneInteger(const String& text, int64_t value) {
    const std::string_view in = text.view();
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        if (in[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < in.size() && in[end] == 'l') ++end;
        if (!filled && end < in.size() && (in[end] == 'd' || in[end] == 'i')) {
            out += std::to_string(value);
            filled = true;
            i = end;
            continue;
        }
        out += in[i];
    }
    return String(out);
}

void showExpansionFailure(const char* key, int64_t minExpandLevel) {
    Ref<Dictionary> content = Dictionary::mutableWith(
        {{"title", Value(items_detail::localized("S_HEADER_FAILURE"))},
         {"headerImage", Value("header_failure.png")},
         {"description", Value(withOneInteger(items_detail::localized(key), minExpandLevel))}});
    GameControllerServices::instance().showMessageDialog(content);
}
}  // namespace

Ref<Dictionary> CreatureBoard::allCitizensFromCurrentBoard() const {
    Ref<Dictionary> all = allCitizens();
    Ref<Dictionary> mine = Dictionary::mutableDictionary();
    for (const Dictionary::Entry& entry : *all)
        if (auto* citizen = entry.value.ptr<CreatureCitizen>(); citizen && citizen->boardVersion() == boardVersion())
            mine->setObject(entry.value, entry.key);
    return mine;
}

// ---- next expansions ----

Ref<Array> CreatureBoard::calculateNextExpansions() const {
    Ref<BoardBase> own = ownBoard();
    Ref<BoardBase> current = currentBoard();
    const BoardBase& records = own ? static_cast<const BoardBase&>(*own) : static_cast<const BoardBase&>(*this);
    std::vector<int32_t> candidates;
    std::unordered_set<int32_t> seen, owned;
    auto offer = [&](const Value& id) {
        if (seen.insert(id.intValue()).second) candidates.push_back(id.intValue());
    };
    Ref<Dictionary> initial = appConstant("initialBoardNeighborExpansionsMap").as<Dictionary>();
    if (Ref<Array> first = initial ? initial->arrayForKey(decimalKey(boardVersion())) : Ref<Array>())
        for (const Value& id : *first) offer(id);
    const Dictionary& userExpansions = current ? *current->userExpansions() : *this->userExpansions();
    for (const Dictionary::Entry& entry : userExpansions) {
        auto* opened = entry.value.ptr<UserExpansion>();
        Ref<Expansion> record = opened && opened->isComplete() ? records.getExpansion(opened->expansionId()) : Ref<Expansion>();
        if (!record) continue;
        owned.insert(record->id());
        if (record->neighborExpansions())
            for (const Value& id : *record->neighborExpansions()) offer(id);
    }
    Ref<Dictionary> requirements = appConstant("initialExpansionsRequirementMap").as<Dictionary>();
    const int32_t required = requirements ? requirements->intForKey(decimalKey(boardVersion())) : 0;
    const bool firstOnesOwned = static_cast<int64_t>(owned.size()) >= required;
    Ref<Array> next = Array::mutableArray();
    for (int32_t id : candidates) {
        Ref<Expansion> record = records.getExpansion(id);
        if (!record || owned.count(id)) continue;
        if (firstOnesOwned || id <= required || !isFlexBlockCostEnabled(record.get())) next->addObject(Value(id));
    }
    return next;
}

Ref<Array> CreatureBoard::nextExpansions() {
    if (!nextExpansionsArray_) nextExpansionsArray_ = calculateNextExpansions();
    Ref<BoardBase> own = ownBoard();
    const BoardBase& records = own ? static_cast<const BoardBase&>(*own) : static_cast<const BoardBase&>(*this);
    const int64_t level = playerLevel();
    Ref<Array> next = Array::mutableArray();
    for (const Value& id : *nextExpansionsArray_)
        if (Ref<Expansion> record = records.getExpansion(id.intValue()); record && record->minLevel() <= level)
            next->addObject(Value(record));
    return next;
}

bool CreatureBoard::isAdjacentExpansion(const Expansion* expansion) const {
    if (!expansion) return false;
    Ref<Array> next = const_cast<CreatureBoard*>(this)->nextExpansions();
    for (const Value& entry : *next)
        if (auto* record = entry.ptr<Expansion>(); record && record->id() == expansion->id()) return true;
    return false;
}

void CreatureBoard::refreshOnBoardExpansions() {
    if (!board_detail::blockExpansions() && !board_detail::config().C_USE_TIMING_EXPANSION()) return;
    nextExpansionsArray_ = calculateNextExpansions();
    Ref<UserExpansion> before = incompleteUserExpansion();
    const int64_t runningBefore = before ? before->expansionId() : -1;
    BoardBase::refreshOnBoardExpansions();
    Ref<UserExpansion> after = incompleteUserExpansion();
    if (before && (!after || after->expansionId() != runningBefore))
        CreatureBoardServices::instance().playSound(String("object_breaking_out_earth"));
}

void CreatureBoard::refreshOnBoardExpansionsView() {
    BoardBase::refreshOnBoardExpansionsView();
    CreatureBoardServices::instance().refreshPromotionAdBillboard(BoardServices::instance().isInScreenShotMode());
}

void CreatureBoard::completeOrExpandOnBoardExpansions() {
    refreshOnBoardExpansions();
    if (Ref<UserExpansion> running = incompleteUserExpansion()) {
        Ref<Object> onBoard = onBoardExpansions()->objectForKey(format("%ld", static_cast<long>(running->expansionId()))).as<Object>();
        performSelector(onBoard.get(), "complete");
        return;
    }
    Ref<Object> screen = gameScreen();
    if (performSelector(screen.get(), "selectExpansionMode").boolValue()) return;
    const int64_t minExpandLevel = appConstant("minExpandLevel").longLongValue();
    Ref<BoardBase> current = currentBoard();
    Ref<Array> next = current ? current->nextExpansions() : Ref<Array>();
    if (playerLevel() < minExpandLevel) showExpansionFailure("EXPANSION_MIN_LEVEL_NOT_REACH", minExpandLevel);
    else if (next && !next->isEmpty()) performSelector(screen.get(), "enterSelectExpansionMode");
    else showExpansionFailure("EXPANSION_MAXIMUM_REACH", minExpandLevel);
}

// ---- small queries ----

Ref<Array> CreatureBoard::validPathsAroundCell(const CellBase* cell) const {
    Ref<Array> roads = Array::mutableArray();
    if (!cell) return roads;
    const ItemBase* item = cell->itemPointer();
    const Rect around = makeRect(cell->x(), cell->z(), item ? item->width() : 0, item ? item->height() : 0);
    for (const Ref<CellBase>& other : cells()) {
        const auto* road = dynamic_cast<const CreatureCell*>(other.get());
        if (!road || road == cell || !road->isRoad() || road->pathInUse()) continue;
        const ItemBase* roadItem = road->itemPointer();
        if (boardRectsShareEdge(makeRect(road->x(), road->z(), roadItem->width(), roadItem->height()), around))
            roads->addObject(Value(other));
    }
    return roads;
}

bool CreatureBoard::foliageOrHabitatNotOnBoard(CellBase* cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (!item || !(item->isFoliage() || item->isHabitat())) return false;
    return !isOnBoard(cell->point(), item);
}

bool CreatureBoard::canShowItemModifyViewForCell(const CellBase* cell) const {
    return BoardBase::canShowItemModifyViewForCell(cell) &&
           const_cast<CreatureBoard*>(this)->isOnBoard(cell->point(), cell->itemPointer());
}

bool CreatureBoard::didUserUnlockedVuriraWorld() const {
    return CreatureBoardManager::instance().getUnlockedBoards()->containsObject(Value("2"));
}
