#include "vannic/lumora/Lumora.h"

#include "base/PAL/PAL.h"
#include "base/Q7Log/Q7Log.h"
#include "base/platform/foundation/Foundation.h"
#include "vannic/framework/Api/Api.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/Content.h"
#include "vannic/framework/EntityComponent/EntityComponent.h"
#include "vannic/framework/Lua/Lua.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/Store/Store.h"
#include "vannic/framework/Social/Social.h"
#include "vannic/lumora/Social/GiftViewController.h"
#include "vannic/framework/ShellScreens/Screens.h"
#include "vannic/framework/Logging/Logging.h"
#include "vannic/lumora/Logging/LumoraLogCoreServices.h"
#include "vannic/lumora/Events/LumoraStageEventManager.h"
#include "vannic/lumora/Events/SpinWheelDialogView.h"
#include "vannic/lumora/Events/WorldEventManager.h"
#include "vannic/lumora/Events/WorldEventPrizeItemViews.h"
#include "vannic/lumora/Logging/LumoraStageEventLogManager.h"

#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/framework/GameScreen/BottomContextMenuView.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/SproutingContextMenuView.h"
#include "vannic/lumora/GameScreen/CreatureBottomContextMenuView.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameController/ActionQueue.h"
#include "vannic/lumora/GameController/Confirm.h"
#include "vannic/lumora/GameController/Cursor.h"
#include "vannic/lumora/Api/LumoraApiServices.h"
#include "vannic/lumora/ChangeEvents/LumoraChangeEventServices.h"
#include "vannic/lumora/Shell/LumoraAppServices.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/BoardObjects/LumoraBoardObjectVisuals.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"
#include "vannic/lumora/Content/LumoraContentServices.h"
#include "vannic/lumora/GameController/LumoraGameControllerServices.h"
#include "vannic/lumora/GameScreen/LumoraNoticeServices.h"
#include "vannic/lumora/Shell/LumoraGameContextServices.h"
#include "vannic/lumora/Items/LumoraItemServices.h"
#include "vannic/lumora/ShellScreens/LumoraRootControllerServices.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"
#include "vannic/lumora/ShellScreens/ConnectionErrorViewController.h"
#include "vannic/lumora/GameScreen/CreatureTimerView.h"
#include "vannic/lumora/GameScreen/CreatureToasterView.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/GameController/GameInputEventHandler.h"
#include "vannic/lumora/Api/UserStateSyncManager.h"
#include "vannic/lumora/Shell/UserInfo.h"
#include "vannic/lumora/Shell/VannicAppDelegate.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/lumora/Items/Craft.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Items/LootManager.h"
#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"
#include "vannic/lumora/Board/LumoraBoard.h"
#include "vannic/framework/Combat/Combat.h"
#include "vannic/lumora/Citizens/BuyCreatureDialogView.h"
#include "vannic/lumora/Citizens/CatalogueViewController.h"
#include "vannic/lumora/Citizens/ChangeCitizenNameDialogView.h"
#include "vannic/lumora/Citizens/CitizenDetailsViewController.h"
#include "vannic/lumora/Citizens/CreatureBreedingViewController.h"
#include "vannic/lumora/Citizens/CollectDialogs.h"
#include "vannic/lumora/Citizens/CreatureHospitalViewController.h"
#include "vannic/lumora/Citizens/CreatureCollectionDialogs.h"
#include "vannic/lumora/Citizens/CreatureSelectRowView.h"
#include "vannic/lumora/Citizens/CreatureSelectViewController.h"
#include "vannic/lumora/Citizens/TradeDialogs.h"
#include "vannic/lumora/Combat/CombatResultDialogs.h"
#include "vannic/lumora/Combat/CombatViewController.h"
#include "vannic/lumora/Combat/CreatureBackgroundModel.h"
#include "vannic/lumora/Combat/AnimalSelectDialogView.h"
#include "vannic/lumora/Combat/CreatureBattlePlanViewController.h"
#include "vannic/lumora/Combat/CreatureSelectListView.h"
#include "vannic/lumora/Combat/CreatureCombatDriveStar.h"
#include "vannic/lumora/Combat/CreatureCombatModel.h"
#include "vannic/lumora/Combat/LumoraCampaignServices.h"
#include "vannic/lumora/Combat/RegionMap.h"
#include "vannic/lumora/Combat/RegionMapViewController.h"
#include "vannic/lumora/Combat/Region.h"
#include "vannic/framework/Mining/MiningDialogs.h"
#include "base/CoreRender/FileFormats/Texture/ImageContainer.h"
#include "vannic/framework/Images/Images.h"
#include "vannic/framework/Motion/MotionRecords.h"
#include "vannic/framework/Animation/ESAnimationTiming.h"
#include "vannic/framework/SceneAnimation/FrameAnimationSystem.h"
#include "vannic/framework/Images/TextureScalingSettings.h"
#include "vannic/framework/UIToolkit/UIToolkit.h"
#include "vannic/lumora/UIToolkit/LumoraDialogServices.h"
#include "vannic/framework/Widgets/wrappers/WidgetClasses.h"
#include "vannic/lumora/Images/LumoraScreenCaptureServices.h"
#include "vannic/framework/Quests/Quests.h"
#include "vannic/lumora/Quests/CreatureQuestManager.h"
#include "vannic/lumora/Quests/Quest.h"
#include "vannic/framework/Achievements/Achievements.h"
#include "vannic/framework/Events/Events.h"
#include "vannic/framework/Notices/Notices.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Achievements/AchievementRankViews.h"
#include "vannic/framework/Achievements/MasterySets.h"
#include "vannic/lumora/Achievements/AchievementViewController.h"
#include "vannic/lumora/Adventure/AdventureViewController.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/Quests/LumoraQuestServices.h"
#include "vannic/framework/QuestScreens/QuestScreens.h"
#include "vannic/framework/Market/Market.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/ItemScreens/ItemScreens.h"
#include "vannic/lumora/Market/MarketItemViews.h"
#include "vannic/lumora/Market/MarketViewController.h"
#include "vannic/lumora/Items/StorageScreens.h"
#include "vannic/lumora/Store/OfferViews.h"
#include "vannic/lumora/Store/ShopCards.h"
#include "vannic/lumora/Items/CraftViewController.h"
#include "vannic/lumora/Items/ProductionViewController.h"
#include "vannic/lumora/Quests/LumoraQuestScreenServices.h"
#include "vannic/lumora/Quests/CreatureQuestCompleteDialogView.h"
#include "vannic/lumora/UIToolkit/DialogManager.h"
#include "vannic/lumora/ShellScreens/MainMenuController.h"
#include "vannic/framework/GameScreen/OnBoardExpansionDialogView.h"
#include "vannic/lumora/GameScreen/ItemOverlayViews.h"
#include "vannic/lumora/Store/LumoraStoreServices.h"
#include "vannic/lumora/Store/PurchaseManager.h"
#include "vannic/lumora/ShellScreens/CreatureLevelUpView.h"
#include "vannic/framework/Tutorial/Tutorial.h"
#include "vannic/lumora/Tutorial/TutorialParse.h"
#include "vannic/lumora/Tutorial/MiniTutorialManager.h"
#include "vannic/lumora/Tutorial/CreatureGuideOverlayView.h"
#include "vannic/lumora/Tutorial/CreatureTutorialArrow.h"
#include "vannic/framework/Playback/PlayBackManager.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/framework/Debug/Debug.h"
#include "vannic/lumora/Playback/CreaturePlayBack.h"

