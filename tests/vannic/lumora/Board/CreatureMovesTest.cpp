// Citizens, eggs and newborns moving between the genre's cells over the game's real object
// graph, the storage cave's refusals, and the genre's bookkeeping of worlds, favor purchases
// and the ice-age egg.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support/FakeCreatureBoardServices.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"

#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {

class CreatureMovesTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        services = make<FakeCreatureBoardServices>();
        SingletonSlot<CreatureBoardServices>::install(services);
    }

    template <class Event>
    static std::vector<Ref<Event>> recorded() {
        std::vector<Ref<Event>> found;
        if (Ref<Array> events = GameContext::instance().changeEvents())
            for (const Value& event : *events)
                if (auto typed = event.as<Event>()) found.push_back(typed);
        return found;
    }
    static size_t eventCount() {
        Ref<Array> events = GameContext::instance().changeEvents();
        return events ? events->count() : 0;
    }
    static Ref<CreatureCitizen> citizen(const Board& board, int32_t id) { return cast<CreatureCitizen>(board.findCitizen(id)); }
    // Both habitats, the storage cave (3) and the two residents; the scene made.
    Ref<Board> loadResidentsAndCave();

    Ref<FakeCreatureBoardServices> services;
};

// A habitat (1) with citizens 5 and 6 at home, a second habitat (2), booked at 99000.
const char* const kTwoHabitats = "1#0,0,4001,0,0,0,0,{'storedIncome':{'amount':0,'time':99000}};"
                                 "2#480,0,4001,0,0,0,0,{'storedIncome':{'amount':0,'time':99000}}";
const char* const kTwoResidents = "[{'id':5,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':3},"
                                  "{'id':6,'itemId':2001,'currentCellId':1,'homeCellId':1}]";

Ref<Board> CreatureMovesTest::loadResidentsAndCave() {
    Ref<Board> loaded = load(R"("userCitizenEnabled": true)",
                             std::string("\"serializedCells\": \"") + kTwoHabitats +
                                 ";3#960,0,3011,0\", \"serializedCitizens\": \"" + kTwoResidents + "\"");
    if (loaded) loaded->reconstructScene();
    return loaded;
}

TEST_F(CreatureMovesTest, AMissingUnfinishedOrFullStorageCaveSaysWhyAndNothingMoves) {
    const std::string building = std::to_string(kNow + 500);
    Ref<Board> loaded = load(R"("userCitizenEnabled": true)",
                             std::string("\"serializedCells\": \"") + kTwoHabitats + ";3#960,0,3011," + building +
                                 ";4#1440,0,3011,0\", \"serializedCitizens\": \"" + kTwoResidents + "\"");
    ASSERT_TRUE(loaded);
    loaded->reconstructScene();
    loaded->cellById(4)->addCitizen(9);  // the only place is taken
    Ref<CreatureCell> habitat = loaded->cellById(1);
    Ref<CreatureCitizen> pip = citizen(*loaded, 5);
    struct Case {
        Ref<CreatureCell> cave;
        std::string description, button, action;
    };
    for (const Case& c : {Case{nullptr, "S_STORAGE_CAVE_NOT_EXIST", "S_GO_TO_MARKET", "showMarket:3"},
                          Case{loaded->cellById(3), "S_STORAGE_CAVE_UNDER_CONSTRUCTION", "", ""},
                          Case{loaded->cellById(4), "S_STORAGE_CAVE_LIMIT_REACHED", "", ""}}) {
        SCOPED_TRACE(c.description);
        services->overlays.clear();
        manager().moveCitizenFromHabitatToStorageCave(pip.get(), habitat.get(), c.cave.get());
        ASSERT_EQ(services->overlays.size(), 1u);
        EXPECT_EQ(services->overlays[0].description, items_detail::localized(c.description.c_str()).str());
        EXPECT_EQ(services->overlays[0].buttonText, c.button.empty() ? "" : items_detail::localized(c.button.c_str()).str());
        EXPECT_EQ(services->overlays[0].action, c.action);
        EXPECT_EQ(eventCount(), 0u);
        EXPECT_TRUE(loaded->findCitizen(5));
    }
}

