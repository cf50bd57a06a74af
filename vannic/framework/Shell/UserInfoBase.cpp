#include "vannic/framework/Shell/UserInfoBase.h"

#include <algorithm>

#include "base/PAL/LevelScheduleMap.h"
#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

DEFINE_CLASS(UserInfoBase)

namespace {
constexpr int32_t kPowerUpRewardType = 12;
constexpr int32_t kCashAchievementType = 70;
constexpr int32_t kFavorAchievementType = 60;

GameContextBase& context() { return GameContextBase::instance(); }
Value constant(std::string_view name) { return context().appConstantForKey(name); }

// The display rule: the copy moves by the value's change and never stands above the value.
int64_t movedDisplay(int64_t display, int64_t oldValue, int64_t newValue) {
    return std::min(display + (newValue - oldValue), newValue);
}

String decimal(int64_t value) { return format("%lld", static_cast<long long>(value)); }
}  // namespace

UserInfoBase::UserInfoBase() : scheduleMaps_(Dictionary::mutableDictionary()) {}

// ---- accessors with rules ----

String UserInfoBase::avatar() const { return avatar_.isEmpty() ? constant("defaultAvatar").string() : avatar_; }

void UserInfoBase::setCash(int64_t cash) { setCash(cash, true); }

void UserInfoBase::setCash(int64_t cash, bool updateDisplay) {
    const int64_t old = cash_;
    cash_ = cash;
    if (updateDisplay) setDisplayCash(movedDisplay(displayCash_, old, cash));
}

void UserInfoBase::setDisplayCash(int64_t amount) {
    displayCash_ = std::min(amount, cash_);
    GameContextServices::instance().increaseAchievementRankIfNeeded(kCashAchievementType);
}

void UserInfoBase::setFavorAmount(int64_t amount) { setFavorAmount(amount, true); }

void UserInfoBase::setFavorAmount(int64_t amount, bool updateDisplay) {
    const int64_t old = favorAmount_;
    favorAmount_ = amount;
    if (updateDisplay) setDisplayFavor(movedDisplay(displayFavor_, old, amount));
}

void UserInfoBase::setDisplayFavor(int64_t amount) {
    displayFavor_ = std::min(amount, favorAmount_);
    GameContextServices::instance().increaseAchievementRankIfNeeded(kFavorAchievementType);
}

void UserInfoBase::adjustCashAmount(int64_t amount, bool updateDisplay) {
    setCash(cash_ - amount, updateDisplay);
    totalSpentCash_ += amount;
}

void UserInfoBase::adjustFavorAmount(int64_t amount, bool updateDisplay) {
    setFavorAmount(favorAmount_ - amount, updateDisplay);
    totalSpentFavorPoints_ += amount;
}

void UserInfoBase::setExperience(int64_t experience) { setExperience(experience, true); }

void UserInfoBase::setExperience(int64_t experience, bool updateDisplay) {
    const int64_t old = experience_;
    experience_ = experience;
    if (updateDisplay) setDisplayExperience(movedDisplay(displayExperience_, old, experience));
    _levelIsNotDirty_ = false;
}

void UserInfoBase::setDisplayExperience(int64_t amount) { displayExperience_ = std::min(amount, experience_); }

void UserInfoBase::setEnergy(int64_t energy) { setEnergy(energy, true); }

void UserInfoBase::setEnergy(int64_t energy, bool updateDisplay) {
    const int64_t old = energy_;
    energy_ = energy;
    if (updateDisplay) setDisplayEnergy(movedDisplay(displayEnergy_, old, energy));
}

void UserInfoBase::setDisplayEnergy(int64_t amount) { displayEnergy_ = std::clamp<int64_t>(amount, 0, std::max<int64_t>(energy_, 0)); }

void UserInfoBase::setUnlockedItemIds(const Mutable<Array>& ids) {
    unlockedItemIds_ = ids;
    unlockedItemIdSet_ = nullptr;
}

Mutable<Array> UserInfoBase::completedQuestIds() const {
    if (!completedQuestIds_) const_cast<UserInfoBase*>(this)->setCompletedQuestIds(Array::mutableArray());
    return completedQuestIds_;
}

Mutable<Dictionary> UserInfoBase::questProgressMap() const {
    if (!questProgressMap_) const_cast<UserInfoBase*>(this)->setQuestProgressMap(Dictionary::mutableDictionary(2));
    return questProgressMap_;
}

Mutable<Dictionary> UserInfoBase::savedState() const {
    if (!savedState_) const_cast<UserInfoBase*>(this)->setSavedState(Dictionary::mutableDictionary(5));
    return savedState_;
}