void registerLumoraClasses() {
    registerShellScreenClasses();
    registerLocalNotificationClasses();
    registerClass<GameContext>();
    registerClass<VannicAppDelegate>();
    registerClass<MasterViewController>();
    registerClass<GameViewControllerBase>();
    registerClass<CreatureGameViewController>();
    registerClass<GameViewController>();
    registerClass<CreatureToasterView>();
    registerClass<CreatureTimerView>();
    registerClass<ContextMenuViewBase>();
    registerClass<ContextMenuItemView>();
    registerClass<BottomContextMenuView>();
    registerClass<BottomContextMenuItemView>();
    registerClass<BottomUpContextMenuItemView>();
    registerClass<SproutingContextMenuView>();
    registerClass<SproutingContextMenuItemView>();
    registerClass<CreatureBottomContextMenuView>();
    registerClass<ItemDetailsViewBase>();
    registerClass<ItemModifyViewBase>();
    registerClass<ItemMoveViewBase>();
    registerClass<ItemDetailsView>();
    registerClass<ItemModifyView>();
    registerClass<ItemMoveView>();
    registerClass<OnBoardExpansionDialogView>();
    registerClass<GameInputEventHandler>();
    registerClass<ConnectionErrorViewController>();
    registerClass<MainMenuController>();
    registerClass<CreatureLevelUpView>();
    registerClass<MasterViewControllerServices>();
    registerClass<UserStateSyncManager>();
    ModelObjectManager::instance().registerClass<UserInfo>();
    // Items, crafts and loot: the framework's classes, the game's records and services.
    registerItemClasses();
    registerClass<CreatureItem>();
    registerClass<CraftQueueItem>();
    registerClass<LootManager>();
    ModelObjectManager::instance().registerClass<Item>();
    ModelObjectManager::instance().registerClass<Craft>();
    SingletonSlot<LootManagerBase>::useClass<LootManager>();

    // The game's answers to what the framework asks of the parts above it.
    registerClass<CreatureGameController>();
    registerClass<GameController>();
    registerClass<ContextMenu>();
    registerClass<LumoraAppServices>();
    registerClass<LumoraRootControllerServices>();
    registerClass<LumoraApiServices>();
    registerClass<LumoraGameContextServices>();
    registerClass<LumoraItemServices>();
    registerClass<LumoraContentServices>();
    registerClass<LumoraChangeEventServices>();
    registerClass<LumoraGameControllerServices>();
    registerClass<LumoraBoardServices>();
    GameControllerBase::useClass<GameController>();
    SingletonSlot<ActionQueueBase>::useClass<ActionQueue>();
    SingletonSlot<CursorBase>::useClass<Cursor>();
    SingletonSlot<ConfirmModel>::useClass<Confirm>();
    SingletonSlot<GameControllerServices>::useClass<LumoraGameControllerServices>();
    SingletonSlot<BoardServices>::useClass<LumoraBoardServices>();
    SingletonSlot<AppServices>::useClass<LumoraAppServices>();
    SingletonSlot<MovieScreenServices>::useClass<LumoraMovieScreenServices>();
    SingletonSlot<MasterViewControllerServices>::useClass<LumoraRootControllerServices>();
    SingletonSlot<ApiServices>::useClass<LumoraApiServices>();
    SingletonSlot<GameContextServices>::useClass<LumoraGameContextServices>();
    SingletonSlot<ItemServices>::useClass<LumoraItemServices>();
    SingletonSlot<ContentServices>::useClass<LumoraContentServices>();
    // The store: the catalogue records of the game data, the store manager and its port.
    registerStoreClasses();
    registerClass<LumoraStoreServices>();
    SingletonSlot<StoreServices>::useClass<LumoraStoreServices>();
    registerClass<PurchaseManager>();
    SingletonSlot<PurchaseManagerRoot>::useClass<PurchaseManager>();
    SingletonSlot<GameConstantsPort>::useClass<LumoraGameConstantsServices>();
    // The board, its cells and citizens, and what their drive stars draw with.
    registerLumoraBoardClasses();
    // Motion compositions and the billboards that play them.
    registerMotionClasses();
    // Entities, components and systems that scene files name.
    registerEntityComponentClasses();
    registerLuaClasses();
    // Entity animation timings, frame animations and the billboards that play them.
    registerAnimationClasses();
    registerSceneAnimationClasses();
    registerClass<LumoraBoardObjectVisuals>();
    SingletonSlot<BoardObjectVisuals>::useClass<LumoraBoardObjectVisuals>();
    registerClass<LumoraGameScreenServices>();
    SingletonSlot<GameScreenServices>::useClass<LumoraGameScreenServices>();
    registerClass<LumoraNoticeServices>();
    SingletonSlot<NoticeServices>::useClass<LumoraNoticeServices>();
    // Picking a creature for a building, its list rows, and renaming a creature.
    registerClass<CreatureSelectRowView>();
    registerClass<CreatureSelectViewController>();
    CallCenter::registerViewControllerClass(CreatureSelectViewController::staticClassInfo());
    registerClass<ChangeCitizenNameDialogView>();
    registerClass<CreatureBreedingViewController>();
    CallCenter::registerViewControllerClass(CreatureBreedingViewController::staticClassInfo());
    registerClass<CitizenDetailsViewController>();
    CallCenter::registerViewControllerClass(CitizenDetailsViewController::staticClassInfo());
    // The trading post's dialogs, the hatch and collect dialogs and the hospital.
    registerClass<CreatureConfirmTradeDialogView>();
    registerClass<SuccessTradeDialogView>();
    registerClass<CollectDialogView>();
    registerClass<CollectDragonDialogView>();
    registerClass<CreatureHospitalViewController>();
    CallCenter::registerViewControllerClass(CreatureHospitalViewController::staticClassInfo());
    // The album, its grid and purchase dialog; the collections' dialogs and reminder notice.
    registerClass<CatalogueViewController>();
    CallCenter::registerViewControllerClass(CatalogueViewController::staticClassInfo());
    registerClass<CatalogueListView>();
    registerClass<CatalogueRowView>();
    registerClass<CatalogueItemView>();
    registerClass<CreatureCitizenAlbumItemView>();
    registerClass<BuyCreatureDialogView>();
    registerClass<CreatureCollectionDialogView>();
    registerClass<CreatureCollectionReminderDialogView>();
    registerClass<CreatureCollectionSummonDialogView>();
    registerClass<CreatureCollectionListView>();
    registerClass<CreatureCollectionRowView>();
    registerClass<CollectionTimerView>();
    registerClass<CollectionInfoDialogView>();
    ModelObjectManager::instance().registerClass<CollectionReminderNotice>();
    // Combat: the fight script's host and the campaign, whose map answers through its port.
    registerCombatClasses();
    registerClass<LumoraCampaignServices>();
    registerClass<CreatureCombatModel>();
    registerClass<CombatModel>();
    registerClass<CreatureCombatDriveStar>();
    // The fight's pages and dialogs: the picker, the battle plan, the combat page, the results.
    registerClass<CreatureSelectListView>();
    registerClass<CreatureBattlePlanViewController>();
    registerClass<CreatureCombatViewController>();
    registerClass<CombatViewController>();
    registerClass<CreatureCombatResultWinDialogView>();
    registerClass<CreatureCombatResultLoseDialogView>();
    registerClass<BattleResultWinDialogView>();
    registerClass<BattleResultLoseDialogView>();
    registerClass<BossCombatTutorialDialog>();
    CallCenter::registerViewControllerClass(CreatureBattlePlanViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(CombatViewController::staticClassInfo());
    registerClass<CreatureBackgroundModel>();
    registerClass<CreatureBackgroundDriveStar>();
    // The campaign map: its scene, level icons, page and dialogs.
    registerClass<RegionMap>();
    registerClass<RegionDriveModel>();
    registerClass<RegionDriveStar>();
    registerClass<LevelIconDriveModel>();
    registerClass<LevelIconDriveStar>();
    registerClass<RegionMapViewController>();
    registerClass<InsufficientEnergyRefillDialogView>();
    registerClass<AnimalSelectDialogView>();
    CallCenter::registerViewControllerClass(RegionMapViewController::staticClassInfo());
    ModelObjectManager::instance().registerClass<Region>();
    SingletonSlot<CampaignServices>::useClass<LumoraCampaignServices>();
    // The mine: its tunnels, pages and dialogs.
    registerMiningClasses();
    registerDebugClasses();
    // The toolkit's labels, text views and holders, so interface files can name them.
    registerUIToolkitClasses();
    // The floating reward label, whose interface file names it as its owner.
    registerClass<AnimatedLabelView>();
    registerClass<LumoraDialogServices>();
    SingletonSlot<DialogServices>::useClass<LumoraDialogServices>();
    // The widget wrappers, so views built from layout files get the wrapper they name.
    registerWidgetClasses();
    // Images: the classes image containers name, the image layer's classes, the
    // texture-scaling settings and what screenshots ask of the scene.
    registerImageContainerClasses();
    registerImageClasses();
    installTextureScalingSettings();
    registerClass<LumoraScreenCaptureServices>();
    SingletonSlot<ScreenCaptureServices>::useClass<LumoraScreenCaptureServices>();
    // Logging: what the log core reads of the game, and the game's stage-event records.
    registerClass<LumoraLogCoreServices>();
    registerClass<LumoraStageEventLogManager>();
    registerClass<LumoraStageEventManager>();
    registerClass<WorldEventManager>();
    registerClass<SpinWheelDialogView>();
    registerClass<WorldEventIndividualPrizeItemView>();
    registerClass<WorldEventCommunityPrizeItemView>();
    registerClass<LumoraStageEventLocalNotificationProvider>();
    SingletonSlot<LogCoreServices>::useClass<LumoraLogCoreServices>();
    // Quests: the definitions the game data names and the shared manager.
    registerQuestClasses();
    ModelObjectManager::instance().registerClass<Quest>();
    ModelObjectManager::instance().registerClass<QuestTask>();
    registerClass<CreatureQuestManager>();
    registerClass<QuestManager>();
    SingletonSlot<QuestManagerBase>::useClass<QuestManager>();
    registerClass<LumoraQuestServices>();
    SingletonSlot<QuestServices>::useClass<LumoraQuestServices>();
    // Achievements: the definitions the game data names and the player's ranks.
    registerAchievementClasses();
    // Notices: the kinds the game data name.
    registerNoticeClasses();
    // Stage events: their records and notices, the manager of their rules.
    registerEventClasses();
    // Promotions: the ad records the game data name, and the manager as the dialog
    // manager's promotions port.
    registerPromotionClasses();
    SingletonSlot<PromotionServices>::useClass<PromotionManager>();
    SingletonSlot<AchievementServices>::useClass<AchievementDialogServices>();
    registerClass<AchievementViewController>();
    registerClass<LumoraAchievementRowView>();
    CallCenter::registerViewControllerClass(AchievementViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(MasterySetViewController::staticClassInfo());
    // The quest menu and quest part pages and the quest dialogs.
    registerQuestScreenClasses();
    registerClass<LumoraQuestScreenServices>();
    registerClass<CreatureQuestCompleteDialogView>();
    SingletonSlot<QuestScreenServices>::useClass<LumoraQuestScreenServices>();
    // The market pages and the item dialogs and screens.
    registerMarketClasses();
    registerStoreDialogClasses();
    registerItemScreenClasses();
    registerClass<MarketViewController>();
    CallCenter::registerViewControllerClass(MarketViewController::staticClassInfo());
    registerClass<CreatureMarketItemView>();
    registerClass<MarketItemView>();
    registerClass<PackItemView>();
    registerClass<DragonIAPSaleDialogView>();
    registerClass<CreatureCitizenMarketItemView>();
    registerClass<CreatureLockedItemView>();
    // The storage, stash, silo and parts screens and the storage dialogs.
    registerStorageScreenClasses();
    registerShopClasses();
    registerClass<CraftItemView>();
    registerClass<CraftRowView>();
    registerClass<CraftListView>();
    registerClass<CraftViewController>();
    registerClass<CreatureFactoryItemView>();
    registerClass<ProductionViewController>();
    CallCenter::registerViewControllerClass(CraftViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(ProductionViewController::staticClassInfo());
    // The adventure building's page, the crafting page's rows with a creature to send.
    registerClass<AdventureItemView>();
    registerClass<AdventureRowView>();
    registerClass<AdventureListView>();
    registerClass<AdventureViewController>();
    CallCenter::registerViewControllerClass(AdventureViewController::staticClassInfo());
    // Dialogs from server data and the actions of their buttons.
    registerClass<DialogManager>();
    SingletonSlot<DialogManagerBase>::useClass<DialogManager>();

    // The social manager, the name dialogs (the tutorial's name step opens one), gifts and
    // part requests.
    registerSocialClasses();
    registerGameSocialClasses();
    // The tutorial, registered as "TutorialHelper" by AppInit.
    registerTutorialClasses();
    registerClass<TutorialParse>();
    registerClass<CreatureGuideOverlayView>();
    registerClass<CreatureTutorialArrowModel>();
    registerClass<CreatureTutorialArrowDriveStar>();
    // Registered as "MiniTutorialProtocol" by AppInit.
    registerClass<MiniTutorialManager>();
    registerClass<MiniTutorialDialogView>();
    registerClass<BattleMiniTutorialDialogView>();
    SingletonSlot<TutorialParseBase>::useClass<TutorialParse>();
    // The replay of a player's history, started from the settings page by name.
    registerClass<PlayBackManager>();
    registerClass<PlayBackPanel>();
    registerCreaturePlayBack();
}

void registerGameModelClasses() {
    registerFoundationClasses();
    registerPALClasses();
    registerQ7LogClasses();
    registerChangeEventClasses();
    registerShellClasses();
    registerLoggingClasses();
    registerApiClasses();
    registerContentClasses();
    registerGameControllerClasses();
    registerLumoraClasses();
}
