#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Combat/RegionBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/RandomDraws.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Combat/CreatureBackgroundModel.h"
#include "vannic/lumora/Combat/CreatureCombatDriveStar.h"
#include "vannic/lumora/Combat/CreatureCombatModel.h"
#include "vannic/lumora/Items/CreatureItem.h"

DEFINE_CLASS(CombatModel)

namespace {
// The image data of the mini boss's level; nil for any other enemy.
Ref<Dictionary> miniBossImageData(const CreatureCitizen* enemy) {
    const auto* citizen = dynamic_cast<const Citizen*>(enemy);
    if (!citizen || !citizen->miniBoss()) return {};
    Ref<Level> level = Level::loadById(citizen->levelId());
    Ref<LevelView> view = level ? level->levelView() : Ref<LevelView>();
    return view ? view->levelImageData() : Ref<Dictionary>();
}
}  // namespace

void CombatModel::initWithCitizen(CreatureCitizen* citizen, CreatureCitizen* enemy, CreatureCell* cell) {
    CreatureCombatModel::initWithCitizen(citizen, enemy, cell);
    levelId_ = 0;
}

void CombatModel::updateLevelId(int32_t levelId) {
    levelId_ = levelId;
    Ref<Level> level = Level::loadById(levelId);
    Ref<RegionBase> region = level ? RegionBase::loadById(level->regionId()) : Ref<RegionBase>();
    Ref<Dictionary> images = region ? region->imageData() : Ref<Dictionary>();
    if (background()) background()->updateBackgroundFile(images ? images->stringForKey("combatBackground") : String());
}

String CombatModel::getAttackNameFromAttackType(int64_t attackType) const {
    return attackType == kUltimateAttack ? String("attackUltimate") : CreatureCombatModel::getAttackNameFromAttackType(attackType);
}

int64_t CombatModel::getEnemyAttackType() const {
    Ref<CreatureItem> item = enemyCitizen() ? cast<CreatureItem>(enemyCitizen()->item()) : Ref<CreatureItem>();
    Ref<Array> elements = item ? item->types() : Ref<Array>();
    if (!elements || elements->isEmpty()) return 0;
    const Value element = elements->objectAtIndex(RandomDraws::next() % elements->count());
    Ref<Dictionary> types = GameContextBase::instance().appConstantForKey("typeToSubcategoryMap").as<Dictionary>();
    return types && element.isString() ? types->longLongForKey(element.string()) : 0;
}

float CombatModel::enemyScale() const {
    Ref<Dictionary> images = miniBossImageData(enemyCitizen());
    const float scale = images ? images->floatForKey("miniBossScale") : 0.0f;
    return scale > 0 ? scale : CreatureCombatModel::enemyScale();
}

Vertex CombatModel::getEnemyOffset() const {
    const auto* citizen = dynamic_cast<const Citizen*>(enemyCitizen());
    if (!citizen || !citizen->miniBoss()) return CreatureCombatModel::getEnemyOffset();
    Ref<Dictionary> images = miniBossImageData(citizen);
    return images ? Vertex{images->floatForKey("miniBossXOffset"), images->floatForKey("miniBossYOffset"), images->floatForKey("miniBossZOffset")}
                  : Vertex{};
}