// ---- level ----

int64_t UserInfoBase::level() const {
    // Kept per record: one record's level never changes what another answers.
    if (_levelIsNotDirty_ && cachedLevel_ != -1) return cachedLevel_;
    Ref<Array> schedule = context().levelSchedule();
    int64_t level = schedule ? static_cast<int64_t>(schedule->count()) + 1 : 1;
    if (schedule) {
        for (size_t i = 0; i < schedule->count(); ++i) {
            if ((*schedule)[i].longLongValue() > experience_) {
                level = static_cast<int64_t>(i) + 1;
                break;
            }
        }
    }
    cachedLevel_ = level;
    const_cast<UserInfoBase*>(this)->_levelIsNotDirty_ = true;
    return level;
}

int32_t UserInfoBase::maxExperience() const {
    Ref<Array> schedule = context().levelSchedule();
    const int64_t position = level() - 1;
    if (!schedule || position < 0 || position >= static_cast<int64_t>(schedule->count())) return -1;
    return (*schedule)[static_cast<size_t>(position)].intValue();
}

// ---- level schedules ----

int64_t UserInfoBase::maxForLevel(int64_t level, const Dictionary* schedule, const String& key) const {
    Ref<LevelScheduleMap> map = scheduleMaps_->objectForKey(key).as<LevelScheduleMap>();
    if (!map) {
        map = make<LevelScheduleMap>();
        scheduleMaps_->setObject(Value(map), Value(key));
    }
    return map->maxForLevel(level, schedule);
}

int64_t UserInfoBase::nextLevelIncrease(int64_t level, const Dictionary* schedule, const String& key) const {
    Ref<LevelScheduleMap> map = scheduleMaps_->objectForKey(key).as<LevelScheduleMap>();
    if (!map) {
        map = make<LevelScheduleMap>();
        scheduleMaps_->setObject(Value(map), Value(key));
    }
    return map->nextIncreaseLevel(level, schedule);
}

int64_t UserInfoBase::maxFactories() const {
    return maxForLevel(level(), context().factorySchedule().get(), "factoryScheduleMap");
}

int64_t UserInfoBase::nextFactoryIncreaseLevel() const {
    return nextLevelIncrease(level(), context().factorySchedule().get(), "factoryScheduleMap");
}

int64_t UserInfoBase::cashRedemptionBasisAtCurrentLevel() const {
    return maxForLevel(level(), context().cashRedemptionSchedule().get(), "cashRedemptionScheduleMap");
}

int64_t UserInfoBase::foodRedemptionBasisAtCurrentLevel() const {
    return maxForLevel(level(), context().foodRedemptionSchedule().get(), "foodRedemptionScheduleMap");
}

// ---- energy ----

int64_t UserInfoBase::maxEnergyAtLevel(int64_t level) const {
    return maxEnergyBonusAtLevel(level) + level * constant("maxEnergyLevelIncrement").longLongValue() +
           constant("defaultMaxEnergy").longLongValue();
}

int64_t UserInfoBase::maxEnergyBonusAtLevel(int64_t level) const {
    Ref<Dictionary> schedule = context().energySchedule();
    return schedule ? maxForLevel(level, schedule.get(), "energyScheduleMap") : maxEnergy_;
}

int64_t UserInfoBase::maxEnergy() const { return maxEnergyAtLevel(level()); }

int64_t UserInfoBase::maxAutoGenEnergy() const {
    Ref<Dictionary> schedules = context().schedules();
    Ref<Dictionary> autoGen = schedules ? schedules->objectForKey("autoGenEnergySchedule").as<Dictionary>() : Ref<Dictionary>();
    return autoGen ? maxForLevel(level(), autoGen.get(), "autoGenEnergyScheduleMap") : maxEnergy();
}

int64_t UserInfoBase::nextEnergyIncreaseLevel() const {
    Ref<Dictionary> schedule = context().energySchedule();
    return schedule ? nextLevelIncrease(level(), schedule.get(), "energyScheduleMap") : -1;
}

int64_t UserInfoBase::energy() const { return const_cast<UserInfoBase*>(this)->addToEnergy(0, false, true); }

