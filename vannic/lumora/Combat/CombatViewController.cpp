#include "vannic/lumora/Combat/CombatScreenSupport.h"
#include "vannic/lumora/Combat/CombatViewController.h"

#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/ui/CALayer.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Animation/AnimUtilsBase.h"
#include "vannic/framework/Audio/MusicController.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Board/GamePlayer.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Citizens/CitizenManager.h"
#include "vannic/lumora/Combat/CombatResultDialogs.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/UserInfo.h"

BEGIN_METHODS(CreatureCombatViewController)
METHOD("performMultiTapAttack:", &CreatureCombatViewController::performMultiTapAttack)
METHOD("dismissed", &CreatureCombatViewController::dismissed)
METHOD("revertView", &CreatureCombatViewController::revertView)
END_METHODS

BEGIN_METHODS(CombatViewController)
METHOD("scalingFactor", &CombatViewController::scalingFactor)
METHOD("onQ7ScalingViewLayoutComplete", &CombatViewController::onQ7ScalingViewLayoutComplete)
END_METHODS


namespace {
constexpr double kControlsAnimation = 0.5;
constexpr double kLeaveDelay = 0.5;
constexpr double kTutorialStepDelay = 0.5;



Ref<UIColor> rgb(int r, int g, int b) { return UIColor::colorWithRed(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

struct BattleText {
    const char* attackString;
    const char* key;
    int start[3];
    int end[3];
    int stroke[3];
};
constexpr BattleText kBattleTexts[] = {
    {"weak", "S_ARENA_WEAK_ATTACK", {245, 249, 244}, {216, 210, 210}, {33, 33, 33}},
    {"strong", "S_ARENA_STRONG_ATTACK", {232, 255, 218}, {168, 255, 113}, {24, 53, 0}},
    {"critical", "S_ARENA_CRITICAL_ATTACK", {253, 187, 188}, {252, 117, 122}, {76, 0, 1}},
    {"ultimate", "S_ARENA_ULTIMATE_ATTACK", {239, 230, 252}, {194, 150, 237}, {49, 0, 93}},
};

bool cellIsTournamentArena(const CreatureCell* cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    return item && item->isTournamentArena();
}

int32_t levelIdOf(const CreatureCitizen* enemy) {
    const auto* citizen = dynamic_cast<const Citizen*>(enemy);
    return citizen ? citizen->levelId() : 0;
}

int32_t arenaCooldownTime(const CreatureCell* cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    const FertilizeKind* kind = item ? FertilizeView::kindFor(*item) : nullptr;
    return kind ? FertilizeView::maturityOf(*kind, *cell) : 0;
}

Ref<Array> elementsOf(const CreatureCitizen* citizen) {
    Ref<ItemBase> item = citizen ? citizen->item() : Ref<ItemBase>();
    const auto* creature = dynamic_cast<const CreatureItem*>(item.get());
    return creature ? creature->types() : Ref<Array>();
}
}  // namespace

// ---------------------------------------------------------------- genre screen

void CreatureCombatViewController::setupWithCitizen(CreatureCitizen* citizen, CreatureCell* cell) {
    if (model_) model_->fightWillEnd();
    model_ = make<CombatModel>();
    model_->initWithCitizen(citizen, cell);
    model_->setScreen(this);
}

void CreatureCombatViewController::setupWithCitizen(CreatureCitizen* citizen, CreatureCitizen* enemy, CreatureCell* cell) {
    if (model_) model_->fightWillEnd();
    model_ = make<CombatModel>();
    model_->initWithCitizen(citizen, enemy, cell);
    model_->setScreen(this);
}

void CreatureCombatViewController::viewDidLoad() {
    MultiXibViewController::viewDidLoad();
    if (playerControlsView_) {
        ViewArrangement::horizontallyCenterSubviewsWithSpacing(*playerControlsView_, 10);
        if (isAttackBeingProcessed_) playerControlsView_->setHidden(true);
    }
    updatePlayerHealthBarWithAnimationEnabled(false);
    updateEnemyHealthBarWithAnimationEnabled(false);
    horizontallyFlipImageView(playerDragonIconImageView_.get());
}

void CreatureCombatViewController::willJumpIntoPage() {
    MultiXibViewController::willJumpIntoPage();
    view();
    if (model_) model_->refreshAnimation();
    refreshView();
    RunLoop::main().perform(this, [this] { animateWithJson(); });
    isAttackBeingProcessed_ = false;
    if (playerControlsView_) playerControlsView_->setHidden(false);
    if (model_) model_->showBattleLayer();
}

void CreatureCombatViewController::willJumpOutOfPage() {
    MultiXibViewController::willJumpOutOfPage();
    onClosePageName_ = String();
}

void CreatureCombatViewController::didJumpOutOfPage() {
    MultiXibViewController::didJumpOutOfPage();
    if (!model_) return;
    model_->fightWillEnd();
    model_->hideBattleLayer();
}

void CreatureCombatViewController::refreshView() {
    if (UIView* page = view()) page->setFrame(ScreenMetrics::orientedRect());
    animateShowPlayerControls();
    const Ref<UIImage> green = UIImage::imageNamed("progress_bar_fill_green");
    if (playerDragonHealthBar_ && emptyPlayerDragonHealthBar_) {
        playerDragonHealthBar_->setImage(green);
        playerDragonHealthBar_->setFrame(emptyPlayerDragonHealthBar_->frame());
    }
    if (enemyDragonHealthBar_ && emptyEnemyDragonHealthBar_) {
        enemyDragonHealthBar_->setImage(green);
        enemyDragonHealthBar_->setFrame(emptyEnemyDragonHealthBar_->frame());
    }
    updateUltimateCost();
    updateAttackButtons();
    updatePlayerAndEnemyDetailHeaders();
    updateEnemyHealthBarWithAnimationEnabled(false);
    updatePlayerHealthBarWithAnimationEnabled(false);
}

void CreatureCombatViewController::revertView() {
    if (!model_) return;
    model_->resetDragons();
    model_->refreshAnimation();
    if (enemyDragonHealthBar_ && emptyEnemyDragonHealthBar_) {
        const Rect track = emptyEnemyDragonHealthBar_->frame();
        const CreatureCitizen* enemy = model_->enemyDragon() ? model_->enemyCitizen() : nullptr;
        enemyDragonHealthBar_->setFrame(enemyFillFrame(track, healthBarFillWidth(healthFraction(enemy), track.size.width)));
    }
    if (playerDragonHealthBar_ && emptyPlayerDragonHealthBar_) {
        Rect fill = playerDragonHealthBar_->frame();
        fill.size.width = healthBarFillWidth(healthFraction(model_->selectedCitizen()), emptyPlayerDragonHealthBar_->frame().size.width);
        playerDragonHealthBar_->setFrame(fill);
    }
    updatePlayerAndEnemyDetailHeaders();
}

void CreatureCombatViewController::updateUltimateCost() {
    auto* manager = dynamic_cast<BoardManager*>(&BoardManagerBase::instance());
    if (!manager || !model_) return;
    const String battleType = manager->battleType(model_->enemyCitizen());
    const String currency = manager->ultimateAttackCostType(battleType);
    const char* icon = currency == "favor" ? "gem_xsmall.png" : currency == "food" ? "food_small.png" : "coin_xsmall.png";
    if (ultimateCostImageView_) ultimateCostImageView_->setImage(UIImage::imageNamed(icon));
    if (ultimateCostLabel_) ultimateCostLabel_->setText(format("%d", static_cast<int>(manager->ultimateAttackCostAmount(battleType))));
}

void CreatureCombatViewController::updatePlayerAndEnemyDetailHeaders() {
    const CreatureCitizen* player = model_ ? model_->selectedCitizen() : nullptr;
    const CreatureCitizen* enemy = model_ ? model_->enemyCitizen() : nullptr;
    auto header = [](const CreatureCitizen* citizen, UILabel* name, UILabel* level, Q7ImageView* icon) {
        if (name) name->setText(citizen ? citizen->name() : String());
        if (level) level->setText(citizen ? format("%d", citizen->level()) : String());
        const auto* game = dynamic_cast<const Citizen*>(citizen);
        if (icon && game) icon->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(game->hudImageName()));
    };
    header(player, playerDragonNameLabel_.get(), playerDragonLevelLabel_.get(), playerDragonIconImageView_.get());
    header(enemy, enemyDragonNameLabel_.get(), enemyDragonLevelLabel_.get(), enemyDragonIconImageView_.get());
}

double CreatureCombatViewController::healthFraction(const CreatureCitizen* citizen) {
    if (!citizen) return 0;
    const int32_t most = citizen->getMaxHP();
    return most > 0 ? static_cast<double>(citizen->hitPoints()) / most : 0;
}

double CreatureCombatViewController::healthBarFillWidth(double fraction, double trackWidth) {
    const double width = std::trunc(fraction * trackWidth);
    return width < 1 ? 0 : width;
}

const char* CreatureCombatViewController::imageNameForHealthBarFillWithHitPoints(double fraction) {
    if (fraction >= 0.65) return "progress_bar_fill_green";
    if (fraction >= 0.32) return "progress_bar_fill_yellow";
    return "progress_bar_fill_red";
}

Rect CreatureCombatViewController::enemyFillFrame(const Rect& track, double width) {
    const double x = std::max(track.origin.x, track.origin.x + track.size.width - width);
    return Rect{{x, track.origin.y}, {width, track.size.height}};
}

void CreatureCombatViewController::updatePlayerHealthBarWithAnimationEnabled(bool animated) {
    if (!playerDragonHealthBar_ || !emptyPlayerDragonHealthBar_ || !model_) return;
    const double fraction = healthFraction(model_->selectedCitizen());
    Rect fill = playerDragonHealthBar_->frame();
    fill.size.width = healthBarFillWidth(fraction, emptyPlayerDragonHealthBar_->frame().size.width);
    Ref<UIImageView> bar = playerDragonHealthBar_;
    if (animated) UIView::animateWithDuration(kControlsAnimation, [bar, fill] { bar->setFrame(fill); });
    else bar->setFrame(fill);
    bar->setImage(UIImage::imageNamed(imageNameForHealthBarFillWithHitPoints(fraction)));
}

void CreatureCombatViewController::updateEnemyHealthBarWithAnimationEnabled(bool animated) {
    if (!enemyDragonHealthBar_ || !emptyEnemyDragonHealthBar_ || !model_) return;
    const double fraction = healthFraction(model_->enemyCitizen());
    const Rect track = emptyEnemyDragonHealthBar_->frame();
    const Rect fill = enemyFillFrame(track, healthBarFillWidth(fraction, track.size.width));
    Ref<UIImageView> bar = enemyDragonHealthBar_;
    if (animated) UIView::animateWithDuration(kControlsAnimation, [bar, fill] { bar->setFrame(fill); });
    else bar->setFrame(fill);
    bar->setImage(UIImage::imageNamed(imageNameForHealthBarFillWithHitPoints(fraction)));
}

void CreatureCombatViewController::performMultiTapAttack(Object* sender) {
    auto* button = dynamic_cast<UIView*>(sender);
    if (!button || !model_) return;
    Ref<Dictionary> answer = model_->performAttack(getAttackType(button->tag()));
    if (answer && answer->boolForKey("success")) {
        animateHidePlayerControls();
        const String attackString = answer->stringForKey("attackString");
        if (!attackString.isEmpty()) {
            setupBattleText(attackString);
            animateBattleText();
        }
        return;
    }
    // The purchase check has shown its own message; the player stays.
    if (answer && answer->boolForKey("insufficientAmount")) return;
    dismissed();
}

void CreatureCombatViewController::animateHidePlayerControls() {
    isAttackBeingProcessed_ = true;
    if (!playerControlsView_) return;
    const double height = view() ? view()->frame().size.height : 0;
    Ref<UIView> controls = playerControlsView_;
    Rect away = controls->frame();
    away.origin.y = height + away.size.height;
    UIView::animateWithDuration(kControlsAnimation, [controls, away] {
        controls->setFrame(away);
        controls->setAlpha(0);
    });
    controls->setHidden(true);
}

void CreatureCombatViewController::animateShowPlayerControls() {
    isAttackBeingProcessed_ = false;
    if (!playerControlsView_) return;
    const double height = view() ? view()->frame().size.height : 0;
    Ref<UIView> controls = playerControlsView_;
    Rect back = controls->frame();
    back.origin.y = height - back.size.height;
    UIView::animateWithDuration(kControlsAnimation, [controls, back] {
        controls->setFrame(back);
        controls->setAlpha(1);
    });
    controls->setHidden(false);
}

bool CreatureCombatViewController::setupBattleText(const String& attackString) {
    for (const BattleText& text : kBattleTexts) {
        if (attackString != text.attackString) continue;
        if (battleTextLabel_) {
            battleTextLabel_->setText(combat_screens::localized(text.key));
            battleTextLabel_->setGradientStartColor(rgb(text.start[0], text.start[1], text.start[2]));
            battleTextLabel_->setGradientEndColor(rgb(text.end[0], text.end[1], text.end[2]));
            battleTextLabel_->setStrokeColor(rgb(text.stroke[0], text.stroke[1], text.stroke[2]));
        }
        return true;
    }
    return false;
}

void CreatureCombatViewController::animateBattleText() {
    if (battleTextLabel_) AnimUtilsBase::animateKeyFramesFromJson("BattleText.json", "ultimateAttack", battleTextLabel_.get(), nullptr);
}

void CreatureCombatViewController::animateWithJson() {
    if (startLabel_) AnimUtilsBase::animateKeyFramesFromJson("CreatureCombatViewController.json", "pve_start", startLabel_.get(), nullptr);
}

void CreatureCombatViewController::showWinCombatView() {
    showEndCombatView(true);
    CitizenManager::instance().initializeGraphicsPathsForCitizens();
}

void CreatureCombatViewController::showLoseCombatView() {
    showEndCombatView(false);
    CitizenManager::instance().initializeGraphicsPathsForCitizens();
}

void CreatureCombatViewController::showEndCombatView(bool win) {
    Ref<CombatModel> model = model_;
    dismissed();
    if (!model) return;
    const int32_t cooldown = arenaCooldownTime(model->selectedCell());
    if (win) {
        SoundEffect::playForAction("winFight");
        if (ViewUtilOverlays::showingOverlay("CreatureCombatResultWinDialogView")) return;
        Ref<CreatureCombatResultWinDialogView> dialog = CreatureCombatResultWinDialogView::dialogWithCell(
            model->selectedCell(), model->selectedCitizen(), cooldown, model->rewards());
        if (dialog && !dialog->alreadyDismissed()) dialog->show();
    } else {
        SoundEffect::playForAction("loseFight");
        if (ViewUtilOverlays::showingOverlay("CreatureCombatResultLoseDialogView")) return;
        Ref<CreatureCombatResultLoseDialogView> dialog =
            CreatureCombatResultLoseDialogView::dialogWithCell(model->selectedCell(), model->selectedCitizen(), cooldown);
        if (dialog && !dialog->alreadyDismissed()) dialog->show();
    }
}

void CreatureCombatViewController::dismissed() {
    if (onClosePageName_.isEmpty()) onClosePageName_ = "GameViewController";
    PageSupport::switchTo(onClosePageName_, 13);
}

void CreatureCombatViewController::horizontallyFlipImageView(UIView* view) {
    if (!view) return;
    AffineTransform transform = view->transform();
    transform.a = -transform.a;
    transform.c = -transform.c;
    view->setTransform(transform);
}

// ---------------------------------------------------------------- game screen

bool CombatViewController::isTournamentFight() const { return model_ && cellIsTournamentArena(model_->selectedCell()); }

bool CombatViewController::isTutorialFight() const {
    Ref<UserInfo> user = gamePlayer();
    Ref<Level> level = user ? Level::loadById(user->currentMapLevel()) : Ref<Level>();
    return level && level->isTutorialLevel() && !isTournamentFight();
}

void CombatViewController::viewDidLoad() {
    CreatureCombatViewController::viewDidLoad();
    if (scalingView_) scalingView_->setDelegate(this);
}

void CombatViewController::willJumpIntoPage() {
    CreatureCombatViewController::willJumpIntoPage();
    if (hasLayoutCompleted()) updateCreatureTypes();
    updateLevelLabel();
    startBattleMusic();
}

void CombatViewController::willJumpOutOfPage() {
    CreatureCombatViewController::willJumpOutOfPage();
    MusicController::instance().setPlayStateDirect(0);
}

void CombatViewController::updateLevelLabel() {
    if (!levelLabel_) return;
    Ref<UserInfo> user = gamePlayer();
    if (isTournamentFight()) {
        auto board = cast<CreatureBoard>(BoardBase::currentBoard());
        levelLabel_->setText(format(combat_screens::localized("S_ARENA_ROUND_X_OUT_OF_ROUNDS_Y").c_str(), user ? user->currentTournamentRound() : 0,
                                    static_cast<long>(board ? board->totalTournamentRounds() : 0)));
        return;
    }
    const int32_t levelId = user ? user->currentMapLevel() : 0;
    Ref<Level> level = levelId != 0 ? Level::loadById(levelId) : Ref<Level>();
    levelLabel_->setText(level ? format(combat_screens::localized("S_LEVEL").c_str(), level->name().intValue()) : String());
}

void CombatViewController::startBattleMusic() {
    MusicController& music = MusicController::instance();
    if (music.playState() == 1) return;
    if (music.secondaryFilename().contains("battle_music.m4a")) music.setPlayStateDirect(1);
    else music.playBGMusic("battle_music.m4a");
}

void CombatViewController::updateUltimateCost() {
    CreatureCombatViewController::updateUltimateCost();
    if (ultimateCostLabel_ && isTutorialFight()) ultimateCostLabel_->setText(combat_screens::localized("S_BATTLE_TUTORIAL_ULTIMATE_COST"));
}

void CombatViewController::updateAttackButtons() {
    UIButton* buttons[] = {attackButton1_.get(), attackButton2_.get()};
    const Ref<Array> elements = elementsOf(model_ ? model_->selectedCitizen() : nullptr);
    const auto* typeMap = combat_screens::constant("typeToSubcategoryMap").ptr<Dictionary>();
    const auto* prefixMap = combat_screens::constant("fightingColorToParticlePrefixMap").ptr<Dictionary>();
    size_t used = 0;
    for (size_t i = 0; elements && i < elements->count() && used < std::size(buttons); ++i) {
        UIButton* button = buttons[used++];
        if (!button) continue;
        const String element = elements->objectAtIndex(i).stringValue();
        String prefix = prefixMap ? prefixMap->stringForKey(element) : String();
        if (prefix.isEmpty()) prefix = element;
        // The attack buttons ship with the client, in its bundle.
        button->setBackgroundImage(UIImage::imageNamed(format("btn_combat_attackSpecial_trait_%@.png", prefix)), 0);
        button->setTitle(element, 0);
        button->setTag(typeMap ? typeMap->intForKey(element) : 0);
        button->setHidden(false);
    }
    for (size_t i = used; i < std::size(buttons); ++i)
        if (buttons[i]) buttons[i]->setHidden(true);
    updateControlsForTutorial();
    auto hideBoss = [this](bool hidden) {
        if (bossBattleViewContainer_) bossBattleViewContainer_->setHidden(hidden);
        if (bossHealthBarLines_)
            for (const Value& line : *bossHealthBarLines_)
                if (auto* view = line.ptr<UIView>()) view->setHidden(hidden);
    };
    hideBoss(true);
    Ref<Level> level = model_ && model_->levelId() >= 1 ? Level::loadById(model_->levelId()) : Ref<Level>();
    if (!level || !level->isMiniBossLevel()) return;
    hideBoss(false);
    const bool bossTutorial = level->battleModifiers() && level->battleModifiers()->boolForKey("isMiniBossTutorial");
    if (bossTutorial && healthFraction(model_->enemyCitizen()) == 1.0)
        RunLoop::main().perform(this, [this] { showBossCombatTutorial(); }, kTutorialStepDelay);
}

void CombatViewController::showBossCombatTutorial() {
    const CreatureCitizen* enemy = model_ ? model_->enemyCitizen() : nullptr;
    Ref<BossCombatTutorialDialog> dialog = make<BossCombatTutorialDialog>();
    dialog->init();
    dialog->showWithBossImageURL(enemy ? ImageUtil::itemThumbnailImageUrlWithFileName(enemy->getThumbNailImagePath()) : String());
}

void CombatViewController::updateCreatureTypes() {
    auto fill = [](UIView* container, const CreatureCitizen* citizen, bool alignRight) {
        if (!container) return;
        for (const Ref<UIView>& old : std::vector<Ref<UIView>>(container->subviews())) old->removeFromSuperview();
        const double side = 0.9 * container->frame().size.height;
        if (const Ref<Array> elements = elementsOf(citizen))
            for (const Value& element : *elements) {
                Ref<Q7ImageView> icon = make<Q7ImageView>();
                icon->setFrame(Rect{{0, (container->frame().size.height - side) / 2}, {side, side}});
                icon->setContentMode(2);
                // The type icons are the content server's, as the items' are.
                icon->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(format("type_icon_%@.png", element.stringValue())));
                container->addSubview(icon.get());
            }
        ViewArrangement::horizontallyStackSubviewsWithSpacing(*container, 5, alignRight, true);
    };
    fill(playerCreatureAttributes_.get(), model_ ? model_->selectedCitizen() : nullptr, false);
    fill(enemyCreatureAttributes_.get(), model_ ? model_->enemyCitizen() : nullptr, true);
}

