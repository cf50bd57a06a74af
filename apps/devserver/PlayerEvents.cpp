#include "apps/devserver/PlayerEvents.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "apps/devserver/GameRules.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/MathUtil.h"
#include "base/PAL/UtilPal.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"

namespace player_events {
namespace {

using server_rules::member;

bool among(const std::string& kind, std::initializer_list<const char*> kinds) {
    return std::find_if(kinds.begin(), kinds.end(), [&](const char* k) { return kind == k; }) != kinds.end();
}

// Times and counts from a record or a kept board added, taken and multiplied, held at the
// ends of the range instead of wrapping.
long long sum(long long a, long long b) {
    long long r = 0;
    return __builtin_add_overflow(a, b, &r) ? (b > 0 ? LLONG_MAX : LLONG_MIN) : r;
}
long long difference(long long a, long long b) {
    long long r = 0;
    return __builtin_sub_overflow(a, b, &r) ? (b < 0 ? LLONG_MAX : LLONG_MIN) : r;
}
long long product(long long a, long long b) {
    long long r = 0;
    return __builtin_mul_overflow(a, b, &r) ? ((a < 0) != (b < 0) ? LLONG_MIN : LLONG_MAX) : r;
}

long long number(const std::vector<std::string>& fields, size_t i) { return i < fields.size() ? std::atoll(fields[i].c_str()) : 0; }

// One cell of the board's text: "ID#X,Z,ITEM,START,FLAGS[,SECONDARY,STATE[,DATA]]", the data
// (JSON escaped for the record) kept as it came.
struct Cell {
    long long id = 0, x = 0, z = 0, itemId = 0, startTime = 0, flags = 0, secondaryItemId = 0, state = 0;
    std::string data;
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
            cell.state = fields.size() > 6 ? std::atoll(fields[6].c_str()) : 0;
            // From the seventh comma on: the data, which holds commas of its own.
            size_t at = std::string::npos;
            for (int commas = 0; commas < 7; ++commas) {
                at = body.find(',', at == std::string::npos ? 0 : at + 1);
                if (at == std::string::npos) break;
            }
            if (at != std::string::npos) cell.data = body.substr(at + 1);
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
        if (c.hasSecondary || c.secondaryItemId != 0 || c.state != 0 || !c.data.empty())
            text += "," + std::to_string(c.secondaryItemId) + "," + std::to_string(c.state) + (c.data.empty() ? "" : "," + c.data);
    }
    return text;
}

// A creature list of the board's: JSON whose double quotes travel as single ones, a single
// quote as "/\'" and a semicolon escaped.
Ref<Array> readCitizens(const Dictionary& board, const char* key) {
    const String text = board.stringForKey(key);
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

// The id after the board's highest; 0 when none is left.
long long nextCellId(const std::vector<Cell>& cells) {
    long long highest = 0;
    for (const Cell& c : cells) highest = std::max(highest, c.id);
    return highest < LLONG_MAX ? highest + 1 : 0;
}

void add(Dictionary& record, const char* key, long long amount) { record.setLongLong(sum(record.longLongForKey(key), amount), key); }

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

void giveGems(Player& player, long long gems) {
    if (gems <= 0) return;
    const long long held = sum(player.favor ? *player.favor : player.userInfo->longLongForKey("favorAmount"), gems);
    if (player.favor) *player.favor = held;
    player.userInfo->setLongLong(held, "favorAmount");
}

struct BoardEdit {
    std::vector<Cell> cells;
    Ref<Array> citizens;
    Ref<Array> stored;  // the creatures in the storage cave
};

BoardEdit readBoard(const Dictionary& board) {
    return {readCells(board.stringForKey("serializedCells").str()), readCitizens(board, "serializedCitizens"),
            readCitizens(board, "serializedStoredCitizens")};
}

void writeBoard(Player& player, const BoardEdit& edit) {
    player.board->setObject(Value(String(writeCells(edit.cells))), "serializedCells");
    player.board->setObject(Value(String(encodedJson(Value(edit.citizens)))), "serializedCitizens");
    if (!edit.stored->isEmpty() || player.board->containsKey("serializedStoredCitizens"))
        player.board->setObject(Value(String(encodedJson(Value(edit.stored)))), "serializedStoredCitizens");
}

Ref<Dictionary> citizenWithId(const Array& citizens, long long id) {
    for (const Value& entry : citizens)
        if (Ref<Dictionary> citizen = entry.as<Dictionary>(); citizen && citizen->longLongForKey("id") == id) return citizen;
    return nullptr;
}

// ---- the game's objects as the client's item classes tell them apart ----

long long field(const Value& object, const char* key) { return member(object, key).longLongValue(); }
bool isHabitat(const Value& item) { return field(item, "category") == 4; }
bool isMetamorphosisCave(const Value& item) {
    return field(item, "category") == 3 && field(item, "subcategory") == 7 && field(item, "subgroup") != 3024;
}
bool isGemTree(const Value& item) { return field(item, "category") == 3 && field(member(item, "info"), "favor_income") > 0; }
bool isGiftTree(const Value& item) { return field(item, "category") == 3 && field(item, "subcategory") == 10; }
constexpr long long kWatered = 0x1, kFertilized = 0x2;

// A cell's data, as a mutable dictionary; empty when it has none.
Ref<Dictionary> dataOf(const Cell& cell) {
    Ref<Dictionary> data = cell.data.empty() ? nullptr : JsonParser::JSONValue(String(cell.data).secondaryJsonDecode().view()).as<Dictionary>();
    return data ? data->mutableCopy() : Dictionary::mutableDictionary();
}

void setData(Cell& cell, const Dictionary& data) {
    cell.data = data.isEmpty() ? std::string() : encodedJson(Value(Ref<Dictionary>(const_cast<Dictionary*>(&data))));
    cell.hasSecondary = true;
}

void setDataNumber(Cell& cell, const char* key, long long value) {
    Ref<Dictionary> data = dataOf(cell);
    if (value == 0) data->removeObjectForKey(key);
    else data->setLongLong(value, key);
    setData(cell, *data);
}

// Items given: credited or stored as the server's rules take them.
void grant(Player& player, long long itemId, long long quantity) {
    if (quantity < 1) return;
    if (player.grant) player.grant(itemId, quantity);
    else store(*player.storedItems, itemId, quantity);
}

// "ID:COUNT:ID:COUNT..." as the client writes a roll's items.
std::vector<std::pair<long long, long long>> itemPairs(const std::string& text) {
    std::vector<std::pair<long long, long long>> pairs;
    const std::vector<std::string> parts = split(text, ':');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(std::atoll(parts[i].c_str()), std::atoll(parts[i + 1].c_str()));
    return pairs;
}

bool listHolds(const Value& list, long long id) {
    if (Ref<Array> ids = list.as<Array>())
        for (const Value& each : *ids)
            if (each.longLongValue() == id) return true;
    return false;
}

long long storedCount(const Player& player, long long itemId) {
    const Ref<Dictionary> held = player.storedItems->objectForKey(format("%lld", itemId)).as<Dictionary>();
    return held ? held->longLongForKey("count") : 0;
}

// Whether storage holds each of these (item id, quantity); `why` names one it is short of.
bool holdsAll(const Player& player, const std::vector<std::pair<long long, long long>>& items, std::string& why) {
    for (const auto& [itemId, quantity] : items)
        if (storedCount(player, itemId) < quantity) {
            why = "too few of item " + std::to_string(itemId);
            return false;
        }
    return true;
}

// ---- the board ----

// A citizen moved from cell to cell as the client moves it: a habitat stays the home of one
// that leaves for a cave; a cell that is not a habitat holds the creature it takes (its item
// as the secondary item, from the move's time) and is emptied when it leaves; an egg (creature
// 0) only fills the cell it goes to; a creature the board has not seen hatches in the
// habitat, one level grown; one back from a metamorphosis cave has evolved.
bool moveCitizen(const Dictionary& gameData, Player& player, BoardEdit& edit, const std::vector<std::string>& f, std::string& why) {
    Cell* from = cellAt(edit.cells, number(f, 3), number(f, 4), number(f, 5));
    Cell* to = number(f, 10) == 0 ? nullptr : cellAt(edit.cells, number(f, 8), number(f, 9), number(f, 10));
    if (!from || (!to && number(f, 10) != 0)) {
        why = "no such cells";
        return false;
    }
    const long long time = number(f, 1), creatureItem = number(f, 6), citizenId = number(f, 7);
    const Value fromItem = server_rules::item(gameData, from->itemId);
    const bool toHabitat = to && isHabitat(server_rules::item(gameData, to->itemId));
    Ref<Dictionary> citizen = citizenId == 0 ? nullptr : citizenWithId(*edit.citizens, citizenId);
    if (citizenId != 0 && !citizen) {
        if (!toHabitat) {
            why = "a creature hatches only into a habitat";
            return false;
        }
        const std::string name = f.size() > 11 && f[11] != "(null)" ? f[11] : std::string();
        citizen = Dictionary::mutableWith({{Value("id"), Value(citizenId)},
                                           {Value("itemId"), Value(creatureItem)},
                                           {Value("name"), Value(String(name))},
                                           {Value("experience"), server_rules::constant(gameData, "numberOfFeedingPerLevel")}});
        edit.citizens->addObject(Value(citizen));
        add(*player.userInfo, "experience", field(server_rules::item(gameData, creatureItem), "experience"));
    }
    if (!isHabitat(fromItem)) {
        from->secondaryItemId = 0;
        from->startTime = 0;
        from->flags = 0;
    }
    if (to && !toHabitat) {
        to->startTime = time;
        to->flags = 0;
        to->secondaryItemId = creatureItem;
        to->hasSecondary = true;
    }
    if (!citizen) return true;
    if (toHabitat) citizen->setLongLong(to->id, "homeCellId");
    citizen->setLongLong(to ? to->itemId : 0, "location");
    citizen->setLongLong(to ? to->id : 0, "currentCellId");
    if (isMetamorphosisCave(fromItem)) citizen->setObject(Value(true), "justMorphed");
    return true;
}

// The craft's price: its stored parts (not those a creature does unconsumed), coins, gems and
// food; false, taking nothing, when the player lacks any.
bool payForCraft(Player& player, const Value& craft, std::string& why) {
    const Value recipe = member(craft, "recipe");
    std::vector<std::pair<long long, long long>> parts;
    if (Ref<Array> list = member(recipe, "parts").as<Array>())
        for (const Value& part : *list)
            if (member(part, "unconsumed").isNilOrNull()) parts.emplace_back(field(part, "itemId"), field(part, "quantity"));
    if (!holdsAll(player, parts, why)) return false;
    if (player.userInfo->longLongForKey("food") < field(recipe, "foodCost")) {
        why = "too little food";
        return false;
    }
    if (!pay(player, field(recipe, "cost"), field(recipe, "favorCost"), why)) return false;
    for (const auto& [itemId, quantity] : parts) store(*player.storedItems, itemId, -quantity);
    add(*player.userInfo, "food", -std::max(0LL, field(recipe, "foodCost")));
    return true;
}

// ---- harvests, upgrades and hurries of one cell ----

// A new cell of the item there, from now; finished at once when its item says so.
bool addCell(BoardEdit& edit, long long x, long long z, long long itemId, long long time, const Value& item, std::string& why) {
    Cell cell;
    cell.id = nextCellId(edit.cells);
    if (cell.id == 0) {
        why = "the board has no cell id left";
        return false;
    }
    cell.x = x, cell.z = z, cell.itemId = itemId, cell.startTime = time;
    if ((field(item, "flags") & 0x400000) != 0) cell.flags |= kFertilized;
    edit.cells.push_back(cell);
    return true;
}

// A cell just bought and placed, as the client starts it: one prepared in stages, or one built
// of parts, waits with no clock (its parts are "bc"'s); one with a build time builds from now.
constexpr long long kUnderConstruction = 0x100, kInPreparation = 0x200;
void startPlaced(Cell& cell, const Value& item, long long time) {
    const Ref<Array> stages = member(item, "preparationStages").as<Array>();
    const Ref<Dictionary> parts = member(item, "parts").as<Dictionary>();
    if ((stages && stages->count() > 0) || (parts && !parts->isEmpty())) {
        cell.flags |= stages && stages->count() > 0 ? kInPreparation : kUnderConstruction;
        cell.startTime = 0;
    } else if (field(item, "buildMaturity") > 0) {
        cell.startTime = sum(time, field(item, "buildMaturity"));
    }
}

// The parts an item is built of (item id, quantity), those held as coins left out.
std::vector<std::pair<long long, long long>> partsOf(const Dictionary& gameData, const Value& item) {
    std::vector<std::pair<long long, long long>> parts;
    if (Ref<Dictionary> list = member(item, "parts").as<Dictionary>())
        for (const auto& entry : *list)
            if (field(server_rules::item(gameData, entry.key.longLongValue()), "rewardType") != 1)
                parts.emplace_back(entry.key.longLongValue(), field(entry.value, "quantity"));
    return parts;
}

// The product waiting on a workshop placed on the board as a cell of its own, for nothing
// (the craft paid for it); the workshop is empty again.
bool placeCraft(const Dictionary& gameData, BoardEdit& edit, const std::vector<std::string>& f, std::string& why) {
    Cell* shop = cellAt(edit.cells, number(f, 6), number(f, 7), number(f, 8));
    const long long product = number(f, 5);
    const Value item = server_rules::item(gameData, product);
    if (!shop || product <= 0 || shop->secondaryItemId != product || item.isNilOrNull() ||
        member(member(server_rules::item(gameData, shop->itemId), "info"), "craft").isNilOrNull()) {
        why = "no product of that workshop to place";
        return false;
    }
    if (!addCell(edit, number(f, 3), number(f, 4), product, number(f, 1), item, why)) return false;
    cellAt(edit.cells, number(f, 6), number(f, 7), number(f, 8))->secondaryItemId = 0;
    return true;
}

bool hasType(const Value& item, const Value& type) {
    Ref<Array> types = member(item, "types").as<Array>();
    return types && !type.isNilOrNull() && !type.stringValue().isEmpty() && types->containsObject(type);
}

// A creature's level as the client counts it: its feedings by the feedings a level, one
// less on the level after an evolving level until it has evolved.
long long citizenLevel(const Dictionary& gameData, const Dictionary& citizen) {
    const long long perLevel = server_rules::constant(gameData, "numberOfFeedingPerLevel").longLongValue();
    const long long experience = citizen.longLongForKey("experience");
    long long level = perLevel != 0 ? experience / perLevel : 0;
    const bool reached = perLevel != 0 ? experience % perLevel == 0 : experience == 0;
    if (Ref<Array> morphing = server_rules::constant(gameData, "morphingLevels").as<Array>(); morphing && reached && !citizen.boolForKey("justMorphed"))
        for (const Value& at : *morphing)
            if (level == at.longLongValue() + 1) {
                --level;
                break;
            }
    return level;
}

// What a creature earns its habitat each maturity: its kind's income (its gems, for the
// favor-producing colour) by the factor of its level on its kind's income schedule, else a
// quarter of it a level.
double incomeRate(const Dictionary& gameData, const Value& kind, long long level) {
    const Value creature = member(kind, "creature");
    if (creature.isNilOrNull()) return 0;
    const bool gems = hasType(kind, server_rules::constant(gameData, "favorProducingColor"));
    const double base = gems ? member(member(kind, "info"), "favor_income").doubleValue() : member(kind, "income").doubleValue();
    const Value schedules = server_rules::constant(gameData, "citizenIncomeSchedules");
    const Value id = member(creature, "incomeScheduleIdString");
    Value schedule = id.isNilOrNull() ? Value() : member(schedules, id.stringValue().str());
    if (schedule.isNilOrNull()) schedule = member(schedules, "1");
    const Value factor = member(schedule, std::to_string(level));
    return factor.isNilOrNull() ? base * static_cast<double>(level) * 0.25 : base * factor.doubleValue();
}

// A watered cell's harvest bonus: karma, coins (the schedule's at the player's level, else the
// constant) and experience; the cell is dry again.
void waterBonus(const Dictionary& gameData, Player& player, Cell& cell, long long& income, long long& experience) {
    add(*player.userInfo, "karmaAmount", server_rules::constant(gameData, "waterHarvestKarmaBonus").longLongValue());
    const Value schedule = member(gameData.objectForKey("schedules"), "waterHarvestCashBonus");
    income += schedule.isNilOrNull() ? server_rules::constant(gameData, "waterHarvestCashBonus").longLongValue()
                                     : server_rules::scheduleValue(schedule, server_rules::playerLevel(gameData, player.userInfo->longLongForKey("experience")));
    experience += server_rules::constant(gameData, "waterHarvestExperienceBonus").longLongValue();
    cell.flags &= ~kWatered;
}

// "h": a ripe building or tree harvested: its income (gems from a gem tree, its item from a
// gift tree for each cycle grown, else coins) and its experience, its clock started again; a
// watered one pays its bonus too. A gem tree keeps when it was first grown, which its life
// counts from.
bool harvestCell(const Dictionary& gameData, Player& player, Cell& cell, const Value& item, long long time, std::string& why) {
    const long long maturity = field(item, "maturity"), lifespan = field(item, "lifespan");
    const bool fertilized = (cell.flags & kFertilized) != 0, watered = (cell.flags & kWatered) != 0;
    Ref<Dictionary> data = dataOf(cell);
    const long long created = data->longLongForKey("creationTime") != 0 ? data->longLongForKey("creationTime") : cell.startTime;
    const long long level = server_rules::playerLevel(gameData, player.userInfo->longLongForKey("experience"));
    const bool dead = isGemTree(item) ? lifespan >= 1 && created >= 1 && cell.startTime >= sum(created, lifespan)
                                      : level >= 2 && lifespan >= 1 && !fertilized && cell.startTime >= 1 && time >= sum(cell.startTime, lifespan);
    const Value harvested = server_rules::item(gameData, field(item, "harvestedItemId"));
    const bool ripe = maturity >= 1 && !dead && !(isGiftTree(item) && harvested.isNilOrNull()) &&
                      (fertilized || (cell.startTime >= 1 && time >= sum(cell.startTime, maturity)));
    if (!ripe && !watered) {
        why = "nothing to harvest there";
        return false;
    }
    long long income = 0, experience = 0;
    if (ripe) {
        income = isGemTree(item) ? field(member(item, "info"), "favor_income") : field(item, "income");
        if (isGiftTree(item))
            income = std::min(product(std::max(1LL, field(harvested, "quantity")), std::max(0LL, difference(time, cell.startTime)) / maturity),
                              field(item, "income"));
        experience = field(item, "harvestExperience");
        if (isGemTree(item) && data->longLongForKey("creationTime") == 0) {
            data->setLongLong(cell.startTime, "creationTime");
            setData(cell, *data);
        }
        cell.flags &= ~kFertilized;
        cell.startTime = time;
    }
    if (watered) waterBonus(gameData, player, cell, income, experience);
    income = std::max(0LL, income);
    if (isGemTree(item)) giveGems(player, income);
    else if (isGiftTree(item)) grant(player, field(item, "harvestedItemId"), income);
    else add(*player.userInfo, "cash", income);
    add(*player.userInfo, "experience", std::max(0LL, experience));
    return true;
}

// "hh": a habitat's income collected: what it had put by and what its creatures at home
// earned since (their rate over their kind's maturity, by the millisecond), up to what it
// holds (its own income), in coins, in gems for the favor-producing colour, or as its part.
// What was collected starts the count again from the harvest; nothing collected leaves it.
bool harvestHabitat(const Dictionary& gameData, Player& player, const BoardEdit& edit, Cell& cell, const Value& item, long long nowMs, std::string& why) {
    bool present = false;
    for (const Value& entry : *edit.citizens)
        if (Ref<Dictionary> c = entry.as<Dictionary>(); c && c->longLongForKey("currentCellId") == cell.id) present = true;
    Ref<Dictionary> data = dataOf(cell);
    Ref<Dictionary> stored = data->dictionaryForKey("storedIncome");
    double income = stored ? stored->doubleForKey("amount") : 0;
    if (!isHabitat(item) || (!present && income < 1 && (cell.flags & kWatered) == 0)) {
        why = "no habitat to collect there";
        return false;
    }
    const long long since = stored ? stored->longLongForKey("time") : 0;
    const bool perCitizenCells = server_rules::constant(gameData, "userCitizenEnabled").boolValue();
    if (since != 0)
        for (const Value& entry : *edit.citizens) {
            Ref<Dictionary> c = entry.as<Dictionary>();
            const Value kind = c ? server_rules::item(gameData, c->longLongForKey("itemId")) : Value();
            const bool home = c && (perCitizenCells ? c->longLongForKey("currentCellId") == cell.id && c->longLongForKey("homeCellId") == cell.id
                                                    : c->longLongForKey("currentCellId") == cell.id);
            long long maturity = field(kind, "maturity");
            if (maturity == 0) maturity = server_rules::constant(gameData, "defaultMaturityTime").longLongValue();
            if (!home || maturity == 0) continue;
            const double elapsed = std::max(0.0, static_cast<double>(nowMs) - static_cast<double>(since) * 1000.0);
            income += elapsed * (incomeRate(gameData, kind, citizenLevel(gameData, *c)) / static_cast<double>(maturity)) / 1000.0;
        }
    const double held = member(item, "income").doubleValue();
    const long long earned = std::isfinite(income) && std::isfinite(held) && held >= 1 ? static_cast<long long>(std::floor(std::clamp(income, 0.0, held))) : 0;
    const bool gems = hasType(item, server_rules::constant(gameData, "favorProducingColor"));
    long long bonus = 0, experience = 0;
    if ((cell.flags & kWatered) != 0 && !gems) waterBonus(gameData, player, cell, bonus, experience);
    if (earned >= 1) {
        if (const long long part = field(member(item, "info"), "part"); part > 0) grant(player, part, earned);
        else if (gems) giveGems(player, earned);
        else add(*player.userInfo, "cash", earned);
        data->setObject(Value(Dictionary::mutableWith({{Value("amount"), Value(0)}, {Value("time"), Value(nowMs / 1000)}})), "storedIncome");
        setData(cell, *data);
    }
    add(*player.userInfo, "cash", std::max(0LL, bonus));
    add(*player.userInfo, "experience", std::max(0LL, experience));
    return true;
}

// "u": the cell becomes the item that upgrades it, for its coins, gems and stored parts,
// giving its experience; it builds from now for its build time (done at once without one).
bool upgradeCell(const Dictionary& gameData, Player& player, Cell& cell, const Value& item, long long newItemId, long long time, std::string& why) {
    const Value next = server_rules::item(gameData, newItemId);
    long long unrotated = field(item, "subgroup");
    if (unrotated == 0) unrotated = field(item, "group");
    if (unrotated == 0) unrotated = cell.itemId;
    if (next.isNilOrNull() || newItemId == cell.itemId || field(next, "requirementItemId") != unrotated || time < cell.startTime ||
        (cell.flags & 0x300) != 0) {
        why = "no upgrade to item " + std::to_string(newItemId) + " there";
        return false;
    }
    const std::vector<std::pair<long long, long long>> parts = partsOf(gameData, next);
    if (!holdsAll(player, parts, why)) return false;
    if (!pay(player, field(next, "cost"), field(next, "favorCost"), why)) return false;
    for (const auto& [partId, quantity] : parts) store(*player.storedItems, partId, -quantity);
    add(*player.userInfo, "experience", std::max(0LL, field(next, "experience")));
    cell.itemId = newItemId;
    cell.startTime = field(next, "buildMaturity") > 0 ? sum(time, field(next, "buildMaturity")) : field(next, "maturity") == 0 ? 0 : time;
    cell.flags = 0;
    return true;
}

// The whole price of finishing a cell's contract at once: an egg in a nest, a breeding in a
// grotto (the creature's), a factory's crop (the crop's).
long long wholeContractPrice(const Value& building, const Value& held) {
    const long long subcategory = field(building, "subcategory");
    const Value creature = member(held, "creature");
    if (!creature.isNilOrNull() && (subcategory == 5 || (subcategory == 6 && field(building, "boardVersion") == 2)))
        return field(creature, "breedingInstantCompleteCost");
    if (!creature.isNilOrNull() && subcategory == 6) return field(held, "buildFertilizeCost");
    return field(held, "completeFp");
}

// Finishing a cell's timer at once. "fb": a building being built, done now; "fccc": the cell's
// contract; "fm": the creature's evolution in the cave; each for the gems the record names,
// never more than the whole price. "fertilizecraft": the running craft, for its price (the
// record names none). A finished contract, evolution or craft is marked so, from now.
bool hurry(const Dictionary& gameData, Player& player, Cell& cell, const Value& item, const std::string& kind, long long gems, long long time, std::string& why) {
    const bool fertilized = (cell.flags & kFertilized) != 0;
    const Value held = server_rules::item(gameData, cell.secondaryItemId);
    long long whole = 0;
    bool running = false;
    if (kind == "fb") {
        running = time < cell.startTime && (field(item, "buildFertilizeCost") > 0 || field(item, "buildMaturity") == 0);
        whole = field(item, "buildFertilizeCost");
    } else if (kind == "fccc") {
        const long long subcategory = field(item, "subcategory");
        const bool factory = field(item, "category") == 3 && subcategory == 2;
        running = !held.isNilOrNull() && !fertilized && field(item, "category") == 3 && (subcategory == 5 || subcategory == 6 || factory) &&
                  !(factory && time >= sum(cell.startTime, field(held, "maturity")));
        whole = wholeContractPrice(item, held);
    } else if (kind == "fm") {
        const Value creature = member(held, "creature");
        const double multiplier = member(item, "metamorphosisMultiplier").doubleValue();
        const long long maturity = static_cast<long long>(multiplier * field(creature, "morphingMaturity"));
        running = isMetamorphosisCave(item) && field(creature, "morphingMaturity") > 0 && !fertilized && time < sum(cell.startTime, maturity);
        whole = static_cast<long long>(std::trunc(member(creature, "morphingInstantCompleteCost").doubleValue() * multiplier));
    } else {
        const Value craft = member(gameData.objectForKey("crafts"), std::to_string(dataOf(cell)->longLongForKey("craftId")));
        const long long maturity = field(member(craft, "recipe"), "maturity"), price = field(member(craft, "recipe"), "fertilizeCost");
        running = !craft.isNilOrNull() && cell.secondaryItemId <= 0 && cell.startTime >= 1 && !fertilized && price >= 1 && time < sum(cell.startTime, maturity);
        gems = whole = server_rules::constant(gameData, "isProratedFertilizeCost").boolValue()
                           ? MathUtil::proratedFertilizeCost(maturity, static_cast<float>(price), static_cast<int>(cell.startTime), static_cast<int>(time), 1)
                           : price;
    }
    if (!running) {
        why = "nothing to finish there";
        return false;
    }
    if (gems > whole) {
        why = "dearer than the whole price";
        return false;
    }
    if (!pay(player, 0, std::max(0LL, gems), why)) return false;
    if (kind == "fb") {
        cell.startTime = time;
    } else {
        cell.flags |= kFertilized;
        setDataNumber(cell, "fertilizedTime", time);
    }
    return true;
}

// ---- creatures and eggs: the storage cave, the roosts, sales ----

bool isAnimal(const Value& item) { return field(item, "category") == 1; }
bool isRoost(const Value& item) { return field(item, "category") == 3 && field(item, "subcategory") == 6; }
bool isStorageCave(const Value& item) { return field(item, "category") == 3 && field(item, "subcategory") == 11; }

// Whether the habitat there has room for a creature of that kind: a free place of its
// population (its residents by home, or by where they are when creatures keep no homes) and
// a type they share (or a habitat for all).
bool habitatTakes(const Dictionary& gameData, const BoardEdit& edit, const Cell& habitat, long long creatureItem, std::string& why) {
    const Value item = server_rules::item(gameData, habitat.itemId);
    const bool byHome = server_rules::constant(gameData, "userCitizenEnabled").boolValue();
    long long residents = 0;
    for (const Value& entry : *edit.citizens)
        if (Ref<Dictionary> c = entry.as<Dictionary>(); c && c->longLongForKey(byHome ? "homeCellId" : "currentCellId") == habitat.id) ++residents;
    if (residents >= field(item, "population")) {
        why = "This habitat is full.";
        return false;
    }
    bool shared = hasType(item, Value(String("all")));
    if (Ref<Array> types = member(server_rules::item(gameData, creatureItem), "types").as<Array>())
        for (const Value& type : *types) shared = shared || hasType(item, type);
    if (!shared) why = "This creature cannot live in this habitat.";
    return shared;
}

Ref<Dictionary> takeCitizen(Array& list, long long id) {
    for (size_t i = 0; i < list.count(); ++i)
        if (Ref<Dictionary> citizen = list.objectAtIndex(i).as<Dictionary>(); citizen && citizen->longLongForKey("id") == id) {
            list.removeObjectAtIndex(i);
            return citizen;
        }
    return nullptr;
}

// An egg put in the empty roost there, nursing from now.
bool nestEgg(const Dictionary& gameData, Cell* roost, long long eggItem, long long time, std::string& why) {
    if (!roost || !isRoost(server_rules::item(gameData, roost->itemId)) || roost->secondaryItemId >= 1 || time < roost->startTime) {
        why = "Your egg needs a free nest to hatch.";
        return false;
    }
    if (!isAnimal(server_rules::item(gameData, eggItem))) {
        why = "no creature " + std::to_string(eggItem);
        return false;
    }
    roost->secondaryItemId = eggItem;
    roost->hasSecondary = true;
    roost->startTime = time;
    roost->state = 0;
    roost->flags = 0;
    return true;
}

// "sci" (creature item, citizen): a creature at home into the storage cave, which keeps it
// off the board; "usci" (creature item, citizen, habitat x, z, item): one stored back into a
// habitat with room for it, its new home; "unstoreSecondary" (x, z, roost, egg): a stored egg
// into an empty roost; "bctr" (x, z, roost, creature): an egg bought into it for its coins
// and gems; "tcece" (x, z, roost): the hatch-ready egg sold for its price and experience;
// "fbci" (citizen): a creature at home sold for its kind's price.
bool applyCreatureRecord(const Dictionary& gameData, Player& player, BoardEdit& edit, const std::string& kind, const std::vector<std::string>& f,
                         std::string& why) {
    const long long time = number(f, 1);
    const auto atHome = [](const Dictionary& citizen) {
        return citizen.longLongForKey("homeCellId") != 0 && citizen.longLongForKey("currentCellId") == citizen.longLongForKey("homeCellId");
    };
    if (kind == "sci" || kind == "usci") {
        const Cell* cave = nullptr;
        for (const Cell& c : edit.cells)
            if (!cave && isStorageCave(server_rules::item(gameData, c.itemId))) cave = &c;
        if (!cave) {
            why = "You need a storage cave first.";
            return false;
        }
        const long long creatureItem = number(f, 6), citizenId = number(f, 7);
        if (kind == "sci") {
            Ref<Dictionary> citizen = citizenWithId(*edit.citizens, citizenId);
            if (!citizen || citizen->longLongForKey("itemId") != creatureItem || !atHome(*citizen)) {
                why = "no creature " + std::to_string(citizenId) + " at home";
                return false;
            }
            if (time < cave->startTime) {
                why = "Your storage cave is still being built.";
                return false;
            }
            if (static_cast<long long>(edit.stored->count()) >= field(server_rules::item(gameData, cave->itemId), "population")) {
                why = "Your storage cave is full.";
                return false;
            }
            takeCitizen(*edit.citizens, citizenId);
            for (const char* key : {"homeCellId", "currentCellId", "location"}) citizen->removeObjectForKey(key);
            edit.stored->addObject(Value(citizen));
            return true;
        }
        const Ref<Dictionary> stored = citizenWithId(*edit.stored, citizenId);
        Cell* habitat = cellAt(edit.cells, number(f, 8), number(f, 9), number(f, 10));
        if (!stored || stored->longLongForKey("itemId") != creatureItem) {
            why = "no creature " + std::to_string(citizenId) + " in storage";
            return false;
        }
        if (!habitat || !isHabitat(server_rules::item(gameData, habitat->itemId)) || time < habitat->startTime) {
            why = "No habitat has room for this creature.";
            return false;
        }
        if (!habitatTakes(gameData, edit, *habitat, creatureItem, why)) return false;
        takeCitizen(*edit.stored, citizenId);
        stored->setLongLong(habitat->id, "homeCellId");
        stored->setLongLong(habitat->id, "currentCellId");
        stored->setLongLong(habitat->itemId, "location");
        edit.citizens->addObject(Value(stored));
        return true;
    }
    if (kind == "fbci") {
        const Ref<Dictionary> citizen = citizenWithId(*edit.citizens, number(f, 3));
        if (!citizen || !atHome(*citizen)) {
            why = "no creature " + f[3] + " at home";
            return false;
        }
        takeCitizen(*edit.citizens, number(f, 3));
        add(*player.userInfo, "cash", std::max(0LL, field(server_rules::item(gameData, citizen->longLongForKey("itemId")), "sellingPrice")));
        return true;
    }
    Cell* roost = cellAt(edit.cells, number(f, 3), number(f, 4), number(f, 5));
    if (kind == "tcece") {
        const Value egg = roost ? server_rules::item(gameData, roost->secondaryItemId) : Value();
        if (!roost || !isRoost(server_rules::item(gameData, roost->itemId)) || !isAnimal(egg) ||
            ((roost->flags & kFertilized) == 0 && time < sum(roost->startTime, field(egg, "buildMaturity")))) {
            why = "no egg ready there";
            return false;
        }
        add(*player.userInfo, "cash", std::max(0LL, field(egg, "sellingPrice")));
        add(*player.userInfo, "experience", std::max(0LL, field(egg, "experience")));
        roost->secondaryItemId = 0, roost->startTime = 0, roost->state = 0, roost->flags = 0;
        return true;
    }
    const long long egg = number(f, 6);
    if (kind == "unstoreSecondary") {
        if (storedCount(player, egg) < 1) {
            why = "item " + std::to_string(egg) + " is not stored";
            return false;
        }
        if (!nestEgg(gameData, roost, egg, time, why)) return false;
        store(*player.storedItems, egg, -1);
        return true;
    }
    // "bctr": checked whole before it is paid for.
    const Value item = server_rules::item(gameData, egg);
    Cell probe = roost ? *roost : Cell();
    if (!nestEgg(gameData, roost ? &probe : nullptr, egg, time, why) || !pay(player, field(item, "cost"), field(item, "favorCost"), why)) return false;
    *roost = probe;
    return true;
}

// Foliage cleared: "fsrce" starts the clearing for the foliage's coins, "ffrce" finishes it at
// once for its gems (prorated by the time left when the game says so), "fcrce" takes the
// cleared foliage off the board for its experience.
bool clearFoliage(const Dictionary& gameData, Player& player, BoardEdit& edit, Cell& cell, const Value& item, const std::string& kind, long long time,
                  std::string& why) {
    const bool started = cell.startTime != 0, fertilized = (cell.flags & kFertilized) != 0;
    const bool ripe = started && time >= sum(cell.startTime, field(item, "maturity"));
    if (field(item, "category") != 8 || (kind == "fsrce" ? started : kind == "ffrce" ? !started || ripe || fertilized : !ripe && !fertilized)) {
        why = "no foliage to clear there";
        return false;
    }
    if (kind == "fsrce") {
        if (!pay(player, std::max(0LL, field(item, "cost")), 0, why)) return false;
        cell.startTime = time;
    } else if (kind == "ffrce") {
        const long long whole = field(item, "buildFertilizeCost");
        const long long price = server_rules::constant(gameData, "isProratedFertilizeCost").boolValue()
                                    ? MathUtil::proratedFertilizeCost(field(item, "maturity"), static_cast<float>(whole), static_cast<int>(cell.startTime),
                                                                      static_cast<int>(time), 1)
                                    : whole;
        if (!pay(player, 0, std::max(0LL, price), why)) return false;
        cell.flags |= kFertilized;
    } else {
        add(*player.userInfo, "experience", std::max(0LL, field(item, "experience")));
        edit.cells.erase(edit.cells.begin() + (&cell - edit.cells.data()));
    }
    return true;
}

// The records that change one cell where it stands (x, z, item): harvests, an upgrade, a
// cancelled contract and the finishing of a timer.
bool applyToCell(const Dictionary& gameData, Player& player, const BoardEdit& edit, Cell& cell, const std::string& kind, const std::vector<std::string>& f,
                 std::string& why) {
    const long long time = number(f, 1);
    const Value item = server_rules::item(gameData, cell.itemId);
    if (kind == "h") return harvestCell(gameData, player, cell, item, time, why);
    if (kind == "hh") return harvestHabitat(gameData, player, edit, cell, item, number(f, 6), why);
    if (kind == "u") return upgradeCell(gameData, player, cell, item, number(f, 6), time, why);
    if (kind == "cfc") {
        // A contract cancelled before it is done, for the constants' share of its coins back;
        // the cell is idle again.
        const Value contract = server_rules::item(gameData, cell.secondaryItemId);
        if (contract.isNilOrNull() || time >= sum(cell.startTime, field(contract, "maturity"))) {
            why = "no contract running there";
            return false;
        }
        add(*player.userInfo, "cash", std::max(0LL, field(contract, "cost")) *
                                          server_rules::constant(gameData, "cancelFactoryContractRefundPercentage").longLongValue() / 100);
        cell.secondaryItemId = 0, cell.state = 0, cell.startTime = 0, cell.flags = 0;
        return true;
    }
    return hurry(gameData, player, cell, item, kind, number(f, 6), time, why);
}

bool applyToBoard(const Dictionary& gameData, Player& player, const std::string& kind, const std::vector<std::string>& f, std::string& why) {
    if (!player.board) {
        why = "the player has no board";
        return false;
    }
    BoardEdit edit = readBoard(*player.board);
    const long long time = number(f, 1), x = number(f, 3), z = number(f, 4), itemId = number(f, 5);
    const Value item = server_rules::item(gameData, itemId);
    if (kind == "mcfctcce") {
        if (!moveCitizen(gameData, player, edit, f, why)) return false;
        writeBoard(player, edit);
        return true;
    }
    if (kind == "a" || kind == "addUniqueCell" || kind == "ust") {
        if (item.isNilOrNull()) {
            why = "no item " + std::to_string(itemId);
            return false;
        }
        // Placed on the edit first: a board with no id left takes nothing.
        if (!addCell(edit, x, z, itemId, time, item, why)) return false;
        if (kind != "ust") startPlaced(edit.cells.back(), item, time);
        if (kind == "ust") {
            if (storedCount(player, itemId) < 1) {
                why = "item " + std::to_string(itemId) + " is not stored";
                return false;
            }
            store(*player.storedItems, itemId, -1);
        } else {
            if (!pay(player, field(item, "cost"), field(item, "favorCost"), why)) return false;
            add(*player.userInfo, "experience", field(item, "experience"));
        }
        writeBoard(player, edit);
        return true;
    }
    if (among(kind, {"sci", "usci", "unstoreSecondary", "bctr", "tcece", "fbci"})) {
        if (!applyCreatureRecord(gameData, player, edit, kind, f, why)) return false;
        writeBoard(player, edit);
        return true;
    }
    if (kind == "placecraft") {
        if (!placeCraft(gameData, edit, f, why)) return false;
        writeBoard(player, edit);
        return true;
    }
    if (kind == "fcc" || kind == "cncce") {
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
        writeBoard(player, edit);
        return true;
    }
    Cell* cell = cellAt(edit.cells, x, z, itemId);
    if (!cell) {
        why = "nothing there";
        return false;
    }
    if (among(kind, {"h", "hh", "u", "fb", "fccc", "fm", "cfc", "fertilizecraft"})) {
        if (!applyToCell(gameData, player, edit, *cell, kind, f, why)) return false;
    } else if (kind == "f") {
        // What grows there (its crop, else the cell's item) finished at once for its
        // "completeFp" gems, prorated by the time left when the game says so.
        const Value timed = cell->secondaryItemId >= 1 ? server_rules::item(gameData, cell->secondaryItemId) : item;
        if (field(timed, "maturity") < 1 || (cell->flags & kFertilized) != 0) {
            why = "nothing to finish there";
            return false;
        }
        const long long whole = field(timed, "completeFp");
        const long long price = server_rules::constant(gameData, "isProratedFertilizeCost").boolValue()
                                    ? MathUtil::proratedFertilizeCost(field(timed, "maturity"), static_cast<float>(whole), static_cast<int>(cell->startTime),
                                                                      static_cast<int>(time), 1)
                                    : whole;
        if (!pay(player, 0, std::max(0LL, price), why)) return false;
        cell->flags |= kFertilized;
    } else if (kind == "repowercell") {
        // Powered again for the item's own prices once its power has run out (its span after it
        // was last powered), as often as the item allows.
        const Value info = member(item, "info");
        Ref<Dictionary> data = dataOf(*cell);
        const long long poweredTime = data->longLongForKey("poweredTime") != 0 ? data->longLongForKey("poweredTime") : cell->startTime;
        const long long span = field(info, "repowerSpan") != 0 ? field(info, "repowerSpan") : field(item, "lifespan");
        const long long count = data->longLongForKey("poweredCount"), most = field(info, "repowerCount");
        if ((field(info, "repowerCost") < 1 && field(info, "repowerFavorCost") < 1) || poweredTime < 1 || time < sum(poweredTime, span) ||
            (most > 0 && count >= most)) {
            why = "nothing to power there";
            return false;
        }
        if (!pay(player, std::max(0LL, field(info, "repowerCost")), std::max(0LL, field(info, "repowerFavorCost")), why)) return false;
        setDataNumber(*cell, "poweredTime", time);
        setDataNumber(*cell, "poweredCount", sum(count, 1));
        cell->startTime = time;
    } else if (among(kind, {"fsrce", "ffrce", "fcrce"})) {
        if (!clearFoliage(gameData, player, edit, *cell, item, kind, time, why)) return false;
    } else if (kind == "sccip") {
        // A cell's named number (the first-tap tutorial's "showMiniTutorial"), a plain name only.
        const std::string name = f.size() > 6 ? f[6] : std::string();
        if (name.empty() || name.size() > 64 || !std::all_of(name.begin(), name.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
            why = "not a property name";
            return false;
        }
        setDataNumber(*cell, name.c_str(), number(f, 7));
    } else if (kind == "bc") {
        // Built once every part is held: the parts are used up, the build time runs from now
        // and the finish gives its experience.
        if ((cell->flags & kUnderConstruction) == 0) {
            why = "nothing under construction there";
            return false;
        }
        const std::vector<std::pair<long long, long long>> parts = partsOf(gameData, item);
        if (!holdsAll(player, parts, why)) return false;
        for (const auto& [partId, quantity] : parts) store(*player.storedItems, partId, -quantity);
        cell->flags &= ~kUnderConstruction;
        cell->startTime = field(item, "buildMaturity") >= 1 ? sum(time, field(item, "buildMaturity")) : time;
        if (Ref<Array> amounts = member(item, "netFinishExperience").as<Array>())
            for (const Value& amount : *amounts) add(*player.userInfo, "experience", std::max(0LL, amount.longLongValue()));
    } else if (kind == "m" || kind == "um") {
        cell->x = number(f, 6), cell->z = number(f, 7);
        if (number(f, 8) > 0) cell->itemId = number(f, 8);
    } else if (kind == "s" || kind == "st") {
        if (kind == "s") add(*player.userInfo, "cash", field(item, "sellingPrice"));
        else store(*player.storedItems, itemId, 1);
        edit.cells.erase(edit.cells.begin() + (cell - edit.cells.data()));
    } else if (kind == "hfc") {
        const Value crop = server_rules::item(gameData, cell->secondaryItemId);
        if (crop.isNilOrNull()) {
            why = "nothing grows there";
            return false;
        }
        add(*player.userInfo, "cash", field(crop, "income"));
        add(*player.userInfo, "experience", field(crop, "harvestExperience"));
        cell->secondaryItemId = 0;
        cell->state = 0;
        cell->data.clear();
    } else if (kind == "sfc") {
        // A crop planted in an empty plot it grows in, for its price and experience, growing
        // from now (a crop prepared in stages is not kept here).
        const Value crop = server_rules::item(gameData, number(f, 6));
        const Ref<Array> stages = member(crop, "preparationStages").as<Array>();
        if (crop.isNilOrNull() || cell->secondaryItemId != 0 || field(crop, "requirementItemId") != cell->itemId || (stages && stages->count() > 0)) {
            why = "no crop to plant there";
            return false;
        }
        if (!pay(player, field(crop, "cost"), field(crop, "favorCost"), why)) return false;
        add(*player.userInfo, "experience", field(crop, "experience"));
        cell->secondaryItemId = number(f, 6);
        cell->hasSecondary = true;
        cell->state = 0;
        cell->startTime = time;
    } else if (kind == "startcraft" || kind == "startcitizencraft") {
        // A craft the building offers, started when none runs there; a creature's craft
        // takes the creature, at home, along.
        const long long craftId = number(f, 6);
        const Value craft = member(gameData.objectForKey("crafts"), std::to_string(craftId));
        if (craft.isNilOrNull() || !listHolds(member(member(item, "info"), "craft"), craftId) || dataOf(*cell)->longLongForKey("craftId") != 0) {
            why = "no craft " + std::to_string(craftId) + " to start there";
            return false;
        }
        Ref<Dictionary> citizen = kind == "startcraft" ? nullptr : citizenWithId(*edit.citizens, number(f, 7));
        if (kind == "startcitizencraft" && (!citizen || citizen->longLongForKey("currentCellId") != citizen->longLongForKey("homeCellId"))) {
            why = "no creature at home to go";
            return false;
        }
        if (!payForCraft(player, craft, why)) return false;
        cell->startTime = time;
        cell->secondaryItemId = 0;
        setDataNumber(*cell, "craftId", craftId);
        if (citizen) {
            citizen->setLongLong(cell->itemId, "location");
            citizen->setLongLong(cell->id, "currentCellId");
        }
    } else if (kind == "harvestcraft") {
        // The craft's product waits on the building (a rolled one as the client rolled it);
        // a creature that did the craft comes home.
        const Value craft = member(gameData.objectForKey("crafts"), std::to_string(dataOf(*cell)->longLongForKey("craftId")));
        const Value products = member(craft, "products");
        const long long product = number(f, 6);
        const bool rolled = field(products, "lootId") != 0;
        const bool ready = (cell->flags & kFertilized) != 0 || time >= sum(cell->startTime, field(member(craft, "recipe"), "maturity"));
        if (craft.isNilOrNull() || !ready || (!rolled && product != field(products, "itemId"))) {
            why = "no craft done there";
            return false;
        }
        cell->secondaryItemId = product;
        cell->startTime = 0;
        cell->flags &= ~kFertilized;
        setDataNumber(*cell, "craftId", 0);
        setDataNumber(*cell, "fertilizedTime", 0);
        add(*player.userInfo, "experience", std::max(0LL, field(products, "xp")));
        if (!member(products, "lootIds").isNilOrNull())
            for (const auto& [lootItem, quantity] : itemPairs(f.size() > 7 ? f[7] : std::string())) grant(player, lootItem, quantity);
        for (const Value& entry : *edit.citizens)
            if (Ref<Dictionary> citizen = entry.as<Dictionary>(); citizen && citizen->longLongForKey("currentCellId") == cell->id) {
                citizen->setLongLong(citizen->longLongForKey("homeCellId"), "currentCellId");
                const Cell* home = nullptr;
                for (const Cell& c : edit.cells)
                    if (c.id == citizen->longLongForKey("homeCellId")) home = &c;
                citizen->setLongLong(home ? home->itemId : 0, "location");
            }
    } else if (kind == "storecraft" || kind == "storecraftwithq" || kind == "sellcraft") {
        if (cell->secondaryItemId <= 0) {
            why = "no product there";
            return false;
        }
        if (kind == "sellcraft") add(*player.userInfo, "cash", field(server_rules::item(gameData, cell->secondaryItemId), "sellingPrice"));
        else grant(player, cell->secondaryItemId, kind == "storecraft" ? 1 : number(f, 6));
        cell->secondaryItemId = 0;
    } else if (kind == "starttrade") {
        // The creature leaves the board for good; the post runs its trade from now.
        Ref<Dictionary> citizen = citizenWithId(*edit.citizens, number(f, 6));
        const long long tradeId = citizen ? citizen->longLongForKey("tradeId") : 0;
        if (tradeId <= 0 || dataOf(*cell)->longLongForKey("tradeId") != 0) {
            why = "no trade for that creature there";
            return false;
        }
        setDataNumber(*cell, "tradeId", tradeId);
        cell->startTime = time;
        cell->flags = 0;
        edit.citizens->removeObject(Value(citizen));
    } else if (kind == "fertilizetrade" || kind == "harvesttrade") {
        const Value trade = member(gameData.objectForKey("trades"), std::to_string(dataOf(*cell)->longLongForKey("tradeId")));
        const bool ready = (cell->flags & kFertilized) != 0 || time >= sum(cell->startTime, field(trade, "maturity"));
        if (trade.isNilOrNull() || (kind == "harvesttrade") != ready) {
            why = kind == "harvesttrade" ? "no trade done there" : "no trade running there";
            return false;
        }
        if (kind == "fertilizetrade") {
            // Its price is prorated by the time left: never more than the whole.
            if (number(f, 6) > field(trade, "fertilizeCost") || !pay(player, 0, number(f, 6), why)) {
                if (why.empty()) why = "too dear";
                return false;
            }
            cell->flags |= kFertilized;
            setDataNumber(*cell, "fertilizedTime", time);
        } else {
            if (Ref<Dictionary> items = member(member(trade, "reward"), "itemIds").as<Dictionary>())
                for (const auto& entry : *items) grant(player, entry.key.longLongValue(), entry.value.longLongValue());
            if (!member(member(trade, "reward"), "lootIds").isNilOrNull())
                for (const auto& [lootItem, quantity] : itemPairs(f.size() > 6 ? f[6] : std::string()))
                    if (member(member(member(trade, "reward"), "itemIds"), std::to_string(lootItem)).isNilOrNull()) grant(player, lootItem, quantity);
            setDataNumber(*cell, "tradeId", 0);
            setDataNumber(*cell, "fertilizedTime", 0);
            cell->startTime = 0;
            cell->flags &= ~kFertilized;
        }
    }
    writeBoard(player, edit);
    return true;
}

// ---- the board's expansions: "ID,MATURE_TIME[,STATE]" joined by ";" ----

struct UserExpansion {
    long long id = 0, matureTime = 0, state = 0;
};

std::vector<UserExpansion> readExpansions(const Dictionary& board) {
    std::vector<UserExpansion> list;
    for (const std::string& record : split(board.stringForKey("serializedUserExpansions").str(), ';')) {
        const std::vector<std::string> fields = split(record, ',');
        if (record.empty() || fields.size() < 2) continue;
        list.push_back({std::atoll(fields[0].c_str()), std::atoll(fields[1].c_str()), fields.size() > 2 ? std::atoll(fields[2].c_str()) : 0});
    }
    return list;
}

void writeExpansions(Dictionary& board, const std::vector<UserExpansion>& list) {
    std::string text;
    for (const UserExpansion& e : list)
        text += (text.empty() ? "" : ";") + std::to_string(e.id) + "," + std::to_string(e.matureTime) + "," + std::to_string(e.state);
    board.setObject(Value(String(text)), "serializedUserExpansions");
}

// "ae": a block of the board's, for its coins (or its gems, when bought with them), growing
// for its maturity and paying its reward; "ate": a timed expansion item, for its gems or
// else its coins, growing for its build time; "fe": one growing finished now, for the gems
// its time left costs (never more than the whole).
bool applyExpansion(const Dictionary& gameData, Player& player, const std::string& kind, const std::vector<std::string>& f, std::string& why) {
    if (!player.board) {
        why = "the player has no board";
        return false;
    }
    std::vector<UserExpansion> list = readExpansions(*player.board);
    const long long id = number(f, 3), time = number(f, 1);
    const auto held = std::find_if(list.begin(), list.end(), [&](const UserExpansion& e) { return e.id == id; });
    const Value block = member(gameData.objectForKey("expansions"), std::to_string(id));
    if (kind == "fe") {
        if (held == list.end() || held->matureTime <= 0 || time >= held->matureTime) {
            why = "no expansion growing";
            return false;
        }
        if (number(f, 4) > field(block, "fertilizeCost") || !pay(player, 0, number(f, 4), why)) {
            if (why.empty()) why = "too dear";
            return false;
        }
        held->matureTime = 0;
    } else {
        const Value source = kind == "ae" ? block : server_rules::item(gameData, id);
        if (held != list.end() || source.isNilOrNull()) {
            why = "no expansion " + std::to_string(id) + " to add";
            return false;
        }
        // A block a quest unlocked is free.
        Ref<Array> unlocked = player.userInfo->arrayForKey("unlockedItemIds");
        const bool free = kind == "ae" && unlocked && unlocked->containsObject(Value(String("expansion" + std::to_string(id))));
        const bool gems = kind == "ae" ? number(f, 4) != 0 && field(block, "favorCost") > 0 : field(source, "favorCost") >= 1;
        if (!free && !pay(player, gems ? 0 : field(source, "cost"), gems ? field(source, "favorCost") : 0, why)) return false;
        list.push_back({id, sum(time, field(source, kind == "ae" ? "maturity" : "buildMaturity")), 0});
        if (kind == "ae") {
            const Value reward = member(block, "reward");
            add(*player.userInfo, "cash", std::max(0LL, field(reward, "cash")));
            add(*player.userInfo, "experience", std::max(0LL, field(reward, "exp")));
            giveGems(player, field(reward, "favor"));
        }
    }
    writeExpansions(*player.board, list);
    return true;
}

// ---- quests: the player record's "questProgressMap", quest id -> {"startTime", "progress"
// (task index -> value), "skippedTasks", "fertilizedTasks"} ----

Ref<Dictionary> questEntry(Player& player, long long questId, long long time) {
    Ref<Dictionary> map = player.userInfo->dictionaryForKey("questProgressMap");
    map = map ? map->mutableCopy() : Dictionary::mutableDictionary();
    player.userInfo->setObject(Value(map), "questProgressMap");
    Ref<Dictionary> entry = map->dictionaryForKey(std::to_string(questId));
    entry = entry ? entry->mutableCopy() : Dictionary::mutableDictionary();
    if (entry->longLongForKey("startTime") == 0) entry->setLongLong(time, "startTime");
    map->setObject(Value(entry), Value(String(std::to_string(questId))));
    return entry;
}

// "sq" starts a quest, "qt" writes a task's progress (starting its quest), "sqt" skips a task
// and "fqt" finishes its timer, each for the gems it names (never more than the task's price).
bool applyQuestRecord(const Dictionary& gameData, Player& player, const std::string& kind, const std::vector<std::string>& f, std::string& why) {
    const long long questId = number(f, kind == "qt" ? 5 : 3), taskIndex = number(f, kind == "qt" ? 6 : 4);
    const Value quest = member(gameData.objectForKey("quests"), std::to_string(questId));
    const Value task = member(member(quest, "tasks"), std::to_string(taskIndex));
    if (quest.isNilOrNull() || listHolds(Value(player.userInfo->arrayForKey("completedQuestIds")), questId) ||
        (kind != "sq" && task.isNilOrNull())) {
        why = "no open quest " + std::to_string(questId);
        return false;
    }
    if ((kind == "sqt" || kind == "fqt") && (number(f, 5) > field(task, "skipCost") || !pay(player, 0, number(f, 5), why))) {
        if (why.empty()) why = "too dear";
        return false;
    }
    Ref<Dictionary> entry = questEntry(player, questId, number(f, 1));
    if (kind == "qt") {
        Ref<Dictionary> progress = entry->dictionaryForKey("progress");
        progress = progress ? progress->mutableCopy() : Dictionary::mutableDictionary();
        progress->setLongLong(number(f, 4), Value(String(std::to_string(taskIndex))));
        entry->setObject(Value(progress), "progress");
    } else if (kind != "sq") {
        const char* key = kind == "sqt" ? "skippedTasks" : "fertilizedTasks";
        Ref<Array> indexes = entry->arrayForKey(key);
        indexes = indexes ? indexes->mutableCopy() : Array::mutableArray();
        if (!listHolds(Value(indexes), taskIndex)) indexes->addObject(Value(taskIndex));
        entry->setObject(Value(indexes), key);
    }
    return true;
}

// ---- the stage event: the game data's "userStageEventActivated", the player's run of the
// game data's "activeStageEvent" ----

constexpr long long kRunComplete = 1, kUpsellBought = 4, kUpsellPassed = 8;

// The rewards of a challenge, a day or the event: coins, gems, experience, food, items.
void giveStageRewards(Player& player, const Value& rewards) {
    Ref<Dictionary> list = rewards.as<Dictionary>();
    if (!list) return;
    for (const auto& entry : *list) {
        const std::string key = entry.key.stringValue().str();
        const long long amount = entry.value.longLongValue();
        if (key == "cash" || key == "experience" || key == "food") add(*player.userInfo, key.c_str(), amount);
        else if (key == "favorPoints") giveGems(player, amount);
        else if (!key.empty() && std::isdigit(static_cast<unsigned char>(key[0]))) grant(player, std::atoll(key.c_str()), amount);
    }
    if (const long long itemId = list->longLongForKey("itemId"); itemId > 0) {
        bool found = false;
        const long long quantity = list->longLongForKey("itemQuantity", &found);
        grant(player, itemId, found ? quantity : 1);
    }
}

Value dayOf(const Value& event, long long dayIndex) {
    Ref<Array> days = member(event, "daysInfo").as<Array>();
    if (!days || dayIndex < 0 || dayIndex >= static_cast<long long>(days->count())) return Value();
    return member(member(event, "days"), std::to_string(days->objectAtIndex(static_cast<size_t>(dayIndex)).longLongValue()));
}

Value challengeOf(const Value& day, long long challengeIndex) {
    Ref<Array> challenges = member(day, "challengesInfo").as<Array>();
    if (!challenges || challengeIndex < 0 || challengeIndex >= static_cast<long long>(challenges->count())) return Value();
    return member(member(day, "challenges"), std::to_string(challenges->objectAtIndex(static_cast<size_t>(challengeIndex)).longLongValue()));
}

// "sea" starts the run (from midnight in the event's zone, with a day a calendar day), "secc"
// completes the run's challenge and "sescwf" skips it for gems, each paying its rewards and
// moving on to the next challenge, day or the end; "seud" opens the next day early for gems;
// "seuce" buys the event's final prize, "sepuce" passes on it.
bool applyStageEventRecord(const Dictionary& gameData, Player& player, const std::string& kind, const std::vector<std::string>& f, std::string& why) {
    const Value event = gameData.objectForKey("activeStageEvent");
    Ref<Dictionary> run = player.members->dictionaryForKey("userStageEventActivated");
    const long long time = number(f, 1), eventId = number(f, 3);
    if (event.isNilOrNull() || field(event, "id") != eventId) {
        why = "no stage event " + std::to_string(eventId);
        return false;
    }
    const bool ownRun = run && run->longLongForKey("eventId") == eventId;
    if (kind == "sea") {
        if (ownRun) {
            why = "the event runs already";
            return false;
        }
        const long long start = std::min(time, field(event, "activationEndTime"));
        const long long dayLength = server_rules::constant(gameData, "stageEventDayDuration").longLongValue();
        const long long created = dayLength == 86400 ? UtilPal::startOfDayInZone(start, "America/Los_Angeles") : start;
        player.members->setObject(Value(Dictionary::mutableWith({{Value("type"), Value(String("StageEventUser"))},
                                                                 {Value("userId"), Value(player.userInfo->longLongForKey("id"))},
                                                                 {Value("eventId"), Value(eventId)},
                                                                 {Value("groupId"), Value(field(event, "groupId"))},
                                                                 {Value("dayIndex"), Value(0)},
                                                                 {Value("challengeIndex"), Value(0)},
                                                                 {Value("createdTime"), Value(created)},
                                                                 {Value("completeState"), Value(0)}})),
                                  "userStageEventActivated");
        return true;
    }
    if (!ownRun || (run->longLongForKey("completeState") & kRunComplete) != 0) {
        why = "no open run of the event";
        return false;
    }
    run = run->mutableCopy();
    player.members->setObject(Value(run), "userStageEventActivated");
    const long long d = run->longLongForKey("dayIndex"), c = run->longLongForKey("challengeIndex");
    const Value day = dayOf(event, d);
    if (kind == "secc" || kind == "sescwf") {
        const Value challenge = challengeOf(day, c);
        if (challenge.isNilOrNull() || number(f, 4) != d || number(f, 5) != c) {
            why = "not the run's challenge";
            return false;
        }
        if (kind == "sescwf" && !pay(player, 0, std::max(0LL, number(f, 9)), why)) return false;
        giveStageRewards(player, member(challenge, "rewards"));
        if (!challengeOf(day, c + 1).isNilOrNull()) {
            run->setLongLong(c + 1, "challengeIndex");
        } else if (!dayOf(event, d + 1).isNilOrNull()) {
            giveStageRewards(player, member(day, "rewards"));
            run->setLongLong(d + 1, "dayIndex");
            run->setLongLong(0, "challengeIndex");
        } else {
            giveStageRewards(player, member(event, "rewards"));
            run->setLongLong(run->longLongForKey("completeState") | kRunComplete, "completeState");
        }
    } else if (kind == "seud") {
        Ref<Dictionary> progress = run->dictionaryForKey("progress");
        if (number(f, 5) != d || (progress && progress->longLongForKey("unlockDayIndex") >= d) ||
            !pay(player, 0, std::max(0LL, number(f, 6)), why)) {
            if (why.empty()) why = "the day is open";
            return false;
        }
        progress = progress ? progress->mutableCopy() : Dictionary::mutableDictionary();
        progress->setLongLong(d, "unlockDayIndex");
        run->setObject(Value(progress), "progress");
    } else if (kind == "seuce") {
        const long long price = field(member(event, "info"), "upsellFavorCost");
        if (price <= 0 || !pay(player, 0, price, why)) return false;
        giveStageRewards(player, member(event, "rewards"));
        run->setLongLong(run->longLongForKey("completeState") | kRunComplete | kUpsellBought, "completeState");
    } else {
        run->setLongLong(run->longLongForKey("completeState") | kRunComplete | kUpsellPassed, "completeState");
    }
    return true;
}

// Parts bought into storage: "bp" (part, quantity, construction) for its coins and gems, "bcp"
// (part, quantity, craft) for its gems, "bacp" (construction) every part the construction
// still misses for their gems. A negative price is no price: nothing is sold for it.
bool buyParts(const Dictionary& gameData, Player& player, const std::string& kind, const std::vector<std::string>& f, std::string& why) {
    std::vector<std::pair<long long, long long>> bought;
    if (kind == "bacp") {
        const Value building = server_rules::item(gameData, number(f, 3));
        for (const auto& [partId, quantity] : partsOf(gameData, building))
            if (quantity > storedCount(player, partId)) bought.emplace_back(partId, quantity - storedCount(player, partId));
        if (bought.empty()) {
            why = "no part missing for item " + f[3];
            return false;
        }
    } else if (kind == "bacp2ce" || kind == "badcce") {
        // "ID#QUANTITY#COST" joined by "_": the costs are the client's, the prices the server's.
        for (const std::string& entry : split(f.size() > 4 ? f[4] : std::string(), '_')) {
            const std::vector<std::string> parts = split(entry, '#');
            if (parts.size() != 3) {
                why = "not a list of parts";
                return false;
            }
            bought.emplace_back(std::atoll(parts[0].c_str()), std::atoll(parts[1].c_str()));
        }
    } else {
        bought.emplace_back(number(f, 3), number(f, 4));
    }
    // A collection's parts bought together cost the constants' discount less, rounded up.
    const double discount = std::clamp(server_rules::constant(gameData, "buyCollectionDiscount").doubleValue(), 0.0, 100.0);
    long long coins = 0, gems = 0;
    for (const auto& [partId, quantity] : bought) {
        const Value part = server_rules::item(gameData, partId);
        if (part.isNilOrNull() || quantity < 1 || field(part, "cost") < 0 || field(part, "favorCost") < 0) {
            why = "no part " + std::to_string(partId) + " to buy";
            return false;
        }
        if (kind == "bp") coins = sum(coins, product(quantity, field(part, "cost")));
        const long long price = product(quantity, field(part, "favorCost"));
        gems = sum(gems, kind == "badcce" ? static_cast<long long>(std::ceil(static_cast<double>(price) * (1 - discount / 100))) : price);
    }
    if (!pay(player, coins, gems, why)) return false;
    for (const auto& [partId, quantity] : bought) store(*player.storedItems, partId, quantity);
    return true;
}

// "ui" (item): a locked item unlocked for its "unlockFp" gems; "healCitizen" (creature, price):
// a creature healed at once for the gems it names, never more than the constants' "healCost";
// "userFinishTournament" (tournament): the live tournament finished; "dfce" (amount): food
// given away; "usei" (item): a stored power-up used.
bool applyPlayerRecord(const Dictionary& gameData, Player& player, const std::string& kind, const std::vector<std::string>& f, std::string& why) {
    const long long id = number(f, 3);
    if (kind == "ui") {
        const Value item = server_rules::item(gameData, id);
        Ref<Array> unlocked = player.userInfo->arrayForKey("unlockedItemIds");
        unlocked = unlocked ? unlocked->mutableCopy() : Array::mutableArray();
        if (item.isNilOrNull() || (field(item, "rewardType") != 0 && field(item, "rewardType") != 9) ||
            unlocked->containsObject(Value(String(std::to_string(id))))) {
            why = "no item " + f[3] + " to unlock";
            return false;
        }
        if (!pay(player, 0, std::max(0LL, field(item, "unlockFp")), why)) return false;
        unlocked->addObject(Value(String(std::to_string(id))));
        player.userInfo->setObject(Value(unlocked), "unlockedItemIds");
        return true;
    }
    if (kind == "healCitizen") {
        if (!player.board || !citizenWithId(*readBoard(*player.board).citizens, id)) {
            why = "no creature " + f[3];
            return false;
        }
        if (number(f, 4) > server_rules::constant(gameData, "healCost").longLongValue()) {
            why = "dearer than the whole price";
            return false;
        }
        return pay(player, 0, std::max(0LL, number(f, 4)), why);
    }
    if (kind == "userFinishTournament") {
        // The live tournament finished, once: the saved state's list the client keeps of them.
        Ref<Dictionary> saved = player.userInfo->dictionaryForKey("savedState");
        saved = saved ? saved->mutableCopy() : Dictionary::mutableDictionary();
        Ref<Array> finished = saved->arrayForKey("finishedTournamentIds");
        finished = finished ? finished->mutableCopy() : Array::mutableArray();
        if (id != server_rules::constant(gameData, "liveTournamentId").longLongValue() || listHolds(Value(finished), id)) {
            why = "no tournament " + f[3] + " to finish";
            return false;
        }
        finished->addObject(Value(id));
        saved->setObject(Value(finished), "finishedTournamentIds");
        player.userInfo->setObject(Value(saved), "savedState");
        return true;
    }
    if (kind == "dfce") {
        if (id < 1 || player.userInfo->longLongForKey("food") < id) {
            why = "You do not have that much food to donate.";
            return false;
        }
        add(*player.userInfo, "food", -id);
        return true;
    }
    if (field(server_rules::item(gameData, id), "rewardType") != 12 || storedCount(player, id) < 1) {
        why = "no power-up " + f[3] + " stored";
        return false;
    }
    store(*player.storedItems, id, -1);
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
    const long long left = sum(record->longLongForKey("count"), count);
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
    if (f.size() >= 4 && among(kind, {"a", "addUniqueCell", "ust", "m", "um", "s", "st", "hfc", "sfc", "mcfctcce", "fcc", "cncce", "startcraft",
                                      "startcitizencraft", "harvestcraft", "storecraft", "storecraftwithq", "sellcraft", "placecraft",
                                      "starttrade", "fertilizetrade", "harvesttrade", "h", "hh", "u", "fb", "fccc", "fm", "cfc",
                                      "fertilizecraft", "sci", "usci", "unstoreSecondary", "bctr", "tcece", "fbci", "bc",
                                      "repowercell", "fsrce", "ffrce", "fcrce", "sccip", "f"}))
        return applyToBoard(gameData, player, kind, f, why);
    if (f.size() >= 4 && among(kind, {"ae", "ate", "fe"})) return applyExpansion(gameData, player, kind, f, why);
    if (f.size() >= 4 && among(kind, {"sq", "qt", "sqt", "fqt"})) return applyQuestRecord(gameData, player, kind, f, why);
    if (f.size() >= 4 && player.members && among(kind, {"sea", "secc", "sescwf", "seud", "seuce", "sepuce"}))
        return applyStageEventRecord(gameData, player, kind, f, why);
    if ((kind == "bi" || kind == "buyAndStoreItem") && f.size() >= 5) {
        const long long itemId = number(f, 3), quantity = number(f, 4);
        const Value item = server_rules::item(gameData, itemId);
        if (item.isNilOrNull() || quantity < 1) {
            why = "no such item";
            return false;
        }
        if (!pay(player, product(member(item, "cost").longLongValue(), quantity), product(member(item, "favorCost").longLongValue(), quantity), why))
            return false;
        store(*player.storedItems, itemId, quantity);
        return true;
    }
    if (among(kind, {"bp", "bcp", "bacp", "bacp2ce", "badcce"}) && f.size() >= 4) return buyParts(gameData, player, kind, f, why);
    if (among(kind, {"ui", "healCitizen", "dfce", "usei", "userFinishTournament"}) && f.size() >= 4)
        return applyPlayerRecord(gameData, player, kind, f, why);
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
        giveGems(player, member(quest, "rewardFavorPoints").longLongValue());
        // The client stores the quest's prize item itself and sends no record of it.
        if (const long long itemId = member(quest, "rewardItemId").longLongValue(); itemId > 0)
            grant(player, itemId, std::max(1LL, member(quest, "rewardItemQuantity").longLongValue()));
        return true;
    }
    return false;
}

}  // namespace player_events
