#include "vannic/lumora/GameScreen/GameViewController.h"

#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Achievements/AchievementUtil.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/BoardDialogs/UpgradeDialogView.h"
#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/ProfileInfo.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Combat/CreatureBattlePlanViewController.h"
#include "vannic/lumora/Events/WorldEventManager.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/Items/CreatureItem.h"

BEGIN_METHODS(GameViewController)
METHOD("refreshAchievements", &GameViewController::refreshAchievements)
METHOD("setHideInviteButton:", &GameViewController::setHideInviteButton)
METHOD("hideInviteButton", &GameViewController::hideInviteButton)
METHOD("updateInviteButton", &GameViewController::updateInviteButton)
METHOD("inviteButtonTapped", &GameViewController::inviteButtonTapped)
METHOD("refreshWithCallResult:", &GameViewController::refreshWithCallResult)
METHOD("showFeatureMenu", &GameViewController::showFeatureMenu)
METHOD("pressedSettingsButton:", &GameViewController::pressedSettingsButton)
METHOD("showAchievements:", &GameViewController::showAchievements)
METHOD("showNews", &GameViewController::showNews)
METHOD("showSocial", &GameViewController::showSocial)
METHOD("showEvolution", &GameViewController::showEvolution)
METHOD("showBreeding", &GameViewController::showBreeding)
METHOD("showMine", &GameViewController::showMineBuilding)
METHOD("showArena", &GameViewController::showArena)
END_METHODS

namespace {
constexpr const char* kAchievementsChanged = "AchievementChangedNotification";
constexpr int32_t kCaveCategory = 3;
constexpr int32_t kMetamorphosisCaveSubcategory = 7;

GameContextBase& leafGame() { return GameContextBase::instance(); }

int64_t leafPlayerLevel() {
    Ref<UserInfoBase> player = leafGame().userInfo();
    return player ? player->level() : 0;
}

int64_t leafConstant(const char* key) { return leafGame().appConstantForKey(key).longLongValue(); }

String leafLocalized(const char* key) { return StringFormats::localizedString(key); }

GameController* leafController() { return dynamic_cast<GameController*>(&GameControllerBase::instance()); }

Ref<ProfileInfo> leafVisitedProfile() { return cast<ProfileInfo>(leafGame().foreignProfileInfo()); }

Ref<CellBase> leafFirstFinished(std::string_view itemTest) { return CreatureBoardManager::instance().firstFinishedCellForItemSelector(itemTest); }

// A message dialog with the description, over the board, and the menu back.
void leafShowArenaMessage(const String& description, const String& image = String()) {
    Ref<Dictionary> fields = Dictionary::mutableDictionary();
    fields->setObject(Value(description), Value("description"));
    if (!image.isEmpty()) fields->setObject(Value(image), Value("contentImage"));
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(fields.get())) dialog->display();
}

void leafRestoreMenu() {
    ContextMenu::instance().showMenu();
    if (GameController* controller = leafController()) controller->refreshContextualMenu();
}
}  // namespace

void GameViewController::viewDidLoad() {
    CreatureGameViewController::viewDidLoad();
    Ref<GameViewController> self(this);
    NotificationCenter::defaultCenter().addObserver(this, [self](const Notification&) { self->refreshAchievements(); }, kAchievementsChanged);
    setHideInviteButton(false);
    refreshAchievements();
}

void GameViewController::didJumpIntoPage() {
    CreatureGameViewController::didJumpIntoPage();
    refreshAchievements();
}

void GameViewController::cleanupOutlets() {
    achievementsNotifButton_ = nullptr;
    achievementsView_ = nullptr;
    NotificationCenter::defaultCenter().removeObserver(this);
    CreatureGameViewController::cleanupOutlets();
}

// ---------------------------------------------------------------- HUD

void GameViewController::scaleByScalingFactor() {
    CreatureGameViewController::scaleByScalingFactor();
    if (!ViewUtil::isTablet() || !achievementsView_) return;
    ViewArrangement::setScaledFrame(*achievementsView_, achievementsView_->frame());
    placeOnScaledScreen(achievementsView_.get());
}

void GameViewController::refreshAchievements() {
    if (!achievementsNotifButton_) return;
    const int32_t collectable = AchievementUtil::numberOfAchievementsCollectable();
    achievementsNotifButton_->setHidden(collectable < 1);
    if (collectable >= 1) achievementsNotifButton_->setTitle(format("%d", collectable), UIControl::StateNormal);
}

void GameViewController::refreshHeader() {
    CreatureGameViewController::refreshHeader();
    updateInviteButton();
}

void GameViewController::updateInviteButton() {
    if (!leafGame().isCurrentBoardForeign()) return;
    Ref<ProfileInfo> profile = leafVisitedProfile();
    GameController* controller = leafController();
    const bool hide = isForeignProfileNeighbor() || !profile || !profile->acceptInvites() || hideInviteButton_ || !controller ||
                      !controller->allowSendQuickInvite();
    if (hide) ContextMenu::instance().hideMenuItem(String("invite"));
    else ContextMenu::instance().showMenuItem(String("invite"));
}

