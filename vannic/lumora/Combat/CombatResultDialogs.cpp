#include "vannic/lumora/Combat/CombatScreenSupport.h"
#include "vannic/lumora/Combat/CombatResultDialogs.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Animation/AnimUtilsBase.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Board/RandomDraws.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Items/Item.h"

BEGIN_METHODS(CreatureCombatResultWinDialogView)
METHOD("viewRewardDetails:", &CreatureCombatResultWinDialogView::viewRewardDetails)
METHOD("goToHospital:", &CreatureCombatResultWinDialogView::goToHospital)
METHOD("viewStorage:", &CreatureCombatResultWinDialogView::viewStorage)
METHOD("fightAgain:", &CreatureCombatResultWinDialogView::fightAgain)
END_METHODS

DEFINE_CLASS(BattleResultWinDialogView)
DEFINE_CLASS(BattleResultLoseDialogView)
DEFINE_CLASS(BossCombatTutorialDialog)

BEGIN_METHODS(CreatureCombatResultLoseDialogView)
METHOD("goToHospital:", &CreatureCombatResultLoseDialogView::goToHospital)
METHOD("fightAgain:", &CreatureCombatResultLoseDialogView::fightAgain)
END_METHODS


namespace {

template <typename T>
T* at(const Ref<Array>& views, size_t index) {
    return views && index < views->count() ? views->objectAtIndex(index).ptr<T>() : nullptr;
}

String thumbnail(const String& file) { return ImageUtil::itemThumbnailImageUrlWithFileName(file); }

void showRound(Q7Label* label, int32_t extra) {
    auto board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!label || !board) return;
    label->setText(format(combat_screens::localized("S_ARENA_ROUND_X_OUT_OF_ROUNDS_Y").c_str(), board->getCurrentTournamentRoundIndex() + extra,
                          static_cast<long>(board->totalTournamentRounds())));
}

// Ends the cell's cool-down at once and closes, then goes back to the arena when it is ready.
bool completeAndCanShowArena(FertilizeView& dialog, CreatureCell* cell) {
    dialog.completeOrRestore(nullptr);
    return cell && cell->canShowArena();
}

// A campaign arena leads back to the region map (with the current level's dialog when
// asked), anything else to the game screen.
void backToTheCampaign(FertilizeView& dialog, bool reopenLevel = false) {
    Ref<CreatureCell> cell = cast<CreatureCell>(dialog.cell());
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    const bool arena = completeAndCanShowArena(dialog, cell.get()) && item && item->isArena();
    if (arena && reopenLevel)
        performSelector(CallCenter::getInstanceOfViewController("RegionMapViewController").get(), "reopenLevelDialogOnEntry", {});
    PageSupport::switchTo(arena ? "RegionMapViewController" : "GameViewController", 0);
}

// The campaign's arena counts no cool-down: its result dialogs stay without a timer.
bool cellIsCampaignArena(const Ref<CellBase>& cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    return item && item->isArena();
}

// The game screen selects the board's hospital and brings it into view.
void focusHospital() {
    auto board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (Ref<CreatureCell> hospital = board ? board->hospitalCell() : Ref<CreatureCell>())
        performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "selectCellAndFocus:", {Value(hospital)});
}

// The dialog's key-frame animations at the interface's scale.
void playKeyFrames(const char* file, std::initializer_list<std::pair<const char*, UIView*>> animations) {
    Ref<Dictionary> params = Dictionary::with({{"scale", Value(static_cast<double>(ConfigManager::instance().C_SCALING_FACTOR()))}});
    for (const auto& [key, view] : animations)
        if (view) AnimUtilsBase::animateKeyFramesFromJson(file, key, view, params.get());
}

String levelText(const Level* level) {
    return level ? format(combat_screens::localized("S_LEVEL").c_str(), level->name().intValue()) : String();
}
}  // namespace

// ---------------------------------------------------------------- win

