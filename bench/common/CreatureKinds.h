#pragma once
// Shared by the creature benchmarks: the game's classes registered, the clock stopped at
// `now`, constants of one feeding a level with per-creature homes, and two creature kinds,
// 2001 "Ember" (fire, type number 3) and 2002 "Frost" (ice, 5). Answers the items so that a
// benchmark can add its buildings before setting them.

#include <string>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace bench {

// `creature`, when given, is each kind's creature record.
inline Ref<Dictionary> setUpCreatureKinds(int32_t now, const Value& creature = Value()) {
    Clock::setCurrent(make<ManualClock>(now));
    registerGameModelClasses();
    AppInit::setUpClassFactory();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setUserCitizenEnabled(true);
    constants->setNumberOfFeedingPerLevel(1);
    constants->setTypeToSubcategoryMap(Dictionary::with({{"fire", 3}, {"ice", 5}}));
    GameContext::instance().setAppConstants(constants);
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    const char* const names[] = {"Ember", "Frost"};
    const char* const types[] = {"fire", "ice"};
    for (int k = 0; k < 2; ++k) {
        Ref<Item> kind = make<Item>();
        kind->setId(2001 + k);
        kind->setCategory(1);
        kind->setName(names[k]);
        kind->setTypes(Array::with({Value(types[k])}));
        if (!creature.isNil()) kind->setCreature(creature);
        items->setObject(Value(kind), Value(std::to_string(kind->id())));
    }
    return items;
}

}  // namespace bench