void CombatViewController::updateControlsForTutorial() {
    UIButton* all[] = {attackButton1_.get(), attackButton2_.get(), ultimateButton_.get()};
    if (!isTutorialFight()) {
        for (UIButton* button : all)
            if (button) button->setEnabled(true);
        if (tutorialView_) tutorialView_->setHidden(true);
        return;
    }
    for (UIButton* button : all)
        if (button) button->setEnabled(false);
    const CreatureCitizen* enemy = model_ ? model_->enemyCitizen() : nullptr;
    const auto* messages = combat_screens::constant("battleTutorialMessages").ptr<Dictionary>();
    if (enemy && enemy->hitPoints() >= enemy->getMaxHP()) {
        if (attackButton1_) attackButton1_->setEnabled(true);
        setupTutorialStepWithText(messages ? messages->stringForKey("elementAttack") : String(), attackButton1_.get());
        return;
    }
    if (ultimateButton_) ultimateButton_->setEnabled(true);
    RunLoop::main().perform(this, [this] {
        const auto* later = combat_screens::constant("battleTutorialMessages").ptr<Dictionary>();
        setupTutorialStepWithText(later ? later->stringForKey("ultimateAttack") : String(), ultimateButton_.get());
    }, kTutorialStepDelay);
}

void CombatViewController::setupTutorialStepWithText(const String& text, UIView* target) {
    if (!tutorialView_) return;
    tutorialView_->setHidden(false);
    if (tutorialLabel_) tutorialLabel_->setText(text);
    if (!target || !hasLayoutCompleted() || !tutorialArrow_) {
        tutorialView_->setHidden(true);
        return;
    }
    UIImageView& arrow = *tutorialArrow_;
    arrow.setHidden(false);
    arrow.layer()->removeAllAnimations();
    arrow.setTransform(AffineTransform::identity());
    const double offset = target->frame().size.width / 2 + arrow.frame().size.width / 2;
    Point centre = target->superview() ? target->superview()->convertPointToView(target->center(), tutorialView_.get()) : target->center();
    double direction = 1;
    if (tutorialView_->frame().size.width < arrow.frame().size.width + centre.x + offset) {
        arrow.setImage(UIImage::imageNamed("tutorialVisitorHomeArrow.png"));
        direction = -1;
    }
    centre.x += direction * offset;
    arrow.setCenter(centre);
    const double bounce = direction * arrow.frame().size.width / 3;
    Ref<UIImageView> bouncing = tutorialArrow_;
    // Repeating and auto-reversing.
    UIView::animateWithDuration(0.7, 0, (1u << 3) | (1u << 4), [bouncing, bounce] {
        bouncing->setTransform(AffineTransform::makeTranslation(bounce, 0));
    }, {});
}