std::array<UIView*, CreatureCombatResultWinDialogView::kSlots> CreatureCombatResultWinDialogView::rewardSlotViews() const {
    return {reward1View_.get(), reward2View_.get(), reward3View_.get(), reward4View_.get()};
}
std::array<Q7ImageView*, CreatureCombatResultWinDialogView::kSlots> CreatureCombatResultWinDialogView::rewardSlotImages() const {
    return {reward1Image_.get(), reward2Image_.get(), reward3Image_.get(), reward4Image_.get()};
}
std::array<UILabel*, CreatureCombatResultWinDialogView::kSlots> CreatureCombatResultWinDialogView::rewardSlotCounts() const {
    return {reward1Count_.get(), reward2Count_.get(), reward3Count_.get(), reward4Count_.get()};
}
std::array<UIView*, CreatureCombatResultWinDialogView::kSlots> CreatureCombatResultWinDialogView::rewardDescriptionViews() const {
    return {rewardDescView1_.get(), rewardDescView2_.get(), rewardDescView3_.get(), rewardDescView4_.get()};
}
std::array<UILabel*, CreatureCombatResultWinDialogView::kSlots> CreatureCombatResultWinDialogView::rewardDescriptionNames() const {
    return {rewardDescNameLabel1_.get(), rewardDescNameLabel2_.get(), rewardDescNameLabel3_.get(), rewardDescNameLabel4_.get()};
}
std::array<UILabel*, CreatureCombatResultWinDialogView::kSlots> CreatureCombatResultWinDialogView::rewardDescriptionUsages() const {
    return {rewardDescUsageLabel1_.get(), rewardDescUsageLabel2_.get(), rewardDescUsageLabel3_.get(), rewardDescUsageLabel4_.get()};
}

Ref<CreatureCombatResultWinDialogView> CreatureCombatResultWinDialogView::dialogWithCell(CreatureCell* cell, CreatureCitizen* citizen,
                                                                                        int32_t cooldownTime,
                                                                                        const Ref<Dictionary>& rewards) {
    Ref<CreatureCombatResultWinDialogView> dialog = make<CreatureCombatResultWinDialogView>();
    dialog->initWithCell(cell, citizen, cooldownTime, rewards);
    return dialog;
}

void CreatureCombatResultWinDialogView::initWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime,
                                                     const Ref<Dictionary>& rewards) {
    FertilizeView::initWithCell(Ref<CellBase>(cell));
    cooldownTime_ = cooldownTime;
    citizen_ = citizen;
    if (citizenImageView_ && citizen) citizenImageView_->setImageUrl(thumbnail(citizen->getThumbNailImagePath()));
    lastTouchedRewardIndex_ = -1;
    for (size_t i = 0; i < kSlots; ++i)
        if (UIView* description = rewardDescriptionViews()[i]) description->setHidden(true);
    setupRewardViewsAndRewardItemIds(rewards);
    setupRewardDescViews();
    animateWithJson();
    auto board = cast<CreatureBoard>(BoardBase::currentBoard());
    const bool finished = board && board->didUserFinishedCurrentTournament();
    showRound(roundOfRoundLabel_.get(), finished ? 1 : 0);
    if (timerView_ && battleNowView_ && finished) {
        timerView_->setHidden(true);
        battleNowView_->setHidden(true);
    }
}

void CreatureCombatResultWinDialogView::setupRewardViewsAndRewardItemIds(const Ref<Dictionary>& rewards) {
    rewardItemIds_.clear();
    if (AppDelegateBase::isHighEndDevice() && gameRewardsBGs_)
        for (size_t i = 0; i < gameRewardsBGs_->count(); ++i)
            spin(at<UIView>(gameRewardsBGs_, i));  // the layer's new "spin" replaces the one before
    if (rewards)
        for (const Dictionary::Entry& entry : *rewards) rewardItemIds_.push_back(entry.key.stringValue());
    size_t slot = 0;
    bool storable = false;
    for (const String& key : rewardItemIds_) {
        if (slot >= kSlots) break;
        const int quantity = rewards->intForKey(key);
        if (quantity <= 0) continue;
        Ref<ItemBase> item = ItemBase::loadById(key.intValue());
        if (Q7ImageView* image = rewardSlotImages()[slot]; image && item) image->setImageUrl(thumbnail(item->imagePath()));
        if (UILabel* count = rewardSlotCounts()[slot]) count->setText(format("x%d", quantity));
        if (UIView* view = rewardSlotViews()[slot]) view->setHidden(false);
        storable = storable || (item && item->isStorable());
        ++slot;
    }
    for (; slot < kSlots; ++slot)
        if (UIView* view = rewardSlotViews()[slot]) view->setHidden(true);
    if (viewStorageButton_) viewStorageButton_->setHidden(!storable);
}

void CreatureCombatResultWinDialogView::setupRewardDescViews() {
    for (size_t i = 0; i < kSlots && i < rewardItemIds_.size(); ++i) {
        Ref<ItemBase> item = ItemBase::loadById(rewardItemIds_[i].intValue());
        if (UILabel* name = rewardDescriptionNames()[i]) name->setText(item ? item->name() : String());
        String usage = item && item->info() ? item->info()->stringForKey("info") : String();
        if (usage.isEmpty() && item)
            usage = item->isConstructablePart() ? combat_screens::localized("S_BASE_MATERIAL_USED_FOR_BUILDING")
                    : item->isAnimal()          ? combat_screens::localized("S_XIB_HATCHED_DRAGON_PROMPT")
                                                : String();
        if (UILabel* label = rewardDescriptionUsages()[i]) label->setText(usage);
    }
}