void GameViewController::inviteButtonTapped() {
    Ref<ProfileInfo> profile = leafVisitedProfile();
    if (!profile || !profile->acceptInvites()) return;
    GameController* controller = leafController();
    if (!controller || !controller->allowSendQuickInvite() || isForeignProfileNeighbor()) return;
    if (auto* social = dynamic_cast<SocialManagerBase*>(&SocialServices::instance())) social->inviteWithProfileId(profile->profileId());
}

void GameViewController::refreshWithCallResult(const Ref<Dictionary>& result) {
    if (result && result->boolForKey("success")) {
        setHideInviteButton(true);
        updateInviteButton();
    }
}

void GameViewController::showQuestView(bool show) {
    CreatureGameViewController::showQuestView(show);
    if (!achievementsView_) return;
    const bool hiddenQuests = !TutorialHelper::service()->questButtonAllowed() || forceQuestViewHidden_;
    achievementsView_->setHidden(hiddenQuests || !show);
}

void GameViewController::updateActiveNoticeButtons() {
    CreatureGameViewController::updateActiveNoticeButtons();
    for (ActiveNoticeItemView* item : {activeNoticeItemView0_.get(), activeNoticeItemView1_.get(), activeNoticeItemView2_.get()}) {
        if (!item) continue;
        auto* worldNotice = dynamic_cast<WorldEventNotice*>(item->activeNotice().get());
        if (worldNotice && !worldNotice->readyToShow()) {
            item->setHidden(true);
            continue;
        }
        Q7Label* label = item->headerLabel().get();
        if (!label) continue;
        if (worldNotice) {
            const Ref<WorldEvent> event = WorldEventManager::instance().getActiveWorldEvent();
            label->setText(StringFormats::stringWithAmount(event ? event->userCount() : 0));
        }
        label->setHidden(!worldNotice);
    }
}

// ---------------------------------------------------------------- page jumps

void GameViewController::showFeatureMenu() {
    if (!hasLoaded()) return;
    if (GameController* controller = leafController()) controller->showFeatureMenu();
}

void GameViewController::pressedSettingsButton(Object*) {
    if (!TutorialHelper::service()->isUserInTutorial()) PageSupport::switchTo("SettingsViewController", 16);
}

void GameViewController::showAchievements(Object*) { PageSupport::switchTo("AchievementViewController", 16); }

void GameViewController::showNews() {
    if (auto* news = dynamic_cast<VannicViewController*>(CallCenter::getInstanceOfViewController("MessageCenterViewController").get()))
        news->setOnBackAnimation(6);
    PageSupport::switchTo("MessageCenterViewController", 16);
}

void GameViewController::showSocial() {
    auto* social = dynamic_cast<SocialManagerBase*>(&SocialServices::instance());
    if (!social) return;
    if (auto* page = dynamic_cast<VannicViewController*>(social->socialViewController().get()))
        page->setOnBackPageName(String("GameViewController"));
    social->jumpToSocialViewController(Dictionary::mutableWith({{"socialManagerJumpToSocialVCAnimationArg", Value(16)}}));
}

// ---------------------------------------------------------------- special buildings

void GameViewController::upgradeMenuSelected(const Ref<CellBase>& cell) {
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    Ref<ItemBase> next = item ? item->upgradedItem() : Ref<ItemBase>();
    if (next && next->isHabitat()) UpgradeDialogView::dialogWithCell(cell)->show();
    // The price question cannot gather parts: an upgrade that needs them has its page.
    else if (next && next->parts() && next->parts()->count() > 0) showItemUpgrade(cell);
    else CreatureGameViewController::upgradeMenuSelected(cell);
}

void GameViewController::showEvolution() {
    Ref<CreatureCell> cave = cast<CreatureCell>(leafFirstFinished("isMetamorphosisCave"));
    if (cave && cave->canAddToMetamorphosisCave()) {
        selectCellAndFocus(cave);
        Ref<GameViewController> self(this);
        RunLoop::main().perform(this, [self, cave] { performSelector(self.get(), "selectDragonForCell:", {Value(cave)}); }, 0.5);
        return;
    }
    if (cave) {
        GameControllerBase::instance().focusCameraOnPoint(cave->point());
        GameControllerBase::instance().setSelectedCell(cave);
        return;
    }
    Ref<CreatureItem> item = CreatureItem::itemByCategory(kCaveCategory, kMetamorphosisCaveSubcategory);
    if (!item) return;
    MessageFailureDialogView::viewWithItem(item.get(), leafLocalized("S_METAMORPHOSIS_CAVE_NOT_PURCHASED"), leafLocalized("S_GO_TO_MARKET"),
                                           format("showMarket:%d,%d,i,%d", kCaveCategory, kMetamorphosisCaveSubcategory, item->id()))
        ->display();
}

