// The change-event catalogue: one row per class of the family except ChangeEvent itself,
// every class after its base. Included once per expansion (ChangeEvents.h declares the
// classes, ChangeEventCatalogue.cpp defines them), with CHANGE_EVENT defined by the includer.
//
//   CHANGE_EVENT(Class, Base, abbreviation, registration, items...)
//
// abbreviation   the code written as the record's third value; NoAbbreviation keeps the base's
// registration   Registered classes are known to the model-class registry, so model JSON can
//                name them; Unregistered ones are made only by their raisers
// items          in record order; each declares a public field, writes a value, or both:
//   (Int, name)         int32_t, written in decimal
//   (Long, name)        int64_t, written in decimal
//   (ULong, name)       int64_t, written as an unsigned 64-bit decimal
//   (Bool, name)        bool, written 1 or 0
//   (Float, name)       float, written with six decimals
//   (Text, name)        String; nil is written "(null)", "," and ";" as "."
//   (Secret, name)      String holding a credential; written only while records travel encrypted
//   (Hold, Type, name)  a field that is not written by itself (lists an encoder reads, flags)
//   (Again, name)       writes a field declared elsewhere: by a base, or further on in the row
//   (Literal, "x")      writes a fixed value
//   (Encode, encoder, args...)   writes what ChangeEventEncoders::encoder makes of the args
//   (RecordFrom, Ancestor)       the record continues Ancestor's record instead of the base's
//   (LootEligibleWhen, name)     loot may be attached only while the bool field is set
//
// The rows are cut into five slices, so that the definitions compile in parallel: the
// includer also defines CHANGE_EVENT_SLICE(n), true for the slices it wants.
//
// No include guard: this file is a table, read once per expansion.

#if CHANGE_EVENT_SLICE(1)
// ---- the bases ----
CHANGE_EVENT(CellChangeEvent, ChangeEvent, NoAbbreviation, Unregistered, (Again, x), (Again, z), (Int, itemId))
CHANGE_EVENT(CellIdChangeEvent, ChangeEvent, NoAbbreviation, Unregistered, (Int, cellId))
CHANGE_EVENT(CellChangeEventWithId, CellChangeEvent, NoAbbreviation, Unregistered, (Hold, int32_t, cellId),
    (Encode, cellIdWhileEnabled, cellId))

// ---- placing, building and buying parts; contracts; moving, harvesting and selling cells ----
CHANGE_EVENT(AddCellChangeEvent, CellChangeEventWithId, "a", Registered)
CHANGE_EVENT(AddUniqueCellChangeEvent, AddCellChangeEvent, "addUniqueCell", Registered)
CHANGE_EVENT(ForceAddCellChangeEvent, AddCellChangeEvent, "facce", Unregistered)
CHANGE_EVENT(ForceRemoveCellChangeEvent, AddCellChangeEvent, "frcce", Unregistered)
CHANGE_EVENT(ForceChangeCellChangeEvent, AddCellChangeEvent, "fccce", Unregistered, (Int, oldItemId))
CHANGE_EVENT(PrepareCellChangeEvent, CellChangeEvent, "pc", Registered)
CHANGE_EVENT(BuildConstructableChangeEvent, CellChangeEvent, "bc", Registered)
CHANGE_EVENT(UpdateCellChangeEvent, CellChangeEvent, "u", Registered, (Int, newItemId))
CHANGE_EVENT(BuyAllConstructablePartsChangeEvent, ChangeEvent, "bacp", Registered, (Int, itemId))
CHANGE_EVENT(BuyAllCraftPartsChangeEvent, ChangeEvent, "bacp2ce", Registered, (Int, craftId), (Hold, Ref<Array>, costs),
    (Hold, Ref<Array>, quantities), (Hold, Ref<Array>, objectIds), (Encode, parts, objectIds, quantities, costs))
CHANGE_EVENT(BuyAllMissingCollectionPartsChangeEvent, BuyAllCraftPartsChangeEvent, "bamcpce", Registered)
CHANGE_EVENT(BuyAllDiscountedCollectionChangeEvent, BuyAllCraftPartsChangeEvent, "badcce", Registered)
CHANGE_EVENT(BuyAllExpansionPartsChangeEvent, BuyAllCraftPartsChangeEvent, "baepce", Registered)
CHANGE_EVENT(StartContractCellChangeEvent, CellChangeEvent, "sfc", Registered, (Int, secondaryItemId))
CHANGE_EVENT(PrepareContractCellChangeEvent, CellChangeEvent, "pfc", Registered)
CHANGE_EVENT(CancelContractCellChangeEvent, CellChangeEvent, "cfc", Registered)
CHANGE_EVENT(HarvestContractCellChangeEvent, CellChangeEvent, "hfc", Registered)
CHANGE_EVENT(ClearContractCellChangeEvent, CellChangeEvent, "clearfc", Registered)
CHANGE_EVENT(HarvestRestaurantContractCellChangeEvent, CellChangeEvent, "hcfc", Registered, (Int, counterX),
    (Int, counterZ))
CHANGE_EVENT(ServeItemFromInventoryChangeEvent, CellChangeEvent, "sifi", Registered)
CHANGE_EVENT(MoveCellChangeEvent, CellChangeEvent, "m", Registered, (Int, newX), (Int, newZ), (Int, newItemId))
CHANGE_EVENT(UpgradeAndMoveCellChangeEvent, CellChangeEvent, "um", Registered, (Int, newX), (Int, newZ),
    (Int, newItemId))
CHANGE_EVENT(HarvestCellChangeEvent, CellChangeEvent, "h", Registered)
CHANGE_EVENT(HarvestHabitatCellChangeEvent, CellChangeEvent, "hh", Registered, (ULong, nowInMilliseconds))
CHANGE_EVENT(LoadCellChangeEvent, CellChangeEvent, "lc", Registered)
CHANGE_EVENT(TapOnCellChangeEvent, CellChangeEvent, "tc", Registered)
CHANGE_EVENT(UnlockCellChangeEvent, CellChangeEvent, "uc", Registered)
CHANGE_EVENT(SellCellChangeEvent, CellChangeEvent, "s", Registered)

// ---- finishing work at once; fertilize-all and gather-all; ground and walls; watering and storage; settings ----
CHANGE_EVENT(FertilizeCellChangeEvent, CellChangeEvent, "f", Registered, (Long, fertilizeCost))
CHANGE_EVENT(FertilizeContractChangeEvent, CellChangeEvent, "fccc", Registered, (Long, fertilizeCost))
CHANGE_EVENT(FertilizeHarvestChangeEvent, CellChangeEvent, "fhcc", Registered, (Int, fertilizeCost))
CHANGE_EVENT(FertilizeMetamorphosisChangeEvent, CellChangeEvent, "fm", Registered, (Long, fertilizeCost))
CHANGE_EVENT(FertilizeHospitalChangeEvent, CellChangeEvent, "fh", Registered, (Long, fertilizeCost))
CHANGE_EVENT(FertilizeArenaChangeEvent, CellChangeEvent, "fa", Registered, (Long, fertilizeCost))
CHANGE_EVENT(StartArenaCooldownChangeEvent, CellChangeEvent, "startArenaCooldown", Registered, (Int, playerCitizenId),
    (Int, enemyCitizenId), (Long, cashAmount))
CHANGE_EVENT(FertilizeBuildingChangeEvent, CellChangeEvent, "fb", Registered, (Long, fertilizeCost))
CHANGE_EVENT(FertilizeBuildingWithSocialPointsChangeEvent, CellChangeEvent, "fbspce", Registered, (Long, fertilizeCost))
CHANGE_EVENT(FertilizeInteractionCoolDownChangeEvent, CellChangeEvent, "ficd", Registered, (Int, interactionId),
    (Int, fertilizeCost))
CHANGE_EVENT(FertilizeAllChangeEvent, ChangeEvent, "fa", Registered)
CHANGE_EVENT(FertilizeAllWithVariableCostChangeEvent, ChangeEvent, "favc", Registered,
    (Hold, Ref<Array>, cellsFertilized), (Encode, cellsWithCount, cellsFertilized), (Long, fertilizeAllCost))