void CreatureCombatResultWinDialogView::viewRewardDetails(Object* sender) {
    if (rewardItemIds_.empty()) return;
    const auto* slot = dynamic_cast<UIView*>(sender);
    long index = slot ? slot->tag() : -1;
    for (size_t i = 0; i < kSlots; ++i)
        if (UIView* description = rewardDescriptionViews()[i]) description->setHidden(true);
    if (index == lastTouchedRewardIndex_) {
        index = -1;
    } else if (index >= 0 && index < static_cast<long>(kSlots)) {
        if (UIView* description = rewardDescriptionViews()[static_cast<size_t>(index)]) description->setHidden(false);
    } else {
        LOG_DIAG("CreatureCombatResultWinDialogView: rewardIndex out of bounds");
    }
    lastTouchedRewardIndex_ = index;
}

void CreatureCombatResultWinDialogView::goToHospital(Object*) {
    dismissed(nullptr);
    focusHospital();
}

void CreatureCombatResultWinDialogView::viewStorage(Object*) {
    dismissed(nullptr);
    PageSupport::switchTo("StashViewController", 14);
}

void CreatureCombatResultWinDialogView::fightAgain(Object*) {
    Ref<CreatureCell> cell = cast<CreatureCell>(this->cell());
    if (completeAndCanShowArena(*this, cell.get())) PageSupport::switchTo("CreatureBattlePlanViewController", 0);
}

void CreatureCombatResultWinDialogView::spin(UIView* view) {
    if (!view) return;
    Ref<CABasicAnimation> turn = CABasicAnimation::animationWithKeyPath("transform.rotation");
    turn->setFromValue(Value(0.0));
    turn->setToValue(Value(2 * std::numbers::pi));
    turn->setDuration(10);
    turn->setRepeatCount(HUGE_VAL);
    view->layer()->addAnimation(turn.get(), "spin");
}

void CreatureCombatResultWinDialogView::animateWithJson() {
    playKeyFrames("CreatureCombatResultWinDialogView.json", {{"big_wave_1", waveImageView1_.get()},
                                                            {"big_wave_2", waveImageView2_.get()},
                                                            {"pve_victory", victoryLabel_.get()},
                                                            {"pve_win_trophy", trophyImageView_.get()},
                                                            {"pve_pop_stars", popStarsImageView_.get()}});
    const float duration = AnimUtilsBase::animationTotalDurationFromJson("CreatureCombatResultWinDialogView.json");
    if (duration <= 0) return;
    setUserInteractionEnabled(false);
    WeakRef<CreatureCombatResultWinDialogView> weak(this);
    RunLoop::main().perform(nullptr, [weak] {
        if (auto dialog = weak.lock()) dialog->setUserInteractionEnabled(true);
    }, duration);
}

// ---------------------------------------------------------------- lose

Ref<CreatureCombatResultLoseDialogView> CreatureCombatResultLoseDialogView::dialogWithCell(CreatureCell* cell, CreatureCitizen* citizen,
                                                                                          int32_t cooldownTime) {
    Ref<CreatureCombatResultLoseDialogView> dialog = make<CreatureCombatResultLoseDialogView>();
    dialog->initWithCell(cell, citizen, cooldownTime);
    return dialog;
}

void CreatureCombatResultLoseDialogView::initWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime) {
    FertilizeView::initWithCell(Ref<CellBase>(cell));
    cooldownTime_ = cooldownTime;
    citizen_ = citizen;
    if (citizenImageView_ && citizen) citizenImageView_->setImageUrl(thumbnail(citizen->getThumbNailImagePath()));
    initializeTipText();
    setHospitalFPCost();
    animateWithJson();
    showRound(roundOfRoundLabel_.get(), 1);
}

void CreatureCombatResultLoseDialogView::animateWithJson() {
    playKeyFrames("CreatureCombatResultLoseDialogView.json", {{"pve_big_lose_wave_2", waveImageView2_.get()},
                                                             {"pve_big_lose_wave_1", waveImageView1_.get()},
                                                             {"pve_defeat", defeatLabel_.get()},
                                                             {"pve_lose_trophy_wing", trophyWingImageView_.get()},
                                                             {"pve_lose_trophy", trophyImageView_.get()},
                                                             {"pve_cloud_mid", cloudMidImageView_.get()},
                                                             {"pve_cloud_side_L", cloudLeftImageView_.get()},
                                                             {"pve_cloud_side_R", cloudRightImageView_.get()}});
}