void GameViewController::showBreeding() {
    Ref<CreatureCell> cave = cast<CreatureCell>(leafFirstFinished("isBreedingCave"));
    selectCellAndFocus(cave);
    if (!cave || !cave->canBreed()) return;
    Ref<GameViewController> self(this);
    RunLoop::main().perform(this, [self, cave] { performSelector(self.get(), "breedCreature:", {Value(cave)}); }, 0.5);
}

void GameViewController::showMineBuilding() {
    Ref<GameViewController> self(this);
    if (Ref<CellBase> mine = leafFirstFinished("isMine")) {
        selectCellAndFocus(mine);
        ContextMenu::instance().hideMenu();
        RunLoop::main().perform(this, [self, mine] { self->showMine(mine); }, 1.0);
        return;
    }
    const int64_t expansionId = leafConstant("mineExpansionId");
    Ref<Dictionary> expansions = leafGame().expansions();
    if (!expansions || !expansions->objectForKey(format("%d", expansionId)).object()) return;
    GameControllerBase::instance().highLightExpansion(expansionId);
    if (Ref<Dictionary> info = CreatureBoardManager::instance().expansionInfo(expansionId))
        RunLoop::main().perform(this, [info] {
            if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(info.get())) dialog->display();
        }, 1.0);
}

void GameViewController::showArena() {
    Ref<CellBase> arena = leafFirstFinished("isArena");
    selectCellAndFocus(arena);
    ContextMenu::instance().hideMenu();
    Ref<GameViewController> self(this);
    RunLoop::main().perform(this, [self, arena] { self->showArenaWithCell(arena); }, 1.0);
}

bool GameViewController::handleAction(const String& action) {
    if (!action.view().starts_with("showTournamentArena")) return CreatureGameViewController::handleAction(action);
    Ref<CreatureCell> arena = cast<CreatureCell>(leafFirstFinished("isTournamentArena"));
    if (!arena) return false;
    if (!arena->canShowArena()) {
        selectCellAndFocus(arena);
        return true;
    }
    GameControllerBase::instance().focusCameraOnPoint(arena->point());
    GameControllerBase::instance().setSelectedCell({});
    ContextMenu::instance().hideMenu();
    Ref<GameViewController> self(this);
    RunLoop::main().perform(this, [self, arena] { self->showArenaWithCell(arena); }, 1.0);
    return true;
}

void GameViewController::fertilizeArena(const Ref<CellBase>& cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (!item || !item->isTournamentArena()) {
        CreatureGameViewController::fertilizeArena(cell);
        return;
    }
    auto* arena = dynamic_cast<CreatureCell*>(cell.get());
    if (!arena || arena->canShowArena() || !completeFertilizationForCell(cell)) return;
    // The menu's cell may be a copy: the arena opens from the board's own, now ready.
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (Ref<CellBase> live = board ? board->exactCellAtPoint(cell->point(), cell->itemId()) : Ref<CellBase>()) showArenaWithCell(live);
}

void GameViewController::showArenaWithCell(const Ref<CellBase>& cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (!item || TutorialHelper::service()->isUserInTutorial()) return;
    const int64_t level = leafPlayerLevel();
    if (level < item->minLevel()) {
        MessageFailureDialogView::viewWithItem(const_cast<ItemBase*>(item), format(leafLocalized("S_ARENA_LOCKED").c_str(), item->minLevel()),
                                               leafLocalized("S_MINITUTORIAL_CONFIRM"), String())
            ->display();
        leafRestoreMenu();
        return;
    }
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!item->isTournamentArena()) {
        if (board && board->didUserFinishAllBattles()) {
            leafShowArenaMessage(leafGame().appConstantForKey("noBattleLevelText").stringValue());
            return;
        }
        showRegionMap(cell);
        return;
    }
    const int64_t tournamentLevel = leafConstant("tournamentMinLevel");
    const int64_t battleLevel = leafConstant("minBattleLevelForTournament");
    if (level < tournamentLevel) {
        leafShowArenaMessage(format(leafLocalized("S_TOURNAMENT_LOCKED").c_str(), tournamentLevel), ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    } else if (CampaignServices::instance().currentMapLevel() > battleLevel) {
        Ref<CreatureCell> arena = cast<CreatureCell>(cell);
        if (board && board->isTournamentOn() && arena && arena->canShowArena()) {
            CreatureGameViewController::showArenaWithCell(cell);
            return;
        }
        leafShowArenaMessage(leafLocalized("S_TOURNAMENT_LEVELS_COMING_SOON"));
    } else {
        leafShowArenaMessage(format(leafLocalized("S_TOURNAMENT_LOCKED_BY_BATTLE").c_str(), battleLevel));
    }
    leafRestoreMenu();
}