CHANGE_EVENT(GatherAllAnimalsTreesChangeEvent, ChangeEvent, "gaat", Registered)
CHANGE_EVENT(GatherAllWateredBuildingsChangeEvent, ChangeEvent, "gawb", Registered)
CHANGE_EVENT(ReplaceGroundChangeEvent, CellChangeEvent, "rg", Registered, (Hold, bool, charged),
    (LootEligibleWhen, charged))
CHANGE_EVENT(ReplaceWallxChangeEvent, ChangeEvent, "rw", Registered, (Literal, "x"), (Again, x), (Int, itemId),
    (Hold, bool, charged), (LootEligibleWhen, charged))
CHANGE_EVENT(ReplaceWallzChangeEvent, ChangeEvent, "rw", Registered, (Literal, "z"), (Again, z), (Int, itemId),
    (Hold, bool, charged), (LootEligibleWhen, charged))
CHANGE_EVENT(WaterCellChangeEvent, CellChangeEvent, "w", Registered, (Text, profileId))
CHANGE_EVENT(StoreCellChangeEvent, CellChangeEvent, "st", Registered)
CHANGE_EVENT(UnstoreCellChangeEvent, CellChangeEventWithId, "ust", Registered)
CHANGE_EVENT(UserInfoChangeEvent, ChangeEvent, "user", Registered, (Text, setting), (Text, value))
CHANGE_EVENT(ModifyStateCellChangeEvent, CellChangeEvent, "msc", Registered, (Int, delta))
CHANGE_EVENT(ClearCounterCellChangeEvent, CellChangeEvent, "ccc", Registered)
CHANGE_EVENT(SearchedTileChangeEvent, ChangeEvent, "stc", Registered, (Int, islandId), (Int, location))

// ---- items; gifts and requests; old-style walls (grid units); quests; memory warnings ----
CHANGE_EVENT(BuyItemChangeEvent, ChangeEvent, "bi", Registered, (Int, itemId), (Int, quantity))
CHANGE_EVENT(BuyAndStoreItemChangeEvent, BuyItemChangeEvent, "buyAndStoreItem", Registered)
CHANGE_EVENT(BuyItemWithFavorEventTypeChangeEvent, ChangeEvent, "bife", Registered, (Int, itemId), (Long, quantity),
    (Int, favorEventType))
CHANGE_EVENT(BuyItemWithTypeAndNoteChangeEvent, ChangeEvent, "biwtan", Registered, (Int, itemId), (Long, quantity),
    (Int, favorEventType), (Text, note))
CHANGE_EVENT(BuyPartChangeEvent, ChangeEvent, "bp", Registered, (Int, itemId), (Long, quantity), (Int, constructableId))
CHANGE_EVENT(UseItemChangeEvent, ChangeEvent, "usei", Registered, (Int, itemId))
CHANGE_EVENT(UseEnergyItemChangeEvent, ChangeEvent, "uei", Registered, (Int, itemId))
CHANGE_EVENT(SellEquipmentChangeEvent, ChangeEvent, "se", Registered, (Int, itemId), (Int, quantity))
CHANGE_EVENT(BuySocialPointsChangeEvent, ChangeEvent, "bisbce", Registered, (Int, quantity))
CHANGE_EVENT(RedeemEnsembleChangeEvent, ChangeEvent, "rec", Registered, (Int, ensembleId))
CHANGE_EVENT(RedeemTreasureChangeEvent, ChangeEvent, "rtc", Registered, (Int, islandId), (Int, location))
CHANGE_EVENT(StoreContractCellChangeEvent, CellChangeEvent, "scc", Registered)
CHANGE_EVENT(AcceptGiftChangeEvent, ChangeEvent, "ag", Registered, (Text, giftId))
CHANGE_EVENT(IgnoreGiftChangeEvent, ChangeEvent, "ig", Registered, (Text, giftId))
CHANGE_EVENT(SendPartChangeEvent, ChangeEvent, "sp", Registered, (Text, storyId))
CHANGE_EVENT(IgnorePartChangeEvent, ChangeEvent, "ip", Registered, (Text, storyId))
CHANGE_EVENT(SendRequestChangeEvent, ChangeEvent, "srq", Registered, (Text, requestId), (Encode, socialAccessToken),
    (Text, profileIdList))
CHANGE_EVENT(AcceptRequestChangeEvent, ChangeEvent, "arq", Registered, (Text, requestId), (Text, profileId),
    (Encode, socialAccessToken))
CHANGE_EVENT(IgnoreRequestChangeEvent, ChangeEvent, "irq", Registered, (Text, requestId))
CHANGE_EVENT(SellLegacyWallDecorationChangeEvent, ChangeEvent, "swd", Registered, (Again, x), (Int, wallType))
CHANGE_EVENT(StoreLegacyWallDecorationChangeEvent, ChangeEvent, "stw", Registered, (Again, x), (Int, wallType))
CHANGE_EVENT(StartQuestChangeEvent, ChangeEvent, "sq", Registered, (Int, questId))
CHANGE_EVENT(QuestTaskChangeEvent, ChangeEvent, "qt", Registered, (Int, taskType), (Long, value), (Int, questId),
    (Int, taskIndex))
CHANGE_EVENT(FertilizeQuestTaskChangeEvent, ChangeEvent, "fqt", Registered, (Int, questId), (Int, taskIndex),
    (Long, fertilizeCost))
CHANGE_EVENT(SkipQuestTaskChangeEvent, ChangeEvent, "sqt", Registered, (Int, questId), (Int, taskIndex),
    (Int, skipCost))
CHANGE_EVENT(FinishExpiredQuestChangeEvent, ChangeEvent, "feqc", Registered, (Int, questId), (Bool, buyReward))
CHANGE_EVENT(MemoryWarningChangeEvent, ChangeEvent, "mw", Unregistered, (Bool, isApplicationActive))
#endif

#if CHANGE_EVENT_SLICE(2)
// ---- client reports; quests and counters; ground tiles; animals; slots and missions; expansions ----
CHANGE_EVENT(DevicePerformanceStatsChangeEvent, ChangeEvent, "dps", Unregistered, (Int, averageFrameRate),
    (Int, frameRateDeviation), (ULong, numberOfSamples), (Int, zoomLevel))
CHANGE_EVENT(DevicePerformanceMonitorChangeEvent, ChangeEvent, "dpm", Unregistered, (Int, deviceLevel),
    (Int, averageFrameRate), (Int, frameRateDeviation), (Bool, isBenchmarkUser), (Int, minFrameRate))
CHANGE_EVENT(AnimationLoadingErrorChangeEvent, ChangeEvent, "ale", Unregistered, (Text, fileName))
CHANGE_EVENT(TextureLoadingErrorChangeEvent, ChangeEvent, "tle", Unregistered, (Text, fileName))
CHANGE_EVENT(QuestCompletedChangeEvent, ChangeEvent, "qc", Registered, (Int, questId))
CHANGE_EVENT(UnlockItemChangeEvent, ChangeEvent, "ui", Registered, (Int, itemId))
CHANGE_EVENT(CheckForItemCountAchievement, ChangeEvent, "cfica", Registered, (Int, newRanks))
CHANGE_EVENT(RefillMeterChangeEvent, ChangeEvent, "rm", Registered, (Int, delta))
CHANGE_EVENT(BoardMusicGenreChangeEvent, ChangeEvent, "bmg", Registered, (Int, musicGenre))
CHANGE_EVENT(WaterGroundTileChangeEvent, ChangeEvent, "wgt", Registered, (Again, x), (Again, z), (Text, profileId))
CHANGE_EVENT(HarvestGroundTileChangeEvent, ChangeEvent, "hgt", Registered, (Again, x), (Again, z))
CHANGE_EVENT(CounterChangeEvent, ChangeEvent, "cc", Registered, (Text, payload))
CHANGE_EVENT(UpgradeHabitatChangeEvent, ChangeEvent, "uh", Registered, (Int, itemId), (Bool, withFavor))
CHANGE_EVENT(BuyAnimalChangeEvent, ChangeEvent, "ba", Registered, (Int, itemId), (Bool, withFavor))
CHANGE_EVENT(BreedAnimalChangeEvent, ChangeEvent, "bac", Registered, (Int, itemId), (Int, slot))
CHANGE_EVENT(CrossBreedAnimalChangeEvent, ChangeEvent, "cbac", Registered, (Int, childId), (Int, parent1Id),
    (Int, parent2Id), (Int, pen))
