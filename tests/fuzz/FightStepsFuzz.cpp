// Arbitrary step lists of the attack animations ("fightAnimationData") with the constants the
// steps read ("battleParticleOffsets", "fightingColorToParticlePrefixMap"): a fight between
// two creatures plays each list, then exchanges blows until one side falls, on a manual
// clock. Nothing may crash, hang on a delay, run a step after the fight has ended or leak.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Combat/CreatureBackgroundModel.h"
#include "vannic/lumora/Combat/CreatureCombatDriveStar.h"
#include "vannic/lumora/Combat/CreatureCombatModel.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

// Two creatures at a tournament arena; the script answers 30 damage and 12 back.
constexpr const char* kWorld = R"({"userInfo": {"type": "UserInfo", "id": 12345, "cash": 1000},
    "appConstants": {"type": "AppConstants", "numberOfFeedingPerLevel": 4, "fightPercentageMultiplicand": 100,
        "fightCalculatorScript": "function attackWithCitizen(i) { return JSON.stringify({damage: 30, enemyDamage: 12, attackString: 'weak'}); }",
        "typeToSubcategoryMap": {"fire": 1, "water": 2}, "subcategoryToTypeMap": {"1": "fire", "2": "water"}},
    "items": {"2001": {"type": "Item", "id": 2001, "category": 1, "types": ["fire"], "creature": {"breedingRarity": "common"}},
              "2002": {"type": "Item", "id": 2002, "category": 1, "types": ["water"], "creature": {"breedingRarity": "rare"}},
              "5001": {"type": "Item", "id": 5001, "category": 3, "info": {"isTournamentArena": 1}}},
    "board": {"type": "Board", "boardVersion": 1, "width": 2400, "height": 2400, "serializedCells": "1#240,360,5001,0",
              "serializedCitizens": "[{'id':3,'itemId':2001,'experience':8}]",
              "serializedEnemyCitizens": "[{'id':12,'itemId':2002,'experience':8}]"}})";

void runFor(ManualClock& clock, double seconds) {
    // Small slices, so that a step list of short delays cannot keep one slice busy for ever.
    for (double passed = 0; passed < seconds; passed += 0.05) {
        clock.advance(0.05);
        RunLoop::main().runUntilDate(clock.now());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const Ref<ManualClock> clock = [] {
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        Log::setSink([](std::string_view) {});
        DriveModel::setCanRenderItemsHook([] { return true; });
        Ref<ManualClock> manual = make<ManualClock>(1400000000);
        Clock::setCurrent(manual);
        return manual;
    }();
    Ref<Dictionary> input = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (!input) return 0;
    Ref<Dictionary> world = JsonParser::parseWithString(kWorld).as<Dictionary>()->mutableCopy();
    Ref<Dictionary> constants = world->dictionaryForKey("appConstants")->mutableCopy();
    for (const char* key : {"battleParticleOffsets", "fightingColorToParticlePrefixMap"})
        if (input->containsKey(key)) constants->setObject(input->objectForKey(key), Value(key));
    world->setObject(Value(constants), Value("appConstants"));
    if (input->containsKey("fightAnimationData")) world->setObject(input->objectForKey("fightAnimationData"), Value("fightAnimationData"));
    GameContext::instance().update(world);
    Ref<Board> board = cast<Board>(BoardBase::ownBoard());
    if (!board || !board->enemyCitizens() || board->enemyCitizens()->count() == 0) return 0;
    Ref<Citizen> enemy = board->enemyCitizens()->objectAtIndex(0).as<Citizen>();
    Ref<Citizen> citizen = cast<Citizen>(board->findCitizen(3));
    if (!enemy || !citizen) return 0;
    enemy->setHitPoints(100);
    citizen->setHitPoints(100);
    Ref<CombatModel> model = make<CombatModel>();
    model->initWithCitizen(citizen.get(), enemy.get(), cast<CreatureCell>(board->cells().at(0)).get());
    model->constructBattleLayer();
    // Each list on its own, then blows until one side falls.
    if (Ref<Dictionary> lists = GameContext::instance().fightAnimationData())
        for (const Dictionary::Entry& entry : *lists) {
            model->setUpAttack(entry.value.as<Array>());
            runFor(*clock, 2);
        }
    for (int blow = 0; blow < 5 && !model->didWin() && !model->didLose(); ++blow) {
        model->performAttack(1);
        runFor(*clock, 3);
    }
    model->fightWillEnd();
    runFor(*clock, 1);
    RunLoop::main().cancelAll();
    return 0;
}
