#pragma once
// Every change-event class, declared from the catalogue (ChangeEventCatalogue.h): public
// typed fields that raisers fill before queueing the event,
//
//   Ref<MoveCellChangeEvent> ev = make<MoveCellChangeEvent>();
//   ev->time = context.now();
//   ev->x = 240; ev->z = 360; ev->itemId = 1203;
//   ev->newX = 480; ev->newZ = 600; ev->newItemId = 1303;
//
// and the record, reflection and registration that the catalogue row gives them.

#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/ChangeEvents/ChangeEvent.h"
#include "vannic/framework/ChangeEvents/ChangeEventExpansion.h"

#define CHANGE_EVENT_SLICE(n) 1
#define CHANGE_EVENT(Class, Base, Abbreviation, Registration, ...) \
    class Class : public Base {                                    \
        CE_CLASS_HEAD(Class, Base)                                 \
        CE_FOR_EACH(CE_DECLARE, __VA_ARGS__)                       \
    };
#include "vannic/framework/ChangeEvents/ChangeEventCatalogue.h"
#undef CHANGE_EVENT
#undef CHANGE_EVENT_SLICE

// Every class of the family, ChangeEvent first and every class after its base.
const std::vector<const ClassInfo*>& changeEventClasses();

// Makes the registered classes known to the model-class registry, so that model JSON can
// name them; the others are made only by their raisers. Called once at start-up, after
// registerPALClasses().
void registerChangeEventClasses();
