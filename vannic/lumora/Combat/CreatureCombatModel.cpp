#include "vannic/lumora/Combat/CreatureCombatModel.h"

#include <cmath>
#include <numbers>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Board/RandomDraws.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Combat/CreatureBackgroundModel.h"
#include "vannic/lumora/Combat/CreatureCombatDriveStar.h"
#include "vannic/lumora/Shell/GameContext.h"

BEGIN_METHODS(CreatureCombatModel)
METHOD("updateShaking", &CreatureCombatModel::updateShaking)
END_METHODS

namespace {
constexpr double kTurnDelay = 0.5;
constexpr double kEndViewDelay = 1.0;
constexpr double kDefeatFade = 0.175;
constexpr double kResetFade = 0.3;

Value constant(const char* key) { return GameContextBase::instance().appConstantForKey(key); }

Vertex vertexOf(const Dictionary* entry) {
    return entry ? Vertex{entry->floatForKey("x"), entry->floatForKey("y"), entry->floatForKey("z")} : Vertex{};
}

Vertex plus(const Vertex& a, const Vertex& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

String animationBaseName(const CreatureCitizen* citizen) {
    return citizen ? format("animation%d_%d", citizen->itemId(), citizen->currentStage()) : String();
}

String replacingSpecial(const String& text, const String& with) {
    std::string out = text.str();
    const std::string placeholder = "*special*";
    for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + with.str().size()))
        out.replace(at, placeholder.size(), with.str());
    return String(out);
}
}  // namespace

CreatureCombatModel::~CreatureCombatModel() {
    for (CreatureCitizen* fighter : {selectedCitizen_.get(), enemyCitizen_.get()})
        if (fighter && fighter->delegate() == this) fighter->setDelegate(nullptr);
    dropShakeCallback();
}

void CreatureCombatModel::dropShakeCallback() {
    if (!renderLoopSelector_) return;
    if (SingletonSlot<GameControllerBase>::exists())
        GameControllerBase::instance().renderLoopSelectorManager().removeRenderLoopSelector(renderLoopSelector_);
    renderLoopSelector_ = nullptr;
}

void CreatureCombatModel::initWithCitizen(CreatureCitizen* citizen, CreatureCitizen* enemy, CreatureCell* cell) {
    background_ = make<CreatureBackgroundModel>();
    attackTimings_ = Array::mutableArray();
    didWin_ = false;
    didLose_ = false;
    rewards_ = nullptr;
    enemyCitizen_ = enemy;
    selectedCitizen_ = citizen;
    selectedCell_ = cell;
    isPlayerTurn_ = true;
    setupDriveStars();
}

void CreatureCombatModel::initWithCitizen(CreatureCitizen* citizen, CreatureCell* cell) {
    Ref<CreatureCitizen> enemy = cell ? CreatureBoardManager::instance().getNextEnemy(cell->itemId()) : Ref<CreatureCitizen>();
    initWithCitizen(citizen, enemy.get(), cell);
}

void CreatureCombatModel::later(double seconds, void (CreatureCombatModel::*step)()) {
    RunLoop::main().perform(this, [this, step] { (this->*step)(); }, seconds);
}

// ---- the scene ----

void CreatureCombatModel::setupDriveStars() {
    constructBattleLayer();
    playerDragon_ = make<CreatureCombatDriveStar>();
    playerDragon_->initWithModel(selectedCitizen_.get(), getPlayerOffset(), true);
    if (enemyCitizen_) {
        enemyCitizen_->updateAnimationTimings();
        enemyCitizen_->update();
    }
    enemyDragon_ = make<CreatureCombatDriveStar>();
    enemyDragon_->initWithModel(enemyCitizen_.get(), getEnemyOffset(), false);
    resetDragons();
    refreshAnimation();
    playerDragon_->updateScale(playerScale());
    enemyDragon_->updateScale(enemyScale());
}

