#include "vannic/framework/Achievements/Achievement.h"

#include <string>

#include "base/PAL/MathUtil.h"

#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

DEFINE_CLASS(AchievementRank)
DEFINE_CLASS(Achievement)

void AchievementRank::applyRewards() const {
    if (Ref<UserInfoBase> player = GameContextBase::instance().userInfo()) {
        player->setCash(MathUtil::saturatingAdd(player->cash(), rewardCash_));
        player->setExperience(MathUtil::saturatingAdd(player->experience(), rewardExperience_));
        player->setFavorAmount(MathUtil::saturatingAdd(player->favorAmount(), rewardFavorPoints_));
    }
    if (rewardItemId_ != 0) BoardManagerBase::instance().storeItem(rewardItemId_, 1);
}

Ref<Achievement> Achievement::achievementForType(int32_t type) {
    Ref<Dictionary> all = GameContextBase::instance().achievements();
    return all ? all->objectForKey(std::to_string(type)).as<Achievement>() : Ref<Achievement>();
}

bool Achievement::isEnabled() {
    Ref<Dictionary> all = GameContextBase::instance().achievements();
    return all && !all->isEmpty();
}

Ref<AchievementRank> Achievement::achievementRankForRank(int32_t rank) const {
    return ranks_ ? ranks_->objectForKey(std::to_string(rank)).as<AchievementRank>() : Ref<AchievementRank>();
}

bool Achievement::isItemCountedWithCategory(int32_t category, int32_t subcategory) const {
    if (!categories_) return false;
    const Value entry = categories_->objectForKey(std::to_string(category));
    if (entry.isString()) return true;
    const Array* subcategories = entry.ptr<Array>();
    if (!subcategories) return false;
    const std::string wanted = std::to_string(subcategory);
    for (const Value& element : *subcategories)
        if (element.isString() && element.string().str() == wanted) return true;
    return false;
}

int32_t Achievement::maxRank() const { return ranks_ ? static_cast<int32_t>(ranks_->count()) : 0; }

int Achievement::compareByDisplayOrder(const Achievement& other) const {
    if (displayOrder_ == other.displayOrder_) return 0;
    return displayOrder_ < other.displayOrder_ ? -1 : 1;
}