TEST_F(CreatureMovesTest, ACitizenGoesIntoStorageAndComesBackToAHabitat) {
    Ref<Board> loaded = loadResidentsAndCave();
    ASSERT_TRUE(loaded);
    Ref<CreatureCell> first = loaded->cellById(1), second = loaded->cellById(2), cave = loaded->cellById(3);
    Ref<CreatureCitizen> pip = citizen(*loaded, 5);

    manager().moveCitizenFromHabitatToStorageCave(pip.get(), first.get(), cave.get());
    ASSERT_EQ(recorded<StoreCitizenChangeEvent>().size(), 1u);
    EXPECT_EQ(recorded<StoreCitizenChangeEvent>()[0]->citizenId, 5);
    EXPECT_EQ(eventCount(), 1u);
    EXPECT_FALSE(loaded->findCitizen(5));
    EXPECT_EQ(loaded->findStoredCitizen(5), pip);
    EXPECT_FALSE(first->hasCitizen(5)) << "it left its home";
    EXPECT_TRUE(cave->isCurrentCell(5));
    EXPECT_EQ(pip->location(), 0);
    EXPECT_EQ(first->storedIncome()->intForKey("time"), kNow) << "the habitat was booked";
    EXPECT_TRUE(manager().isCitizenInStorage(pip.get()));
    EXPECT_FALSE(manager().canMoveCitizenFromHabitatToStorageCave(pip.get(), first.get(), cave.get()));
    services->overlays.clear();

    manager().moveCitizenFromStorageCaveToHabitat(pip.get(), cave.get(), second.get());
    ASSERT_EQ(recorded<UnstoreCitizenChangeEvent>().size(), 1u);
    EXPECT_EQ(recorded<UnstoreCitizenChangeEvent>()[0]->newX, 480);
    EXPECT_EQ(recorded<UnstoreCitizenChangeEvent>()[0]->newItemId, 4001);
    EXPECT_EQ(loaded->findCitizen(5), pip);
    EXPECT_FALSE(loaded->findStoredCitizen(5));
    EXPECT_TRUE(cave->citizens()->isEmpty());
    EXPECT_TRUE(second->isHomeCell(5));
    EXPECT_EQ(pip->homeCellId(), 2);
    EXPECT_TRUE(manager().isCitizenHome(5));
    EXPECT_EQ(services->placements.back().cellId, 2);
    EXPECT_EQ(manager().typeToCitizensMap()->arrayForKey("1")->count(), 2u) << "the citizens by type are current";
}

// Availability asked for one citizen and for two together (the second sharing the first's
// place or not) gives the same answers as the six questions.
TEST_F(CreatureMovesTest, ACitizenIsAvailableUnlessExhaustedAwayOrStored) {
    Ref<Board> loaded = loadResidentsAndCave();
    ASSERT_TRUE(loaded);
    Ref<Item> adventure = make<Item>();
    adventure->setId(3013);
    adventure->setCategory(3);
    adventure->setSubcategory(13);
    adventure->setInfo(Dictionary::with({{"craft", 1}}));
    GameContext::instance().items()->setObject(Value(adventure), Value("3013"));
    Ref<CreatureCitizen> stored = citizen(*loaded, 5), other = citizen(*loaded, 6);
    manager().moveCitizenFromHabitatToStorageCave(stored.get(), loaded->cellById(1).get(), loaded->cellById(3).get());
    ASSERT_TRUE(manager().isCitizenInStorage(stored.get()));

    struct Case {
        int32_t location;
        bool available;
    };
    // At home, breeding, morphing, in hospital, adventuring, at a craft shop, nowhere.
    const Case cases[] = {{4001, true}, {3005, false}, {3007, false}, {3020, false}, {3013, false}, {3060, true}, {0, true}};
    for (const Case& mine : cases) {
        other->setLocation(mine.location);
        SCOPED_TRACE(mine.location);
        EXPECT_EQ(manager().isCitizenAvailable(other.get()), mine.available);
        EXPECT_EQ(manager().isCitizenAvailable(other.get()),
                  !manager().isCitizenMorphing(other.get()) && !manager().isCitizenBreeding(other.get()) &&
                      !manager().isCitizenAdventuring(other.get()) && !manager().isCitizenInHospital(other.get()));
        for (const Case& theirs : cases) {
            Ref<CreatureCitizen> second = make<CreatureCitizen>();
            second->setLocation(theirs.location);
            EXPECT_EQ(manager().areCitizensAvailable(other.get(), second.get()), std::make_pair(mine.available, theirs.available));
            EXPECT_EQ(manager().areCitizensAvailable(second.get(), other.get()), std::make_pair(theirs.available, mine.available));
            stored->setLocation(theirs.location);
            EXPECT_EQ(manager().areCitizensAvailable(other.get(), stored.get()), std::make_pair(mine.available, false)) << "stored";
            second->setHitPoints(0);
            EXPECT_EQ(manager().areCitizensAvailable(other.get(), second.get()), std::make_pair(mine.available, false)) << "exhausted";
        }
    }
    EXPECT_EQ(manager().areCitizensAvailable(nullptr, other.get()), std::make_pair(true, true));
}

