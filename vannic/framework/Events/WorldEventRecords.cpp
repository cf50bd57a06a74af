#include "vannic/framework/Events/WorldEventRecords.h"

#include <algorithm>

#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

BEGIN_METHODS(WorldEvent)
METHOD("id", &WorldEvent::id)
METHOD("itemId", &WorldEvent::itemId)
METHOD("userCount", &WorldEvent::userCount)
METHOD("getWorldEventTitle", &WorldEvent::getWorldEventTitle)
METHOD("getBackgroundImageUrl", static_cast<String (WorldEvent::*)() const>(&WorldEvent::getBackgroundImageUrl))
METHOD("getBackgroundImageUrl:", static_cast<String (WorldEvent::*)(const String&) const>(&WorldEvent::getBackgroundImageUrl))
METHOD("getResourceIconUrl", &WorldEvent::getResourceIconUrl)
METHOD("isActive", &WorldEvent::isActive)
METHOD("isEnded", &WorldEvent::isEnded)
METHOD("isFinished", &WorldEvent::isFinished)
END_METHODS
DEFINE_CLASS(WorldEventCommunityCount)

int32_t WorldEvent::tierCount(const Array* thresholds, const Array* rewards) {
    if (!thresholds || !rewards) return 0;
    return static_cast<int32_t>(std::min(thresholds->count(), rewards->count()));
}

double WorldEvent::numberAt(const Array* list, int32_t index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->count()) return 0;
    return list->objectAtIndex(static_cast<size_t>(index)).doubleValue();
}

Ref<Dictionary> WorldEvent::rewardAt(const Array* rewards, int32_t index) {
    if (!rewards || index < 0 || static_cast<size_t>(index) >= rewards->count()) return {};
    return rewards->objectAtIndex(static_cast<size_t>(index)).as<Dictionary>();
}

String WorldEvent::infoText(const String& key) const { return info_ ? info_->stringForKey(key) : String(); }

String WorldEvent::getWorldEventTitle() const { return infoText("titleText"); }

String WorldEvent::getBackgroundImageUrl(const String& key) const {
    const String name = infoText(key);
    if (name.isEmpty()) return {};
    return ImageUtil::uiKitImageUrlWithFolderName("worldevent", name);
}

String WorldEvent::getResourceIconUrl() const {
    const String path = infoText("resourceIconImagePath");
    if (!path.isEmpty()) return path;
    if (const Ref<ItemBase> item = ItemBase::loadById(itemId_)) return ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath());
    return path;
}

bool WorldEvent::isActiveAt(int64_t time, int64_t level) const {
    return startTime_ <= time && time <= endAccumulationTime_ && level >= minLevel_;
}

bool WorldEvent::isEndedAt(int64_t time, int64_t level) const { return time >= endAccumulationTime_ && level >= minLevel_; }

bool WorldEvent::isFinished() const {
    GameContextBase& context = GameContextBase::instance();
    const auto* active = dynamic_cast<const WorldEvent*>(context.activeWorldEvent().get());
    const auto* community = dynamic_cast<const WorldEventCommunityCount*>(context.activeWorldEventCommunityCount().get());
    const int32_t userTiers = userTierCount(), communityTiers = communityTierCount();
    if (userTiers == 0 || communityTiers == 0) return false;
    const double communityCount = community ? community->communityCount() : 0;
    const double userCount = active ? active->userCount() : 0;
    return communityCount >= numberAt(communityThresholds_.get(), communityTiers - 1) &&
           userCount >= numberAt(userThresholds_.get(), userTiers - 1);
}

void WorldEvent::ensureCompletedRewards() {
    if (!completedUserRewards_ || !completedUserRewards_->isMutable())
        setCompletedUserRewards(completedUserRewards_ ? completedUserRewards_->mutableCopy() : Dictionary::mutableDictionary());
    if (!completedCommunityRewards_ || !completedCommunityRewards_->isMutable())
        setCompletedCommunityRewards(completedCommunityRewards_ ? completedCommunityRewards_->mutableCopy()
                                                                : Dictionary::mutableDictionary());
}

int64_t WorldEvent::now() { return GameContextBase::instance().now(); }

int64_t WorldEvent::playerLevel() {
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return player ? player->level() : 0;
}

void registerWorldEventRecordClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<WorldEvent>();
    models.registerClass<WorldEventCommunityCount>();
}
