#include "vannic/framework/ChangeEvents/ChangeEventEncoders.h"

#include <algorithm>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/UserDefaults.h"
#include "vannic/framework/ChangeEvents/ChangeEventServices.h"

namespace {

// Lists come from raisers and from stored events; a short list is written with 0 in place
// of the missing element rather than read past its end.
int32_t intAt(const Ref<Array>& list, size_t index, const char* listName) {
    if (list && index < list->count()) return (*list)[index].intValue();
    LOG_DIAG("change event: %s has no element %zu; 0 written", listName, index);
    return 0;
}

// An entry of a dictionary, or a field of an object; nil for anything else.
Value entryOf(const Value& element, const char* key) {
    if (Object* object = element.object()) return valueForKey(*object, key);
    LOG_DIAG("change event: list element %@ has no \"%s\"; 0 written", element, key);
    return Value();
}

int32_t intOf(const Value& element, const char* key) { return entryOf(element, key).intValue(); }

// Coordinates in grid units, written in server units; wraps as 32-bit arithmetic does.
int32_t times120(int32_t gridUnits) { return static_cast<int32_t>(static_cast<uint32_t>(gridUnits) * 120u); }

size_t countOf(const Ref<Array>& list) { return list ? list->count() : 0; }

}  // namespace

namespace ChangeEventEncoders {

void cellIdWhileEnabled(RecordWriter& w, int32_t cellId) {
    if (ConfigManager::instance().C_ENABLE_CELL_IDS()) w.field(cellId);
}

void socialAccessToken(RecordWriter& w) {
    ChangeEventServices& services = ChangeEventServices::instance();
    w.field(services.isTransportEncrypted() ? services.socialAccessToken() : String());
}

void parts(RecordWriter& w, const Ref<Array>& objectIds, const Ref<Array>& quantities, const Ref<Array>& costs) {
    w.beginField();
    for (size_t i = 0; i < countOf(costs); ++i) {
        if (i > 0) w.raw('_');
        w.integer(intAt(objectIds, i, "objectIds"));
        w.raw('#');
        w.integer(intAt(quantities, i, "quantities"));
        w.raw('#');
        w.integer(intAt(costs, i, "costs"));
    }
}

void cellsWithCount(RecordWriter& w, const Ref<Array>& cells) {
    w.beginField();
    w.unsignedInteger(countOf(cells));
    if (!cells) return;
    for (const Value& cell : *cells) {
        w.field(intOf(cell, "x"));
        w.field(intOf(cell, "z"));
        w.field(intOf(cell, "itemId"));
    }
}

void idsWithCount(RecordWriter& w, const Ref<Array>& entries) {
    w.beginField();
    w.unsignedInteger(countOf(entries));
    if (!entries) return;
    for (const Value& entry : *entries) w.field(intOf(entry, "id"));
}

void eachAsInt(RecordWriter& w, const Ref<Array>& list) {
    if (!list) return;
    for (const Value& element : *list) w.field(static_cast<int32_t>(element.intValue()));
}

void eachAsText(RecordWriter& w, const Ref<Array>& list) {
    if (!list) return;
    for (const Value& element : *list) {
        w.beginField();
        w.description(element);
    }
}

void costsOfObjects(RecordWriter& w, int32_t type, const Ref<Array>& objectIds, const Ref<Array>& costs,
                    const Ref<Array>& quantities) {
    size_t offset = 0;
    if (type == 2 || type == 53) {
        w.field(intAt(objectIds, 0, "objectIds"));
        offset = 1;
    }
    for (size_t i = 0; i < countOf(costs); ++i) {
        w.beginField();
        w.integer(intAt(costs, i, "costs"));
        w.raw('#');
        w.integer(intAt(quantities, i, "quantities"));
        w.raw('#');
        w.integer(intAt(objectIds, i + offset, "objectIds"));
    }
}

void keyedPairs(RecordWriter& w, const Ref<Array>& list, const char* keyA, const char* keyB) {
    w.beginField();
    for (size_t i = 0; i < countOf(list); ++i) {
        if (i > 0) w.raw('_');
        w.integer(intOf((*list)[i], keyA));
        w.raw('#');
        w.integer(intOf((*list)[i], keyB));
    }
}

void keyedInts(RecordWriter& w, const Ref<Dictionary>& map) {
    w.beginField();
    if (!map) return;
    for (const auto& entry : *map) {
        w.raw('_');
        w.description(entry.key);
        w.raw('#');
        w.integer(entry.value.intValue());
    }
}

void gridTriples(RecordWriter& w, const Ref<Array>& list) {
    w.beginField();
    if (!list) return;
    for (const Value& element : *list) {
        Ref<Array> triple = element.as<Array>();
        w.raw('_');
        w.integer(times120(intAt(triple, 0, "a grid entry")));
        w.raw('#');
        w.integer(times120(intAt(triple, 1, "a grid entry")));
        w.raw('#');
        w.integer(intAt(triple, 2, "a grid entry"));
    }
}

void prefixedTexts(RecordWriter& w, const Ref<Array>& list) {
    w.beginField();
    if (!list) return;
    for (const Value& element : *list) {
        w.raw('_');
        w.description(element);
    }
}

void clanCastleUnits(RecordWriter& w, const Value& units) {
    w.beginField();
    if (units.isNilOrNull() || (units.isString() && units.string() == "[empty]")) return;
    Dictionary* map = units.ptr<Dictionary>();
    if (!map) {
        LOG_DIAG("change event: clan castle units %@ are neither units nor \"[empty]\"; none written", units);
        return;
    }
    for (const auto& entry : *map) {
        w.raw('_');
        w.integer(intOf(entry.value, "itemId"));
        w.raw('#');
        w.integer(entryOf(entry.value, "count").longLongValue());
    }
}

void champions(RecordWriter& w, const Ref<Dictionary>& map) {
    w.beginField();
    if (!map) return;
    for (const auto& entry : *map) {
        w.raw('_');
        w.integer(entry.key.intValue());
        w.raw('#');
        w.integer(entry.value.intValue());
    }
}

void inputHistory(RecordWriter& w, const Ref<Dictionary>& map) {
    w.beginField();
    if (!map) return;
    for (const auto& entry : *map) {
        Dictionary* input = entry.value.ptr<Dictionary>();
        w.raw('_');
        w.description(entry.key);
        for (const char* key : {"x", "z", "unitId"}) {
            w.raw('#');
            w.integer(input ? input->intForKey(key) : 0);
        }
    }
}

void wallPositions(RecordWriter& w, const Ref<Array>& cells) {
    w.beginField();
    if (!cells) return;
    for (const Value& cell : *cells) {
        w.raw('#');
        w.integer(intOf(cell, "x"));
        w.raw('_');
        w.integer(intOf(cell, "z"));
    }
}

void digests(RecordWriter& w, const Ref<Array>& list) {
    for (size_t i = 0; i < countOf(list); ++i) {
        if (i == 0) w.beginField();
        else w.raw('#');
        w.description((*list)[i]);
    }
}

void saleText(RecordWriter& w, const String& userId, int32_t itemId, int64_t quantity, int32_t price, int32_t startTime,
              int32_t scheduledSoldTime, int32_t slotIndex, int32_t flag) {
    w.beginField();
    w.text(userId);
    for (int64_t value : {int64_t{itemId}, quantity, int64_t{price}, int64_t{startTime}, int64_t{scheduledSoldTime},
                          int64_t{slotIndex}, int64_t{flag}}) {
        w.raw('#');
        w.integer(value);
    }
}

void saleText(RecordWriter& w, const String& userId, int32_t itemId, int64_t quantity, int32_t price, int32_t startTime,
              int32_t scheduledSoldTime, int32_t slotIndex, int32_t flag, int32_t tradingPostSlotIndex) {
    saleText(w, userId, itemId, quantity, price, startTime, scheduledSoldTime, slotIndex, flag);
    w.raw('#');
    w.integer(tradingPostSlotIndex);
}

void jsonWithHashes(RecordWriter& w, const Ref<Dictionary>& map) {
    String json = map ? JsonParser::JSONRepresentation(Value(map)) : String();
    w.field(json.isNil() ? json : json.stringByReplacingOccurrencesOfString(",", "#"));
}

void repairList(RecordWriter& w, const Ref<Array>& repairs) {
    joinedTexts(w, repairs, "$");
}

void prizeList(RecordWriter& w, const Ref<Dictionary>& prizes) {
    w.beginField();
    if (!prizes) return;
    // By the keys' numbers; a key that is not a text (the server sends texts) goes after
    // them, so the order stays consistent whatever the keys.
    std::vector<const Dictionary::Entry*> entries;
    for (const auto& entry : *prizes) entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(), [](const Dictionary::Entry* a, const Dictionary::Entry* b) {
        if (a->key.isString() != b->key.isString()) return a->key.isString();
        return a->key.isString() && a->key.intValue() < b->key.intValue();
    });
    bool first = true;
    auto writePrize = [&](const Value& key, const Value& prize) {
        Dictionary* fields = prize.ptr<Dictionary>();
        if (!fields) LOG_DIAG("change event: mining prize %@ under %@ is not a dictionary; 0 written", prize, key);
        if (!first) w.raw('$');
        first = false;
        w.description(key);
        auto addRewardField = [&](const char* name) {
            w.raw('#');
            w.integer(fields ? fields->intForKey(name) : 0);
        };
        addRewardField("movesUsed");
        addRewardField("itemId");
        addRewardField("quantity");
        if (fields && fields->containsKey("stageId")) addRewardField("stageId");
        if (fields && fields->containsKey("isBonus")) addRewardField("isBonus");
    };
    for (const Dictionary::Entry* entry : entries) {
        if (Array* list = entry->value.ptr<Array>()) {
            for (const Value& prize : *list) writePrize(entry->key, prize);
        } else {
            writePrize(entry->key, entry->value);
        }
    }
}

