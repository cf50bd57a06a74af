#include "vannic/framework/ChangeEvents/ChangeEvent.h"

#include <string_view>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/ChangeEvents/ChangeEventExpansion.h"
#include "vannic/framework/ChangeEvents/ChangeEventServices.h"
#include "vannic/framework/ChangeEvents/RecordWriter.h"

DEFINE_CLASS(ChangeEvent)

void ChangeEvent::declareFields(ClassInfoBuilder<ChangeEvent>& b) {
    ce_detail::addField<&ChangeEvent::version>(b, "version");
    ce_detail::addField<&ChangeEvent::time>(b, "time");
    ce_detail::addField<&ChangeEvent::x>(b, "x");
    ce_detail::addField<&ChangeEvent::z>(b, "z");
    ce_detail::addField<&ChangeEvent::collectionItemId>(b, "collectionItemId");
    ce_detail::addField<&ChangeEvent::lootItemIds>(b, "lootItemIds");
}

std::string ce_detail::setterSelector(const char* name) {
    std::string selector = "set";
    selector += name;
    if (selector.size() > 3 && selector[3] >= 'a' && selector[3] <= 'z') selector[3] = static_cast<char>(selector[3] - 'a' + 'A');
    selector += ':';
    return selector;
}

const char* ChangeEvent::abbreviation() { return "Derived class should implement this abbreviation method."; }

void ChangeEvent::writeRecord(RecordWriter& w) const {
    w.integer(version);
    w.raw(',');
    w.integer(time);
    w.raw(',');
    w.raw(classAbbreviation());
}

String ChangeEvent::csv() const {
    std::string record;
    RecordWriter w(record);
    writeRecord(w);
    return String(record);
}

void ChangeEvent::appendApiCsv(std::string& out) const {
    RecordWriter w(out);
    writeRecord(w);
    w.field(collectionItemId);
    if (!lootItemIds.isEmpty()) w.field(lootItemIds);
}

String ChangeEvent::apiCsv() const {
    std::string record;
    appendApiCsv(record);
    return String(record);
}

String ChangeEvent::apiCsvOfEvents(const Array* events) {
    std::string batch;
    batch.reserve(1000);
    if (!events) return String(batch);
    bool first = true;
    for (const Value& element : *events) {
        ChangeEvent* event = element.ptr<ChangeEvent>();
        if (!event) {
            LOG_DIAG("change events: %@ in the upload list is not a change event; left out", element);
            continue;
        }
        if (!first) batch.push_back(';');
        first = false;
        event->appendApiCsv(batch);
    }
    return String(batch);
}

namespace {

// A field the event's class declares (or inherits), as an int; `declared` says whether there is one.
int32_t declaredInt(const ChangeEvent& event, const char* name, bool& declared) {
    const FieldInfo* field = event.classInfo().fieldNamed(name);
    declared = field != nullptr;
    return field ? field->get(event).intValue() : 0;
}

String decimal(int64_t value) { return format("%lld", static_cast<long long>(value)); }

bool isContractAction(std::string_view action) {
    for (std::string_view contract : {"cfc", "hcfc", "hfc", "clearfc", "pfc", "scc"})
        if (action == contract) return true;
    return false;
}

}  // namespace

Ref<Dictionary> ChangeEvent::normalizedChange(ChangeEvent& event) {
    ChangeEventServices& services = ChangeEventServices::instance();
    Ref<Dictionary> change = Dictionary::mutableDictionary(14);

    String record = event.csv();
    std::string_view action = record.view();
    for (int skip = 0; skip < 2; ++skip) {
        size_t comma = action.find(',');
        action = comma == std::string_view::npos ? std::string_view() : action.substr(comma + 1);
    }
    action = action.substr(0, action.find(','));
    const bool gridUnits = action == "rg" || action == "rw";

    change->setObject(decimal(event.version), "version");
    change->setObject(decimal(event.time), "time");
    change->setObject(String(action), "action");
    change->setObject(decimal(event.x), "x");
    change->setObject(decimal(event.z), "z");
    change->setObject(decimal(gridUnits ? int64_t{event.x} * 120 : event.x), "sx");
    change->setObject(decimal(gridUnits ? int64_t{event.z} * 120 : event.z), "sz");

    bool hasNewItemId = false, hasItemId = false, hasCitizenId = false, hasSecondary = false, hasInteraction = false;
    const int32_t newItemId = declaredInt(event, "newItemId", hasNewItemId);
    const int32_t ownItemId = declaredInt(event, "itemId", hasItemId);
    const int32_t citizenId = declaredInt(event, "citizenId", hasCitizenId);
    const int32_t ownSecondary = declaredInt(event, "secondaryItemId", hasSecondary);
    const int32_t interactionId = declaredInt(event, "interactionId", hasInteraction);
    Ref<Object> citizen = hasCitizenId ? services.citizenWithId(citizenId) : Ref<Object>();

    int32_t itemId = 0;
    if (action == "mcfctcce") itemId = ownItemId;
    else if (hasNewItemId) itemId = newItemId;
    else if (hasItemId) itemId = ownItemId;
    else if (citizen) itemId = services.itemIdOfCitizen(*citizen);

    Ref<Object> cell = gridUnits ? Ref<Object>() : services.cellAt(event.x, event.z, itemId);
    int32_t secondaryItemId = 0;
    if (hasSecondary) {
        secondaryItemId = ownSecondary;
    } else if (action == "mcfctcce") {
        bool declared = false;
        secondaryItemId = declaredInt(event, "citizenItemId", declared);
    } else if (isContractAction(action) && cell) {
        secondaryItemId = services.secondaryItemIdOfCell(*cell);
    }

    change->setObject(decimal(itemId), "itemId");
    change->setObject(decimal(secondaryItemId), "secondaryItemId");
    change->setObject(decimal(hasInteraction ? interactionId : 0), "interactionId");
    change->setObject(String(event.isLootEligible() ? "1" : "0"), "isLootEligible");
    change->setObject(Value(&event), "ce");
    if (cell) change->setObject(Value(cell), "cell");
    if (citizen) change->setObject(Value(citizen), "citizen");
    return change;
}

void ChangeEvent::decorate(ChangeEvent& event, bool isCollectionEnabled, int64_t playerLevel, bool isLootEnabled) {
    if (isCollectionEnabled && playerLevel > 3) event.collectionItemId = 0;
    if (!isLootEnabled) return;
    Ref<Object> loot = ChangeEventServices::instance().objectWithName("LootManagerProtocol");
    event.lootItemIds = performSelector(loot.get(), "selectLootItems:", {Value(normalizedChange(event))}).string();
}
