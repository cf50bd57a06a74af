// One attack of the player as the combat screen makes it: the event, the roll, a fresh
// interpreter for a 20 KB fight script (heap, evaluation, call) and the damage, measured
// beside one loot roll in the same run. Goal: an attack within an eighth of a 16.67 ms
// frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Lumora.h"

namespace {
constexpr double kFrameMicroseconds = 16667;

// A fight script of about 20 KB: damage tables by element and rarity, helpers, and the
// function the game calls; the JSON text of its answer as the server's script gives it.
std::string fightScript() {
    std::string script = "var elements = ['fire','water','earth','air','light','dark','metal','wood'];\n"
                         "var rarity = {common: 1.0, uncommon: 1.1, rare: 1.25, epic: 1.5, legendary: 2.0};\n"
                         "var table = {};\n";
    for (int i = 0; script.size() < 19000; ++i) {
        script += "table['e" + std::to_string(i) + "'] = {bonus: " + std::to_string(i % 17) + ", weak: [" +
                  std::to_string(i % 8) + ", " + std::to_string((i + 3) % 8) + "], note: 'row " + std::to_string(i) +
                  " of the element table'};\n";
        if (i % 20 == 0)
            script += "function helper" + std::to_string(i) + "(a, b) { return (a * " + std::to_string(i + 1) +
                      " + b) % 97; }\n";
    }
    script += R"(
        function multiplier(attacker, defender) {
            var m = 1.0;
            for (var i = 0; i < attacker.length; i++)
                for (var j = 0; j < defender.length; j++)
                    if (elements.indexOf(attacker[i]) === (elements.indexOf(defender[j]) + 4) % 8) m *= 1.5;
            return m;
        }
        function attackWithCitizen(info) {
            var roll = info.rolls.attackRoll, crit = info.rolls.criticalRoll >= 90;
            var base = 10 + info.citizenLevel * 2 * (rarity[info.citizenBreedingRarity] || 1);
            var damage = Math.floor(base * multiplier(info.citizenTypes || [], info.enemyCitizenTypes) *
                                    info.damageModifier * (crit ? 2 : 1) * (0.75 + roll / 200));
            var enemyDamage = Math.floor((8 + info.enemyCitizenLevel * 2) * info.enemyDamageModifier);
            return JSON.stringify({damage: 0 * damage, enemyDamage: 0 * enemyDamage,
                                   attackString: crit ? 'critical' : (damage > base ? 'strong' : 'weak')});
        })";
    return script;
}

struct Game {
    Ref<Board> board;
    Ref<Cell> arena;
    Ref<Citizen> enemy;

    Game() {
        Clock::setCurrent(make<ManualClock>(1400000000));
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        Ref<Dictionary> constants = Dictionary::mutableWith(
            {{"type", "AppConstants"}, {"numberOfFeedingPerLevel", 4}, {"fightPercentageMultiplicand", 100},
             {"fightCalculatorScript", fightScript()}});
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 12345},
            "items": {"2001": {"type": "Item", "id": 2001, "category": 1, "types": ["fire"], "creature": {"breedingRarity": "rare"}},
                      "2002": {"type": "Item", "id": 2002, "category": 1, "types": ["water"], "creature": {"breedingRarity": "common"}},
                      "5001": {"type": "Item", "id": 5001, "category": 3, "info": {"isTournamentArena": 1}},
                      "812": {"type": "Item", "id": 812}, "907": {"type": "Item", "id": 907}},
            "loots": {"55": {"type": "Loot", "id": 55, "info": [{"itemId": 812, "quantity": 2, "frequency": 600},
                                                                 {"itemId": 907, "quantity": 1, "frequency": 400}]}},
            "board": {"type": "Board", "boardVersion": 1, "width": 2400, "height": 2400, "serializedCells": "1#240,360,5001,0",
                      "serializedCitizens": "[{'id':3,'itemId':2001,'experience':20}]",
                      "serializedEnemyCitizens": "[{'id':12,'itemId':2002,'experience':20}]"}})";
        Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
        data->setObject(JsonParser::parseWithString(JsonParser::JSONRepresentation(Value(constants))), Value("appConstants"));
        GameContext::instance().update(data);
        board = cast<Board>(BoardBase::ownBoard());
        arena = cast<Cell>(board->cells().at(0));
        enemy = board->enemyCitizens()->objectAtIndex(0).as<Citizen>();
    }
};

Game& game() {
    static Game shared;
    return shared;
}

void BM_OneAttackWithTheFightScript(benchmark::State& state) {
    Game& g = game();
    BoardManager& manager = BoardManager::instance();
    int attacks = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.attackWithCitizen(3, g.enemy.get(), g.arena.get(), 1));
        if (++attacks % 256 == 0) GameContext::instance().changeEvents()->removeAllObjects();
    }
}
BENCHMARK(BM_OneAttackWithTheFightScript)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);

// Reference: one loot roll of a two-entry table.
void BM_ReferenceOneLootRoll(benchmark::State& state) {
    game();
    LootManagerBase& loot = LootManagerBase::instance();
    int version = 0;
    for (auto _ : state) {
        const String hash = String(std::to_string(++version) + "14000000002403605001312");
        benchmark::DoNotOptimize(loot.selectLootForLootId("55", hash));
    }
}
BENCHMARK(BM_ReferenceOneLootRoll)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("fight script: %zu bytes\n", fightScript().size());
        std::printf("one attack / one loot roll = %.0fx\n", t.ratio("BM_OneAttackWithTheFightScript", "BM_ReferenceOneLootRoll"));
        std::printf("one attack = %.0f us = %.3f of a 16.67 ms frame (goal: under 0.125)\n",
                    t.best("BM_OneAttackWithTheFightScript"), t.best("BM_OneAttackWithTheFightScript") / kFrameMicroseconds);
    });
}