TEST_F(CreatureMovesTest, AHatchedEggBecomesACitizenWithTheNextIdUnlessNoIdIsLeft) {
    for (const char* stored : {"[]", "[{'id':2147483647,'itemId':2001}]"}) {
        SCOPED_TRACE(stored);
        Ref<Board> loaded = load(R"("userCitizenEnabled": true, "numberOfFeedingPerLevel": 2)",
                                 std::string("\"serializedCells\": \"") + kTwoHabitats +
                                     ";3#960,0,3006,99000,2,2001,0\", \"serializedCitizens\": \"" + kTwoResidents +
                                     "\", \"serializedStoredCitizens\": \"" + stored + "\"");
        ASSERT_TRUE(loaded);
        loaded->reconstructScene();
        Ref<CreatureCell> roost = loaded->cellById(3), habitat = loaded->cellById(2);
        roost->setPoweredCount(2);
        ASSERT_TRUE(roost->canHatchEgg()) << "finished early";
        const bool idLeft = std::string(stored) == "[]";
        const size_t before = eventCount();
        manager().moveCitizenFromRoostToHabitat(2001, roost.get(), habitat.get());
        if (!idLeft) {
            EXPECT_EQ(eventCount(), before);
            EXPECT_EQ(roost->secondaryItemId(), 2001) << "the egg stays";
            continue;
        }
        Ref<CreatureCitizen> newborn = citizen(*loaded, 7);
        ASSERT_TRUE(newborn);
        EXPECT_EQ(newborn->experience(), 2);
        EXPECT_EQ(newborn->homeCellId(), 2);
        EXPECT_TRUE(habitat->isHomeCell(7));
        auto moves = recorded<MoveCitizenFromCellToCellChangeEvent>();
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0]->citizenId, 7);
        EXPECT_EQ(moves[0]->itemId, 3006);
        EXPECT_EQ(roost->secondaryItemId(), 0);
        EXPECT_EQ(roost->poweredCount(), 0);
        EXPECT_EQ(services->sounds.back(), "egg_cracking");
        EXPECT_EQ(services->citizenParticles, std::vector<std::string>{"placement"});
    }
}