void CreatureCombatModel::constructBattleLayer() {
    SceneLayer* layer = DriveScene::instance().layerFromName(CreatureCombatDriveStar::kBattleLayer);
    VannicCameraBase* camera = layer ? layer->camera() : nullptr;
    if (camera) {
        camera->setFovD(1.0f);
        camera->setPosition(Vertex{40, 50, 40});
        camera->setAnimateToPosition(Vertex{0, 0, 0});
        camera->setScreenAngle(0);
        const float largest = static_cast<float>(ScreenMetrics::largestDimension());
        camera->setZoomMin(largest * 0.175f);
        camera->setZoomMax(800);
        float zoom = largest * 0.65f;
        if (ViewUtil::isTablet()) zoom *= 0.575f;
        else if (const float scaling = ConfigManager::instance().C_SCALING_FACTOR(); scaling != 0) zoom /= scaling;
        camera->setZoom(zoom);
        camera->setAnimateToZoom(zoom);
        camera->setScrollBorder(2.0f);
        camera->setBounds(makeRect(-10, -10, 100, 100));
        camera->setTarget(camera->animateToPosition());
        camera->setEdgeRestrictionDisabled(true);
    }
    if (layer) layer->setScenePriority(10);
    if (background_) background_->refreshView();
}

void CreatureCombatModel::showBattleLayer() {
    DriveScene& scene = DriveScene::instance();
    if (SceneLayer* main = scene.layerFromName("main")) main->setHidden(true);
    if (SceneLayer* battle = scene.layerFromName(CreatureCombatDriveStar::kBattleLayer)) battle->setHidden(false);
    if (background_) background_->refreshView();
}

void CreatureCombatModel::hideBattleLayer() {
    DriveScene& scene = DriveScene::instance();
    if (SceneLayer* battle = scene.layerFromName(CreatureCombatDriveStar::kBattleLayer)) battle->setHidden(true);
    if (SceneLayer* main = scene.layerFromName("main")) main->setHidden(false);
}

void CreatureCombatModel::resetDragons() {
    removeAllProjectiles();
    if (playerDragon_) {
        playerDragon_->move(getPlayerOffset());
        playerDragon_->setAlphaOverTime(kResetFade, true);
    }
    if (enemyDragon_) {
        enemyDragon_->move(getEnemyOffset());
        enemyDragon_->setAlphaOverTime(kResetFade, true);
    }
}

void CreatureCombatModel::refreshAnimation() {
    for (CreatureCitizen* fighter : {selectedCitizen_.get(), enemyCitizen_.get()})
        if (fighter) fighter->setDelegate(this);
    if (enemyCitizen_) resetIdleState(*enemyCitizen_);
    if (selectedCitizen_) resetIdleState(*selectedCitizen_);
}

void CreatureCombatModel::resetIdleState(CitizenBase& citizen) {
    CreatureCombatDriveStar* star = &citizen == enemyCitizen_.get() ? enemyDragon_.get() : playerDragon_.get();
    auto* fighter = dynamic_cast<CreatureCitizen*>(&citizen);
    if (!star || !fighter) return;
    Ref<Dictionary> idle = Dictionary::with({{"file", "_a1"}, {"looping", true}});
    star->startAnimation(idle.get(), animationBaseName(fighter), 100, 1.0f);
}

void CreatureCombatModel::removeAllProjectiles() {
    if (playerDragon_) playerDragon_->clearParticles();
    if (enemyDragon_) enemyDragon_->clearParticles();
}

void CreatureCombatModel::fightWillEnd() {
    RunLoop::main().cancelPerforms(this);
    dropShakeCallback();
    removeAllProjectiles();
    for (Ref<CreatureCombatDriveStar>* star : {&playerDragon_, &enemyDragon_}) {
        if (*star) (*star)->clear();
        *star = nullptr;
    }
    background_ = nullptr;
}

// ---- offsets and scales ----

Vertex CreatureCombatModel::getPlayerOffset() const { return vertexOf(constant("combatPlayerOffset").ptr<Dictionary>()); }

Vertex CreatureCombatModel::getEnemyOffset() const { return vertexOf(constant("combatEnemyOffset").ptr<Dictionary>()); }

float CreatureCombatModel::playerScale() const {
    const CitizenBase* citizen = playerDragon_ ? playerDragon_->citizen() : nullptr;
    return citizen ? citizen->scale() : 0.0f;
}

float CreatureCombatModel::enemyScale() const { return enemyCitizen_ ? enemyCitizen_->scale() : 0.0f; }

String CreatureCombatModel::getAttackNameFromAttackType(int64_t) const { return "default"; }

int64_t CreatureCombatModel::getEnemyAttackType() const { return (RandomDraws::next() << 1) & 2; }

CreatureCombatDriveStar* CreatureCombatModel::getDragon(bool attacker) const {
    return attacker == isPlayerTurn_ ? playerDragon_.get() : enemyDragon_.get();
}

// ---- the attack ----

