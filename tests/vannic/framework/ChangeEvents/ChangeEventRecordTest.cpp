// Golden records of the catalogue: every expected text is written out by hand from the
// record layouts the game server reads, not produced by the writer under test.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/vannic/framework/ChangeEvents/ChangeEventTestSupport.h"

using namespace cetest;

namespace {

enum class Form { Record, Upload };

struct Golden {
    const char* what;
    std::function<Ref<ChangeEvent>()> build;
    std::string expected;
    Form form = Form::Record;
    bool cellIds = false;
};


std::vector<Golden> goldenRecords() {
    return {
        // ---- the record grammar ----
        {"move, the worked example",
         [] {
             auto e = event<MoveCellChangeEvent>(57, 1400000000);
             e->x = 240, e->z = 360, e->itemId = 1203, e->newX = 480, e->newZ = 600, e->newItemId = 1303;
             return e;
         },
         "57,1400000000,m,240,360,1203,480,600,1303"},
        {"move uploaded without collection item or loot",
         [] {
             auto e = event<MoveCellChangeEvent>(57, 1400000000);
             e->x = 240, e->z = 360, e->itemId = 1203, e->newX = 480, e->newZ = 600, e->newItemId = 1303;
             return e;
         },
         "57,1400000000,m,240,360,1203,480,600,1303,0", Form::Upload},
        {"move uploaded with the loot text of an empty drop",
         [] {
             auto e = event<MoveCellChangeEvent>(57, 1400000000);
             e->x = 240, e->z = 360, e->itemId = 1203, e->newX = 480, e->newZ = 600, e->newItemId = 1303;
             e->lootItemIds = "L";
             return e;
         },
         "57,1400000000,m,240,360,1203,480,600,1303,0,L", Form::Upload},
        {"an empty loot text adds nothing",
         [] {
             auto e = cellEvent<HarvestCellChangeEvent>(58, 1400000004);
             e->lootItemIds = "";
             e->collectionItemId = 17;
             return e;
         },
         "58,1400000004,h,120,240,3,17", Form::Upload},
        {"negative int",
         [] {
             auto e = event<BuyWorldEventResourceChangeEvent>(3, 4);
             e->worldEventId = 7, e->threshold = 100, e->itemId = -1, e->favorCost = 5, e->numResource = 2;
             return e;
         },
         "3,4,buyWorldEventResource,7,100,-1,5,2"},
        {"bool set", [] { auto e = event<FinishExpiredQuestChangeEvent>(); e->questId = 33, e->buyReward = true; return e; },
         "1,2,feqc,33,1"},
        {"bool clear", [] { auto e = event<FinishExpiredQuestChangeEvent>(); e->questId = 33; return e; }, "1,2,feqc,33,0"},
        {"cell event with id, key off",
         [] { auto e = cellEvent<AddCellChangeEvent>(); e->cellId = 9; return e; }, "1,2,a,120,240,3"},
        {"cell event with id, key on",
         [] { auto e = cellEvent<AddCellChangeEvent>(); e->cellId = 9; return e; }, "1,2,a,120,240,3,9", Form::Record, true},
        {"unique cell writes its unset id", [] { return cellEvent<AddUniqueCellChangeEvent>(); },
         "1,2,addUniqueCell,120,240,3,0", Form::Record, true},
        {"cell-id event writes no position or item",
         [] { auto e = event<StartUpgradePopulationChangeEvent>(); e->x = 5, e->z = 6, e->cellId = 44; return e; },
         "1,2,starupop,44"},
        {"angle after the item with the key off",
         [] { auto e = cellEvent<AddCellWithAngleChangeEvent>(); e->cellId = 9, e->angle = 90; return e; },
         "1,2,acwace,120,240,3,90"},
        {"angle after the cell id with the key on",
         [] { auto e = cellEvent<UnstoreCellWithAngleChangeEvent>(); e->cellId = 9, e->angle = 90; return e; },
         "1,2,ustcwace,120,240,3,9,90", Form::Record, true},

        // ---- cells, contracts, parts ----
        {"parts of a recipe",
         [] {
             auto e = event<BuyAllCraftPartsChangeEvent>();
             e->craftId = 301, e->objectIds = list({812, 907}), e->quantities = list({2, 1}), e->costs = list({10, 12});
             return e;
         },
         "1,2,bacp2ce,301,812#2#10_907#1#12"},
        {"no parts still ends with an empty value",
         [] { auto e = event<BuyAllCraftPartsChangeEvent>(); e->craftId = 301; return e; }, "1,2,bacp2ce,301,"},
        {"discounted collection parts",
         [] {
             auto e = event<BuyAllDiscountedCollectionChangeEvent>();
             e->objectIds = list({5}), e->quantities = list({1}), e->costs = list({3});
             return e;
         },
         "1,2,badcce,0,5#1#3"},
        {"habitat harvest clock, unsigned",
         [] { auto e = cellEvent<HarvestHabitatCellChangeEvent>(); e->nowInMilliseconds = 1400000000123; return e; },
         "1,2,hh,120,240,3,1400000000123"},
        {"unsigned 64-bit in full",
         [] { auto e = cellEvent<HarvestHabitatCellChangeEvent>(); e->nowInMilliseconds = -1; return e; },
         "1,2,hh,120,240,3,18446744073709551615"},
        {"\"fccce\" as a forced change",
         [] { auto e = cellEvent<ForceChangeCellChangeEvent>(); e->oldItemId = 4; return e; }, "1,2,fccce,120,240,3,4"},
        {"\"fccce\" as a cooking fertilize, 64-bit cost",
         [] { auto e = cellEvent<FertilizeCookingCraftChangeEvent>(); e->cost = 5000000000; return e; },
         "1,2,fccce,120,240,3,5000000000"},
        {"contract start", [] { auto e = cellEvent<StartContractCellChangeEvent>(); e->secondaryItemId = 77; return e; },
         "1,2,sfc,120,240,3,77"},

        // ---- fertilizing, walls, settings ----
        {"fertilize-all over two cells",
         [] {
             auto e = event<FertilizeAllWithVariableCostChangeEvent>();
             e->cellsFertilized = list({cell(120, 240, 501), cell(360, 240, 601)});
             e->fertilizeAllCost = 7;
             return e;
         },
         "1,2,favc,2,120,240,501,360,240,601,7"},
        {"fertilize-all over no cells",
         [] { auto e = event<FertilizeAllWithVariableCostChangeEvent>(); e->fertilizeAllCost = 7; return e; },
         "1,2,favc,0,7"},
        {"x wall",
         [] { auto e = event<ReplaceWallxChangeEvent>(12, 1400000020); e->x = 4, e->itemId = 903, e->charged = true; return e; },
         "12,1400000020,rw,x,4,903"},
        {"z wall", [] { auto e = event<ReplaceWallzChangeEvent>(12, 1400000020); e->z = 6, e->itemId = 903; return e; },
         "12,1400000020,rw,z,6,903"},
        {"\"fa\" as an arena fertilize",
         [] { auto e = cellEvent<FertilizeArenaChangeEvent>(); e->fertilizeCost = 9; return e; }, "1,2,fa,120,240,3,9"},
        {"\"fa\" as a fertilize-all", [] { return event<FertilizeAllChangeEvent>(); }, "1,2,fa"},
        {"unset setting texts", [] { return event<UserInfoChangeEvent>(); }, "1,2,user,(null),(null)"},
        {"fertilize without prorating writes 0", [] { return cellEvent<FertilizeCellChangeEvent>(); }, "1,2,f,120,240,3,0"},
        {"interaction before cost",
         [] { auto e = cellEvent<FertilizeInteractionCoolDownChangeEvent>(); e->interactionId = 4, e->fertilizeCost = 8; return e; },
         "1,2,ficd,120,240,3,4,8"},
        {"arena cooldown",
         [] {
             auto e = cellEvent<StartArenaCooldownChangeEvent>();
             e->playerCitizenId = 11, e->enemyCitizenId = 12, e->cashAmount = 3000000000;
             return e;
         },
         "1,2,startArenaCooldown,120,240,3,11,12,3000000000"},
        {"unstore onto the board", [] { auto e = cellEvent<UnstoreCellChangeEvent>(); e->cellId = 5; return e; },
         "1,2,ust,120,240,3,5", Form::Record, true},

        // ---- items, requests, old-style walls, quests ----
        {"buy and store writes the buy fields",
         [] { auto e = event<BuyAndStoreItemChangeEvent>(); e->itemId = 55, e->quantity = 1; return e; },
         "1,2,buyAndStoreItem,55,1"},
        {"old-style wall decoration position in the base x",
         [] { auto e = event<SellLegacyWallDecorationChangeEvent>(9, 1400000030); e->x = 3, e->wallType = 2; return e; },
         "9,1400000030,swd,3,2"},
        {"request sent without a token",
         [] { auto e = event<SendRequestChangeEvent>(); e->requestId = "r1", e->profileIdList = "p1"; return e; },
         "1,2,srq,r1,(null),p1"},
        {"request accepted without a token",
         [] { auto e = event<AcceptRequestChangeEvent>(); e->requestId = "r1", e->profileId = "p1"; return e; },
         "1,2,arq,r1,p1,(null)"},
        {"quest task progress, 64-bit value",
         [] {
             auto e = event<QuestTaskChangeEvent>();
             e->taskType = 4, e->value = 6000000000, e->questId = 12, e->taskIndex = 1;
             return e;
         },
         "1,2,qt,4,6000000000,12,1"},
        {"item with type and note",
         [] {
             auto e = event<BuyItemWithTypeAndNoteChangeEvent>();
             e->itemId = 8, e->quantity = 2, e->favorEventType = 53, e->note = "gift";
             return e;
         },
         "1,2,biwtan,8,2,53,gift"},

        // ---- client reports, progress, animals, expansions ----
        {"frame-rate statistics",
         [] {
             auto e = event<DevicePerformanceStatsChangeEvent>();
             e->averageFrameRate = 59, e->frameRateDeviation = 3, e->numberOfSamples = 1000, e->zoomLevel = 2;
             return e;
         },
         "1,2,dps,59,3,1000,2"},
        {"performance monitor batch",
         [] {
             auto e = event<DevicePerformanceMonitorChangeEvent>();
             e->deviceLevel = 3, e->averageFrameRate = 2999, e->frameRateDeviation = 150, e->isBenchmarkUser = true,
             e->minFrameRate = 2500;
             return e;
         },
         "1,2,dpm,3,2999,150,1,2500"},
        {"expansion",
         [] { auto e = event<AddExpansionChangeEvent>(); e->expansionId = 5000000000, e->withFavor = true, e->startingCellId = 77; return e; },
         "1,2,ae,5000000000,1,77"},
        {"ground tile in the base position",
         [] { auto e = event<WaterGroundTileChangeEvent>(); e->x = 3, e->z = 4, e->profileId = "p9"; return e; },
         "1,2,wgt,3,4,p9"},
        {"cross-bred animal", [] { auto e = event<CollectCrossBreedAnimalChangeEvent>(); e->x = 3, e->z = 4, e->pen = 2; return e; },
         "1,2,ccba,3,4,2"},
        {"avatar commas become full stops", [] { auto e = event<SetAvatarChangeEvent>(); e->avatar = "a,b"; return e; },
         "1,2,sa,a.b"},
        {"slot unlock is the base record alone", [] { return event<UnlockSlotChangeEvent>(); }, "1,2,usce"},
        {"64-bit balance in full",
         [] { auto e = event<BankBalanceChangeEvent>(); e->amount = INT64_MIN; return e; }, "1,2,bbce,-9223372036854775808"},
        {"counter payload", [] { auto e = event<CounterChangeEvent>(); e->payload = "levelUp::12:dialogSame:share"; return e; },
         "1,2,cc,levelUp::12:dialogSame:share"},

        // ---- board actions, spending reports, stage events, citizens ----
        {"several objects refused, craft purchase",
         [] {
             auto e = event<CantAffordMultipleObjectsChangeEvent>();
             e->type = 53, e->currency = "fp", e->objectIds = list({7, 101, 102}), e->costs = list({5, 8}),
             e->quantities = list({1, 2});
             return e;
         },
         "1,2,camo,53,fp,7,5#1#101,8#2#102"},
        {"several objects refused, construction parts",
         [] {
             auto e = event<CantAffordMultipleObjectsChangeEvent>();
             e->type = 28, e->currency = "fp", e->objectIds = list({101, 102}), e->costs = list({5, 8}),
             e->quantities = list({1, 2});
             return e;
         },
         "1,2,camo,28,fp,5#1#101,8#2#102"},
        {"refused craft purchase without costs keeps the leading id",
         [] { auto e = event<CantAffordMultipleObjectsChangeEvent>(); e->type = 2, e->currency = "ca", e->objectIds = list({7}); return e; },
         "1,2,camo,2,ca,7"},
        {"refused purchase without costs ends after the currency",
         [] { auto e = event<CantAffordMultipleObjectsChangeEvent>(); e->type = 30, e->currency = "fp"; return e; },
         "1,2,camo,30,fp"},
        {"one object refused, unknown currency",
         [] {
             auto e = event<CantAffordObjectChangeEvent>();
             e->type = 13, e->currency = "", e->cost = 100, e->quantity = 1, e->objectIds = list({44, 45});
             return e;
         },
         "1,2,cao,13,,100,1,44,45"},
        {"citizens to storage",
         [] {
             auto e = cellEvent<MoveCitizensFromCellToStorageChangeEvent>();
             e->citizens = list({map({{"citizenItemId", 11}, {"citizenId", 5}}), map({{"citizenItemId", 12}, {"citizenId", 6}})});
             return e;
         },
         "1,2,mcfcts,120,240,3,11#5_12#6"},
        {"no citizens to storage", [] { return cellEvent<MoveCitizensFromCellToStorageChangeEvent>(); },
         "1,2,mcfcts,120,240,3,"},
        {"item count test without a list", [] { return event<TestCountItemsChangeEvent>(); }, "1,2,tci,0"},
        {"item count test",
         [] { auto e = event<TestCountItemsChangeEvent>(); e->itemList = list({map({{"id", 100}}), map({{"id", 200}})}); return e; },
         "1,2,tci,2,100,200"},
        {"skipped challenge continues the completed-challenge record",
         [] {
             auto e = event<StageEventSkipChallengeWithFavorChangeEvent>();
             e->stageEventId = 10, e->dayIndex = 1, e->challengeIndex = 2, e->dayId = 20, e->challengeId = 30, e->groupId = 40,
             e->favorCost = 15;
             return e;
         },
         "1,2,sescwf,10,1,2,20,30,40,15"},
        {"robbery",
         [] { auto e = event<RobChangeEvent>(); e->profileId = "p1", e->x = 240, e->z = 360, e->itemId = 5, e->robIndex = 2; return e; },
         "1,2,r,p1,240,360,5,2"},
        {"citizen moved between cells",
         [] {
             auto e = cellEvent<MoveCitizenFromCellToCellChangeEvent>();
             e->citizenItemId = 11, e->citizenId = 5, e->newX = 480, e->newZ = 600, e->newItemId = 8, e->name = "Rex";
             return e;
         },
         "1,2,mcfctcce,120,240,3,11,5,480,600,8,Rex"},
        {"citizen swap", [] { auto e = cellEvent<SwapCitizenChangeEvent>(); e->cellItemId = 9, e->citizenIdList = list({1, "2"}); return e; },
         "1,2,swapCitizen,120,240,3,9,1,2"},
        {"skin",
         [] {
             auto e = cellEvent<ApplySkinChangeEvent>();
             e->skinItemId = 4, e->isCitizen = true, e->itemsToReskin = list({7, 8});
             return e;
         },
         "1,2,applySkin,120,240,3,4,1,0,7,8"},

        // ---- citizens, foliage, crafts ----
        {"citizen sale has no position", [] { auto e = event<SellCitizenChangeEvent>(); e->citizenId = 77; return e; },
         "1,2,fbci,77"},
        {"craft slots before the purchase", [] { auto e = cellEvent<AddCraftSlotChangeEvent>(); e->slotCount = 2; return e; },
         "1,2,addcraftslot,120,240,3,2"},
        {"craft harvest without extra loot", [] { auto e = cellEvent<HarvestCraftChangeEvent>(); e->productItemId = 55; return e; },
         "1,2,harvestcraft,120,240,3,55,(null)"},
        {"placed craft, key off",
         [] {
             auto e = cellEvent<PlaceCraftChangeEvent>();
             e->x = 240, e->z = 360, e->itemId = 55, e->cellId = 9, e->craftCellX = 120, e->craftCellZ = 240, e->craftCellItemId = 3;
             return e;
         },
         "1,2,placecraft,240,360,55,120,240,3"},
        {"placed craft, key on",
         [] {
             auto e = cellEvent<PlaceCraftChangeEvent>();
             e->x = 240, e->z = 360, e->itemId = 55, e->cellId = 9, e->craftCellX = 120, e->craftCellZ = 240, e->craftCellItemId = 3;
             return e;
         },
         "1,2,placecraft,240,360,55,9,120,240,3", Form::Record, true},
        {"foliage interaction writes the loot text",
         [] { auto e = cellEvent<FoliageInteractStepRemovalChangeEvent>(); e->interactionId = 7, e->lootItemIds = "L12:1"; return e; },
         "1,2,fisteprce,120,240,3,7,L12:1"},
        {"foliage interaction uploads the loot text twice",
         [] { auto e = cellEvent<FoliageInteractCompleteRemovalChangeEvent>(); e->interactionId = 7, e->lootItemIds = "L12:1"; return e; },
         "1,2,ficrce,120,240,3,7,L12:1,0,L12:1", Form::Upload},
        {"social id without a token", [] { auto e = event<FacebookIdChangeEvent>(); e->facebookId = "fb1"; return e; },
         "1,2,fbuid,fb1,(null)"},
        {"craft part, 64-bit quantity",
         [] { auto e = event<BuyCraftPartChangeEvent>(); e->itemId = 4, e->quantity = 3000000000, e->craftId = 40; return e; },
         "1,2,bcp,4,3000000000,40"},

        // ---- tasks, trades, storage, troops ----
        {"stored citizen leaves the position unset",
         [] { auto e = event<StoreCitizenChangeEvent>(); e->citizenItemId = 55, e->citizenId = 7; return e; }, "1,2,sci,0,0,0,55,7"},
        {"unstored citizen",
         [] {
             auto e = event<UnstoreCitizenChangeEvent>();
             e->citizenItemId = 55, e->citizenId = 7, e->newX = 480, e->newZ = 600, e->newItemId = 8;
             return e;
         },
         "1,2,usci,0,0,0,55,7,480,600,8"},
        {"trade that granted nothing", [] { return cellEvent<HarvestTradeChangeEvent>(); }, "1,2,harvesttrade,120,240,3,(null)"},
        {"neighbours without id or token", [] { return event<AutoAddFBNeighborsChangeEvent>(); }, "1,2,fbneighborsce,(null),(null)"},
        {"neighbours' token stays out over a plain transport",
         [] { auto e = event<AutoAddFBNeighborsChangeEvent>(); e->facebookId = "fb1", e->facebookAccessToken = "secret"; return e; },
         "1,2,fbneighborsce,fb1,(null)"},
        {"cell interaction", [] { auto e = cellEvent<InteractCellChangeEvent>(); e->interactionId = 2; return e; },
         "1,2,icce,120,240,3,2,(null)"},
        {"troop request", [] { auto e = event<IgnoreTroopRequestChangeEvent>(); e->profileId = "p1", e->clanId = 4; return e; },
         "1,2,ntri,p1,4"},
        {"dropped unit", [] { auto e = event<DropUnitChangeEvent>(); e->unitItemId = 9, e->isPurchased = true; return e; }, "1,2,duce,9,1"},
        {"trade fertilized for nothing", [] { return cellEvent<FertilizeTradeChangeEvent>(); }, "1,2,fertilizetrade,120,240,3,0"},
        {"scene",
         [] {
             auto e = event<CompleteSceneChangeEvent>();
             e->sceneId = 1, e->score = 2, e->cashReward = 3, e->experience = 4, e->energy = 5, e->gem = 6, e->items = "i";
             return e;
         },
         "1,2,cpls,1,2,3,4,5,6,i,(null)"},

        // ---- battle results ----
        {"victory keeps an integer medal", [] { auto e = event<SimulationVictoryChangeEvent>(); e->medalPercentage = 50; return e; },
         "1,2,svce,50"},
        {"replay writes the medal in its place",
         [] {
             auto e = event<ReplayChangeEvent>();
             e->lootGold = 1, e->totalLootGold = 2, e->lootSpellstone = 3, e->totalLootSpellstone = 4, e->medalPercentage = 0.5f,
             e->lootShadowstone = 6, e->totalLootShadowstone = 7;
             return e;
         },
         "1,2,rpce,(null),1,2,3,4,0.500000,6,7"},
        {"battle with every collection empty", [] { return event<SimulationChangeEvent>(); },
         "1,2,sce,(null),0,0,0,0,0,,0.000000,,0,(null),0,0,0,0,0,0,0,0,0,0,0,0,(null),,,,,,,0,0,0,0,0"},
        {"battle with its lists",
         [] {
             auto e = event<SimulationChangeEvent>();
             e->simulationInputHistory = "h", e->lootGold = 1, e->lootSpellstone = 2, e->lootTrophy = 3, e->totalLootGold = 4,
             e->totalLootSpellstone = 5;
             e->lootLocations = map({{"a", 5}, {"b", "x"}});
             e->medalPercentage = 0.5f;
             e->deadBuildings = list({list({3, 4, 205})});
             e->inspectionStartTime = 6, e->defenderBoardSnapshot = "s", e->defenderBoardWidth = 7, e->defenderBoardHeight = 8,
             e->defenderInitialGold = 9, e->defenderInitialSpellstone = 10, e->defenderLevel = 11, e->defenderTownLevel = 12,
             e->defenderTrophy = 13, e->attackerLevel = 14, e->attackerTownLevel = 15, e->attackerTrophy = 16,
             e->shouldRebuildArmy = true, e->rebuildCost = 17, e->battleVersion = "v2";
             e->deadUnits = map({{"archer", 2}});
             e->defenderDeadUnits = list({"u1", 4});
             e->attackerClanCastleUnits = Value(map({{"k", map({{"itemId", 7}, {"count", 5000000000LL}})}}));
             e->defenderClanCastleUnits = Value("[empty]");
             e->attackerChampions = map({{"12", 3}});
             e->defenderChampions = map({});
             e->battleInfoHash = 18, e->lootShadowstone = 19, e->totalLootShadowstone = 20, e->defenderInitialShadowstone = 21,
             e->lootGlory = 22;
             return e;
         },
         "1,2,sce,h,1,2,3,4,5,_a#5_b#0,0.500000,_360#480#205,6,s,7,8,9,10,11,12,13,14,15,16,1,17,v2,_archer#2,_u1_4,"
         "_7#5000000000,,_12#3,,18,19,20,21,22"},

        // ---- citizen crafts, enemies, walls, reports ----
        {"tournament enemy",
         [] {
             auto e = event<AddSpecificEnemyChangeEvent>();
             e->citizenId = 5, e->itemId = 6, e->name = "Grim", e->experience = 100, e->hitPoints = 50, e->tournamentId = 3,
             e->tournamentRound = 2, e->location = 900;
             return e;
         },
         "1,2,addSpecificEnemy,5,6,Grim,100,50,3,2,900,0"},
        {"level enemy",
         [] {
             auto e = event<AddSpecificEnemyChangeEvent>();
             e->citizenId = 5, e->itemId = 6, e->name = "Grim", e->experience = 100, e->hitPoints = 50, e->location = 900,
             e->levelId = 12;
             return e;
         },
         "1,2,addSpecificEnemy,5,6,Grim,100,50,0,0,900,12"},
        {"walls moved with two more",
         [] {
             auto e = cellEvent<MoveWallsChangeEvent>();
             e->newX = 480, e->newZ = 600, e->extraCells = Array::mutableWith({cell(10, 20, 30), cell(40, 50, 60)});
             return e;
         },
         "1,2,mwce,120,240,3,480,600,2,10,20,30,40,50,60"},
        {"walls moved alone", [] { auto e = cellEvent<MoveWallsChangeEvent>(); e->newX = 480, e->newZ = 600; return e; },
         "1,2,mwce,120,240,3,480,600,0"},
        {"spin", [] { auto e = event<BuySpinChangeEvent>(); e->quantity = 1, e->spinCost = 500, e->spinFavorCost = 5; return e; },
         "1,2,buySpin,1,500,5"},
        {"citizen craft start continues the craft start",
         [] { auto e = cellEvent<StartCitizenCraftChangeEvent>(); e->craftId = 40, e->citizenId = 7; return e; },
         "1,2,startcitizencraft,120,240,3,40,7"},
        {"citizen craft storage, 32-bit quantity",
         [] { auto e = cellEvent<StoreCraftFromCitizenChangeEvent>(); e->citizenId = 7, e->quantity = 4; return e; },
         "1,2,storecraftfromcitizen,120,240,3,7,4"},
        {"sleep ended, nothing of its own", [] { auto e = cellEvent<FertilizeSleepForCitizenChangeEvent>(); e->citizenId = 7; return e; },
         "1,2,fsfc,120,240,3,7"},
        {"still active", [] { return event<UserStillActiveChangeEvent>(); }, "1,2,usace"},

        // ---- combat, orders, train orders ----
        {"battle against the environment, empty lists",
         [] { auto e = event<SimulationPvEChangeEvent>(); e->missionId = 5, e->medalPercentage = 0.5f; return e; },
         "1,2,spce,5,0,0,0,0.500000,0,0,,,,0,0,"},
        {"battle against the environment",
         [] {
             auto e = event<SimulationPvEChangeEvent>();
             e->missionId = 5, e->lootGold = 1, e->lootSpellstone = 2, e->lootTrophy = 3, e->medalPercentage = 0.25f,
             e->shouldRebuildArmy = true, e->rebuildFavorCost = 4;
             e->simulationInputHistory = map({{"t1", map({{"x", 1}, {"z", 2}, {"unitId", 3}})}});
             e->attackerChampions = map({{"4", 2}});
             e->extraTroops = list({"a", "b"});
             e->totalFavorForExtraTroops = 6, e->lootShadowstone = 7;
             e->deadBuildings = list({list({3, 4, 101})});
             return e;
         },
         "1,2,spce,5,1,2,3,0.250000,1,4,_t1#1#2#3,_4#2,_a_b,6,7,_360#480#101"},
        {"all walls upgraded",
         [] { auto e = cellEvent<UpgradeAllWallsChangeEvent>(); e->wallCells = list({cell(240, 360, 1), cell(480, 360, 1)}), e->useFavor = true; return e; },
         "1,2,uawce,120,240,3,#240_360#480_360,1"},
        {"no walls upgraded", [] { auto e = cellEvent<UpgradeAllWallsChangeEvent>(); e->useFavor = true; return e; },
         "1,2,uawce,120,240,3,,1"},
        {"orders removed",
         [] { auto e = event<RemoveOrderChangeEvent>(); e->orderBucketKey = "bucket", e->digestsToRemove = Array::mutableWith({"a", "b", "c"}); return e; },
         "1,2,rmoce,bucket,a#b#c"},
        {"no orders removed", [] { auto e = event<RemoveOrderChangeEvent>(); e->orderBucketKey = "bucket"; return e; }, "1,2,rmoce,bucket"},
        {"order parts",
         [] {
             auto e = event<BuyAllOrderPartsChangeEvent>();
             e->digest = "d", e->objectIds = list({7, 9}), e->quantities = list({2, 1}), e->costs = list({30, 12});
             return e;
         },
         "1,2,baopce,d,7#2#30_9#1#12"},
        {"no train-order parts", [] { auto e = event<BuyAllSoloTrainOrderPartsChangeEvent>(); e->digest = "d"; return e; },
         "1,2,batopce,d,"},
        {"pack item writes the position twice",
         [] { auto e = cellEvent<CollectPackItemChangeEvent>(); e->type = 1, e->amount = 5, e->collectionItemId = 8; return e; },
         "1,2,cpice,120,240,3,1,5,8,120,240,8", Form::Upload},
        {"unset digests", [] { return event<SubmitActiveOrderChangeEvent>(); }, "1,2,saoce,(null),(null)"},
        {"order slots, 64-bit", [] { auto e = event<UnlockOrderSlotsChangeEvent>(); e->numSlots = 3; return e; }, "1,2,uosce,3"},

        // ---- sales, rewards, mining ----
        {"secondary resource written whole",
         [] {
             auto e = event<HarvestSecondaryResourceChangeEvent>(12, 1000);
             e->x = 240, e->z = 360, e->itemId = 5, e->productItemId = 7, e->quantity = 3, e->inputItemId = 8, e->craftId = 9,
             e->rewardLootItems = "L";
             return e;
         },
         "12,1000,hsrce,240,360,5,7,3,8,9,0,0,L"},
        {"sale item",
         [] {
             auto e = event<BuySaleItemChangeEvent>();
             e->userId = "u1", e->itemId = 33, e->quantity = 5, e->price = 100, e->startTime = 1000, e->scheduledSoldTime = 2000,
             e->slotIndex = 2, e->digest = "d";
             return e;
         },
         "1,2,bsce,u1#33#5#100#1000#2000#2#0,d"},
        {"trading-post sale item",
         [] {
             auto e = event<BuyTradingPostSaleItemChangeEvent>();
             e->userId = "u1", e->itemId = 33, e->quantity = 5, e->price = 100, e->startTime = 1000, e->scheduledSoldTime = 2000,
             e->slotIndex = 2, e->tradingPostSlotIndex = 4, e->digest = "d";
             return e;
         },
         "1,2,btpsce,u1#33#5#100#1000#2000#2#0#4,d"},
        {"mining without repairs or prizes",
         [] { auto e = event<CollectMinePrizeWithProratedRepairsChangeEvent>(); e->x = 240, e->z = 360, e->itemId = 5, e->toolItemId = 12; return e; },
         "1,2,cmpce,240,360,5,12,,,0"},
        {"mining with repairs and prizes",
         [] {
             auto e = event<CollectMinePrizeWithProratedRepairsChangeEvent>();
             e->x = 240, e->z = 360, e->itemId = 5, e->toolItemId = 12;
             e->repairs = list({"3", "1"});
             e->rewards = map({{"900", list({map({{"movesUsed", 4}, {"itemId", 55}, {"quantity", 2}})})},
                               {"500", map({{"movesUsed", 2}, {"itemId", 60}, {"quantity", 1}, {"isBonus", 1}})}});
             return e;
         },
         "1,2,cmpce,240,360,5,12,3$1,500#2#60#1#1$900#4#55#2,0"},
        {"attack that does not end the combat",
         [] {
             auto e = cellEvent<AttackCitizenChangeEvent>();
             e->citizenId = 1, e->enemyCitizenId = 2, e->damage = 30, e->enemyDamage = 10, e->attackType = 1, e->attackCostType = "cash";
             return e;
         },
         "1,2,attackcitizen,120,240,3,1,2,30,10,1,0,(null),0,cash"},
        {"unlocked board without a time",
         [] { auto e = event<UnlockedBoardChangeEvent>(5, 0); e->boardVersion = 2, e->itemId = 2007; return e; },
         "5,0,unlockedBoard,2,2007"},
        {"cell property",
         [] { auto e = cellEvent<SetCustomCellIntPropertyChangeEvent>(5, 0); e->propertyName = "showMiniTutorial"; return e; },
         "5,0,sccip,120,240,3,showMiniTutorial,0"},
        {"healing, 64-bit cost", [] { auto e = event<HealCitizenChangeEvent>(); e->citizenId = 4, e->healCost = 25; return e; },
         "1,2,healCitizen,4,25"},
        {"viewed badge items as JSON with hashes",
         [] { auto e = event<MarketNewBadgeTotalItemsViewedChangeEvent>(); e->viewedItems = map({{"a", 1}, {"b", 2}}); return e; },
         "1,2,mnbtivce,{\"a\":1#\"b\":2}"},
        {"no viewed badge items", [] { return event<MarketNewBadgeTotalItemsViewedChangeEvent>(); }, "1,2,mnbtivce,(null)"},

        // ---- farmer market, ingredients, cooking ----
        {"farmer market harvest", [] { auto e = cellEvent<HarvestFarmerMarketChangeEvent>(); e->ingredients = map({{"12", 3}}); return e; },
         "1,2,hfmce,120,240,3,12_3"},
        {"farmer market harvest of two",
         [] { auto e = cellEvent<HarvestFarmerMarketChangeEvent>(); e->ingredients = map({{"12", 3}, {"14", 1}}); return e; },
         "1,2,hfmce,120,240,3,12_3#14_1"},
        {"empty farmer market harvest", [] { return cellEvent<HarvestFarmerMarketChangeEvent>(); }, "1,2,hfmce,120,240,3,"},
        {"shoppers", [] { auto e = cellEvent<StartCraftIngredientChangeEvent>(); e->craftId = 40, e->shoppers = list({"a", "b", "c"}); return e; },
         "1,2,scice,120,240,3,40,a_b_c"},
        {"empty first shopper", [] { auto e = cellEvent<StartCraftIngredientChangeEvent>(); e->craftId = 40, e->shoppers = list({"", "a"}); return e; },
         "1,2,scice,120,240,3,40,a"},
        {"no shoppers", [] { auto e = cellEvent<StartCraftIngredientChangeEvent>(); e->craftId = 40; return e; },
         "1,2,scice,120,240,3,40,"},
        {"serving craft, 32-bit cost", [] { auto e = cellEvent<FertilizeServingCraftChangeEvent>(); e->cost = 7; return e; },
         "1,2,fsc,120,240,3,7"},

        // ---- trades, bundles, catering ----
        {"balloon trade without items",
         [] { auto e = event<HotAirBalloonTradeChangeEvent>(); e->scoreDelta = 5, e->completed = true, e->returnTime = 100; return e; },
         "1,2,habtce,5,1,100,"},
        {"balloon trade",
         [] {
             auto e = event<HotAirBalloonTradeChangeEvent>();
             e->scoreDelta = 5, e->completed = true, e->returnTime = 100;
             e->tradedItems = list({map({{"itemId", 5}, {"quantity", 2}}), map({{"itemId", 7}, {"quantity", 1}}), map({{"itemId", 9}})});
             return e;
         },
         "1,2,habtce,5,1,100,5#2_7#1_9#0"},
        {"bundle with both maps empty", [] { auto e = event<ExpandBundleItemChangeEvent>(); e->itemId = 3, e->quantity = 1; return e; },
         "1,2,ebi,3,1"},
        {"bundle with loot only",
         [] { auto e = event<ExpandBundleItemChangeEvent>(); e->itemId = 3, e->quantity = 1, e->lootIds = map({{"L9", 2}}); return e; },
         "1,2,ebi,3,1,L9#2"},
        {"bundle",
         [] {
             auto e = event<ExpandBundleItemChangeEvent>();
             e->itemId = 3, e->quantity = 1, e->itemIds = map({{"5", 1}, {"6", 2}}), e->lootIds = map({{"9", 3}});
             return e;
         },
         "1,2,ebi,3,1,5#1$6#2,9#3"},
        {"no notifications", [] { return event<CanceledLocalNotificationChangeEvent>(); }, "1,2,clnce,0"},
        {"catering order generated, 64-bit",
         [] {
             auto e = event<CaterOrderGenerateChangeEvent>();
             e->caterId = 5000000000, e->generateHash = "h", e->caterType = 1, e->itemId = 2, e->maxQuantity = 3, e->reward = 4,
             e->discoveryId = 5, e->itemIdString = "i", e->caterItemIdString = "c";
             return e;
         },
         "1,2,cogce,5000000000,h,1,2,3,4,5,i,c"},
        {"dish filled after the cooking harvest",
         [] {
             auto e = cellEvent<CaterOrderFillDishChangeEvent>();
             e->productItemId = 1, e->counterX = 2, e->counterZ = 3, e->counterItemId = 4, e->caterId = 5, e->quantity = 6;
             return e;
         },
         "1,2,cofdce,120,240,3,1,2,3,4,5,6"},
        {"catering challenge",
         [] {
             auto e = event<CaterOrderCompleteChallengeChangeEvent>();
             e->stageEventId = 10, e->dayIndex = 1, e->challengeIndex = 2, e->dayId = 20, e->challengeId = 30, e->groupId = 40;
             return e;
         },
         "1,2,coccce,10,1,2,20,30,40"},

        // ---- characters, crafts by cell id, wall decorations ----
        {"characters of a queued craft",
         [] {
             auto e = event<EnqueueCharacterCraftWithCellIdChangeEvent>();
             e->cellId = 4, e->craftId = 40, e->characterMap = map({{"12", list({3, 4})}});
             return e;
         },
         "1,2,eccwcce,4,40,_12#3:4"},
        {"no characters of a queued craft",
         [] { auto e = event<EnqueueCharacterCraftWithCellIdChangeEvent>(); e->cellId = 4, e->craftId = 40; return e; },
         "1,2,eccwcce,4,40,"},
        {"items for an action",
         [] {
             auto e = event<PrepareCharacterForActionChangeEvent>();
             e->characterId = 3, e->buyFeed = true, e->oldCellId = 8,
             e->itemMap = list({map({{"itemId", 5}, {"quantity", 1}}), map({{"itemId", 9}, {"quantity", 2}})});
             return e;
         },
         "1,2,pcharfa,3,1,8,5:1_9:2"},
        {"no items for an action",
         [] { auto e = event<PrepareCharacterForActionChangeEvent>(); e->characterId = 3, e->buyFeed = true, e->oldCellId = 8; return e; },
         "1,2,pcharfa,3,1,8,"},
        {"potions",
         [] {
             auto e = event<StartIncubatingChangeEvent>();
             e->cellId = 4, e->eggItemId = 10, e->childDragonItemId = 11, e->incubatorCellId = 12, e->slotId = 1,
             e->potions = list({301, 302});
             return e;
         },
         "1,2,sice,4,10,11,12,1,301-302"},
        {"craft slot by cell id", [] { auto e = event<AddCraftSlotWithCellIdChangeEvent>(); e->cellId = 4, e->slotCount = 2; return e; },
         "1,2,acswcce,4,2"},
        {"craft by cell id", [] { auto e = event<StartCraftWithCellIdChangeEvent>(); e->cellId = 4, e->craftId = 40; return e; },
         "1,2,startcwcce,4,40"},
        {"wall decoration base has no code of its own",
         [] { auto e = cellEvent<WallDecorationChangeEvent>(); e->wallType = 1; return e; },
         "1,2," + cetest::kUnimplementedAbbreviation + ",120,240,3,1"},
        {"wall decoration moved",
         [] { auto e = cellEvent<MoveWallDecorationChangeEvent>(); e->wallType = 1, e->newX = 5, e->newY = 6; return e; },
         "1,2,mwdce,120,240,3,1,5,6"},
        {"food donation", [] { auto e = event<DonateFoodChangeEvent>(); e->foodAmount = 100; return e; }, "1,2,dfce,100"},
    };
}

class ChangeEventRecordTest : public ::testing::Test {
protected:
    void TearDown() override { ConfigManager::instance().setC_ENABLE_CELL_IDS(false); }
};

TEST_F(ChangeEventRecordTest, GoldenRecords) {
    std::vector<Golden> cases = goldenRecords();
    for (const Golden& g : cases) {
        SCOPED_TRACE(g.what);
        CellIds key(g.cellIds);
        Ref<ChangeEvent> e = g.build();
        EXPECT_EQ(std::string((g.form == Form::Record ? e->csv() : e->apiCsv()).view()), g.expected);
    }
}

}  // namespace