CHANGE_EVENT(UnlockPenChangeEvent, ChangeEvent, "up", Unregistered, (Int, pen))
CHANGE_EVENT(ClearAnimalChangeEvent, ChangeEvent, "cac", Registered, (Int, slot))
CHANGE_EVENT(CollectAnimalChangeEvent, ChangeEvent, "ca", Registered, (Int, slot))
CHANGE_EVENT(FertilizeAnimalChangeEvent, ChangeEvent, "fan", Registered, (Int, slot), (Int, fertilizeCost))
CHANGE_EVENT(ClearCrossBreedAnimalChangeEvent, ChangeEvent, "ccbac", Registered, (Int, pen))
CHANGE_EVENT(CollectCrossBreedAnimalChangeEvent, ChangeEvent, "ccba", Registered, (Again, x), (Again, z), (Int, pen))
CHANGE_EVENT(FertilizeCrossBreedAnimalChangeEvent, ChangeEvent, "fcbace", Registered, (Int, pen), (Int, fertilizeCost))
CHANGE_EVENT(FeedAnimalChangeEvent, ChangeEvent, "fac", Registered, (Int, itemId))
CHANGE_EVENT(MoveItemFromInventoryToOrderSlotChangeEvent, CellChangeEvent, "mifitos", Registered,
    (Int, secondaryItemId))
CHANGE_EVENT(SetAvatarChangeEvent, ChangeEvent, "sa", Registered, (Text, avatar))
CHANGE_EVENT(UnlockSlotChangeEvent, ChangeEvent, "usce", Registered)
CHANGE_EVENT(DoMissionChangeEvent, ChangeEvent, "dmc", Registered, (Int, areaId), (Int, missionId))
CHANGE_EVENT(BankBalanceChangeEvent, ChangeEvent, "bbce", Registered, (Long, amount))
CHANGE_EVENT(HospitalRestoreChangeEvent, ChangeEvent, "hrce", Registered, (Long, cost))
CHANGE_EVENT(BuyMissingEquipmentsChangeEvent, ChangeEvent, "bme", Registered, (Int, missionId))
CHANGE_EVENT(AddExpansionChangeEvent, ChangeEvent, "ae", Registered, (Long, expansionId), (Bool, withFavor),
    (Int, startingCellId))
CHANGE_EVENT(AddTimingExpansionChangeEvent, ChangeEvent, "ate", Registered, (Long, expansionId))
CHANGE_EVENT(FertilizeExpansionChangeEvent, ChangeEvent, "fe", Registered, (Long, expansionId), (Long, fertilizeCost))
CHANGE_EVENT(FertilizeExpansionWithSocialPointsChangeEvent, ChangeEvent, "fespce", Registered, (Long, expansionId),
    (Long, fertilizeCost))
CHANGE_EVENT(ModifyExpansionStateChangeEvent, ChangeEvent, "mesce", Registered, (Long, expansionId), (Int, state))

// ---- named actions; micro-tappables and invitations; fights; refused purchases; stage events; citizens ----
CHANGE_EVENT(ClearCellChangeEvent, CellChangeEvent, "ccce", Registered)
CHANGE_EVENT(PerformActionChangeEvent, ChangeEvent, "pace", Registered, (Text, action))
CHANGE_EVENT(MicroTappableChangeEvent, ChangeEvent, "mtce", Registered, (Int, tappableId))
CHANGE_EVENT(MicroTappableGroupChangeEvent, ChangeEvent, "mtgce", Registered, (Int, spellstonesGained),
    (Int, numberOfTappables))
CHANGE_EVENT(AcceptGroupInviteChangeEvent, ChangeEvent, "agice", Registered, (Text, profileId))
CHANGE_EVENT(RejectGroupInviteChangeEvent, ChangeEvent, "rgice", Registered, (Text, profileId))
CHANGE_EVENT(UserStateCheckpointChangeEvent, ChangeEvent, "usc", Registered, (Int, checkpointNumber))
CHANGE_EVENT(FightChangeEvent, ChangeEvent, "fgt", Registered, (Text, profileId), (Int, areaId), (Int, option))
CHANGE_EVENT(RobChangeEvent, ChangeEvent, "r", Registered, (Text, profileId), (Again, x), (Again, z), (Int, itemId),
    (Int, robIndex))
CHANGE_EVENT(TestCountItemsChangeEvent, ChangeEvent, "tci", Registered, (Hold, Ref<Array>, itemList),
    (Encode, idsWithCount, itemList))
CHANGE_EVENT(CantAffordObjectChangeEvent, ChangeEvent, "cao", Registered, (Int, type), (Text, currency), (Long, cost),
    (Long, quantity), (Hold, Ref<Array>, objectIds), (Encode, eachAsInt, objectIds))
CHANGE_EVENT(CantAffordMultipleObjectsChangeEvent, ChangeEvent, "camo", Registered, (Int, type), (Text, currency),
    (Hold, Ref<Array>, objectIds), (Hold, Ref<Array>, costs), (Hold, Ref<Array>, quantities),
    (Encode, costsOfObjects, type, objectIds, costs, quantities))
CHANGE_EVENT(BuyPackChangeEvent, ChangeEvent, "bpac", Registered, (Int, packId))
CHANGE_EVENT(StageEventActivateChangeEvent, ChangeEvent, "sea", Unregistered, (Int, stageEventId), (Int, groupId))
CHANGE_EVENT(StageEventCompleteChallengeChangeEvent, ChangeEvent, "secc", Unregistered, (Int, stageEventId),
    (Int, dayIndex), (Int, challengeIndex), (Int, dayId), (Int, challengeId), (Int, groupId))
CHANGE_EVENT(StageEventSkipChallengeWithFavorChangeEvent, StageEventCompleteChallengeChangeEvent, "sescwf",
    Unregistered, (Int, favorCost))
CHANGE_EVENT(StageEventUnlockDayChangeEvent, ChangeEvent, "seud", Unregistered, (Int, stageEventId), (Int, groupId),
    (Int, dayIndex), (Int, proposedFavorCost))
CHANGE_EVENT(StageEventUnlockBoostChangeEvent, CellChangeEvent, "seucdce", Registered, (Int, eventId))
CHANGE_EVENT(StageEventBoostCollectRewardChangeEvent, CellChangeEvent, "sebtcrce", Registered, (Int, eventId))
CHANGE_EVENT(StageEventUpsellChangeEvent, ChangeEvent, "seuce", Registered, (Int, stageEventId), (Int, groupId),
    (Int, favorCost))
CHANGE_EVENT(StageEventPassUpsellChangeEvent, ChangeEvent, "sepuce", Registered, (Int, stageEventId), (Int, groupId))
CHANGE_EVENT(UpdateMultiStateCellChangeEvent, CellChangeEvent, "umsc", Registered)
CHANGE_EVENT(StartCitizenChangeEvent, CellChangeEvent, "sc", Registered, (Int, specialRoomX), (Int, specialRoomZ),
    (Int, specialRoomItemId))
CHANGE_EVENT(IncreaseCitizenCountChangeEvent, CellChangeEvent, "iccce", Registered, (Int, citizenId), (Bool, isMale),
    (Text, name))
CHANGE_EVENT(MoveCitizenFromCellToCellChangeEvent, CellChangeEvent, "mcfctcce", Registered, (Int, citizenItemId),
    (Int, citizenId), (Int, newX), (Int, newZ), (Int, newItemId), (Text, name))
CHANGE_EVENT(MoveCitizenFromStorageToCellChangeEvent, CellChangeEvent, "mcfstcce", Registered, (Int, citizenItemId),
    (Int, citizenId), (Int, newX), (Int, newZ), (Int, newItemId), (Text, name))
CHANGE_EVENT(MoveCitizensFromCellToStorageChangeEvent, CellChangeEvent, "mcfcts", Registered,
    (Hold, Ref<Array>, citizens), (Encode, keyedPairs, citizens, "citizenItemId", "citizenId"))
CHANGE_EVENT(PopupChangeEvent, ChangeEvent, "ppce", Registered, (Text, key))
CHANGE_EVENT(BuySkinChangeEvent, CellChangeEvent, "buySkin", Registered, (Int, quantity))
CHANGE_EVENT(SwapCitizenChangeEvent, CellChangeEvent, "swapCitizen", Registered, (Int, cellItemId),
    (Hold, Ref<Array>, citizenIdList), (Encode, eachAsText, citizenIdList))