void CreatureCombatModel::setUpAttackColor(int64_t attackType) {
    Ref<Dictionary> colors = constant("subcategoryToTypeMap").as<Dictionary>();
    attackColor_ = colors ? colors->stringForKey(format("%lld", static_cast<long long>(attackType))) : String();
}

void CreatureCombatModel::setSelectedCitizen(const Ref<CreatureCitizen>& citizen) { selectedCitizen_ = citizen; }

void CreatureCombatModel::setEnemyCitizen(const Ref<CreatureCitizen>& citizen) { enemyCitizen_ = citizen; }

Ref<Dictionary> CreatureCombatModel::performAttack(int64_t attackType) {
    setUpAttackColor(attackType);
    const String attackName = getAttackNameFromAttackType(attackType);
    CreatureBoardManager& board = CreatureBoardManager::instance();
    const CitizenBase* fighter = playerDragon_ ? playerDragon_->citizen() : nullptr;
    Ref<Dictionary> result = fighter ? board.attackWithCitizen(fighter->citizenId(), enemyCitizen_.get(), selectedCell_.get(), attackType)
                                     : Ref<Dictionary>();
    Ref<Dictionary> answer = result ? result->mutableCopy() : Dictionary::mutableDictionary();
    if (result) {
        didWin_ = result->boolForKey("didWin");
        didLose_ = result->boolForKey("didLose");
        rewards_ = result->dictionaryForKey("rewards");
        setUpTapAttackPhase(attackName);
        answer->setObject(Value(true), Value("success"));
        return answer;
    }
    if (attackType == kUltimateAttack) {
        const String battle = board.battleType(enemyCitizen_.get());
        const auto* purchases = dynamic_cast<const PurchaseManagerBase*>(&PurchaseManagerRoot::instance());
        const int64_t held = purchases ? purchases->userCurrencyFromString(board.ultimateAttackCostType(battle)) : 0;
        if (held < board.ultimateAttackCostAmount(battle)) answer->setObject(Value(true), Value("insufficientAmount"));
    }
    answer->setObject(Value(false), Value("success"));
    return answer;
}

void CreatureCombatModel::setUpTapAttackPhase(const String& attackName) {
    Ref<Dictionary> steps = GameContext::instance().fightAnimationData();
    Ref<Array> list = steps ? steps->arrayForKey(attackName) : Ref<Array>();
    setUpAttack(list ? list : Array::mutableArray());
}

void CreatureCombatModel::setUpAttack(const Ref<Array>& steps) {
    currentStep_ = 0;
    attackTimings_ = steps;
    processAttackStep();
}

void CreatureCombatModel::processAttackStep() {
    if (!attackTimings_ || currentStep_ < 0 || static_cast<size_t>(currentStep_) >= attackTimings_->count()) {
        finishAttack();
        return;
    }
    Ref<Dictionary> step = attackTimings_->objectAtIndex(static_cast<size_t>(currentStep_)).as<Dictionary>();
    if (!step) step = Dictionary::mutableDictionary();
    CreatureCombatDriveStar* star = getDragon(step->stringForKey("target") != "enemy");
    const auto* fighter = star ? dynamic_cast<const CreatureCitizen*>(star->citizen()) : nullptr;
    Vertex offset{step->floatForKey("offsetX"), step->floatForKey("offsetY"), step->floatForKey("offsetZ")};
    if (fighter && fighter->miniBoss()) offset.y = step->floatForKey("miniBossOffsetY");
    if (step->boolForKey("useCitizenOffset")) {
        Ref<Dictionary> offsets = constant("battleParticleOffsets").as<Dictionary>();
        offset = vertexOf(offsets && fighter ? offsets->dictionaryForKey(format("%d", fighter->stageForScaling())).get() : nullptr);
    }
    // The enemy faces the other way: its x and z trade places.
    const Vertex turned = isPlayerTurn_ ? offset : Vertex{offset.z, offset.y, offset.x};
    const String action = step->stringForKey("action");
    const String name = step->stringForKey("name");
    if (star) {
        if (action == "showAnimation") {
            const int32_t plays = step->intForKey("numPlays");
            Ref<Dictionary> animation = Dictionary::with({{"file", Value(step->stringForKey("fileName"))}});
            star->startAnimation(animation.get(), animationBaseName(fighter), plays > 1 ? 1 : plays, 1.0f);
        } else if (action == "move") {
            star->move(plus(star->currentPosition(), turned));
        } else if (action == "playSound") {
            SoundEffect::playForAction(replacingSpecial(name, attackColor_));
        } else if (action == "shakeCamera") {
            startShaking();
        } else if (action == "shake") {
            star->startShakingMagnitude(step->doubleForKey("magnitude"), step->doubleForKey("time"));
        } else if (action == "fade") {
            star->setAlphaOverTime(step->doubleForKey("time"), !name.isNil());
        } else if (action == "showParticle") {
            Ref<Dictionary> prefixes = constant("fightingColorToParticlePrefixMap").as<Dictionary>();
            bool found = false;
            const Value prefix = prefixes && !attackColor_.isNil() ? prefixes->objectForKey(attackColor_, &found) : Value();
            star->showParticle(found && prefix.isString() ? replacingSpecial(name, prefix.string()) : name, turned);
        }
    }
    currentStep_ += 1;
    later(step->doubleForKey("delay"), &CreatureCombatModel::processAttackStep);
}

