#include "vannic/framework/Achievements/UserAchievement.h"

#include <climits>
#include <string>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Achievements/Achievement.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

DEFINE_CLASS(AchievementServices)
BEGIN_METHODS(UserAchievement)
METHOD("checkForServerUpdate:", &UserAchievement::checkForServerUpdate)
END_METHODS

namespace {
Ref<UserInfoBase> rankPlayer() { return GameContextBase::instance().userInfo(); }

// The player's ranks, made mutable in place when the server's record is not.
Ref<Dictionary> serverRanks(UserInfoBase& player) {
    Ref<Dictionary> ranks = player.achievementRanks();
    if (!ranks || !ranks->isMutable()) {
        ranks = ranks ? ranks->mutableCopy() : Dictionary::mutableDictionary();
        player.setAchievementRanks(ranks);
    }
    return ranks;
}

// The owned counts (category, then subcategory, then count) the achievement admits.
int64_t itemCountSum(const Achievement& achievement, const Dictionary* counts) {
    if (!counts) return 0;
    int64_t sum = 0;
    for (const Dictionary::Entry& byCategory : *counts) {
        const Dictionary* subcategories = byCategory.value.ptr<Dictionary>();
        if (!subcategories) continue;
        const int32_t category = byCategory.key.intValue();
        for (const Dictionary::Entry& entry : *subcategories)
            if (achievement.isItemCountedWithCategory(category, entry.key.intValue())) sum = MathUtil::saturatingAdd(sum, entry.value.longLongValue());
    }
    return sum;
}

void logSyncError(const Dictionary& local, const Dictionary* server) {
    LOG_DIAG("Discovered an achievement rank sync error: client='%@' server='%@'", &local, server);
}
}  // namespace

UserAchievement::UserAchievement(const Dictionary* ranks) {
    if (ranks) rankByAchievementType_ = ranks->mutableCopy();
}

Ref<UserAchievement> UserAchievement::current() { return cast<UserAchievement>(GameContextBase::instance().userAchievements()); }

int32_t UserAchievement::rankForType(int32_t type) const { return rankByAchievementType_->intForKey(std::to_string(type)); }

void UserAchievement::setRank(int32_t rank, int32_t type) {
    rankByAchievementType_->setObject(Value(String(std::to_string(rank))), Value(String(std::to_string(type))));
}

int64_t UserAchievement::currentValueForType(int32_t type) const {
    Ref<UserInfoBase> player = rankPlayer();
    if (!player) return 0;
    switch (type) {
        case 10: return player->totalHarvestings();
        case 20: return static_cast<int64_t>(player->groupSize()) - 1;
        case 30: return player->totalSentGifts();
        case 40: return player->totalCollectedGifts();
        case 50: return player->totalWaterings();
        case 60: return player->totalSpentFavorPoints();
        case 70: return player->totalSpentCash();
        case 80: return player->totalCollectedFood();
        default: break;
    }
    Ref<Achievement> achievement = Achievement::achievementForType(type);
    if (!achievement || !achievement->isItemCountAchievement()) return 0;
    Ref<Dictionary> counts = BoardManagerBase::instance().itemCountByCategory();
    return itemCountSum(*achievement, counts.get());
}

int64_t UserAchievement::valueIncreaseNeededForType(int32_t type) const {
    Ref<Achievement> achievement = Achievement::achievementForType(type);
    const int32_t reached = rankForType(type);
    Ref<AchievementRank> next = achievement && reached < INT32_MAX ? achievement->achievementRankForRank(reached + 1) : Ref<AchievementRank>();
    if (!next || next->threshold() <= 0) return 0;
    const int64_t needed = MathUtil::saturatingSubtract(next->threshold(), currentValueForType(type));
    return needed > 0 ? needed : 0;
}

void UserAchievement::increaseRankIfNeeded(int32_t type, bool applyReward, bool showDialog) {
    Ref<UserAchievement> ranks = current();
    if (ranks) increaseRankIfNeeded(type, ranks->currentValueForType(type), applyReward, showDialog);
}

void UserAchievement::increaseRankIfNeeded(int32_t type, int64_t value, bool applyReward, bool showDialog) {
    Ref<UserAchievement> ranks = current();
    Ref<Achievement> achievement = Achievement::achievementForType(type);
    if (!ranks || !achievement) return;
    // One pass climbs every rank the value reaches, paying each in turn.
    bool raised = false;
    for (;;) {
        const int32_t reached = ranks->rankForType(type);
        if (reached == INT32_MAX) break;
        Ref<AchievementRank> next = achievement->achievementRankForRank(reached + 1);
        if (!next || next->threshold() < 1 || value < next->threshold()) break;
        ranks->setRank(reached + 1, type);
        if (applyReward) next->applyRewards();
        raised = true;
    }
    if (!raised) return;
    const int32_t finalRank = ranks->rankForType(type);
    if (showDialog) AchievementServices::instance().showUnlockDialog(*achievement, finalRank);
    if (Ref<UserInfoBase> player = rankPlayer())
        serverRanks(*player)->setObject(Value(String(std::to_string(finalRank))), Value(String(std::to_string(type))));
}

void UserAchievement::increaseItemCountRankIfNeeded(bool applyReward, bool showDialog) {
    Ref<UserAchievement> ranks = current();
    Ref<Dictionary> all = GameContextBase::instance().achievements();
    if (!ranks || !all) return;
    int32_t gained = 0;
    Ref<Dictionary> counts = BoardManagerBase::instance().itemCountByCategory();
    for (const Dictionary::Entry& entry : *all) {
        const Achievement* achievement = entry.value.ptr<Achievement>();
        if (!achievement || !achievement->isItemCountAchievement()) continue;
        const int64_t sum = itemCountSum(*achievement, counts.get());
        if (sum <= 0) continue;
        const int32_t before = ranks->rankForType(achievement->type());
        increaseRankIfNeeded(achievement->type(), sum, applyReward, showDialog);
        gained += ranks->rankForType(achievement->type()) - before;
    }
    if (gained == 0) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<CheckForItemCountAchievement> event = make<CheckForItemCountAchievement>();
    event->time = context.now();
    event->newRanks = gained;
    context.addChangeEvent(*event);
}

void UserAchievement::checkForServerUpdate(bool) {
    Ref<UserInfoBase> player = rankPlayer();
    Ref<Dictionary> server = player ? player->achievementRanks() : Ref<Dictionary>();
    if (server && server->isEqual(rankByAchievementType_.get())) return;
    if (server) {
        for (const Dictionary::Entry& entry : *server) {
            const int32_t type = entry.key.intValue();
            const int32_t serverRank = entry.value.intValue(), localRank = rankForType(type);
            if (localRank < serverRank) {
                if (Ref<Achievement> achievement = Achievement::achievementForType(type))
                    AchievementServices::instance().showUnlockDialog(*achievement, serverRank);
                setRank(serverRank, type);
            } else if (serverRank < localRank) {
                logSyncError(*rankByAchievementType_, server.get());
            }
        }
    }
    if ((server ? server->count() : 0) < rankByAchievementType_->count()) logSyncError(*rankByAchievementType_, server.get());
}
