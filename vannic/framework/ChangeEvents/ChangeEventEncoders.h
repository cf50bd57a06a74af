#pragma once
// The encodings of the catalogue's list values, named by its (Encode, ...) items. Each
// writes one or more record values with the writer; lists nest their entries with
// separators of their own ("_", "#", "$", ":", "-"). A missing list counts as empty; an
// element that cannot be read (an index past the end, an entry of the wrong kind) reads
// as 0 and is logged. Internal to the change-event library.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/ChangeEvents/RecordWriter.h"

namespace ChangeEventEncoders {

// The cell id while C_ENABLE_CELL_IDS is on, read as the record is written; else nothing.
void cellIdWhileEnabled(RecordWriter& w, int32_t cellId);
// The social network's token, or "(null)" (ChangeEventServices says when a token may go out).
void socialAccessToken(RecordWriter& w);

// One value: the parts "objectId#quantity#cost" joined by "_", as many as there are costs.
void parts(RecordWriter& w, const Ref<Array>& objectIds, const Ref<Array>& quantities, const Ref<Array>& costs);
// The number of cells, then x, z and itemId of each as three values.
void cellsWithCount(RecordWriter& w, const Ref<Array>& cells);
// The number of entries, then each entry's "id" as a value.
void idsWithCount(RecordWriter& w, const Ref<Array>& entries);
// Each element as an int value.
void eachAsInt(RecordWriter& w, const Ref<Array>& list);
// Each element as a text value.
void eachAsText(RecordWriter& w, const Ref<Array>& list);
// For purchase types 2 and 53 the leading object id (the craft) as a value; then per cost
// one value "cost#quantity#objectId".
void costsOfObjects(RecordWriter& w, int32_t type, const Ref<Array>& objectIds, const Ref<Array>& costs,
                    const Ref<Array>& quantities);
// One value: "a#b" of the two int entries of each dictionary, joined by "_".
void keyedPairs(RecordWriter& w, const Ref<Array>& list, const char* keyA, const char* keyB);

// Battle results: one value each; every entry begins with "_".
void keyedInts(RecordWriter& w, const Ref<Dictionary>& map);          // "_key#int"
void gridTriples(RecordWriter& w, const Ref<Array>& list);            // "_x*120#z*120#third"
void prefixedTexts(RecordWriter& w, const Ref<Array>& list);          // "_text"
void clanCastleUnits(RecordWriter& w, const Value& units);            // "_itemId#count"; "[empty]" is empty
void champions(RecordWriter& w, const Ref<Dictionary>& map);          // "_keyAsInt#int"
void inputHistory(RecordWriter& w, const Ref<Dictionary>& map);       // "_key#x#z#unitId"

// One value: "#x_z" of each cell.
void wallPositions(RecordWriter& w, const Ref<Array>& cells);
// One value: the digests joined by "#"; nothing at all when there are none.
void digests(RecordWriter& w, const Ref<Array>& list);
// One value: "userId#itemId#quantity#price#startTime#scheduledSoldTime#slotIndex#flag",
// with "#tradingPostSlotIndex" after it for a trading-post purchase.
void saleText(RecordWriter& w, const String& userId, int32_t itemId, int64_t quantity, int32_t price, int32_t startTime,
              int32_t scheduledSoldTime, int32_t slotIndex, int32_t flag);
void saleText(RecordWriter& w, const String& userId, int32_t itemId, int64_t quantity, int32_t price, int32_t startTime,
              int32_t scheduledSoldTime, int32_t slotIndex, int32_t flag, int32_t tradingPostSlotIndex);
// One value: the map as compact JSON with every "," written as "#".
void jsonWithHashes(RecordWriter& w, const Ref<Dictionary>& map);
// Mining: the repairs joined by "$"; the prizes ordered by their numeric keys, each entry
// "key#movesUsed#itemId#quantity[#stageId][#isBonus]", joined by "$".
void repairList(RecordWriter& w, const Ref<Array>& repairs);
void prizeList(RecordWriter& w, const Ref<Dictionary>& prizes);
// One value: "ingredient_quantity" entries joined by "#".
void ingredientList(RecordWriter& w, const Ref<Dictionary>& ingredients);
// One value: the shoppers joined by "_"; an empty first shopper adds nothing.
void shopperList(RecordWriter& w, const Ref<Array>& shoppers);
// One value of "key#count" entries joined by "$"; nothing at all for an empty map.
void bundleMap(RecordWriter& w, const Ref<Dictionary>& map);
// The number of notifications, then per notification its fire time on the server clock and
// its name (the user-info "name", or the alert text), once the fire times are stored.
void notificationList(RecordWriter& w, const Ref<Array>& notifications);
// One value: the elements' texts joined by the separator.
void joinedTexts(RecordWriter& w, const Ref<Array>& list, const char* separator);
// One value: "itemId:quantity" of each dictionary, joined by "_".
void itemQuantityList(RecordWriter& w, const Ref<Array>& itemMap);
// One value: "_key#a:b:..." per key, the key's list joined by ":".
void characterList(RecordWriter& w, const Ref<Dictionary>& characterMap);

}  // namespace ChangeEventEncoders
