#include "vannic/lumora/Board/CreatureBoard.h"

#include <algorithm>
#include <unordered_set>

#include "base/PAL/JsonParser.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/CreatureItem.h"

using board_detail::appConstant;
using board_detail::decimalKey;

DEFINE_CLASS(CreatureBoard)

namespace {
// The objects of a citizen list; none when the text is not a JSON array.
Ref<Array> citizenRecords(const String& text) {
    return JsonParser::JSONValue(text.secondaryJsonDecode().view()).as<Array>();
}

// Each record becomes a citizen, kept under the decimal text of its id (a later one wins).
void readCitizens(const String& text, Dictionary& into) {
    into.removeAllObjects();
    Ref<Array> records = citizenRecords(text);
    if (!records) return;
    for (const Value& record : *records) {
        Ref<Citizen> citizen = Citizen::citizenWithDictionary(record.as<Dictionary>().get());
        if (record.as<Dictionary>()) into.setObject(Value(citizen), Value(decimalKey(citizen->citizenId())));
    }
}

void highestCitizenId(const Dictionary* citizens, int32_t& highest) {
    if (!citizens) return;
    for (const Dictionary::Entry& entry : *citizens) highest = std::max(highest, entry.key.intValue());
}
}  // namespace

CreatureBoard::CreatureBoard() {
    land_ = make<Land>();
    proceduralLand_ = make<ProceduralLand>();
    outsideBoardCells_ = Array::mutableArray();
    storedCitizens_ = Dictionary::mutableDictionary();
    enemyCitizens_ = Array::mutableArray();
    cellMap_ = Dictionary::mutableDictionary();
    isBackgroundDirty_ = true;
}

// ---- serialized citizens ----

String CreatureBoard::serializedCitizens() const { return {}; }
String CreatureBoard::serializedStoredCitizens() const { return {}; }
String CreatureBoard::serializedEnemyCitizens() const { return {}; }

void CreatureBoard::setSerializedCitizens(const String& text) { readCitizens(text, *citizens()); }

void CreatureBoard::setSerializedStoredCitizens(const String& text) { readCitizens(text, *storedCitizens_); }

void CreatureBoard::setSerializedEnemyCitizens(const String& text) {
    enemyCitizens_->removeAllObjects();
    Ref<Array> records = citizenRecords(text);
    if (!records) return;
    for (const Value& record : *records) {
        Ref<Dictionary> fields = record.as<Dictionary>();
        if (!fields) continue;
        // Enemies stand in no cell of this board.
        Ref<Dictionary> placed = fields->mutableCopy();
        placed->setObject(Value(0), Value("currentCellId"));
        placed->setObject(Value(0), Value("homeCellId"));
        enemyCitizens_->addObject(Value(Citizen::citizenWithDictionary(placed.get())));
    }
}

// ---- citizens in cells ----

void CreatureBoard::populateCellsWithCitizens() {
    if (!cellMap_->isEmpty() || !appConstant("userCitizenEnabled").boolValue()) return;
    for (const Ref<CellBase>& cell : cells()) {
        auto* creatureCell = dynamic_cast<CreatureCell*>(cell.get());
        if (!creatureCell) continue;
        creatureCell->setCitizens(Array::mutableArray());
        creatureCell->setHomeCitizens(Array::mutableArray());
        mapCell(cell);
    }
    for (const Dictionary::Entry& entry : *citizens()) {
        auto* citizen = entry.value.ptr<CreatureCitizen>();
        if (!citizen) continue;
        Ref<CreatureCell> current = cellById(citizen->currentCellId());
        citizen->setLocation(current ? current->itemId() : 0);
        if (current) current->citizens()->addObject(citizen->citizenId());
        if (Ref<CreatureCell> home = cellById(citizen->homeCellId())) home->homeCitizens()->addObject(citizen->citizenId());
    }
    // Stored creatures are in the storage cave, which must hold them for one to be taken out
    // again, as it holds those stored since the board was read.
    if (Ref<CreatureCell> cave = storageCaveCell())
        for (const Dictionary::Entry& entry : *storedCitizens_)
            if (const auto* stored = entry.value.ptr<CreatureCitizen>()) cave->citizens()->addObject(stored->citizenId());
}

void CreatureBoard::reconstructScene() {
    BoardBase::reconstructScene();
    if (isBackgroundDirty_ && land_) {
        land_->clearAssociatedView();
        land_->refreshView();
        isBackgroundDirty_ = false;
    }
    populateCellsWithCitizens();
    if (proceduralLand_) {
        proceduralLand_->clearAssociatedView();
        proceduralLand_->refreshView();
    }
}

Ref<CreatureCell> CreatureBoard::cellById(int32_t cellId) const { return cellMap_->objectForKey(cellId).as<CreatureCell>(); }