CHANGE_EVENT(ApplySkinChangeEvent, CellChangeEvent, "applySkin", Registered, (Int, skinItemId), (Bool, isCitizen),
    (Bool, shouldUnstoreSkin), (Hold, Ref<Array>, itemsToReskin), (Encode, eachAsText, itemsToReskin))
CHANGE_EVENT(MoveCitizenChangeEvent, CellChangeEvent, "mci", Registered, (Int, citizenId))
CHANGE_EVENT(CitizenNameChangeChangeEvent, ChangeEvent, "cncce", Registered, (Int, citizenId), (Text, changedName))
#endif

#if CHANGE_EVENT_SLICE(3)
// ---- citizens and eggs; foliage removal; the social-network id; crafts; population and incubators ----
CHANGE_EVENT(BuyCitizenToRoostChangeEvent, CellChangeEvent, "bctr", Registered, (Int, citizenItemId))
CHANGE_EVENT(CompleteBreedingChangeEvent, CellChangeEvent, "cbi", Registered, (Int, citizenItemId), (Int, slot))
CHANGE_EVENT(SellCitizenChangeEvent, ChangeEvent, "fbci", Registered, (Int, citizenId))
CHANGE_EVENT(FeedCitizenChangeEvent, ChangeEvent, "fcc", Registered, (Int, citizenId))
CHANGE_EVENT(TradeCitizenEggChangeEvent, CellChangeEvent, "tcece", Registered)
CHANGE_EVENT(DepositLavastoneChangeEvent, CellChangeEvent, "depositLavastone", Registered)
CHANGE_EVENT(VisitFunRoomChangeEvent, ChangeEvent, "vfrce", Registered, (Int, citizenId), (Int, funRoomId))
CHANGE_EVENT(FoliageStepRemovalChangeEvent, CellChangeEvent, "fsteprce", Registered)
CHANGE_EVENT(FoliageInteractStepRemovalChangeEvent, CellChangeEvent, "fisteprce", Registered, (Int, interactionId),
    (Again, lootItemIds))
CHANGE_EVENT(FoliageStartRemovalChangeEvent, CellChangeEvent, "fsrce", Registered)
CHANGE_EVENT(FoliageFertilizeRemovalChangeEvent, CellChangeEvent, "ffrce", Registered)
CHANGE_EVENT(FoliageCompleteRemovalChangeEvent, CellChangeEvent, "fcrce", Registered)
CHANGE_EVENT(FoliageInteractCompleteRemovalChangeEvent, CellChangeEvent, "ficrce", Registered, (Int, interactionId),
    (Again, lootItemIds))
CHANGE_EVENT(FacebookIdChangeEvent, ChangeEvent, "fbuid", Registered, (Text, facebookId), (Encode, socialAccessToken))
CHANGE_EVENT(BuyCraftPartChangeEvent, ChangeEvent, "bcp", Registered, (Int, itemId), (Long, quantity), (Int, craftId))
CHANGE_EVENT(StartCraftForGardenChangeEvent, CellChangeEvent, "scfgce", Registered, (Int, craftId))
CHANGE_EVENT(StartCraftChangeEvent, CellChangeEvent, "startcraft", Registered, (Int, craftId))
CHANGE_EVENT(EnqueueCraftChangeEvent, CellChangeEvent, "enqueuecraft", Registered, (Int, craftId))
CHANGE_EVENT(FertilizeCraftChangeEvent, CellChangeEvent, "fertilizecraft", Registered)
CHANGE_EVENT(FertilizeCraftWithSocialPointsChangeEvent, CellChangeEvent, "fertilizeCraftSocialPoints", Registered)
CHANGE_EVENT(HarvestCraftChangeEvent, CellChangeEvent, "harvestcraft", Registered, (Int, productItemId),
    (Text, rewardLootItems))
CHANGE_EVENT(HarvestQueueableCraftChangeEvent, CellChangeEvent, "harvestqueueablecraft", Registered,
    (Int, productItemId), (Int, quantity))
CHANGE_EVENT(StoreQueueableCraftChangeEvent, CellChangeEvent, "storequeueablecraft", Registered, (Int, productItemId),
    (Int, quantity))
CHANGE_EVENT(AddCraftSlotChangeEvent, CellChangeEvent, "addcraftslot", Registered, (Long, slotCount))
CHANGE_EVENT(StartUpgradePopulationChangeEvent, CellIdChangeEvent, "starupop", Registered)
CHANGE_EVENT(FertilizeUpgradePopulationChangeEvent, CellIdChangeEvent, "fertupop", Registered)
CHANGE_EVENT(FinishUpgradePopulationChangeEvent, CellIdChangeEvent, "finupop", Registered)
CHANGE_EVENT(UpgradeIncubatorChangeEvent, CellIdChangeEvent, "upinc", Registered)
CHANGE_EVENT(FertilizeUpgradeIncubatorChangeEvent, CellIdChangeEvent, "ferupinc", Registered)
CHANGE_EVENT(FinishUpgradeIncubatorChangeEvent, CellIdChangeEvent, "finupinc", Registered)
CHANGE_EVENT(UnlockIncubatorSlotChangeEvent, CellIdChangeEvent, "unincs", Registered, (Int, slotId))
CHANGE_EVENT(PlaceCraftChangeEvent, CellChangeEventWithId, "placecraft", Registered, (Int, craftCellX),
    (Int, craftCellZ), (Int, craftCellItemId))
CHANGE_EVENT(StoreCraftChangeEvent, CellChangeEvent, "storecraft", Registered)
CHANGE_EVENT(StoreCraftWithQuantityChangeEvent, CellChangeEvent, "storecraftwithq", Registered, (Long, quantity))
CHANGE_EVENT(SellCraftChangeEvent, CellChangeEvent, "sellcraft", Registered)

// ---- tasks and rooms; power-ups; scenes; trades; key-value reports; creatures in storage; troops ----
CHANGE_EVENT(StartTaskChangeEvent, ChangeEvent, "stce", Registered, (Int, taskId))
CHANGE_EVENT(FertilizeTaskChangeEvent, ChangeEvent, "ftce", Registered)
CHANGE_EVENT(HarvestTaskChangeEvent, ChangeEvent, "htce", Registered)
CHANGE_EVENT(AddRoomChangeEvent, CellChangeEvent, "arce", Registered)
CHANGE_EVENT(AttackMonsterChangeEvent, ChangeEvent, "amonster", Registered, (Int, citizenId), (Int, move))
CHANGE_EVENT(InteractCellChangeEvent, CellChangeEvent, "icce", Unregistered, (Int, interactionId), (Again, lootItemIds))
CHANGE_EVENT(UsePowerupsChangeEvent, ChangeEvent, "upce", Registered, (Int, itemId), (Int, quantity))
CHANGE_EVENT(BuyPowerupsChangeEvent, ChangeEvent, "bpce", Registered, (Int, itemId), (Int, quantity),
    (Int, powerupItemId), (Int, powerupQuantity))
CHANGE_EVENT(UnstoreSecondaryItemChangeEvent, CellChangeEvent, "unstoreSecondary", Registered, (Int, secondaryItemId))
CHANGE_EVENT(UnlockSceneChangeEvent, ChangeEvent, "uls", Registered, (Int, sceneId), (Int, type))
CHANGE_EVENT(CompleteSceneChangeEvent, ChangeEvent, "cpls", Unregistered, (Int, sceneId), (Int, score),
    (Int, cashReward), (Int, experience), (Int, energy), (Int, gem), (Text, items), (Text, userStats))
CHANGE_EVENT(EnergyUsedChangeEvent, ChangeEvent, "eu", Unregistered, (Int, energy))
CHANGE_EVENT(StartTradeChangeEvent, CellChangeEvent, "starttrade", Registered, (Int, citizenId))
CHANGE_EVENT(FertilizeTradeChangeEvent, CellChangeEvent, "fertilizetrade", Registered, (Long, fertilizeCost))
CHANGE_EVENT(HarvestTradeChangeEvent, CellChangeEvent, "harvesttrade", Registered, (Text, rewardItemIds))
CHANGE_EVENT(TrackerChangeEvent, ChangeEvent, "trackerce", Registered, (Text, key), (Text, value))
CHANGE_EVENT(AutoAddFBNeighborsChangeEvent, ChangeEvent, "fbneighborsce", Registered, (Text, facebookId),
    (Secret, facebookAccessToken))