void CreatureCombatResultLoseDialogView::initializeTipText() {
    if (!tipLabel_) return;
    const Ref<Array> tips = GameContextBase::instance().appConstantForKey("combatTips").as<Array>();
    // No tips: no text rather than an index into nothing.
    if (!tips || tips->count() == 0) {
        tipLabel_->setText(String());
        return;
    }
    tipLabel_->setText(tips->objectAtIndex(RandomDraws::next() % tips->count()).stringValue());
}

void CreatureCombatResultLoseDialogView::setHospitalFPCost() {
    auto* manager = dynamic_cast<BoardManager*>(&BoardManagerBase::instance());
    if (hospitalFPCostLabel_ && manager && citizen_)
        hospitalFPCostLabel_->setText(format("%d", static_cast<int>(manager->healCost(*citizen_))));
}

void CreatureCombatResultLoseDialogView::goToHospital(Object*) {
    Ref<CreatureCombatResultLoseDialogView> keep(this);
    auto board = cast<CreatureBoard>(BoardBase::currentBoard());
    Ref<CreatureCell> hospital = board ? board->hospitalCell() : Ref<CreatureCell>();
    Ref<CreatureItem> hospitalItem = CreatureItem::itemBySelector("isHospital", 1);
    Ref<Object> gameScreen = CallCenter::getInstanceOfViewController("GameViewController");
    const String name = citizen_ ? citizen_->name() : String();
    auto named = [&name](const char* key) { return format(combat_screens::localized(key).c_str(), name); };
    Ref<MessageFailureDialogView> message;
    if (!hospital && !hospitalItem) {
        // No hospital on the market either: the message without a way there.
        message = MessageFailureDialogView::viewWithDescription(named("S_HOSPITAL_NOT_EXIST"));
    } else if (!hospital) {
        message = MessageFailureDialogView::viewWithItem(hospitalItem.get(), named("S_HOSPITAL_NOT_EXIST"), combat_screens::localized("S_GO_TO_MARKET"),
                                                         format("showMarket:%d,%d,i,%d", 3, hospitalItem->subcategory(), hospitalItem->id()));
    } else if (hospital->isBeingBuilt()) {
        message = MessageFailureDialogView::viewWithItem(hospitalItem.get(), combat_screens::localized("S_HOSPITAL_UNDER_CONSTRUCTION"),
                                                         combat_screens::localized("S_SPEED_UP"), gameScreen.get(), "selectAndSpeedUpBuilding:",
                                                         hospital.get());
    } else if (citizen_ && citizen_->isExhausted() && hospital->secondaryItemId() < 1) {
        CreatureBoardManager& manager = CreatureBoardManager::instance();
        manager.moveCitizenFromHabitatToHospital(citizen_.get(), manager.habitatOfCitizen(citizen_.get()).get(), hospital.get());
        focusHospital();
    } else if (citizen_ && citizen_->isExhausted()) {
        message = MessageFailureDialogView::viewWithItem(hospitalItem.get(), named("S_HOSPITAL_IN_USE"), combat_screens::localized("S_XIB_BUTTON_CONTINUE"),
                                                         gameScreen.get(), "selectCellAndFocus:", hospital.get());
    } else {
        message = MessageFailureDialogView::viewWithItem(hospitalItem.get(), named("S_HOSPITAL_NOT_EXHAUSTED"),
                                                         combat_screens::localized("S_XIB_BUTTON_CONTINUE"), String());
    }
    if (message) {
        message->setGuideImage("guide_04");
        message->display();
    }
    dismissed(nullptr);
}

void CreatureCombatResultLoseDialogView::fightAgain(Object*) {
    Ref<CreatureCell> cell = cast<CreatureCell>(this->cell());
    if (completeAndCanShowArena(*this, cell.get())) PageSupport::switchTo("CreatureBattlePlanViewController", 0);
}

// ---------------------------------------------------------------- the game's

Ref<BattleResultWinDialogView> BattleResultWinDialogView::dialogWithCell(CreatureCell* cell, CreatureCitizen* citizen,
                                                                         const Ref<Dictionary>& rewards, int32_t levelId) {
    Ref<BattleResultWinDialogView> dialog = make<BattleResultWinDialogView>();
    dialog->initWithCell(cell, citizen, 0, rewards, levelId);
    return dialog;
}