void CreatureCombatModel::finishAttack() {
    resetDragons();
    attackColor_ = "";
    later(kTurnDelay, isPlayerTurn_ ? &CreatureCombatModel::refreshSceneForEnemyTurn : &CreatureCombatModel::refreshSceneForPlayerTurn);
}

void CreatureCombatModel::refreshSceneForEnemyTurn() {
    isPlayerTurn_ = false;
    if (screen_) screen_->updateEnemyHealthBarWithAnimationEnabled(true);
    if (didWin_) {
        if (enemyDragon_) {
            enemyDragon_->move(plus(enemyDragon_->currentPosition(), Vertex{1, 0, 1}));
            enemyDragon_->setAlphaOverTime(kDefeatFade, false);
        }
        later(kEndViewDelay, &CreatureCombatModel::showWinView);
        return;
    }
    const int64_t type = getEnemyAttackType();
    setUpAttackColor(type);
    setUpTapAttackPhase(getAttackNameFromAttackType(type));
}

void CreatureCombatModel::refreshSceneForPlayerTurn() {
    isPlayerTurn_ = true;
    if (screen_) screen_->updatePlayerHealthBarWithAnimationEnabled(true);
    if (didLose_) {
        if (playerDragon_) {
            playerDragon_->move(plus(playerDragon_->currentPosition(), Vertex{1, 0, 1}));
            playerDragon_->setAlphaOverTime(kDefeatFade, false);
        }
        later(kEndViewDelay, &CreatureCombatModel::showLoseView);
        return;
    }
    if (screen_) screen_->animateShowPlayerControls();
}

void CreatureCombatModel::showWinView() {
    if (screen_) screen_->showWinCombatView();
}

void CreatureCombatModel::showLoseView() {
    if (screen_) screen_->showLoseCombatView();
}

// ---- the camera shake ----

void CreatureCombatModel::startShaking() {
    lastShakingTime_ = GameContextBase::instance().nowAsDouble();
    shakingMaxMagnitude_ = 1.0f;
    shakingDampRatio_ = 1.0f;
    shakingMagnitude_ = 1.5f;
    if (!renderLoopSelector_) {
        renderLoopSelector_ = RenderLoopSelector::renderLoopSelectorWithTarget(this, "updateShaking");
        GameControllerBase::instance().renderLoopSelectorManager().addRenderLoopSelector(renderLoopSelector_);
    }
}

void CreatureCombatModel::updateShaking() {
    SceneLayer* layer = DriveScene::instance().layerFromName(CreatureCombatDriveStar::kBattleLayer);
    VannicCameraBase* camera = layer ? layer->camera() : nullptr;
    if (camera) targetBeforeShaking_ = camera->animateToPosition();
    const double now = GameContextBase::instance().nowAsDouble();
    shakingMagnitude_ = std::min(static_cast<float>(shakingMagnitude_ - (now - lastShakingTime_) * shakingDampRatio_), shakingMaxMagnitude_);
    if (shakingMagnitude_ < 0.1f) {
        shakingMagnitude_ = 0;
        dropShakeCallback();
    }
    const double angle = (RandomDraws::next() % 360) * std::numbers::pi / 180.0;
    const double radius = ((RandomDraws::next() % 75) / 100.0 + 0.25) * shakingMagnitude_;
    const Vertex at{static_cast<float>(radius * std::cos(angle)), 0, static_cast<float>(radius * std::sin(angle))};
    if (camera) {
        camera->setPosition(at);
        camera->setAnimateToPosition(at);
    }
    lastShakingTime_ = now;
}