CHANGE_EVENT(StoreCitizenChangeEvent, CellChangeEvent, "sci", Registered, (Int, citizenItemId), (Int, citizenId))
CHANGE_EVENT(UnstoreCitizenChangeEvent, CellChangeEvent, "usci", Registered, (Int, citizenItemId), (Int, citizenId),
    (Int, newX), (Int, newZ), (Int, newItemId))
CHANGE_EVENT(StoreVurIraEggToStorageChangeEvent, CellChangeEvent, "storeVuriraEgg", Registered, (Int, eggItemId))
CHANGE_EVENT(RepowerCellChangeEvent, CellChangeEvent, "repowercell", Registered, (Int, repowerCost),
    (Int, repowerFavorCost))
CHANGE_EVENT(TrainUnitChangeEvent, CellChangeEvent, "tuce", Unregistered, (Int, unitItemId))
CHANGE_EVENT(UntrainUnitChangeEvent, CellChangeEvent, "uuce", Unregistered, (Int, unitItemId))
CHANGE_EVENT(DropUnitChangeEvent, ChangeEvent, "duce", Unregistered, (Int, unitItemId), (Bool, isPurchased))
CHANGE_EVENT(TroopDonationRequestChangeEvent, ChangeEvent, "tdr", Unregistered)
CHANGE_EVENT(IgnoreTroopRequestChangeEvent, ChangeEvent, "ntri", Unregistered, (Text, profileId), (Int, clanId))

// ---- battle results ----
CHANGE_EVENT(SimulationVictoryChangeEvent, ChangeEvent, "svce", Unregistered, (Int, medalPercentage))
CHANGE_EVENT(SimulationChangeEvent, ChangeEvent, "sce", Unregistered, (Text, simulationInputHistory), (Int, lootGold),
    (Int, lootSpellstone), (Int, lootTrophy), (Int, totalLootGold), (Int, totalLootSpellstone),
    (Hold, Ref<Dictionary>, lootLocations), (Encode, keyedInts, lootLocations), (Float, medalPercentage),
    (Hold, Ref<Array>, deadBuildings), (Encode, gridTriples, deadBuildings), (Int, inspectionStartTime),
    (Text, defenderBoardSnapshot), (Int, defenderBoardWidth), (Int, defenderBoardHeight), (Int, defenderInitialGold),
    (Int, defenderInitialSpellstone), (Int, defenderLevel), (Int, defenderTownLevel), (Int, defenderTrophy),
    (Int, attackerLevel), (Int, attackerTownLevel), (Int, attackerTrophy), (Bool, shouldRebuildArmy),
    (Int, rebuildCost), (Text, battleVersion), (Hold, Ref<Dictionary>, deadUnits), (Encode, keyedInts, deadUnits),
    (Hold, Ref<Array>, defenderDeadUnits), (Encode, prefixedTexts, defenderDeadUnits),
    (Hold, Value, attackerClanCastleUnits), (Encode, clanCastleUnits, attackerClanCastleUnits),
    (Hold, Value, defenderClanCastleUnits), (Encode, clanCastleUnits, defenderClanCastleUnits),
    (Hold, Ref<Dictionary>, attackerChampions), (Encode, champions, attackerChampions),
    (Hold, Ref<Dictionary>, defenderChampions), (Encode, champions, defenderChampions), (Int, battleInfoHash),
    (Int, lootShadowstone), (Int, totalLootShadowstone), (Int, defenderInitialShadowstone), (Int, lootGlory))
CHANGE_EVENT(ReplayChangeEvent, ChangeEvent, "rpce", Unregistered, (Text, storyId), (Int, lootGold),
    (Int, totalLootGold), (Int, lootSpellstone), (Int, totalLootSpellstone), (Again, medalPercentage),
    (Int, lootShadowstone), (Int, totalLootShadowstone), (Hold, float, medalPercentage))
#endif

#if CHANGE_EVENT_SLICE(4)
// ---- crafts worked by citizens and spins; enemies and tournaments; item trades; walls, user reports and research ----
CHANGE_EVENT(StartCitizenCraftChangeEvent, StartCraftChangeEvent, "startcitizencraft", Registered, (Int, citizenId))
CHANGE_EVENT(BuySpinChangeEvent, ChangeEvent, "buySpin", Registered, (Int, quantity), (Int, spinCost),
    (Int, spinFavorCost))
CHANGE_EVENT(AddEnemyChangeEvent, ChangeEvent, "addEnemy", Unregistered, (Int, citizenId), (Int, itemId), (Text, name),
    (Int, experience), (Int, hitPoints), (Int, tournamentId))
CHANGE_EVENT(AddSpecificEnemyChangeEvent, AddEnemyChangeEvent, "addSpecificEnemy", Unregistered,
    (Hold, int32_t, location), (Int, tournamentRound), (Again, location), (Int, levelId))
CHANGE_EVENT(UserFinishTournamentChangeEvent, ChangeEvent, "userFinishTournament", Registered, (Int, tournamentId))
CHANGE_EVENT(TradeItemChangeEvent, ChangeEvent, "tice", Registered, (Int, craftId), (Int, costItemId),
    (Int, costItemCount), (Int, boughtItemId), (Int, boughtItemCount))
CHANGE_EVENT(CitizenCraftChangeEvent, CellChangeEvent, "citizencraftchangeevent", Registered, (Int, citizenId))
CHANGE_EVENT(StartCraftFromCitizenChangeEvent, CitizenCraftChangeEvent, "startcraftfromcitizen", Unregistered,
    (Int, craftId))
CHANGE_EVENT(FertilizeSleepForCitizenChangeEvent, CitizenCraftChangeEvent, "fsfc", Unregistered)
CHANGE_EVENT(FertilizeCraftFromCitizenChangeEvent, CitizenCraftChangeEvent, "fertilizecraftfromcitizen", Unregistered)
CHANGE_EVENT(HarvestCraftFromCitizenChangeEvent, CitizenCraftChangeEvent, "harvestcraftfromcitizen", Unregistered,
    (Int, productItemId))
CHANGE_EVENT(StartTruffleHuntChangeEvent, CitizenCraftChangeEvent, "sthce", Unregistered, (Int, craftId))
CHANGE_EVENT(StoreCraftFromCitizenChangeEvent, CitizenCraftChangeEvent, "storecraftfromcitizen", Unregistered,
    (Int, quantity))
CHANGE_EVENT(UserStillActiveChangeEvent, ChangeEvent, "usace", Unregistered)
CHANGE_EVENT(MoveWallsChangeEvent, CellChangeEvent, "mwce", Unregistered, (Int, newX), (Int, newZ),
    (Hold, Mutable<Array>, extraCells), (Encode, cellsWithCount, extraCells))
CHANGE_EVENT(ReportUserChangeEvent, ChangeEvent, "ruce", Unregistered, (Int, offenderId), (Int, reporterId),
    (Int, messageId), (Text, message))
CHANGE_EVENT(ResearchChangeEvent, CellChangeEvent, "rce", Unregistered, (Int, unitItemId))
CHANGE_EVENT(StopResearchChangeEvent, CellChangeEvent, "srce", Unregistered, (Int, unitItemId))

// ---- combat, defence and champions; the application and alliance wars; orders and train orders ----
CHANGE_EVENT(RevengeCanceledChangeEvent, ChangeEvent, "rcce", Unregistered, (Text, profileId))
CHANGE_EVENT(SimulationPvEChangeEvent, ChangeEvent, "spce", Unregistered, (Int, missionId), (Int, lootGold),
    (Int, lootSpellstone), (Int, lootTrophy), (Float, medalPercentage), (Bool, shouldRebuildArmy),
    (Int, rebuildFavorCost), (Hold, Ref<Dictionary>, simulationInputHistory),
    (Encode, inputHistory, simulationInputHistory), (Hold, Ref<Dictionary>, attackerChampions),
    (Encode, champions, attackerChampions), (Hold, Ref<Array>, extraTroops), (Encode, prefixedTexts, extraTroops),
    (Int, totalFavorForExtraTroops), (Int, lootShadowstone), (Hold, Ref<Array>, deadBuildings),
    (Encode, gridTriples, deadBuildings))