void ingredientList(RecordWriter& w, const Ref<Dictionary>& ingredients) {
    w.beginField();
    if (!ingredients) return;
    bool first = true;
    for (const auto& entry : *ingredients) {
        if (!first) w.raw('#');
        first = false;
        w.description(entry.key);
        w.raw('_');
        w.integer(entry.value.intValue());
    }
}

void shopperList(RecordWriter& w, const Ref<Array>& shoppers) {
    w.beginField();
    if (!shoppers) return;
    const size_t start = w.out().size();
    for (const Value& shopper : *shoppers) {
        if (w.out().size() > start) w.raw('_');
        w.description(shopper);
    }
}

void bundleMap(RecordWriter& w, const Ref<Dictionary>& map) {
    if (!map) return;
    bool first = true;
    for (const auto& entry : *map) {
        if (first) w.beginField();
        else w.raw('$');
        first = false;
        w.description(entry.key);
        w.raw('#');
        w.integer(entry.value.intValue());
    }
}

void notificationList(RecordWriter& w, const Ref<Array>& notifications) {
    w.beginField();
    w.unsignedInteger(countOf(notifications));
    if (countOf(notifications) == 0) return;
    Ref<Dictionary> fireTimes = UserDefaults::standardUserDefaults()->dictionaryForKey("localNotificationServerTime");
    if (!fireTimes) return;
    for (const Value& notification : *notifications) {
        Ref<Dictionary> userInfo = entryOf(notification, "userInfo").as<Dictionary>();
        String name = userInfo ? userInfo->stringForKey("name") : String();
        if (name.isEmpty()) name = entryOf(notification, "alertBody").string();
        w.field(static_cast<int32_t>(fireTimes->intForKey(name)));
        w.field(name);
    }
}

void joinedTexts(RecordWriter& w, const Ref<Array>& list, const char* separator) {
    w.beginField();
    for (size_t i = 0; i < countOf(list); ++i) {
        if (i > 0) w.raw(separator);
        w.description((*list)[i]);
    }
}

void itemQuantityList(RecordWriter& w, const Ref<Array>& itemMap) {
    w.beginField();
    for (size_t i = 0; i < countOf(itemMap); ++i) {
        if (i > 0) w.raw('_');
        w.description(entryOf((*itemMap)[i], "itemId"));
        w.raw(':');
        w.description(entryOf((*itemMap)[i], "quantity"));
    }
}

void characterList(RecordWriter& w, const Ref<Dictionary>& characterMap) {
    w.beginField();
    if (!characterMap) return;
    for (const auto& entry : *characterMap) {
        w.raw('_');
        w.description(entry.key);
        w.raw('#');
        // A single value stands for a list of one.
        Array* characters = entry.value.ptr<Array>();
        if (!characters) {
            w.description(entry.value);
            continue;
        }
        for (size_t i = 0; i < characters->count(); ++i) {
            if (i > 0) w.raw(':');
            w.description((*characters)[i]);
        }
    }
}

}  // namespace ChangeEventEncoders