void BattleResultWinDialogView::initWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime,
                                             const Ref<Dictionary>& rewards, int32_t levelId) {
    CreatureCombatResultWinDialogView::initWithCell(cell, citizen, cooldownTime, rewards);
    Ref<Level> level = levelId >= 1 ? Level::loadById(levelId) : Ref<Level>();
    const Dictionary* imageData = level && level->levelView() ? level->levelView()->levelImageData().get() : nullptr;
    const int endReward = imageData ? imageData->intForKey("endRewardItemId") : 0;
    const bool closeUp = endReward != 0;
    if (closeUp && closeupImageView_)
        if (Ref<ItemBase> item = ItemBase::loadById(endReward)) closeupImageView_->setImageUrl(thumbnail(item->imagePath()));
    if (closeupImageView_) closeupImageView_->setHidden(!closeUp);
    if (viewInStorageButton_) viewInStorageButton_->setHidden(!closeUp);
    if (collectButton_) collectButton_->setHidden(closeUp);
    if (fourRewardsView()) fourRewardsView()->setHidden(closeUp);
    if (levelLabel_) levelLabel_->setText(levelText(level.get()));
    const bool boss = level && level->isMiniBossLevel();
    if (bossBattleView_) bossBattleView_->setHidden(!boss);
    if (levelLabel_) levelLabel_->setHidden(boss);
}

void BattleResultWinDialogView::fightAgain(Object*) {
    backToTheCampaign(*this);
}

void BattleResultWinDialogView::setMaturityTimingLabel() {
    if (!cellIsCampaignArena(cell())) FertilizeView::setMaturityTimingLabel();
}

BossHealthRing BossHealthRing::forFraction(double fraction) {
    BossHealthRing ring;
    ring.endDegrees = fraction * 360 - 90;
    ring.image = fraction < 0.32 ? "boss_progress_bar_red.png" : fraction < 0.65 ? "boss_progress_bar_yellow.png" : "boss_progress_bar_green.png";
    return ring;
}

void BossHealthRing::drawOn(Q7RadiallyCroppedImageView* bar) const {
    if (bar) bar->setupWithImage(UIImage::imageNamed(image), static_cast<float>(startDegrees), static_cast<float>(endDegrees), true);
}

Ref<BattleResultLoseDialogView> BattleResultLoseDialogView::dialogWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t levelId) {
    Ref<BattleResultLoseDialogView> dialog = make<BattleResultLoseDialogView>();
    dialog->initWithCell(cell, citizen, 0, levelId);
    return dialog;
}

void BattleResultLoseDialogView::initWithCell(CreatureCell* cell, CreatureCitizen* citizen, int32_t cooldownTime, int32_t levelId) {
    CreatureCombatResultLoseDialogView::initWithCell(cell, citizen, cooldownTime);
    Ref<Level> level = Level::loadById(levelId);
    if (levelLabel_) levelLabel_->setText(levelText(level.get()));
    const bool boss = level && level->isMiniBossLevel();
    if (normalLossView_) normalLossView_->setHidden(boss);
    if (bossBattleLossView_) bossBattleLossView_->setHidden(!boss);
    if (!boss) return;
    auto* manager = dynamic_cast<BoardManager*>(&BoardManagerBase::instance());
    Ref<CreatureCitizen> enemy = manager ? manager->enemyCitizenForLevelId(levelId) : Ref<CreatureCitizen>();
    if (!enemy) return;
    if (bossImageView_) bossImageView_->setImageUrl(thumbnail(enemy->getThumbNailImagePath()));
    if (bossHeaderLabel_) bossHeaderLabel_->setText(format(combat_screens::localized("S_BATTLE_LOSE_BOSS_HEADER").c_str(), enemy->name()));
    if (bossMessageLabel_) bossMessageLabel_->setText(format(combat_screens::localized("S_BATTLE_LOSE_BOSS_MESSAGE").c_str(), enemy->name()));
    const int32_t most = enemy->getMaxHP();
    bossRing_ = BossHealthRing::forFraction(most > 0 ? static_cast<double>(enemy->hitPoints()) / most : 0);
    bossRing_.drawOn(bossHealthBar_.get());
}

void BattleResultLoseDialogView::fightAgain(Object*) {
    backToTheCampaign(*this, true);
}

void BattleResultLoseDialogView::setMaturityTimingLabel() {
    if (!cellIsCampaignArena(cell())) FertilizeView::setMaturityTimingLabel();
}

void BossCombatTutorialDialog::showWithBossImageURL(const String& url) {
    if (bossImageView_) bossImageView_->setImageUrl(url);
    show();
}