CHANGE_EVENT(UpgradeAllWallsChangeEvent, CellChangeEvent, "uawce", Unregistered, (Hold, Ref<Array>, wallCells),
    (Encode, wallPositions, wallCells), (Bool, useFavor))
CHANGE_EVENT(SetDefendModeChangeEvent, CellChangeEvent, "sdmce", Unregistered)
CHANGE_EVENT(UnsetDefendModeChangeEvent, CellChangeEvent, "udmce", Unregistered)
CHANGE_EVENT(SummonChampionChangeEvent, CellChangeEvent, "scce", Unregistered, (Int, championId))
CHANGE_EVENT(CancelSummonChampionChangeEvent, CellChangeEvent, "cscce", Unregistered)
CHANGE_EVENT(FertilizeSummonChampionChangeEvent, CellChangeEvent, "fscce", Unregistered, (Int, favorCost))
CHANGE_EVENT(HealChampionChangeEvent, CellChangeEvent, "hcce", Unregistered, (Int, favorCost))
CHANGE_EVENT(CollectPackItemChangeEvent, CellChangeEvent, "cpice", Unregistered, (Int, type), (Int, amount),
    (Again, collectionItemId), (Again, x), (Again, z))
CHANGE_EVENT(FinishResearchChangeEvent, CellChangeEvent, "frce", Unregistered)
CHANGE_EVENT(CancelBuildingChangeEvent, CellChangeEvent, "cbce", Unregistered)
CHANGE_EVENT(FertilizeAllTrainingQueueChangeEvent, ChangeEvent, "fatqce", Unregistered, (Int, trainingType),
    (Int, favorCost))
CHANGE_EVENT(ApplicationGoingAwayChangeEvent, ChangeEvent, "agace", Unregistered)
CHANGE_EVENT(CollectAllianceWarRewardChangeEvent, ChangeEvent, "cawrce", Unregistered)
CHANGE_EVENT(SubmitActiveOrderChangeEvent, ChangeEvent, "saoce", Registered, (Text, submitDigest),
    (Text, replacementDigest))
CHANGE_EVENT(DiscardActiveOrderChangeEvent, ChangeEvent, "daoce", Registered, (Text, discardDigest),
    (Text, replacementDigest))
CHANGE_EVENT(FertilizeOrderDisplayChangeEvent, ChangeEvent, "fodce", Registered, (Text, fertilizeDigest))
CHANGE_EVENT(HarvestOrderChangeEvent, CellChangeEvent, "hoce", Registered)
CHANGE_EVENT(UnlockOrderSlotsChangeEvent, ChangeEvent, "uosce", Registered, (Long, numSlots))
CHANGE_EVENT(RemoveOrderChangeEvent, ChangeEvent, "rmoce", Registered, (Text, orderBucketKey),
    (Hold, Mutable<Array>, digestsToRemove), (Encode, digests, digestsToRemove))
CHANGE_EVENT(BuyAllOrderPartsChangeEvent, ChangeEvent, "baopce", Registered, (Text, digest),
    (Hold, Ref<Array>, objectIds), (Hold, Ref<Array>, quantities), (Hold, Ref<Array>, costs),
    (Encode, parts, objectIds, quantities, costs))
CHANGE_EVENT(StartTrainOrderChangeEvent, ChangeEvent, "stto", Registered, (Int, orderBucket), (Text, digest))
CHANGE_EVENT(AddToSoloTrainOrderChangeEvent, ChangeEvent, "atto", Registered, (Text, digest), (Int, itemId),
    (Int, quantity), (Text, lootString))
CHANGE_EVENT(SubmitSoloTrainOrderChangeEvent, ChangeEvent, "suto", Registered, (Text, digest))
CHANGE_EVENT(FertilizeTrainChangeEvent, ChangeEvent, "fto", Registered)
CHANGE_EVENT(BuyAllSoloTrainOrderPartsChangeEvent, ChangeEvent, "batopce", Registered, (Text, digest),
    (Hold, Ref<Array>, objectIds), (Hold, Ref<Array>, quantities), (Hold, Ref<Array>, costs),
    (Encode, parts, objectIds, quantities, costs))

// ---- cell rewards and sale slots; intros, badges, hints, collections; attacks, healing, mining, boards ----
CHANGE_EVENT(HarvestPendingCellRewardsChangeEvent, CellChangeEvent, "hpcr", Registered, (Text, lootString))
CHANGE_EVENT(HarvestSecondaryResourceChangeEvent, HarvestCraftChangeEvent, "hsrce", Registered,
    (RecordFrom, CellChangeEvent), (Again, productItemId), (Int, quantity), (Int, inputItemId), (Int, craftId),
    (Bool, isHotSpot), (Int, hotSpotStartTime), (Again, rewardLootItems))
CHANGE_EVENT(RotateCellChangeEvent, CellChangeEvent, "rcce", Registered, (Int, newItemId))
CHANGE_EVENT(AddSaleItemChangeEvent, ChangeEvent, "asce", Unregistered, (Int, itemId), (Long, quantity), (Int, price),
    (Int, slotIndex))
CHANGE_EVENT(CollectCoinChangeEvent, ChangeEvent, "ccce", Unregistered, (Int, slotIndex))
CHANGE_EVENT(CollectTradeCoinChangeEvent, ChangeEvent, "ctcce", Unregistered, (Int, slotIndex))
CHANGE_EVENT(BuySaleItemChangeEvent, ChangeEvent, "bsce", Unregistered, (Hold, String, userId), (Hold, int32_t, itemId),
    (Hold, int64_t, quantity), (Hold, int32_t, price), (Hold, int32_t, startTime), (Hold, int32_t, scheduledSoldTime),
    (Hold, int32_t, slotIndex), (Hold, int32_t, flag),
    (Encode, saleText, userId, itemId, quantity, price, startTime, scheduledSoldTime, slotIndex, flag), (Text, digest))
CHANGE_EVENT(BuyTradingPostSaleItemChangeEvent, BuySaleItemChangeEvent, "btpsce", Unregistered,
    (RecordFrom, ChangeEvent), (Hold, int32_t, tradingPostSlotIndex),
    (Encode, saleText, userId, itemId, quantity, price, startTime, scheduledSoldTime, slotIndex, flag, tradingPostSlotIndex),
    (Again, digest))
CHANGE_EVENT(DiscardSaleItemChangeEvent, ChangeEvent, "dsice", Registered, (Int, slotIndex))
CHANGE_EVENT(AdvertiseSaleItemChangeEvent, ChangeEvent, "avsice", Registered, (Int, slotIndex), (Int, cost))
CHANGE_EVENT(DisplayQuestIntroChangeEvent, ChangeEvent, "dqi", Unregistered, (Int, questId))
CHANGE_EVENT(CollectMicroTappableLootChangeEvent, ChangeEvent, "cmlce", Unregistered, (Int, lootId), (Int, tappableId),
    (Text, rewardLootItems))
CHANGE_EVENT(HarvestMicroTappableCraftChangeEvent, ChangeEvent, "hmcce", Unregistered, (Int, craftId),
    (Int, tappableId), (Text, rewardLootItems))
CHANGE_EVENT(MarketNewBadgeTotalItemsViewedChangeEvent, ChangeEvent, "mnbtivce", Registered,
    (Hold, Ref<Dictionary>, viewedItems), (Encode, jsonWithHashes, viewedItems))
CHANGE_EVENT(TapOnConstructedCellChangeEvent, CellChangeEvent, "tocc", Registered)
CHANGE_EVENT(HintDisplayChangeEvent, ChangeEvent, "hdce", Registered, (Text, hintId))
CHANGE_EVENT(TurnInCollectionChangeEvent, ChangeEvent, "ticce", Registered, (Long, collectionId),
    (Text, rewardItemsString))
CHANGE_EVENT(ViewEducationTutorialChangeEvent, ChangeEvent, "vetce", Registered)
CHANGE_EVENT(AttackCitizenChangeEvent, CellChangeEvent, "attackcitizen", Registered, (Int, citizenId),
    (Int, enemyCitizenId), (Int, damage), (Int, enemyDamage), (Long, attackType), (Bool, lastAttack),
    (Text, rewardString), (Int, attackCost), (Text, attackCostType))
