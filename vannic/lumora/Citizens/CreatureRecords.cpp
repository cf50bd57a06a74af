#include "vannic/lumora/Citizens/CreatureRecords.h"

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/lumora/Shell/GameContext.h"

DEFINE_CLASS(Creature)
DEFINE_CLASS(CreatureType)



// Made once: the schedule's key stays the text first made.
String Creature::incomeScheduleIdString() const {
    if (incomeScheduleIdString_.isEmpty())
        const_cast<Creature*>(this)->incomeScheduleIdString_ = format("%d", incomeScheduleId_);
    return incomeScheduleIdString_;
}

// ---- creature types ----

namespace {
// The names of the types of one `creatureTypes` dictionary, as they were when first asked.
struct NameIndex {
    WeakRef<Dictionary> source;
    Ref<Dictionary> byName;
};

NameIndex& nameIndex() {
    static NameIndex index;
    return index;
}
}  // namespace

Ref<CreatureType> CreatureType::loadByType(int32_t type) {
    Ref<Dictionary> types = GameContext::instance().creatureTypes();
    return types ? types->objectForKey(items_detail::decimalKey(type)).as<CreatureType>() : Ref<CreatureType>();
}

Ref<CreatureType> CreatureType::loadByName(const String& name) {
    Ref<Dictionary> types = GameContext::instance().creatureTypes();
    if (!types) return {};
    NameIndex& index = nameIndex();
    // New game data brings a new dictionary, and with it a new index.
    if (!index.byName || index.source.lock() != types) {
        index.source = types;
        index.byName = Dictionary::mutableDictionary();
        for (const Dictionary::Entry& entry : *types)
            if (Ref<CreatureType> type = entry.value.as<CreatureType>()) index.byName->setObject(Value(type), Value(type->name()));
    }
    return index.byName->objectForKey(name).as<CreatureType>();
}

String CreatureType::unlockId() const { return format("type%d", subcategoryType_); }

bool CreatureType::isUnlocked() const {
    if (!isLocked()) return true;
    UserInfoBase* player = items_detail::player();
    return player && player->isItemUnlocked(Value(unlockId()));
}

void CreatureType::unlock() const {
    if (UserInfoBase* player = items_detail::player()) player->unlockItem(Value(unlockId()));
}

void registerCreatureRecordClasses() {
    ModelObjectManager::instance().registerClass<Creature>();
    ModelObjectManager::instance().registerClass<CreatureType>();
}