int64_t UserInfoBase::addToEnergy(int64_t amount, bool allowOverMax, bool updateDisplay) {
    const int64_t increment = constant("energyIncrement").longLongValue();
    const int64_t recoveryTime = constant("energyRecoveryTime").longLongValue();
    const int64_t old = energy_;
    const int64_t max = maxEnergy();

    Ref<Dictionary> step = computeValueFromCheckpoint(energyLastCheckpoint_, old, recoveryTime, increment, max);
    energyLastCheckpoint_ = step->longLongForKey("newCheckpoint");
    const int64_t cap = maxAutoGenEnergy();
    if (energy_ < cap) energy_ = std::min(cap, static_cast<int64_t>(step->longLongForKey("newValue")));

    const int64_t current = energy_;
    // Held at the 64-bit limits: a credit from game data may be any size.
    const int64_t sum = MathUtil::saturatingAdd(current, amount);
    if (allowOverMax) energy_ = sum;
    else if (current < max) energy_ = std::min(max, sum);
    else if (amount < 0) energy_ = sum;

    if (updateDisplay)
        displayEnergy_ = std::min(MathUtil::saturatingAdd(displayEnergy_, MathUtil::saturatingSubtract(energy_, old)), energy_);
    return energy_;
}

Ref<Dictionary> UserInfoBase::computeValueFromCheckpoint(int64_t checkpoint, int64_t lastValue, int64_t timePeriod,
                                                         int64_t increment, int64_t maxValue) {
    const int64_t now = context().now();
    auto answer = [](int64_t value, int64_t newCheckpoint) {
        return Dictionary::with({{"newValue", Value(static_cast<long long>(value))},
                                 {"newCheckpoint", Value(static_cast<int32_t>(newCheckpoint))}});
    };
    if (maxValue != 0 && lastValue == maxValue) return answer(maxValue, now);
    if (checkpoint == 0 || timePeriod == 0 || now <= checkpoint) return answer(lastValue, now);
    Ref<Dictionary> units = timeUnitBetweenTime(now, checkpoint, timePeriod);
    const int64_t gain = units->longLongForKey("units") * increment;
    int64_t value = gain >= 1 && lastValue + gain > 0 ? lastValue + gain : lastValue;
    if (maxValue != 0) {
        value = std::min(value, maxValue);
        // At the maximum the part period already run is dropped.
        if (timePeriod >= 1 && value == maxValue) return answer(maxValue, now);
    }
    return answer(value, now - units->longLongForKey("remainder"));
}

Ref<Dictionary> UserInfoBase::timeUnitBetweenTime(int64_t first, int64_t second, int64_t timePeriod) {
    const int64_t difference = first - second;
    const int64_t units = timePeriod == 0 ? 0 : difference / timePeriod;
    return Dictionary::with({{"units", Value(static_cast<long long>(units))},
                             {"remainder", Value(static_cast<long long>(difference - units * timePeriod))}});
}

int32_t UserInfoBase::energyNextUpdateInSeconds() const {
    const int64_t recoveryTime = constant("energyRecoveryTime").longLongValue();
    if (recoveryTime == 0) return -1;
    const int64_t elapsed = context().now() - energyLastCheckpoint_;
    return static_cast<int32_t>(recoveryTime - elapsed % recoveryTime);
}

// ---- stored items ----

Ref<Object> UserInfoBase::storedItemForId(int32_t itemId) const {
    return Ref<Object>(context().storedItems()->objectForKey(decimal(itemId)).object());
}

void UserInfoBase::spendItemRequirements(const Object& item, int32_t quantity) {
    Ref<Dictionary> requirements = valueForKey(item, "itemRequirements").as<Dictionary>();
    if (!requirements) return;
    for (const auto& entry : *requirements) {
        unstoreItem(entry.key.intValue(), requirements->longLongForKey(entry.key) * quantity);
    }
}

bool UserInfoBase::unstoreItem(int32_t itemId, int64_t quantity) {
    if (quantity < 0) {
        // Taking out a negative amount would add items.
        LOG_DIAG("storage: refused to unstore %lld of item %d", static_cast<long long>(quantity), itemId);
        return false;
    }
    GameContextServices& services = GameContextServices::instance();
    Ref<Object> item = services.itemWithId(itemId);
    if (!item) return false;
    const int32_t unrotated = services.unrotatedItemId(*item);
    if (unrotated == 0) return false;
    Ref<Object> stored = storedItemForId(unrotated);
    if (!stored) return false;
    const int64_t count = valueForKey(*stored, "count").longLongValue();
    if (count < quantity) return false;
    if (count == quantity) context().storedItems()->removeObjectForKey(decimal(unrotated));
    else setValueForKey(*stored, Value(static_cast<long long>(count - quantity)), "count");
    return true;
}