CHANGE_EVENT(HealCitizenChangeEvent, ChangeEvent, "healCitizen", Registered, (Int, citizenId), (Long, healCost))
CHANGE_EVENT(CollectMinePrizeWithProratedRepairsChangeEvent, CellChangeEvent, "cmpce", Registered, (Int, toolItemId),
    (Hold, Ref<Array>, repairs), (Encode, repairList, repairs), (Hold, Ref<Dictionary>, rewards),
    (Encode, prizeList, rewards), (Int, stageId))
CHANGE_EVENT(UnlockedBoardChangeEvent, ChangeEvent, "unlockedBoard", Registered, (Int, boardVersion), (Int, itemId))
CHANGE_EVENT(SetCustomCellIntPropertyChangeEvent, CellChangeEvent, "sccip", Registered, (Text, propertyName),
    (Int, propertyValue))
#endif

#if CHANGE_EVENT_SLICE(5)
// ---- the farmer market, ingredients and discoveries; cooking and serving crafts ----
CHANGE_EVENT(PurchaseIngredientFromFarmerMarketChangeEvent, CellChangeEvent, "piffmce", Registered, (Int, ingredientId),
    (Int, quantity), (Text, tracking))
CHANGE_EVENT(FertilizeRestockIngredientFromFarmerMarketChangeEvent, CellChangeEvent, "friffmce", Registered,
    (Int, ingredientId), (Long, fertilizeCost))
CHANGE_EVENT(HarvestFarmerMarketChangeEvent, CellChangeEvent, "hfmce", Registered, (Hold, Ref<Dictionary>, ingredients),
    (Encode, ingredientList, ingredients))
CHANGE_EVENT(FertilizeFarmerMarketChangeEvent, CellChangeEvent, "ffmce", Registered, (Long, fertilizeCost))
CHANGE_EVENT(StartCraftIngredientChangeEvent, CellChangeEvent, "scice", Registered, (Int, craftId),
    (Hold, Ref<Array>, shoppers), (Encode, shopperList, shoppers))
CHANGE_EVENT(HarvestCraftIngredientChangeEvent, CellChangeEvent, "hcice", Registered, (Text, lootString))
CHANGE_EVENT(HarvestIngredientChangeEvent, CellChangeEvent, "hice", Registered, (Text, lootString))
CHANGE_EVENT(StartDiscoveryCraftChangeEvent, CellChangeEvent, "sdcc", Registered, (Int, craftId))
CHANGE_EVENT(HarvestDiscoveryCraftChangeEvent, CellChangeEvent, "hdcc", Registered, (Int, productItemId))
CHANGE_EVENT(StartToLearnDiscoveryChangeEvent, ChangeEvent, "stldce", Registered, (Int, discoveryId))
CHANGE_EVENT(DiscardIngredientChangeEvent, ChangeEvent, "dice", Registered, (Int, itemId), (Long, amount))
CHANGE_EVENT(UnlockShopperChangeEvent, ChangeEvent, "ushce", Registered, (Int, itemId))
CHANGE_EVENT(UnlockIngredientChangeEvent, ChangeEvent, "uigce", Registered, (Long, itemId))
CHANGE_EVENT(BuyItemInDiscoveryChangeEvent, ChangeEvent, "bidce", Registered, (Int, itemId))
CHANGE_EVENT(StartCookingCraftChangeEvent, CellChangeEvent, "sccce", Registered, (Int, craftId))
CHANGE_EVENT(StockCookingCraftChangeEvent, CellChangeEvent, "skccce", Registered, (Int, stock))
CHANGE_EVENT(FertilizeCookingCraftChangeEvent, CellChangeEvent, "fccce", Registered, (Long, cost))
CHANGE_EVENT(FertilizeCookingCraftWithSocialPointsChangeEvent, CellChangeEvent, "fccwsbce", Registered, (Long, cost))
CHANGE_EVENT(DiscardCookingCraftChangeEvent, CellChangeEvent, "dccce", Registered)
CHANGE_EVENT(DiscardServingCraftChangeEvent, CellChangeEvent, "dscce", Registered)
CHANGE_EVENT(FertilizeServingCraftChangeEvent, CellChangeEvent, "fsc", Registered, (Int, cost))
CHANGE_EVENT(FertilizeServingCraftWithSocialPointsChangeEvent, CellChangeEvent, "fscwsbce", Registered, (Int, cost))
CHANGE_EVENT(HarvestCookingCraftChangeEvent, CellChangeEvent, "hcc", Registered, (Int, productItemId), (Int, counterX),
    (Int, counterZ), (Int, counterItemId))

// ---- tips and balloons; styles; food service; orders; angles; world events; bundles; notifications; catering ----
CHANGE_EVENT(OfflineTipChangeEvent, ChangeEvent, "oltce", Registered, (Int, tipAmount))
CHANGE_EVENT(TilePoppedChangeEvent, ChangeEvent, "tpce", Registered, (Int, tileIndex), (Int, itemId), (Int, quantity),
    (Int, numDartsUsed))
CHANGE_EVENT(HotAirBalloonTradeChangeEvent, ChangeEvent, "habtce", Registered, (Int, scoreDelta), (Bool, completed),
    (Int, returnTime), (Hold, Ref<Array>, tradedItems), (Encode, keyedPairs, tradedItems, "itemId", "quantity"))
CHANGE_EVENT(HotAirBalloonRedeemPrizeChangeEvent, ChangeEvent, "habrpce", Unregistered, (Int, boxItemId),
    (Text, rewardLootItem))
CHANGE_EVENT(BuyAllMissingTradeItemsChangeEvent, BuyAllCraftPartsChangeEvent, "bamtice", Registered)
CHANGE_EVENT(BuyStyleChangeEvent, ChangeEvent, "bstce", Registered, (Int, itemId))
CHANGE_EVENT(ApplyStyleChangeEvent, CellChangeEvent, "astce", Registered, (Int, styleId))
CHANGE_EVENT(ApplyAllStyleChangeEvent, ChangeEvent, "aastce", Registered, (Int, styleId))
CHANGE_EVENT(LootCustomerCTAPressedChangeEvent, CellChangeEvent, "lccpce", Registered, (Int, secondaryItemId))
CHANGE_EVENT(ServeFoodChangeEvent, CellChangeEvent, "sfce", Registered, (Int, tipAmount), (Int, quantity),
    (Int, secondaryItemId))
CHANGE_EVENT(SpiceFoodChangeEvent, CellChangeEvent, "spiceFood", Registered, (Int, spiceId))
CHANGE_EVENT(UseCoolerDrinkChangeEvent, CellChangeEvent, "nucdce", Registered, (Int, amount), (Int, secondaryItemId))
CHANGE_EVENT(ReplaceOrderChangeEvent, ChangeEvent, "roce", Registered, (Text, orderKey), (Int, replacedCraftId))
CHANGE_EVENT(DiscardOrderChangeEvent, ChangeEvent, "doce", Registered, (Text, orderKey))
CHANGE_EVENT(SpeedupOrderChangeEvent, ChangeEvent, "soce", Registered, (Text, orderKey), (Int, fp))
CHANGE_EVENT(AddCellWithAngleChangeEvent, AddCellChangeEvent, "acwace", Registered, (Int, angle))
CHANGE_EVENT(UnstoreCellWithAngleChangeEvent, UnstoreCellChangeEvent, "ustcwace", Registered, (Int, angle))
CHANGE_EVENT(BuySpecialtySlotChangeEvent, ChangeEvent, "bssce", Registered, (Int, itemId))
CHANGE_EVENT(BuyWorldEventResourceChangeEvent, ChangeEvent, "buyWorldEventResource", Registered, (Int, worldEventId),
    (Int, threshold), (Int, itemId), (Int, favorCost), (Int, numResource))
CHANGE_EVENT(ReceiveWorldEventPrizeChangeEvent, ChangeEvent, "receiveWorldEventPrize", Registered, (Int, worldEventId),
    (Int, threshold), (Int, userCount), (Int, prizeId), (Bool, forCommunity), (Int, prizeQuantity))
CHANGE_EVENT(ExpandBundleItemChangeEvent, ChangeEvent, "ebi", Registered, (Int, itemId), (Int, quantity),
    (Hold, Ref<Dictionary>, itemIds), (Encode, bundleMap, itemIds), (Hold, Ref<Dictionary>, lootIds),
    (Encode, bundleMap, lootIds))
