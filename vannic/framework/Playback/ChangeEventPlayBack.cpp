#include "vannic/framework/Playback/ChangeEventPlayBack.h"

#include <algorithm>
#include <cstdlib>

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Playback/PlayBackManager.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Social/GiftRecords.h"

DEFINE_CLASS(ChangeEventPlayBack)

namespace {
// The classes the mapper leaves out: they only carry fields for their subclasses.
constexpr std::string_view kBaseClasses[] = {"ChangeEvent", "CellChangeEvent", "WallDecorationChangeEvent",
                                             "CellChangeEventWithId", "CellIdChangeEvent"};

// Every class of the change-event catalogue with its abbreviation, read from the catalogue
// itself, so that no event is made to learn it.
struct CatalogueEntry {
    const ClassInfo* cls;
    const char* abbreviation;
};

const std::map<std::string, CatalogueEntry, std::less<>>& catalogue() {
    static const std::map<std::string, CatalogueEntry, std::less<>> entries = [] {
        std::map<std::string, CatalogueEntry, std::less<>> byName;
#define CHANGE_EVENT_SLICE(n) 1
#define CHANGE_EVENT(Class, Base, Abbreviation, Registration, ...) \
    byName.emplace(#Class, CatalogueEntry{&Class::staticClassInfo(), Class::abbreviation()});
#include "vannic/framework/ChangeEvents/ChangeEventCatalogue.h"
#undef CHANGE_EVENT
#undef CHANGE_EVENT_SLICE
        return byName;
    }();
    return entries;
}

// The row's field names, "-" for an element that is skipped.
std::vector<std::string> fieldNamesOf(const char* fields) {
    std::vector<std::string> names;
    std::string_view rest = fields ? fields : "";
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const size_t end = rest.find(' ');
        names.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    return names;
}

BoardBase* playbackBoard() { return dynamic_cast<BoardBase*>(GameContextBase::instance().board().get()); }

Vertex pointFromServerUnits(int32_t x, int32_t z) { return ChangeEventPlayBack::pointFromServerUnits(x, z); }

Ref<CellBase> exactCell(int32_t x, int32_t z, int32_t itemId) { return ChangeEventPlayBack::exactCell(x, z, itemId); }

int64_t longFromElement(const Value& element) {
    if (element.isNumber()) return element.longLongValue();
    if (!element.isString()) return 0;
    const std::string text(element.stringValue().view());
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end && end != text.c_str() && *end == '\0' ? value : 0;
}

bool boolFromElement(const Value& element) {
    if (element.isNumber()) return element.boolValue();
    const String text = element.isString() ? element.stringValue() : String();
    return text == "1" || text == "true" || text == "YES";
}

String ignoredMessage(const char* className) { return String(std::string("Ignore ") + className); }

void showIgnored(const ChangeEvent& event) { PlayBackManager::instance().setPlayBackMessage(ignoredMessage(event.classInfo().name())); }

// The camera after an expansion action: the expansion's place, or the origin.
void focusOnExpansion(int64_t expansionId) {
    Vertex point{0, 0, 0};
    if (Ref<Dictionary> expansions = GameContextBase::instance().expansions())
        if (Ref<Expansion> expansion = expansions->objectForKey(format("%lld", static_cast<long long>(expansionId))).as<Expansion>())
            point = expansion->position();
    ChangeEventPlayBack::focusCamera(point);
}

Ref<Object> screenNamed(const char* name) { return CallCenter::getInstanceOfViewController(name); }

ChangeEventReplay pointRow(const char* className, ChangeEventReplay::PointOperation operation) {
    ChangeEventReplay row = ChangeEventReplay::make(className, 6, "x z itemId", ReplayKind::Point);
    row.onPoint = std::move(operation);
    return row;
}

ChangeEventReplay reportRow(const char* className, int32_t minLength, const char* fields) {
    ChangeEventReplay row = ChangeEventReplay::make(className, minLength, fields, ReplayKind::Report);
    row.playsBackward = true;
    return row;
}

ChangeEventReplay optionalRow(const char* className, int32_t minLength, const char* fields, const char* selector) {
    ChangeEventReplay row = ChangeEventReplay::make(className, minLength, fields, ReplayKind::Optional);
    row.optionalSelector = selector;
    return row;
}

BoardManagerBase& boardManager() { return BoardManagerBase::instance(); }

// A cell row whose board-manager operation takes the cell alone.
template <bool (BoardManagerBase::*operation)(CellBase*)>
bool onCell(ChangeEvent&, CellBase& cell) {
    return (boardManager().*operation)(&cell);
}

// Moves a cell found exact at the event's place to its new place.
template <class Event, bool (*move)(CellBase&, const Vertex&, int32_t)>
bool moveFrom(ChangeEvent& event) {
    auto& e = static_cast<Event&>(event);
    Ref<CellBase> cell = exactCell(e.x, e.z, e.itemId);
    if (!cell) return false;
    const Vertex point = pointFromServerUnits(e.newX, e.newZ);
    if (!move(*cell, point, e.newItemId)) return false;
    ChangeEventPlayBack::focusCamera(point);
    return true;
}

bool moveCell(CellBase& cell, const Vertex& point, int32_t newItemId) { return boardManager().moveCell(&cell, point, newItemId); }
}  // namespace

ChangeEventReplay ChangeEventReplay::make(const char* className, int32_t minLength, const char* fields, ReplayKind kind) {
    ChangeEventReplay row;
    row.className = className;
    row.minLength = minLength;
    row.fields = fields;
    row.kind = kind;
    return row;
}

ChangeEventReplay cellReplay(const char* className, int32_t minLength, const char* fields, ReplayKind kind,
                             ChangeEventReplay::CellOperation operation) {
    ChangeEventReplay row = ChangeEventReplay::make(className, minLength, fields, kind);
    row.onCell = std::move(operation);
    return row;
}

ChangeEventReplay eventReplay(const char* className, int32_t minLength, const char* fields,
                              ChangeEventReplay::EventOperation operation, bool playsBackward) {
    ChangeEventReplay row = ChangeEventReplay::make(className, minLength, fields, ReplayKind::Custom);
    row.onEvent = std::move(operation);
    row.playsBackward = playsBackward;
    return row;
}

std::vector<ChangeEventReplay> frameworkChangeEventReplays() {
    using K = ReplayKind;
    using M = BoardManagerBase;
    std::vector<ChangeEventReplay> rows;
    // ---- cells replayed on the exact cell ----
    rows.push_back(cellReplay("PrepareCellChangeEvent", 6, "x z itemId", K::ExactCellLogged, onCell<&M::prepareCell>));
    rows.push_back(cellReplay("BuildConstructableChangeEvent", 6, "x z itemId", K::ExactCell, onCell<&M::buildConstructable>));
    rows.push_back(cellReplay("UpdateCellChangeEvent", 7, "x z itemId newItemId", K::ExactCell, [](ChangeEvent& e, CellBase& cell) {
        return boardManager().updateCell(&cell, static_cast<UpdateCellChangeEvent&>(e).newItemId);
    }));
    rows.push_back(cellReplay("StartContractCellChangeEvent", 7, "x z itemId secondaryItemId", K::ExactCell,
                           [](ChangeEvent& e, CellBase& cell) {
                               return boardManager().startContractCell(&cell, static_cast<StartContractCellChangeEvent&>(e).secondaryItemId);
                           }));
    rows.push_back(cellReplay("CancelContractCellChangeEvent", 6, "x z itemId", K::ExactCell, onCell<&M::cancelContractCell>));
    rows.push_back(cellReplay("HarvestContractCellChangeEvent", 6, "x z itemId", K::ExactCell, onCell<&M::harvestContractCell>));
    rows.push_back(cellReplay("ClearContractCellChangeEvent", 6, "x z itemId", K::ExactCell, onCell<&M::clearContractCell>));
    rows.push_back(cellReplay("PrepareContractCellChangeEvent", 6, "x z itemId", K::ExactCell, onCell<&M::prepareContractCell>));
    rows.push_back(cellReplay("HarvestCellChangeEvent", 6, "x z itemId", K::ExactCell,
                           [](ChangeEvent&, CellBase& cell) { return boardManager().harvestCell(&cell); }));
    rows.push_back(cellReplay("SellCellChangeEvent", 6, "x z itemId", K::ExactCell, onCell<&M::sellCell>));
    rows.push_back(cellReplay("FertilizeCellChangeEvent", 7, "x z itemId fertilizeCost", K::ExactCell, onCell<&M::fertilizeCell>));
    rows.push_back(cellReplay("FertilizeBuildingChangeEvent", 7, "x z itemId fertilizeCost", K::ExactCell, onCell<&M::fertilizeBuilding>));
    rows.push_back(cellReplay("StoreCellChangeEvent", 6, "x z itemId", K::ExactCellNoCamera, onCell<&M::storeCell>));
    rows.push_back(cellReplay("StartCraftChangeEvent", 7, "x z itemId craftId", K::ExactCellLogged, [](ChangeEvent& e, CellBase& cell) {
        return boardManager().startCraftCell(&cell, static_cast<StartCraftChangeEvent&>(e).craftId);
    }));
    rows.push_back(cellReplay("FertilizeCraftChangeEvent", 6, "x z itemId", K::ExactCellLogged, onCell<&M::fertilizeCraftCell>));
    rows.push_back(cellReplay("HarvestCraftChangeEvent", 7, "x z itemId productItemId", K::ExactCellLogged, onCell<&M::harvestCraftCell>));
    rows.push_back(cellReplay("StoreCraftChangeEvent", 6, "x z itemId", K::ExactCellLogged,
                           [](ChangeEvent&, CellBase& cell) { return boardManager().storeCraftCell(&cell); }));
    rows.push_back(cellReplay("SellCraftChangeEvent", 6, "x z itemId", K::ExactCellLogged, onCell<&M::sellCraftCell>));

    // ---- operations this game's board manager does not offer ----
    rows.push_back(optionalRow("TapOnCellChangeEvent", 6, "x z itemId", "tapOnCell:"));
    rows.push_back(optionalRow("UnlockCellChangeEvent", 6, "x z itemId", "unlockCell:"));
    rows.push_back(optionalRow("ClearCounterCellChangeEvent", 6, "x z itemId", "clearCounter:"));
    rows.push_back(optionalRow("FertilizeHarvestChangeEvent", 7, "x z itemId fertilizeCost", "fertilizeHarvest:"));
    rows.push_back(optionalRow("HarvestRestaurantContractCellChangeEvent", 8, "x z itemId counterX counterZ",
                               "harvestContractCell:toCounter:"));

    // ---- points ----
    rows.push_back(pointRow("AddCellChangeEvent", [](ChangeEvent& e, const Vertex& point) {
        return static_cast<bool>(boardManager().addCellWithPoint(point, static_cast<AddCellChangeEvent&>(e).itemId));
    }));
    rows.push_back(pointRow("UnstoreCellChangeEvent", [](ChangeEvent& e, const Vertex& point) {
        return static_cast<bool>(boardManager().unstoreAtPoint(point, static_cast<UnstoreCellChangeEvent&>(e).itemId));
    }));
    rows.push_back(eventReplay("MoveCellChangeEvent", 9, "x z itemId newX newZ newItemId", moveFrom<MoveCellChangeEvent, moveCell>));
    rows.push_back(eventReplay("PlaceCraftChangeEvent", 9, "x z itemId craftCellX craftCellZ craftCellItemId", [](ChangeEvent& event) {
        auto& e = static_cast<PlaceCraftChangeEvent&>(event);
        Ref<CellBase> craftCell = exactCell(e.craftCellX, e.craftCellZ, e.craftCellItemId);
        if (!craftCell) {
            LOG_DIAG("No craft cell with x:%d, z:%d, and itemId:%d!", e.craftCellX, e.craftCellZ, e.craftCellItemId);
            return false;
        }
        const Vertex point = pointFromServerUnits(e.x, e.z);
        if (!boardManager().placeCraftAtPoint(point, craftCell.get())) return false;
        ChangeEventPlayBack::focusCamera(point);
        return true;
    }));

    // ---- the whole board and purchases ----
    rows.push_back(eventReplay("FertilizeAllChangeEvent", 3, "", [](ChangeEvent&) { return boardManager().fertilizeAll(nullptr) != 0; }));
    rows.push_back(eventReplay("GatherAllAnimalsTreesChangeEvent", 3, "", [](ChangeEvent&) { return boardManager().gatherAllAnimalsTrees() != 0; }));
    rows.push_back(eventReplay("GatherAllWateredBuildingsChangeEvent", 3, "",
                            [](ChangeEvent&) { return boardManager().gatherAllWateredBuildings() != 0; }));
    rows.push_back(eventReplay("BuyAllConstructablePartsChangeEvent", 4, "itemId", [](ChangeEvent& e) {
        Ref<ItemBase> item = ItemBase::loadById(static_cast<BuyAllConstructablePartsChangeEvent&>(e).itemId);
        return boardManager().buyAllPartsForConstructingItem(item.get());
    }));
    rows.push_back(eventReplay("BuyPartChangeEvent", 6, "itemId quantity constructableId", [](ChangeEvent& event) {
        auto& e = static_cast<BuyPartChangeEvent&>(event);
        Ref<ItemBase> item = ItemBase::loadById(e.itemId);
        return boardManager().buyPart(item.get(), e.quantity, e.constructableId);
    }));
    rows.push_back(eventReplay("BuyCraftPartChangeEvent", 6, "itemId quantity craftId", [](ChangeEvent& event) {
        auto& e = static_cast<BuyCraftPartChangeEvent&>(event);
        Ref<ItemBase> item = ItemBase::loadById(e.itemId);
        return boardManager().buyCraftPart(item.get(), e.quantity, e.craftId);
    }));

    // ---- expansions ----
    rows.push_back(eventReplay("AddExpansionChangeEvent", 5, "expansionId withFavor", [](ChangeEvent& event) {
        auto& e = static_cast<AddExpansionChangeEvent&>(event);
        if (!boardManager().addExpansion(e.expansionId, e.withFavor)) return false;
        focusOnExpansion(e.expansionId);
        return true;
    }));
    rows.push_back(eventReplay("AddTimingExpansionChangeEvent", 4, "expansionId", [](ChangeEvent& event) {
        auto& e = static_cast<AddTimingExpansionChangeEvent&>(event);
        if (!boardManager().addTimingExpansion(e.expansionId)) return false;
        focusOnExpansion(e.expansionId);
        return true;
    }));
    rows.push_back(eventReplay("FertilizeExpansionChangeEvent", 5, "expansionId fertilizeCost", [](ChangeEvent& event) {
        auto& e = static_cast<FertilizeExpansionChangeEvent&>(event);
        if (!boardManager().fertilizeExpansion(e.expansionId)) return false;
        focusOnExpansion(e.expansionId);
        return true;
    }));

    // ---- gifts, parts, quests, the avatar ----
    rows.push_back(eventReplay("AcceptGiftChangeEvent", 4, "giftId", [](ChangeEvent& e) {
        GiftReceiver::instance().acceptGift(static_cast<AcceptGiftChangeEvent&>(e).giftId);
        return true;
    }));
    rows.push_back(eventReplay("IgnoreGiftChangeEvent", 4, "giftId", [](ChangeEvent& e) {
        GiftReceiver::instance().ignoreGift(static_cast<IgnoreGiftChangeEvent&>(e).giftId);
        return true;
    }));
    rows.push_back(eventReplay("SendPartChangeEvent", 4, "storyId", [](ChangeEvent& e) {
        performOptionalSelector(screenNamed("PartRequestViewController").get(), "sendPartWithStoryId:",
                                {Value(static_cast<SendPartChangeEvent&>(e).storyId)});
        showIgnored(e);
        return true;
    }));
    rows.push_back(eventReplay("IgnorePartChangeEvent", 4, "storyId", [](ChangeEvent& e) {
        performOptionalSelector(screenNamed("PartRequestViewController").get(), "ignorePartRequestWithStoryId:",
                                {Value(static_cast<IgnorePartChangeEvent&>(e).storyId)});
        showIgnored(e);
        return true;
    }));
    rows.push_back(eventReplay(
        "StartQuestChangeEvent", 4, "questId",
        [](ChangeEvent& e) {
            Ref<QuestBase> quest = QuestBase::loadById(static_cast<StartQuestChangeEvent&>(e).questId);
            if (!quest) return false;
            QuestManagerBase::instance().startQuest(*quest, true);
            return true;
        },
        true));
    rows.push_back(eventReplay(
        "SkipQuestTaskChangeEvent", 6, "questId taskIndex skipCost",
        [](ChangeEvent& event) {
            auto& e = static_cast<SkipQuestTaskChangeEvent&>(event);
            Ref<QuestBase> quest = QuestBase::loadById(e.questId);
            if (!quest) return false;
            Ref<QuestTaskBase> task = quest->taskAtIndex(e.taskIndex);
            if (!task) return false;
            QuestManagerBase::instance().skipTask(*task);
            return true;
        },
        true));
    rows.push_back(eventReplay("SetAvatarChangeEvent", 4, "avatar", [](ChangeEvent& e) {
        performOptionalSelector(screenNamed("GameViewController").get(), "setUserAvatar:",
                                {Value(static_cast<SetAvatarChangeEvent&>(e).avatar)});
        return true;
    }));

    // ---- reports ----
    rows.push_back(reportRow("QuestTaskChangeEvent", 7, "taskType value questId taskIndex"));
    rows.push_back(reportRow("QuestCompletedChangeEvent", 4, "questId"));
    rows.push_back(reportRow("CounterChangeEvent", 4, "payload"));
    rows.push_back(reportRow("CantAffordObjectChangeEvent", 0, ""));
    return rows;
}

ChangeEventPlayBack::ChangeEventPlayBack() {
    for (const auto& [name, entry] : catalogue()) {
        bool isBase = false;
        for (std::string_view base : kBaseClasses) isBase = isBase || name == base;
        if (!isBase) enterClass(name);
    }
    addReplays(frameworkChangeEventReplays());
}

void ChangeEventPlayBack::enterClass(const std::string& className) {
    auto entry = catalogue().find(className);
    if (entry == catalogue().end() || !entry->second.abbreviation) return;
    changeEventMapper_[entry->second.abbreviation] = className;
    Replayable replayable{entry->second.cls, replayOf(className), {}};
    if (replayable.row)
        for (const std::string& name : replayable.row->fieldNames)
            replayable.fields.push_back(name == "-" ? nullptr : replayable.cls->fieldNamed(name));
    replayByAbbreviation_[entry->second.abbreviation] = std::move(replayable);
}

void ChangeEventPlayBack::addReplays(std::vector<ChangeEventReplay> rows) {
    for (ChangeEventReplay& row : rows) {
        const std::string name = row.className;
        row.fieldNames = fieldNamesOf(row.fields);
        row.appliedMessage = String(std::string("Applied ") + row.className);
        row.ignoredMessage = ignoredMessage(row.className);
        replays_[name] = std::move(row);
        enterClass(name);
    }
}

const ChangeEventReplay* ChangeEventPlayBack::replayOf(std::string_view className) const {
    auto it = replays_.find(className);
    return it == replays_.end() ? nullptr : &it->second;
}

bool ChangeEventPlayBack::fills(const Replayable& replayable, const Array& record) {
    const ChangeEventReplay& row = *replayable.row;
    if (static_cast<int64_t>(record.count()) < row.minLength) return false;
    const std::vector<std::string>& names = row.fieldNames;
    for (size_t i = 0; i < names.size() && 3 + i < record.count(); ++i) {
        const FieldInfo* field = replayable.fields[i];
        if (names[i] != "-" && (!field || !field->set)) {
            LOG_DIAG("ChangeEventPlayBack: %s has no field %s", replayable.cls->name(), names[i].c_str());
            return false;
        }
    }
    return true;
}

bool ChangeEventPlayBack::assignFromArray(ChangeEvent& event, const Replayable& replayable, const Array& record) {
    if (!fills(replayable, record)) return false;
    if (record.count() > 0) event.version = record.intAtIndex(0);
    if (record.count() > 1) event.time = record.intAtIndex(1);
    for (size_t i = 0; i < replayable.fields.size() && 3 + i < record.count(); ++i) {
        const FieldInfo* field = replayable.fields[i];
        if (!field) continue;
        const size_t index = 3 + i;
        const Value element = record.objectAtIndex(index);
        if (field->kind == FieldKind::Int32) field->set(event, Value(record.intAtIndex(index)));
        else if (field->kind == FieldKind::Int64) field->set(event, Value(static_cast<long long>(longFromElement(element))));
        else if (field->kind == FieldKind::Bool) field->set(event, Value(boolFromElement(element)));
        else field->set(event, element);
    }
    return true;
}

const ChangeEventPlayBack::Replayable* ChangeEventPlayBack::replayableOf(const Array& record) const {
    if (record.count() <= 2) return nullptr;
    const String* abbreviation = record[2].stringPtr();
    if (!abbreviation) return nullptr;
    auto mapped = replayByAbbreviation_.find(abbreviation->view());
    return mapped == replayByAbbreviation_.end() || !mapped->second.row ? nullptr : &mapped->second;
}

Ref<ChangeEvent> ChangeEventPlayBack::filledEvent(const Replayable& replayable, const Array& record) {
    Ref<ChangeEvent> event = cast<ChangeEvent>(replayable.cls->createInstance());
    if (!event || !assignFromArray(*event, replayable, record)) return nullptr;
    const ChangeEventReplay& row = *replayable.row;
    if (row.acceptsFilled && !row.acceptsFilled(*event)) return nullptr;
    return event;
}

Ref<ChangeEvent> ChangeEventPlayBack::getChangeEventFromEvent(const Array& record, const ChangeEventReplay** replay) const {
    const Replayable* replayable = replayableOf(record);
    Ref<ChangeEvent> event = replayable ? filledEvent(*replayable, record) : Ref<ChangeEvent>();
    if (event && replay) *replay = replayable->row;
    return event;
}

Vertex ChangeEventPlayBack::pointFromServerUnits(int32_t x, int32_t z) {
    Vertex point;
    vertexFromServerUnits(point, static_cast<float>(x), 0, static_cast<float>(z));
    return point;
}

Ref<CellBase> ChangeEventPlayBack::exactCell(int32_t x, int32_t z, int32_t itemId) {
    BoardBase* board = playbackBoard();
    return board ? board->exactCellAtServerPoint(x, z, itemId) : Ref<CellBase>();
}

void ChangeEventPlayBack::focusCamera(const Vertex& point) {
    if (GameControllerBase* controller = SingletonSlot<GameControllerBase>::existing()) controller->focusCameraOnPoint(point);
}

bool ChangeEventPlayBack::replay(ChangeEvent& event, const ChangeEventReplay& row) const {
    switch (row.kind) {
        case ReplayKind::ExactCell:
        case ReplayKind::ExactCellLogged:
        case ReplayKind::ExactCellNoCamera: {
            const int32_t itemId = valueForKey(event, "itemId").intValue();
            Ref<CellBase> cell = exactCell(event.x, event.z, itemId);
            if (!cell) {
                if (row.kind == ReplayKind::ExactCellLogged)
                    LOG_DIAG("No cell with x:%d, z:%d, and itemId:%d!", event.x, event.z, itemId);
                return false;
            }
            // The cell stays alive through the action (a sale takes it off the board).
            if (!row.onCell(event, *cell)) return false;
            if (row.kind != ReplayKind::ExactCellNoCamera) focusCamera(cell->point());
            return true;
        }
        case ReplayKind::Point: {
            const Vertex point = pointFromServerUnits(event.x, event.z);
            if (!row.onPoint(event, point)) return false;
            focusCamera(point);
            return true;
        }
        case ReplayKind::Report:
            PlayBackManager::instance().setPlayBackMessage(row.ignoredMessage);
            return true;
        case ReplayKind::Optional: {
            Ref<CellBase> cell = exactCell(event.x, event.z, valueForKey(event, "itemId").intValue());
            if (!cell) return false;
            const std::optional<Value> answer = performOptionalSelector(&boardManager(), row.optionalSelector, {Value(cell)});
            if (!answer || (!answer->boolValue() && answer->isNil())) return false;
            focusCamera(cell->point());
            return true;
        }
        case ReplayKind::Custom: return row.onEvent && row.onEvent(event);
    }
    return false;
}

bool ChangeEventPlayBack::playForward(const Array& record) {
    const Replayable* replayable = replayableOf(record);
    if (!replayable) return false;
    const ChangeEventReplay& row = *replayable->row;
    PlayBackManager& manager = PlayBackManager::instance();
    // A report redoes nothing: no event is made for it, its record need only fill one. Its
    // "Applied" message would give way to "Ignore" at once, so only the latter is shown.
    if (row.kind == ReplayKind::Report && !row.acceptsFilled) {
        if (!replayable->cls->canCreateInstances() || !fills(*replayable, record)) return false;
        manager.setPlayBackMessage(row.ignoredMessage);
        return true;
    }
    Ref<ChangeEvent> event = filledEvent(*replayable, record);
    if (!event) return false;
    // A record that holds its moment in milliseconds is replayed at that moment, the middle of
    // its millisecond, so what the replay records reads the same.
    const auto named = std::find(row.fieldNames.begin(), row.fieldNames.end(), "nowInMilliseconds");
    const size_t at = 3 + static_cast<size_t>(named - row.fieldNames.begin());
    if (named != row.fieldNames.end() && at < record.count()) {
        const long long milliseconds = longFromElement(record.objectAtIndex(at));
        if (milliseconds / 1000 == record.intAtIndex(1)) manager.setTime((static_cast<double>(milliseconds) + 0.5) / 1000);
    }
    manager.setPlayBackMessage(row.appliedMessage);
    return replay(*event, row);
}

bool ChangeEventPlayBack::playBackward(const Array& record) {
    const ChangeEventReplay* row = nullptr;
    Ref<ChangeEvent> event = getChangeEventFromEvent(record, &row);
    return row && row->playsBackward;
}