bool UserInfoBase::useItemFromInventory(int32_t itemId) {
    GameContextServices& services = GameContextServices::instance();
    Ref<Object> item = services.itemWithId(itemId);
    if (!item || !services.isPowerUp(*item)) return false;
    Ref<Object> stored = storedItemForId(valueForKey(*item, "id").intValue());
    if (!stored || valueForKey(*stored, "count").longLongValue() < 1) return false;
    if (!services.applyPowerUp(*item, 1)) return false;
    unstoreItem(itemId);
    Ref<UseItemChangeEvent> event = make<UseItemChangeEvent>();
    event->time = context().now();
    event->itemId = itemId;
    context().addChangeEvent(*event);
    return true;
}

int32_t UserInfoBase::countPowerUpItemOfType(int32_t type) const {
    GameContextServices& services = GameContextServices::instance();
    int64_t total = 0;
    for (const auto& entry : *context().storedItems()) {
        const Object* stored = entry.value.object();
        if (!stored) continue;
        Ref<Object> item = services.itemWithId(valueForKey(*stored, "itemId").intValue());
        if (!item || valueForKey(*item, "rewardType").intValue() != kPowerUpRewardType ||
            valueForKey(*item, "rewardValue").intValue() != type)
            continue;
        total += valueForKey(*stored, "count").longLongValue();
    }
    return static_cast<int32_t>(total);
}

bool UserInfoBase::hasPowerUpItemOfType(int32_t type) const {
    GameContextServices& services = GameContextServices::instance();
    for (const auto& entry : *context().storedItems()) {
        const Object* stored = entry.value.object();
        if (!stored || valueForKey(*stored, "count").longLongValue() <= 0) continue;
        Ref<Object> item = services.itemWithId(valueForKey(*stored, "itemId").intValue());
        if (item && valueForKey(*item, "rewardType").intValue() == kPowerUpRewardType &&
            valueForKey(*item, "rewardValue").intValue() == type)
            return true;
    }
    return false;
}

void UserInfoBase::unlockItem(const Value& itemId) {
    if (!unlockedItemIds_) {
        setUnlockedItemIds(Array::mutableWith({itemId}));
        return;
    }
    unlockedItemIds_->addObject(itemId);
    if (unlockedItemIdSet_) unlockedItemIdSet_->addObject(itemId);
}

bool UserInfoBase::isItemUnlocked(const Value& itemId) {
    if (!unlockedItemIdSet_) unlockedItemIdSet_ = Set::withArray(unlockedItemIds_.get(), true);
    return unlockedItemIdSet_->containsObject(itemId);
}

// ---- the rest of the record ----

void UserInfoBase::addToSkillScore(int64_t points, int64_t skillType) {
    Ref<Dictionary> state = savedState();
    Ref<Dictionary> skills = state->objectForKey("skills").as<Dictionary>();
    if (!skills || !skills->isMutable()) {
        skills = skills ? skills->mutableCopy() : Dictionary::mutableDictionary(5);
        state->setObject(Value(skills), "skills");
    }
    const String key = format("%ld", static_cast<long>(skillType));
    Ref<Dictionary> held = skills->dictionaryForKey(key);
    const bool found = held && skills->containsKey(key);
    const long long score = found ? held->longLongForKey("score") : 0;
    const long long level = found ? held->longLongForKey("level") : 1;
    skills->setObject(Value(Dictionary::with({{"score", Value(score + points)}, {"level", Value(level)}})), Value(key));
}

bool UserInfoBase::isNeighborProfile(const Object& profile) const {
    Ref<Array> members = context().groupMembers();
    if (!members) return false;
    const int accountId = valueForKey(profile, "accountId").intValue();
    for (const Value& member : *members) {
        const Dictionary* entry = member.ptr<Dictionary>();
        if (entry && entry->intForKey("accountId") == accountId) return true;
    }
    return false;
}

int64_t UserInfoBase::socialPointsAmount() const {
    Ref<Object> stored = storedItemForId(constant("socialPointsItemId").intValue());
    return stored ? valueForKey(*stored, "count").longLongValue() : 0;
}

void UserInfoBase::deductSocialPointsAmount(int64_t amount) {
    if (socialPointsAmount() >= amount) unstoreItem(constant("socialPointsItemId").intValue(), amount);
}

bool UserInfoBase::incentivizeFBLogin() const {
    Ref<UserInfoBase> player = context().userInfo();
    if (player && player->receivedFbInitialLoginBonus()) return false;
    return constant("facebookInitialLoginBonusEnabled").boolValue();
}

String UserInfoBase::happinessIconForRatio(float ratio) {
    if (ratio >= constant("happinessVeryHappy").floatValue()) return "happiness_icon_4.png";
    if (ratio >= constant("happinessHappy").floatValue()) return "happiness_icon_3.png";
    if (ratio >= constant("happinessNeutral").floatValue()) return "happiness_icon_2.png";
    return "happiness_icon_1.png";
}