TEST_F(CreatureMovesTest, AMetamorphosisKeepsTheHomeInBothModes) {
    for (bool perCitizenCells : {true, false}) {
        SCOPED_TRACE(perCitizenCells);
        services->quests.clear();
        GameContext::instance().setChangeEvents(Array::mutableArray());
        const std::string cells = perCitizenCells ? std::string(kTwoHabitats) + ";3#960,0,3007,0"
                                                  : "1#0,0,4001,0,0,0,0,{'citizens':[5,6]};3#960,0,3007,0";
        const std::string mode = perCitizenCells ? "true" : "false";
        Ref<Board> loaded = load(R"("morphingLevels": [2], "userCitizenEnabled": )" + mode,
                                 "\"serializedCells\": \"" + cells + "\", \"serializedCitizens\": \"" + kTwoResidents + "\"");
        ASSERT_TRUE(loaded);
        loaded->reconstructScene();
        Ref<CreatureCell> habitat = cast<CreatureCell>(loaded->cells().front()), cave = cast<CreatureCell>(loaded->cells().back());
        Ref<CreatureCitizen> pip = citizen(*loaded, 5);
        if (!perCitizenCells) pip->setLocation(4001);
        ASSERT_EQ(pip->level(), 2) << "held at the morphing level";
        ASSERT_TRUE(pip->canMorph());
        EXPECT_FALSE(citizen(*loaded, 6)->canMorph()) << "fed only to its level";

        manager().moveCitizenFromHabitatToMetamorphosisCave(pip.get(), habitat.get(), cave.get());
        EXPECT_EQ(cave->secondaryItemId(), 2001);
        EXPECT_TRUE(cave->isMorphing());
        EXPECT_TRUE(manager().isCitizenMorphing(pip.get()));
        EXPECT_FALSE(manager().isCitizenHome(5));
        EXPECT_EQ(manager().habitatOfCitizen(pip.get()), habitat) << "its home stays";
        EXPECT_EQ(manager().locationOfCitizen(pip.get()), cave);
        EXPECT_EQ(habitat->isCurrentCell(5), !perCitizenCells) << "only per-citizen cells take it off the list";
        EXPECT_EQ(cave->morphingMaturity(), 150);
        EXPECT_FALSE(manager().canMoveCitizenFromMetamorphosisCaveToHabitat(pip.get(), cave.get(), habitat.get()))
            << "still morphing";

        cave->setStartTime(kNow - 150);
        manager().moveCitizenFromMetamorphosisCaveToHabitat(pip.get(), cave.get(), habitat.get());
        EXPECT_TRUE(pip->justMorphed());
        EXPECT_EQ(pip->level(), 3);
        EXPECT_TRUE(manager().isCitizenHome(5));
        EXPECT_EQ(cave->secondaryItemId(), 0);
        EXPECT_TRUE(cave->citizens()->isEmpty());
        EXPECT_EQ(services->quests, std::vector<std::string>{"evolution 2001 3"});
        EXPECT_EQ(recorded<MoveCitizenFromCellToCellChangeEvent>().size(), 2u);
        Ref<Dictionary> stats = GameContext::instance().userInfo()->savedState()->dictionaryForKey("stats");
        ASSERT_TRUE(stats && stats->dictionaryForKey("807"));
        EXPECT_EQ(stats->dictionaryForKey("807")->intForKey("2001"), 1) << "counted once it is home";
    }
}

TEST_F(CreatureMovesTest, TheHospitalHealsAndACitizenWithoutAHomeLeavesTheBoard) {
    Ref<Board> loaded = load(R"("userCitizenEnabled": true, "healCost": 5)",
                             std::string("\"serializedCells\": \"") + kTwoHabitats +
                                 ";3#960,0,3020,0\", \"serializedCitizens\": \"" + kTwoResidents + "\"");
    ASSERT_TRUE(loaded);
    loaded->reconstructScene();
    Ref<CreatureCell> habitat = loaded->cellById(1), hospital = loaded->cellById(3);
    GameContext::instance().userInfo()->setCash(12);
    Ref<CreatureCitizen> game = citizen(*loaded, 6);
    game->setHitPoints(0);
    EXPECT_FALSE(manager().canMoveCitizenFromHabitatToHospital(game.get(), habitat.get(), hospital.get()))
        << "the game's citizens rest by time, not in the hospital";

    Ref<CreatureCitizen> tired = make<CreatureCitizen>();
    tired->setCitizenId(8);
    tired->setItemId(2001);
    tired->setHitPoints(0);
    loaded->addCitizen(tired);
    tired->setLocationToHabitat(habitat.get());
    habitat->addCitizen(8);
    manager().moveCitizenFromHabitatToHospital(tired.get(), habitat.get(), hospital.get());
    EXPECT_EQ(GameContext::instance().userInfo()->cash(), 7);
    EXPECT_TRUE(hospital->isInHospital());
    EXPECT_TRUE(manager().isCitizenInHospital(tired.get()));
    manager().moveCitizenFromHospitalToHabitat(tired.get(), hospital.get(), habitat.get());
    EXPECT_EQ(tired->hitPoints(), 100);
    EXPECT_EQ(services->quests, std::vector<std::string>{"hospital 2001"});

    tired->setHitPoints(0);
    manager().moveCitizenFromHabitatToHospital(tired.get(), habitat.get(), hospital.get());
    EXPECT_FALSE(manager().canDeleteCitizenFromHospital(tired.get(), hospital.get())) << "it still has a home";
    tired->setHomeCellId(0);
    tired->setHitPoints(40);
    manager().deleteCitizenFromHospital(tired.get(), hospital.get());
    EXPECT_EQ(tired->hitPoints(), 0);
    EXPECT_EQ(tired->currentCellId(), 0);
    EXPECT_TRUE(hospital->citizens()->isEmpty());
    auto moves = recorded<MoveCitizenFromCellToCellChangeEvent>();
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves.back()->newItemId, 0) << "no destination";
}

