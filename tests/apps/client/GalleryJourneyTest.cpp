// The gallery: the real client (lumora_client --play) against the plain sample world, from
// the board after log-in, tapping by name, opens every page and dialog a player reaches from
// the HUD, the main menu, the board's objects and the notices, and takes a snapshot of each,
// which the client's screen check looks at (a journey fails on what the check finds unless
// tests/census/awaited-screens.txt awaits it). It plays the same stops on every screen of
// kScreens. On the default phone, every page and dialog class the client registers is then
// one a checked frame showed, one kUnreached gives the reason a player cannot reach it in the
// base world for, or one kNotYetInGallery still awaits.

#include "tests/apps/client/Journey.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/ui/UIViewController.h"
#include "tests/apps/client/JourneySteps.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

namespace journeys {

namespace {

// A stop of the gallery: the taps that open it from where the stop before left the player,
// what the client says once it is up, the tap that leaves it and what the client says then.
struct Stop {
    std::vector<std::string> open;
    std::string shown;
    std::string leave;
    std::string left;
};

const std::string kBoard = "page: GameViewController";

// The stops in turn, each opened, awaited, left to settle, snapshot and left.
std::string galleryScript(const std::vector<Stop>& stops) {
    Tour t;
    t.await(kBoard).snapshot("board");
    int n = 0;
    for (const Stop& s : stops) {
        for (const std::string& name : s.open) t.tap(name, 1);
        t.await(s.shown, 1.5).snapshot("stop-" + std::to_string(++n));
        if (!s.leave.empty()) t.tap(s.leave, 0.5);
        if (!s.left.empty()) t.await(s.left, 1);
    }
    return t.script();
}

// From the HUD and the main menu.
const std::vector<Stop> kHud = {
    {{"Menu"}, "page: MainMenuController", "closeButton in MainMenuController", kBoard},
    {{"Menu", "Settings"}, "page: SettingsViewController", "closeButton in SettingsViewController", kBoard},
    {{"Menu", "Help"}, "page: HelpViewController", "closeButton in HelpViewController", kBoard},
    {{"Menu", "Profile"}, "page: ProfileViewController", "X", kBoard},
    {{"Menu", "Catalogue"}, "page: CatalogueViewController", "closeButton in CatalogueViewController", kBoard},
    {{"Menu", "Storage"}, "page: StashViewController", "X in StashViewController", kBoard},
    {{"Friends"}, "page: SocialViewController", "X", kBoard},
    {{"Market"}, "page: ShopViewController", "closeButton in ShopViewController", kBoard},
    {{"questManagerButton"}, "page: QuestMenuViewController", "closeButton in QuestMenuViewController", kBoard},
    {{"experienceButton"}, "page: ProfileViewController", "X", kBoard},
    {{"Achievements"}, "page: AchievementViewController", "closeButton in AchievementViewController", kBoard},
    {{"Photo"}, "page: ScreenShotViewController", "X in ScreenShotViewController", kBoard},
    {{"Menu", "News"}, "page: MessageCenterViewController", "X", kBoard},
    {{"Menu", "Invite"}, "page: InviteViewController", "X", kBoard},
    {{"Storage"}, "page: StashViewController", "X in StashViewController", kBoard},
    // A card's details over its page, then the page left.
    {{"Storage", "infoButton in StashItemView"}, "dialog: StashItemInfoDialogView shown", "closeButton in StashItemInfoDialogView",
     "dialog: StashItemInfoDialogView closed"},
    {{"X in StashViewController"}, kBoard, "", ""},
    {{"Market", "itemButton"}, "dialog: CitizenShopItemInfoDialogView shown", "closeButton in CitizenShopItemInfoDialogView",
     "dialog: CitizenShopItemInfoDialogView closed"},
    {{"closeButton in ShopViewController"}, kBoard, "", ""},
    // A quest's page, from the quest list.
    {{"questManagerButton", "Pick the sunberries"}, "page: QuestPartViewController", "closeButton in QuestPartViewController", kBoard},
};

// From the notices down the HUD's right edge: the market's sale, then the prize wheel.
const std::vector<Stop> kNotices = {
    {{"actionButton in ActiveNoticeItemView"}, "page: ShopViewController", "closeButton in ShopViewController", kBoard},
    {{"actionButton#2 in ActiveNoticeItemView"}, "dialog: SpinWheelDialogView shown", "X", "dialog: SpinWheelDialogView closed"},
};

// From the board's objects.
const std::vector<Stop> kBoardObjects = {
    {{"cell Garden Plot"}, "dialog: CreatureQuestCompleteDialogView shown", "Collect", "dialog: CreatureQuestCompleteDialogView closed"},
    {{"cell Workshop"}, "page: CraftViewController", "X in CraftViewController", kBoard},
    {{"cell Love Grotto", "Breed"}, "page: CreatureBreedingViewController", "closeButton in CreatureBreedingViewController", kBoard},
    {{"cell Hospital", "Heal"}, "page: CreatureHospitalViewController", "X in CreatureHospitalViewController", kBoard},
    {{"cell Trading Post", "Trade"}, "page: CreatureSelectViewController", "closeButton in CreatureSelectViewController", kBoard},
    {{"cell Evolution Cave", "Evolve"}, "page: CreatureSelectViewController", "closeButton in CreatureSelectViewController", kBoard},
    {{"cell Battle Grounds"}, "page: RegionMapViewController", "Close", kBoard},
    {{"cell Tournament Arena"}, "page: CreatureBattlePlanViewController", "X in CreatureBattlePlanViewController", kBoard},
    {{"cell Mine"}, "page: MiningSetupViewController", "closeButton in MiningSetupViewController", kBoard},
    {{"cell Expedition Camp", "Adventure"}, "page: AdventureViewController", "X in AdventureViewController", kBoard},
    {{"cell Festival Stage"}, "dialog: StageEventStartDialogView shown", "Later", "dialog: StageEventStartDialogView closed"},
    // A habitat's menu: its information, then its creature's page.
    {{"cell Meadow Habitat#2", "Info"}, "dialog: MessageInfo3DialogView shown", "OK", "dialog: MessageInfo3DialogView closed"},
    {{"cell Meadow Habitat#2", "Wren"}, "page: CitizenDetailsViewController", "", ""},
    {{"Rename"}, "dialog: ChangeCitizenNameDialogView shown", "closeButton in ChangeCitizenNameDialogView",
     "dialog: ChangeCitizenNameDialogView closed"},
    {{"backButton"}, kBoard, "", ""},
};

// Page and dialog classes the client registers that no checked frame of the gallery shows,
// and why a player cannot reach them from the board of the base world.
// clang-format off
const std::map<std::string, std::string> kUnreached = {
    {"GraphicsDebugViewController", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
    {"BillboardDebugViewController", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
    {"CameraDebugViewController", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
    {"DialogDebugViewController", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
    {"DebugFontStyleDialogView", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
    {"LanguageDebugDialogView", "a developer's tool: only a --debug client opens it, from the settings' debug panel"},
};

// The pages and dialogs a player reaches that the gallery does not open yet [screen-check]:
// other journeys open many of them; each waits for its stop here.
const std::set<std::string> kNotYetInGallery = {
    "MultiXibViewController",
    "LevelUpView",
    "SaveScreenShotDialogView",
    "UnblockCapDialogView",
    "OnBoardExpansionDialogView",
    "ConnectionErrorViewController",
    "CreatureLevelUpView",
    "BlockExpansionDialogView",
    "PermitExpansionConfirmDialogViewBase",
    "LandExpansionDialogView",
    "BoardRatingDialogView",
    "FertilizeBlockExpansionDialogView",
    "ExpansionRewardDialogView",
    "FertilizeView",
    "FertilizeBuildingDialogView",
    "RepowerView",
    "GemTreeDialogView",
    "ReviveCropsDialogView",
    "UpgradeDialogView",
    "BuildingUpgradeViewControllerBase",
    "PermitExpansionConfirmDialogView",
    "BuildingUpgradeViewController",
    "CreatureConfirmTradeDialogView",
    "SuccessTradeDialogView",
    "CollectDialogView",
    "CollectDragonDialogView",
    "BuyCreatureDialogView",
    "CreatureCollectionDialogView",
    "CreatureCollectionReminderDialogView",
    "CreatureCollectionSummonDialogView",
    "CollectionInfoDialogView",
    "CreatureCombatViewController",
    "CombatViewController",
    "CreatureCombatResultWinDialogView",
    "CreatureCombatResultLoseDialogView",
    "BattleResultWinDialogView",
    "BattleResultLoseDialogView",
    "BossCombatTutorialDialog",
    "InsufficientEnergyRefillDialogView",
    "AnimalSelectDialogView",
    "UnlockMiningDialogView",
    "InsufficientToolsDialogView",
    "MiningReplayDialogView",
    "MiningViewController",
    "TouchViewController",  // the mine's page's base: shown with it
    "XibPurchaseDialogView",
    "XibSliderDialogView",
    "ConfirmDialogView",
    "BlockConfirmDialogView",
    "CreatureConfirmDialogView",
    "MessageAlertDialogView",
    "MessageFailureDialogView",
    "MessageSuccessDialogView",
    "FullScreenMovieViewController",
    "FullScreenTransitionView",
    "AchievementUnlockedDialogView",
    "MasterySetViewController",
    "MasterySetCompleteDialogView",
    "MasterySetPartialDialogView",
    "MandatoryDialogView",
    "AnnouncementDialogView",
    "DailyBonusView",
    "DynamicDialogViewBase",
    "DynamicItemDialogViewBase",
    "CreatureDynamicItemDialogView",
    "DynamicItemDialogView",
    "CongratsDialogView",
    "NewPromoDialogView",
    "CreatureSaleDialogView",
    "CreatureDynamicDialogView",
    "DynamicDialogView",
    "WorldEventMenuDialogView",
    "WorldEventInfoDialogView",
    "WorldEventPrizeUnlockedDialogView",
    "WorldEventPrizeEligibilityNoticeDialogView",
    "ContestDialogView",
    "WheelOfFortuneDialogView",
    "StageEventProgressDialogView",
    "StageEventCompleteDialogView",
    "PromotionAdDialogView",
    "SurveyDialogView",
    "OfferViewController",
    "QuestAlertDialogView",
    "QuestIllustrationDialogView",
    "ProductionViewControllerBase",
    "XibSlotDialogView",
    "CategoryViewController",
    "InsufficientGoldDialogView",
    "InsufficientGoldDefaultDialogView",
    "InsufficientGoldMiniIAPDialogView",
    "InsufficientGoldColumnDialogView",
    "ValuePackDialogView",
    "ProductStoreDialogView",
    "ExpressAppleStoreView",
    "SaleDialogView",
    "GiftSaleDialogView",
    "InsufficientEnergyDialogView",
    "CrateInfoView",
    "CrateResultView",
    "PackInfoView",
    "PackResultView",
    "LimitedTimeItemDialogView",
    "RedeemDialogView",
    "AppleStoreView",
    "CurrencyStoreView",
    "CashStoreView",
    "AppleCashStoreView",
    "AppleFoodStoreView",
    "StorePage",
    "StoreViewController",
    "ExpressStoreViewController",
    "ConfirmSellDialogView",
    "ConstructableViewController",
    "CustomizeDialogView",
    "UnlockDialogView",
    "FactoryActionsView",
    "CraftingInfoSliderDialogView",
    "DragonIAPSaleDialogView",
    "StorageViewController",
    "CreatureConfirmStorageDialogView",
    "CreatureConfirmStashDialogView",
    "SiloViewController",
    "PartsViewController",
    "ProductionViewController",
    "ChangeUserNameDialogView",
    "ChangeAccountNameDialogView",
    "GiftRecipientViewController",
    "PartRequestViewController",
    "GiftViewControllerBase",
    "SocialRatingDialogView",
    "ChangeAvatarDialogView",
    "NeighborVisitBonusView",
    "GiftViewController",
    "ChangeZooKeeperDialogView",
    "BlockedUserListDialogView",
    "VisitingViewController",
    "TutorialDialogView",
    "MiniTutorialDialogViewBase",
    "TutorialVisitDialogView",
    "GuideOverlayView",
    "FullScreenGuideOverlayView",
    "FullScreenIntroView",
    "FullScreenTutorialIntroView",
    "CreatureGuideOverlayView",
    "MiniTutorialDialogView",
    "BattleMiniTutorialDialogView",
};
// clang-format on

// The page and dialog classes the client registers that can be made.
std::vector<const ClassInfo*> screenClasses() {
    std::vector<const ClassInfo*> out;
    for (const ClassInfo* c : ClassRegistry::allClasses())
        if ((c->isSubclassOf(UIViewController::staticClassInfo()) || c->isSubclassOf(XibDialogView::staticClassInfo())) &&
            c->canCreateInstances())
            out.push_back(c);
    return out;
}

// The screens the gallery plays on (as LUMORA_SCREEN names them; empty for the default
// phone): the 3:2 phone, which takes the plain files; a wider phone no file is made for,
// laid out by the tall phone's files' masks; and the tablet, where pages and dialogs scale
// by its factor.
const std::map<std::string, std::string> kScreens = {
    {"phone", ""},
    {"small phone", "480x320@2"},
    {"wide phone", "667x375@2"},
    {"tablet", "1024x768@2:tablet"},
};

// The gallery's three parts on that screen, each a journey of its own.
template <typename Play>
void playGallery(const std::string& screen, Play play) {
    const std::string& profile = kScreens.at(screen);
    for (const auto& [part, stops] : {std::pair{"hud", &kHud}, std::pair{"board", &kBoardObjects}, std::pair{"notices", &kNotices}}) {
        Journey j;
        j.screen = profile;
        j.script = galleryScript(*stops);
        for (const Stop& s : *stops) j.logLines.push_back(s.shown);
        std::string folder = "gallery-" + screen + "-" + part;
        std::replace(folder.begin(), folder.end(), ' ', '-');
        play(j, folder);
    }
}

}  // namespace

TEST_F(Journeys, TheGalleryOnThePhoneShowsEveryPageAndDialogAndWhatTheyShowPassesTheScreenCheck) {
    playGallery("phone", [this](const Journey& j, const std::string& folder) { play(j, folder); });
    // Every page and dialog is shown, or unreachable for a reason; a base shows in its subclasses.
    const std::vector<const ClassInfo*> classes = screenClasses();
    std::vector<std::string> notShown;
    for (const ClassInfo* c : classes) {
        bool shown = false;
        for (const ClassInfo* d : classes)
            if (d->isSubclassOf(*c) && shownClasses_.count(d->name())) shown = true;
        if (!shown && !kUnreached.count(c->name()) && !kNotYetInGallery.count(c->name())) notShown.push_back(c->name());
        if (shown && (kUnreached.count(c->name()) || kNotYetInGallery.count(c->name())))
            ADD_FAILURE() << c->name() << " is shown now; remove it from kUnreached or kNotYetInGallery";
    }
    std::string list;
    for (const std::string& name : notShown) list += "  " + name + "\n";
    EXPECT_TRUE(notShown.empty()) << notShown.size() << " pages and dialogs no checked frame showed; reach them, or say in kUnreached why a player cannot:\n" << list;
}

// Each awaited finding names a journey of these tests by its name: a line naming none is never
// told that its finding is gone.
TEST(AwaitedScreens, EachNamesAJourneyThatIsRun) {
    std::set<std::string> names;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) names.insert(suite.GetTestInfo(j)->name());
    }
    for (const AwaitedScreen& a : awaitedScreens())
        EXPECT_TRUE(names.count(a.journey)) << "awaited-screens.txt:" << a.line << " names no journey: \"" << a.journey << "\"";
}

TEST_F(Journeys, TheGalleryOnTheSmallPhonePassesTheScreenCheck) {
    playGallery("small phone", [this](const Journey& j, const std::string& folder) { play(j, folder); });
}

TEST_F(Journeys, TheGalleryOnAWiderPhonePassesTheScreenCheck) {
    playGallery("wide phone", [this](const Journey& j, const std::string& folder) { play(j, folder); });
}

TEST_F(Journeys, TheGalleryOnATabletPassesTheScreenCheck) {
    playGallery("tablet", [this](const Journey& j, const std::string& folder) { play(j, folder); });
}

}  // namespace journeys