void CombatViewController::animateShowPlayerControls() {
    updateControlsForTutorial();
    CreatureCombatViewController::animateShowPlayerControls();
}

void CombatViewController::animateHidePlayerControls() {
    if (tutorialView_) tutorialView_->setHidden(true);
    CreatureCombatViewController::animateHidePlayerControls();
}

void CombatViewController::onQ7ScalingViewLayoutComplete() {
    updateCreatureTypes();
    updateControlsForTutorial();
    updateEnemyHealthBarWithAnimationEnabled(false);
    updatePlayerHealthBarWithAnimationEnabled(false);
}

void CombatViewController::showWinCombatView() {
    SoundEffect::playForAction("winFight");
    if (isTournamentFight()) {
        showEndCombatView(true);
    } else if (!ViewUtilOverlays::showingOverlay("BattleResultWinDialogView") && model_) {
        const CreatureCitizen* enemy = model_->enemyCitizen();
        Ref<BattleResultWinDialogView> dialog = BattleResultWinDialogView::dialogWithCell(
            model_->selectedCell(), model_->selectedCitizen(), model_->rewards(), levelIdOf(enemy));
        if (dialog && !dialog->alreadyDismissed()) dialog->show();
        RunLoop::main().perform(this, [this] { dismissed(); }, kLeaveDelay);
    }
    CitizenManager::instance().initializeGraphicsPathsForCitizens();
}

void CombatViewController::showLoseCombatView() {
    SoundEffect::playForAction("loseFight");
    if (isTournamentFight()) {
        showEndCombatView(false);
    } else if (!ViewUtilOverlays::showingOverlay("BattleResultLoseDialogView") && model_) {
        const CreatureCitizen* enemy = model_->enemyCitizen();
        Ref<BattleResultLoseDialogView> dialog = BattleResultLoseDialogView::dialogWithCell(
            model_->selectedCell(), model_->selectedCitizen(), levelIdOf(enemy));
        if (dialog && !dialog->alreadyDismissed()) dialog->show();
        RunLoop::main().perform(this, [this] { dismissed(); }, kLeaveDelay);
    }
    CitizenManager::instance().initializeGraphicsPathsForCitizens();
}