TEST_F(CreatureMovesTest, TheIceAgeEggGoesToStorageAndTheParentsHomeAtOneMoment) {
    Ref<Board> loaded = load(R"("userCitizenEnabled": true)",
                             std::string("\"serializedCells\": \"") + kTwoHabitats +
                                 ";3#960,0,3005,99000,3,2001,4,{'citizens':[5,6],'isBoostedBreed':true}\","
                                 "\"serializedCitizens\": \"[{'id':5,'itemId':2001,'currentCellId':3,'homeCellId':1},"
                                 "{'id':6,'itemId':2001,'currentCellId':3,'homeCellId':2}]\"");
    ASSERT_TRUE(loaded);
    loaded->reconstructScene();
    Ref<CreatureCell> cave = loaded->cellById(3);
    ASSERT_TRUE(cave->isBoostedBreed());
    EXPECT_TRUE(manager().storeVurIraEgg(2007, cave.get()));
    auto events = recorded<StoreVurIraEggToStorageChangeEvent>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->eggItemId, 2007);
    EXPECT_EQ(events[0]->x, 960);
    EXPECT_EQ(events[0]->itemId, 3005);
    EXPECT_EQ(cave->secondaryItemId(), 0);
    EXPECT_EQ(cave->flags(), 0);
    EXPECT_EQ(cave->state(), 0);
    EXPECT_FALSE(cave->isBoostedBreed());
    EXPECT_TRUE(cave->citizens()->isEmpty());
    for (int32_t id : {5, 6}) EXPECT_TRUE(manager().isCitizenHome(id)) << id;
    EXPECT_EQ(loaded->cellById(1)->storedIncome()->intForKey("time"), kNow);
    EXPECT_EQ(loaded->cellById(2)->storedIncome()->intForKey("time"), kNow);
    EXPECT_EQ(services->placements.size(), 2u);
}

TEST_F(CreatureMovesTest, UnlockedWorldsAreTextsAndEachUnlockIsRecorded) {
    ASSERT_TRUE(load("", ""));
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::ownBoard());
    EXPECT_FALSE(board->didUserUnlockedVuriraWorld());
    GameContext::instance().userInfo()->setSavedState(Dictionary::mutableWith({{"unlockedBoards", Array::with({Value(2)})}}));
    EXPECT_FALSE(board->didUserUnlockedVuriraWorld()) << "the number 2 is not the text";
    manager().addUnlockedBoard(2);
    manager().addUnlockedBoard(2);
    Ref<Array> unlocked = manager().getUnlockedBoards();
    ASSERT_EQ(unlocked->count(), 3u);
    EXPECT_EQ(unlocked->objectAtIndex(2).stringValue().str(), "2");
    EXPECT_TRUE(board->didUserUnlockedVuriraWorld());
    auto events = recorded<UnlockedBoardChangeEvent>();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->boardVersion, 2);
    EXPECT_EQ(events[0]->itemId, 2007);
}