CHANGE_EVENT(ScheduledLocalNotificationChangeEvent, ChangeEvent, "slnce", Registered, (Hold, Ref<Array>, notifications),
    (Encode, notificationList, notifications))
CHANGE_EVENT(CanceledLocalNotificationChangeEvent, ChangeEvent, "clnce", Registered, (Hold, Ref<Array>, notifications),
    (Encode, notificationList, notifications))
CHANGE_EVENT(CaterOrderGenerateChangeEvent, ChangeEvent, "cogce", Registered, (Long, caterId), (Text, generateHash),
    (Long, caterType), (Long, itemId), (Long, maxQuantity), (Long, reward), (Long, discoveryId), (Text, itemIdString),
    (Text, caterItemIdString))
CHANGE_EVENT(CaterOrderFillDishChangeEvent, HarvestCookingCraftChangeEvent, "cofdce", Registered, (Long, caterId),
    (Long, quantity))
CHANGE_EVENT(CaterOrderFillDishFromCounterChangeEvent, CellChangeEvent, "cofdfcce", Registered, (Long, caterId),
    (Long, quantity))
CHANGE_EVENT(CaterOrderFillIngredientChangeEvent, ChangeEvent, "cofice", Registered, (Long, caterId), (Long, itemId),
    (Long, quantity))
CHANGE_EVENT(CaterOrderProcessFilledChangeEvent, ChangeEvent, "copfce", Registered, (Long, caterId))
CHANGE_EVENT(CaterOrderUnlockChangeEvent, ChangeEvent, "couce", Registered, (Long, caterId), (Long, cost))
CHANGE_EVENT(CaterOrderRefreshCooldownChangeEvent, ChangeEvent, "corcce", Registered, (Long, caterId))
CHANGE_EVENT(CaterOrderFertilizeCooldownChangeEvent, ChangeEvent, "cofcce", Registered, (Long, caterId), (Long, cost))
CHANGE_EVENT(CaterOrderCompleteChallengeChangeEvent, StageEventCompleteChallengeChangeEvent, "coccce", Registered)
CHANGE_EVENT(CaterOrderSkipChallengeChangeEvent, ChangeEvent, "coscce", Registered, (Long, cost))

// ---- quest producers; wall decorations; food; characters; crafts on a cell named by id; repairs; gacha ----
CHANGE_EVENT(QuestProducerStartQuestChangeEvent, ChangeEvent, "qpsq", Registered, (Int, questProducerId),
    (Int, questId), (Int, startTime))
CHANGE_EVENT(DelayQuestProducerChangeEvent, ChangeEvent, "dqp", Registered, (Int, questProducerId), (Int, startTime))
CHANGE_EVENT(WallDecorationChangeEvent, CellChangeEvent, NoAbbreviation, Registered, (Int, wallType))
CHANGE_EVENT(MoveWallDecorationChangeEvent, WallDecorationChangeEvent, "mwdce", Registered, (Int, newX), (Int, newY))
CHANGE_EVENT(AddWallDecorationChangeEvent, WallDecorationChangeEvent, "awdce", Registered)
CHANGE_EVENT(StoreWallDecorationChangeEvent, WallDecorationChangeEvent, "stwdce", Registered)
CHANGE_EVENT(SellWallDecorationChangeEvent, WallDecorationChangeEvent, "swdce", Registered)
CHANGE_EVENT(UnstoreWallDecorationChangeEvent, WallDecorationChangeEvent, "ustwdce", Registered)
CHANGE_EVENT(DonateFoodChangeEvent, ChangeEvent, "dfce", Registered, (Int, foodAmount))
CHANGE_EVENT(SellSecondaryItemChangeEvent, CellIdChangeEvent, "sellSecondaryItem", Registered)
CHANGE_EVENT(StoreSecondaryItemChangeEvent, CellIdChangeEvent, "storeSecondaryItem", Registered)
CHANGE_EVENT(StartIncubatingChangeEvent, CellIdChangeEvent, "sice", Registered, (Int, eggItemId),
    (Int, childDragonItemId), (Int, incubatorCellId), (Int, slotId), (Hold, Ref<Array>, potions),
    (Encode, joinedTexts, potions, "-"))
CHANGE_EVENT(FertilizeIncubatingChangeEvent, CellIdChangeEvent, "fice", Registered, (Int, slotId))
CHANGE_EVENT(HatchEggFromIncubatorChangeEvent, CellIdChangeEvent, "hefntn", Registered, (Int, destinationCellId),
    (Int, locationId), (Int, slotId), (Text, characterName))
CHANGE_EVENT(RaiseCharacterChangeEvent, ChangeEvent, "raisechar", Registered, (Int, characterId))
CHANGE_EVENT(EvolveCharacterChangeEvent, CellIdChangeEvent, "evo", Registered, (Int, characterId), (Int, locationId))
CHANGE_EVENT(UnstoreCharacterChangeEvent, CellIdChangeEvent, "ucc", Registered, (Int, characterId), (Int, locationId))
CHANGE_EVENT(SellCharacterChangeEvent, ChangeEvent, "schar", Registered, (Int, characterId))
CHANGE_EVENT(FeedCharacterChangeEvent, ChangeEvent, "feedchar", Registered, (Int, characterId))
CHANGE_EVENT(RenameCharacterChangeEvent, ChangeEvent, "renamechar", Unregistered, (Int, characterId), (Text, name))
CHANGE_EVENT(PrepareCharacterForActionChangeEvent, ChangeEvent, "pcharfa", Registered, (Int, characterId),
    (Bool, buyFeed), (Int, oldCellId), (Hold, Ref<Array>, itemMap), (Encode, itemQuantityList, itemMap))
CHANGE_EVENT(FoliageStartRemovalWithCellIdChangeEvent, CellIdChangeEvent, "fswcce", Registered)
CHANGE_EVENT(FoliageFertilizeWithCellIdChangeEvent, CellIdChangeEvent, "ffwcce", Registered)
CHANGE_EVENT(FoliageCompleteRemovalWithCellIdChangeEvent, CellIdChangeEvent, "fcwcce", Registered, (Int, itemId))
CHANGE_EVENT(StoreCraftWithCellIdChangeEvent, CellIdChangeEvent, "storecwcce", Registered)
CHANGE_EVENT(StoreCraftWithQuantityAndCellIdChangeEvent, CellIdChangeEvent, "storecwqcce", Registered, (Long, quantity))
CHANGE_EVENT(StartCraftWithCellIdChangeEvent, CellIdChangeEvent, "startcwcce", Registered, (Int, craftId))
CHANGE_EVENT(EnqueueCraftWithCellIdChangeEvent, CellIdChangeEvent, "ecwcce", Registered, (Int, craftId))
CHANGE_EVENT(EnqueueCharacterCraftWithCellIdChangeEvent, EnqueueCraftWithCellIdChangeEvent, "eccwcce", Registered,
    (Hold, Ref<Dictionary>, characterMap), (Encode, characterList, characterMap))
CHANGE_EVENT(HarvestQueueableCraftWithCellIdChangeEvent, CellIdChangeEvent, "hqcwcce", Registered, (Int, productItemId),
    (Int, quantity))
CHANGE_EVENT(StoreQueueableCraftWithCellIdChangeEvent, CellIdChangeEvent, "sqcwcce", Registered, (Int, productItemId),
    (Int, quantity))
CHANGE_EVENT(AddCraftSlotWithCellIdChangeEvent, CellIdChangeEvent, "acswcce", Registered, (Long, slotCount))
CHANGE_EVENT(StartRepairingCellChangeEvent, CellIdChangeEvent, "starcce", Registered)
CHANGE_EVENT(FertilizeRepairingCellChangeEvent, CellIdChangeEvent, "ferrcce", Registered)
CHANGE_EVENT(FinishRepairingCellChangeEvent, CellIdChangeEvent, "finrcce", Registered)
CHANGE_EVENT(GachaBoxPurchaseChangeEvent, ChangeEvent, "gbpce", Registered, (Int, eventId), (Int, boxId),
    (Int, prizeId), (Int, prizeQuantity), (Int, lootId), (Int, grandPrizeId))
#endif