void CreatureBoard::mapCell(const Ref<CellBase>& cell) {
    if (cell) cellMap_->setObject(Value(cell), Value(cell->cellId()));
}

Ref<CitizenBase> CreatureBoard::findStoredCitizen(int32_t citizenId) const {
    if (storedCitizens_->isEmpty()) return {};
    return storedCitizens_->objectForKey(decimalKey(citizenId)).as<CitizenBase>();
}

Ref<Dictionary> CreatureBoard::allCitizens() const {
    Ref<Dictionary> all = Dictionary::mutableDictionary(citizens()->count() + storedCitizens_->count());
    all->addEntriesFromDictionary(citizens().get());
    all->addEntriesFromDictionary(storedCitizens_.get());
    return all;
}

int32_t CreatureBoard::nextAvailableCitizenId() const {
    int32_t highest = 0;
    highestCitizenId(citizens().get(), highest);
    highestCitizenId(storedCitizens_.get(), highest);
    return citizenIdAfter(highest);
}

// ---- special cells ----

Ref<CreatureCell> CreatureBoard::firstCellWhere(bool (ItemBase::*kind)() const) const {
    for (const Ref<CellBase>& cell : cells()) {
        const ItemBase* item = cell->itemPointer();
        if (item && (item->*kind)()) return cast<CreatureCell>(cell);
    }
    return {};
}

Ref<CreatureCell> CreatureBoard::roostCell() const { return firstCellWhere(&ItemBase::isRoost); }
Ref<CreatureCell> CreatureBoard::storageCaveCell() const { return firstCellWhere(&ItemBase::isStorageCave); }
Ref<CreatureCell> CreatureBoard::hospitalCell() const { return firstCellWhere(&ItemBase::isHospital); }
Ref<CreatureCell> CreatureBoard::tradeShopCell() const { return firstCellWhere(&ItemBase::isTradeShop); }

// ---- rating and expansions ----

Ref<Dictionary> CreatureBoard::itemCounts() const {
    Ref<Dictionary> counts = Dictionary::mutableDictionary();
    auto add = [&counts](int32_t itemId) {
        const std::string_view key = decimalKey(itemId);
        const Value* count = counts->find(key);
        counts->setObject(Value(static_cast<long long>(count ? count->longLongValue() + 1 : 1)), Value(key));
    };
    for (const Ref<CellBase>& cell : cells()) {
        const ItemBase* item = cell->itemPointer();
        if (cell->isUnderConstruction()) continue;
        add(item ? item->unrotatedItemId() : 0);
        const auto* habitat = dynamic_cast<const CreatureCell*>(cell.get());
        if (!item || !item->isHabitat() || !habitat || !habitat->citizens()) continue;
        for (const Value& id : *habitat->citizens())
            if (Ref<CitizenBase> citizen = findCitizen(id.intValue())) add(citizen->itemId());
    }
    return counts;
}

Ref<Array> CreatureBoard::specificRatingParameters() const {
    int64_t habitats = 0;
    int64_t roosts = 0;
    int64_t happiness = 0;
    for (const Ref<CellBase>& cell : cells()) {
        const ItemBase* item = cell->itemPointer();
        if (!item) continue;
        if (item->isHabitat()) ++habitats;
        else if (item->isRoost()) ++roosts;
        else happiness += item->happiness();
    }
    int64_t expansions = static_cast<int64_t>(userExpansions()->count());
    for (const Dictionary::Entry& entry : *userExpansions()) {
        auto* userExpansion = entry.value.ptr<UserExpansion>();
        if (userExpansion && !userExpansion->isComplete()) {
            --expansions;
            break;
        }
    }
    return Array::with({Value(static_cast<long long>(habitats)), Value(static_cast<long long>(roosts)),
                        Value(static_cast<long long>(happiness)), Value(static_cast<long long>(expansions))});
}

Ref<Expansion> CreatureBoard::nextAvailableExpansionFrom(const Ref<Expansion>& expansion) const {
    if (!expansion) return {};
    Ref<BoardBase> current = currentBoard();
    const Dictionary* owned = current ? current->userExpansions().get() : userExpansions().get();
    if (!owned->containsKey(decimalKey(expansion->id()))) return expansion;
    Mutable<Dictionary> records = board_detail::context().expansions();
    std::unordered_set<int32_t> seen{expansion->id()};
    Ref<Expansion> step = expansion;
    while (step->neighborExpansions() && !step->neighborExpansions()->isEmpty()) {
        const Value next = step->neighborExpansions()->firstObject();
        const int32_t nextId = next.intValue();
        if (!seen.insert(nextId).second) return expansion;
        const bool isOwned = owned->containsKey(decimalKey(nextId));
        Ref<Expansion> record = records ? records->objectForKey(decimalKey(nextId)).as<Expansion>() : Ref<Expansion>();
        if (!isOwned) return record;
        if (!record) return expansion;
        step = record;
    }
    return expansion;
}