TEST_F(CreatureMovesTest, BuyingForFavorChecksAndChargesEveryPiece) {
    ASSERT_TRUE(load("", ""));
    Ref<ItemBase> tool = ItemBase::loadById(501);
    tool->setFlags(0x8);  // storable
    tool->setFavorCost(20);
    UserInfoBase& player = *GameContext::instance().userInfo();
    player.setFavorAmount(50, false);
    EXPECT_FALSE(manager().buyItemWithFavor(501, 3, 77)) << "50 covers one piece, not three";
    EXPECT_EQ(player.favorAmount(), 50);
    EXPECT_EQ(recorded<BuyItemWithFavorEventTypeChangeEvent>().size(), 0u);
    EXPECT_EQ(manager().numberOfItemsInStorage(501), 0);

    player.setFavorAmount(100, false);
    EXPECT_TRUE(manager().buyItemWithFavor(501, 3, 77));
    EXPECT_EQ(player.favorAmount(), 40);
    auto events = recorded<BuyItemWithFavorEventTypeChangeEvent>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->quantity, 3);
    EXPECT_EQ(events[0]->favorEventType, 77);
    EXPECT_EQ(manager().numberOfItemsInStorage(501), 3);
    EXPECT_FALSE(manager().buyItemWithFavor(501, INT64_MAX / 2, 77)) << "a price past any balance";
}

TEST_F(CreatureMovesTest, MaterialLimitsComeFromTheItemOrItsStorageBuildings) {
    ASSERT_TRUE(load(R"("materialLimit": 40, "storageTypeMap": {"900": 2, "901": 3})",
                     R"("serializedCells": "0,0,5001,0;240,0,5001,0;480,0,3005,0")"));
    ItemBase::loadById(5001)->setInfo(Dictionary::mutableWith({{"capacity", Dictionary::with({{"2", 50}, {"3", -5}})}}));
    ItemBase::loadById(3005)->setInfo(Dictionary::mutableWith({{"capacity", Dictionary::with({{"2", 0}})}}));
    struct Case {
        int32_t itemId;
        int32_t maxAllowed;
        int64_t limit;
    };
    for (const Case& c : {Case{900, 3, 3}, Case{900, 0, 100}, Case{901, 0, 0}, Case{801, 0, 40}}) {
        ItemBase::loadById(c.itemId)->setMaxAllowed(c.maxAllowed);
        EXPECT_EQ(manager().getMaterialLimit(ItemBase::loadById(c.itemId).get()), c.limit) << c.itemId;
    }
}

TEST_F(CreatureMovesTest, PartsAskForACitizenOfTheirTypeOrKind) {
    ASSERT_TRUE(load("", R"("serializedCitizens": "[{'id':5,'itemId':2001}]")"));
    EXPECT_TRUE(manager().hasCitizenForPart(Dictionary::with({{"itemId", 900}}).get())) << "an item without types";
    EXPECT_FALSE(manager().hasCitizenForPart(Dictionary::with({{"itemId", 2001}}).get())) << "the index is not built";
    manager().refreshTypeToCitizensMap();
    EXPECT_TRUE(manager().hasCitizenForPart(Dictionary::with({{"itemId", 2001}}).get()));
    EXPECT_TRUE(manager().hasCitizenForPart(Dictionary::with({{"citizenType", "1"}}).get()));
    EXPECT_FALSE(manager().hasCitizenForPart(Dictionary::with({{"citizenType", "2"}}).get()));
}

}  // namespace

namespace {

TEST_F(CreatureMovesTest, AMoveBetweenHabitatsPlacesTheFigureAndPlaysTheNewHomesSound) {
    Ref<Board> loaded = load(R"("userCitizenEnabled": true, "subcategoryToTypeMap": {"0": "fire"})",
                             std::string("\"serializedCells\": \"") + kTwoHabitats + "\", \"serializedCitizens\": \"" +
                                 kTwoResidents + "\"");
    ASSERT_TRUE(loaded);
    loaded->reconstructScene();
    manager().moveCitizenFromHabitatToHabitat(citizen(*loaded, 5).get(), loaded->cellById(2).get());
    ASSERT_EQ(services->placements.size(), 1u);
    EXPECT_EQ(services->placements[0].cellId, 2);
    EXPECT_EQ(services->sounds, std::vector<std::string>{"fire_place"});
}

}  // namespace
