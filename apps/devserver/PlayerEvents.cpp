#include "apps/devserver/PlayerEvents.h"

#include <algorithm>
#include <cstdlib>

#include "apps/devserver/GameRules.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"

namespace player_events {
namespace {

using server_rules::member;

long long number(const std::vector<std::string>& fields, size_t i) { return i < fields.size() ? std::atoll(fields[i].c_str()) : 0; }

// One cell of the board's text: "ID#X,Z,ITEM,START,FLAGS[,SECONDARY,STATE[,DATA]]", the
// fields after the flags kept as they came.
struct Cell {
    long long id = 0, x = 0, z = 0, itemId = 0, startTime = 0, flags = 0, secondaryItemId = 0;
    std::string rest;  // ",STATE[,DATA]" after the secondary item, or empty
    bool hasSecondary = false;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::vector<Cell> readCells(const std::string& text) {
    std::vector<Cell> cells;
    for (const std::string& record : split(text, ';')) {
        const size_t hash = record.find('#');
        if (record.empty() || hash == std::string::npos) continue;
        Cell cell;
        cell.id = std::atoll(record.substr(0, hash).c_str());
        const std::string body = record.substr(hash + 1);
        const std::vector<std::string> fields = split(body, ',');
        if (fields.size() < 4) continue;
        cell.x = std::atoll(fields[0].c_str());
        cell.z = std::atoll(fields[1].c_str());
        cell.itemId = std::atoll(fields[2].c_str());
        cell.startTime = std::atoll(fields[3].c_str());
        cell.flags = fields.size() > 4 ? std::atoll(fields[4].c_str()) : 0;
        if (fields.size() > 5) {
            cell.hasSecondary = true;
            cell.secondaryItemId = std::atoll(fields[5].c_str());
            // From the sixth comma on: the state and the data.
            size_t at = std::string::npos;
            for (int commas = 0; commas < 6; ++commas) {
                at = body.find(',', at == std::string::npos ? 0 : at + 1);
                if (at == std::string::npos) break;
            }
            if (at != std::string::npos) cell.rest = body.substr(at);
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::string writeCells(const std::vector<Cell>& cells) {
    std::string text;
    for (const Cell& c : cells) {
        if (!text.empty()) text += ';';
        text += std::to_string(c.id) + "#" + std::to_string(c.x) + "," + std::to_string(c.z) + "," + std::to_string(c.itemId) + "," +
                std::to_string(c.startTime) + "," + std::to_string(c.flags);
        if (c.hasSecondary || c.secondaryItemId != 0) text += "," + std::to_string(c.secondaryItemId) + (c.rest.empty() ? ",0" : c.rest);
    }
    return text;
}

// The board's creature list: JSON whose double quotes travel as single ones, a single
// quote as "/\'" and a semicolon escaped.
Ref<Array> readCitizens(const Dictionary& board) {
    const String text = board.stringForKey("serializedCitizens");
    Ref<Array> list = JsonParser::JSONValue(text.secondaryJsonDecode().view()).as<Array>();
    Ref<Array> copies = Array::mutableArray();
    if (list)
        for (const Value& entry : *list)
            if (Ref<Dictionary> citizen = entry.as<Dictionary>()) copies->addObject(Value(citizen->mutableCopy()));
    return copies;
}

std::string encodedJson(const Value& value) {
    std::string json = JsonParser::writeObjectToString(value).str(), text;
    for (char c : json) {
        if (c == '\'') text += "/\\'";
        else if (c == '"') text += '\'';
        else if (c == ';') text += "\\u003B";
        else text += c;
    }
    return text;
}

Cell* cellAt(std::vector<Cell>& cells, long long x, long long z, long long itemId) {
    for (Cell& c : cells)
        if (c.x == x && c.z == z && c.itemId == itemId) return &c;
    return nullptr;
}

long long nextCellId(const std::vector<Cell>& cells) {
    long long highest = 0;
    for (const Cell& c : cells) highest = std::max(highest, c.id);
    return highest + 1;
}

void add(Dictionary& record, const char* key, long long amount) { record.setLongLong(record.longLongForKey(key) + amount, key); }

// Takes coins and gems; false, taking nothing, when the player holds less.
bool pay(Player& player, long long coins, long long gems, std::string& why) {
    const long long favor = player.favor ? *player.favor : player.userInfo->longLongForKey("favorAmount");
    if (coins > player.userInfo->longLongForKey("cash") || gems > favor) {
        why = "too dear";
        return false;
    }
    add(*player.userInfo, "cash", -std::max(0LL, coins));
    const long long left = favor - std::max(0LL, gems);
    if (player.favor) *player.favor = left;
    player.userInfo->setLongLong(left, "favorAmount");
    return true;
}

struct BoardEdit {
    std::vector<Cell> cells;
    Ref<Array> citizens;
};

BoardEdit readBoard(const Dictionary& board) { return {readCells(board.stringForKey("serializedCells").str()), readCitizens(board)}; }

void writeBoard(Player& player, const BoardEdit& edit) {
    player.board->setObject(Value(String(writeCells(edit.cells))), "serializedCells");
    player.board->setObject(Value(String(encodedJson(Value(edit.citizens)))), "serializedCitizens");
}

Ref<Dictionary> citizenWithId(const Array& citizens, long long id) {
    for (const Value& entry : citizens)
        if (Ref<Dictionary> citizen = entry.as<Dictionary>(); citizen && citizen->longLongForKey("id") == id) return citizen;
    return nullptr;
}

bool applyToBoard(const Dictionary& gameData, Player& player, const std::string& kind, const std::vector<std::string>& f, std::string& why) {
    if (!player.board) {
        why = "the player has no board";
        return false;
    }
    BoardEdit edit = readBoard(*player.board);
    const long long x = number(f, 3), z = number(f, 4), itemId = number(f, 5);
    const Value item = server_rules::item(gameData, itemId);
    if (kind == "a" || kind == "addUniqueCell" || kind == "ust") {
        if (item.isNilOrNull()) {
            why = "no item " + std::to_string(itemId);
            return false;
        }
        if (kind == "ust") {
            const Ref<Dictionary> held = player.storedItems->objectForKey(format("%lld", itemId)).as<Dictionary>();
            if (!held || held->longLongForKey("count") < 1) {
                why = "item " + std::to_string(itemId) + " is not stored";
                return false;
            }
            store(*player.storedItems, itemId, -1);
        } else {
            if (!pay(player, member(item, "cost").longLongValue(), member(item, "favorCost").longLongValue(), why)) return false;
            add(*player.userInfo, "experience", member(item, "experience").longLongValue());
        }
        Cell cell;
        cell.id = nextCellId(edit.cells);
        cell.x = x, cell.z = z, cell.itemId = itemId, cell.startTime = number(f, 1);
        edit.cells.push_back(cell);
    } else if (kind == "m" || kind == "um") {
        Cell* cell = cellAt(edit.cells, x, z, itemId);
        if (!cell) {
            why = "nothing to move there";
            return false;
        }
        cell->x = number(f, 6), cell->z = number(f, 7);
        if (number(f, 8) > 0) cell->itemId = number(f, 8);
    } else if (kind == "s" || kind == "st") {
        Cell* cell = cellAt(edit.cells, x, z, itemId);
        if (!cell) {
            why = "nothing there";
            return false;
        }
        if (kind == "s") add(*player.userInfo, "cash", member(item, "sellPrice").longLongValue());
        else store(*player.storedItems, itemId, 1);
        edit.cells.erase(edit.cells.begin() + (cell - edit.cells.data()));
    } else if (kind == "hfc") {
        Cell* cell = cellAt(edit.cells, x, z, itemId);
        const Value crop = cell ? server_rules::item(gameData, cell->secondaryItemId) : Value();
        if (crop.isNilOrNull()) {
            why = "nothing grows there";
            return false;
        }
        add(*player.userInfo, "cash", member(crop, "income").longLongValue());
        add(*player.userInfo, "experience", member(crop, "harvestExperience").longLongValue());
        cell->secondaryItemId = 0;
        cell->rest = ",0";
    } else if (kind == "mcfctcce") {
        Cell* from = cellAt(edit.cells, x, z, itemId);
        Cell* to = cellAt(edit.cells, number(f, 8), number(f, 9), number(f, 10));
        if (!from || !to) {
            why = "no such cells";
            return false;
        }
        const long long creatureItem = number(f, 6), citizenId = number(f, 7);
        if (citizenId == 0) {
            // An egg: it lies in the cell it goes to until it hatches.
            to->secondaryItemId = creatureItem;
            to->hasSecondary = true;
        } else if (Ref<Dictionary> citizen = citizenWithId(*edit.citizens, citizenId)) {
            citizen->setLongLong(to->id, "currentCellId");
            citizen->setLongLong(to->id, "homeCellId");
        } else {
            // Hatched from the egg in the cell it leaves.
            if (from->secondaryItemId == creatureItem) from->secondaryItemId = 0;
            const std::string name = f.size() > 11 && f[11] != "(null)" ? f[11] : std::string();
            edit.citizens->addObject(Value(Dictionary::mutableWith({{Value("id"), Value(citizenId)},
                                                                    {Value("itemId"), Value(creatureItem)},
                                                                    {Value("name"), Value(String(name))},
                                                                    {Value("experience"), Value(0)},
                                                                    {Value("currentCellId"), Value(to->id)},
                                                                    {Value("homeCellId"), Value(to->id)}})));
        }
    } else if (kind == "fcc" || kind == "cncce") {
        Ref<Dictionary> citizen = citizenWithId(*edit.citizens, number(f, 3));
        if (!citizen) {
            why = "no creature " + f[3];
            return false;
        }
        if (kind == "cncce") {
            citizen->setObject(Value(String(f.size() > 4 ? f[4] : std::string())), "name");
        } else {
            // The food of the creature's level: its kind's schedule, else the game's.
            const long long perLevel = server_rules::constant(gameData, "numberOfFeedingPerLevel").longLongValue();
            const Value kindInfo = member(server_rules::item(gameData, citizen->longLongForKey("itemId")), "info");
            Value schedule = member(kindInfo, "foodSchedule");
            if (schedule.isNilOrNull()) schedule = member(gameData.objectForKey("schedules"), "foodSchedule");
            const long long level = perLevel > 0 ? citizen->longLongForKey("experience") / perLevel : 0;
            const long long food = perLevel > 0 ? member(schedule, std::to_string(level)).longLongValue() / perLevel : 0;
            if (player.userInfo->longLongForKey("food") < food) {
                why = "too little food";
                return false;
            }
            add(*player.userInfo, "food", -food);
            citizen->setLongLong(citizen->longLongForKey("experience") + 1, "experience");
        }
    }
    writeBoard(player, edit);
    return true;
}

// A setting's value as the player record holds it: a truth value, a number, or text.
Value settingValue(const Value& held, const std::string& text) {
    if (held.numberType() == Value::NumberType::Bool) return Value(text == "1");
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (!text.empty() && *end == '\0') return Value(n);
    return Value(String(text));
}

}  // namespace

void store(Dictionary& storedItems, long long itemId, long long count) {
    const String key = format("%lld", itemId);
    Ref<Dictionary> record = storedItems.objectForKey(key).as<Dictionary>();
    record = record ? record->mutableCopy()
                    : Dictionary::mutableWith({{Value("type"), Value(String("UserItem"))}, {Value("itemId"), Value(itemId)},
                                               {Value("count"), Value(0)}, {Value("giftName"), Value(String(""))},
                                               {Value("lastStoredTime"), Value(0)}});
    const long long left = record->longLongForKey("count") + count;
    if (left <= 0) {
        storedItems.removeObjectForKey(key);
        return;
    }
    record->setLongLong(left, "count");
    storedItems.setObject(Value(record), key);
}

bool apply(const Dictionary& gameData, Player& player, const std::vector<std::string>& f, std::string& why) {
    if (f.size() < 3 || !player.userInfo || !player.storedItems) return false;
    const std::string& kind = f[2];
    static const char* const kBoardKinds[] = {"a", "addUniqueCell", "ust", "m", "um", "s", "st", "hfc", "mcfctcce", "fcc", "cncce"};
    if (std::find(std::begin(kBoardKinds), std::end(kBoardKinds), kind) != std::end(kBoardKinds)) {
        if (f.size() < 4) return false;
        return applyToBoard(gameData, player, kind, f, why);
    }
    if ((kind == "bi" || kind == "buyAndStoreItem") && f.size() >= 5) {
        const long long itemId = number(f, 3), quantity = number(f, 4);
        const Value item = server_rules::item(gameData, itemId);
        if (item.isNilOrNull() || quantity < 1) {
            why = "no such item";
            return false;
        }
        if (!pay(player, member(item, "cost").longLongValue() * quantity, member(item, "favorCost").longLongValue() * quantity, why)) return false;
        store(*player.storedItems, itemId, quantity);
        return true;
    }
    if (kind == "user" && f.size() >= 5) {
        const std::string& setting = f[3];
        if (setting.empty() || setting == "cash" || setting == "favorAmount" || setting == "id") {
            why = "not a setting";
            return false;
        }
        player.userInfo->setObject(settingValue(player.userInfo->objectForKey(setting), f[4]), Value(String(setting)));
        return true;
    }
    if (kind == "qc" && f.size() >= 4) {
        const long long questId = number(f, 3);
        Ref<Array> done = player.userInfo->arrayForKey("completedQuestIds");
        done = done ? done->mutableCopy() : Array::mutableArray();
        for (const Value& id : *done)
            if (id.longLongValue() == questId) {
                why = "quest done before";
                return false;
            }
        const Value quest = member(gameData.objectForKey("quests"), std::to_string(questId));
        if (quest.isNilOrNull()) {
            why = "no quest " + f[3];
            return false;
        }
        done->addObject(Value(questId));
        player.userInfo->setObject(Value(done), "completedQuestIds");
        if (Ref<Dictionary> progress = player.userInfo->dictionaryForKey("questProgressMap")) {
            progress = progress->mutableCopy();
            progress->removeObjectForKey(Value(f[3]));
            player.userInfo->setObject(Value(progress), "questProgressMap");
        }
        add(*player.userInfo, "cash", member(quest, "rewardCash").longLongValue());
        add(*player.userInfo, "experience", member(quest, "rewardExperience").longLongValue());
        add(*player.userInfo, "food", member(quest, "rewardFood").longLongValue());
        if (const long long gems = member(quest, "rewardFavor").longLongValue(); gems > 0) {
            const long long held = (player.favor ? *player.favor : player.userInfo->longLongForKey("favorAmount")) + gems;
            if (player.favor) *player.favor = held;
            player.userInfo->setLongLong(held, "favorAmount");
        }
        return true;
    }
    return false;
}

}  // namespace player_events
