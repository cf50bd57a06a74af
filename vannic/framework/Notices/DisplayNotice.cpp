#include "vannic/framework/Notices/DisplayNotice.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

BEGIN_METHODS(DisplayNotice)
METHOD("readyToShow", &DisplayNotice::readyToShow)
METHOD("allImages", &DisplayNotice::allImages)
METHOD("wasViewed", &DisplayNotice::wasViewed)
METHOD("wasAccepted", &DisplayNotice::wasAccepted)
END_METHODS
DEFINE_CLASS(MandatoryNotice)
DEFINE_CLASS(OptionalNotice)
DEFINE_CLASS(SaleNotice)
DEFINE_CLASS(GiftSaleNotice)
DEFINE_CLASS(StageEventBoostNotice)
BEGIN_METHODS(GachaEventNotice)
METHOD("getText", &GachaEventNotice::getText)
END_METHODS
DEFINE_CLASS(LimitedTimeItemNoticeBase)
DEFINE_CLASS(LimitedTimeItemNotice)
DEFINE_CLASS(ActiveNotice)
DEFINE_CLASS(WorldEventNotice)

namespace {
bool storeReady() { return StoreServices::instance().readyForTransaction(); }
}  // namespace

// ---- DisplayNotice ----

String DisplayNotice::requiredVC() const { return requiredVC_.isEmpty() ? String("GameViewController") : requiredVC_; }

bool DisplayNotice::screenAllowsNotice() const {
    return GameControllerServices::instance().inModeThatSupportsNotices(requiredVC()) && !TutorialHelper::service()->isUserInTutorial();
}

bool DisplayNotice::imagesCached() {
    bool missing = false;
    DownloadManager& downloads = DownloadManager::instance();
    const Ref<Array> images = allImages();
    for (const Value& image : *images) {
        const String name = image.string();
        if (downloads.isFileCached(name)) continue;
        downloads.loadFile(name);
        missing = true;
    }
    hasAttemptedLoad_ = true;
    return !missing;
}

bool DisplayNotice::readyToShow() { return baseReadyToShow(); }

void DisplayNotice::addImages(Array& images, std::initializer_list<String> names) {
    for (const String& name : names)
        if (!name.isEmpty()) images.addObject(Value(name));
}

Ref<Array> DisplayNotice::allImages() const {
    Ref<Array> images = Array::mutableArray();
    addImages(*images, {icon_});
    return images;
}

Ref<Array> DisplayNotice::noticesInList(const Array* list) {
    Ref<Array> notices = Array::mutableArray();
    if (!list) return notices;
    for (const Value& entry : *list) {
        if (entry.as<DisplayNotice>()) {
            notices->addObject(entry);
            continue;
        }
        const Dictionary* unknown = entry.ptr<Dictionary>();
        LOG_DIAG("Notices: skipping an entry of type \"%s\" that is no notice",
                 unknown ? unknown->objectForKey("type").string().c_str() : "");
    }
    return notices;
}

// ---- the subclasses ----

bool MandatoryNotice::readyToShow() {
    if (action_.hasPrefix("showOffers") && !storeReady()) return false;
    return baseReadyToShow();
}

Ref<Array> MandatoryNotice::allImages() const {
    Ref<Array> images = Array::mutableArray();
    addImages(*images, {icon(), buttonImage_, backgroundImage_});
    return images;
}

Ref<Array> OptionalNotice::allImages() const {
    Ref<Array> images = Array::mutableArray();
    addImages(*images, {icon(), backgroundImage_, headerImage_, buttonImage_});
    return images;
}

bool SaleNotice::readyToShow() { return storeReady() && baseReadyToShow(); }

bool GiftSaleNotice::readyToShow() { return storeReady() && baseReadyToShow(); }

bool StageEventBoostNotice::readyToShow() {
    if (!baseReadyToShow()) return false;
    Ref<Object> stageEvents = ClassFactory::instance().objectWithName("StageEventProtocol");
    if (!stageEvents || performSelector(stageEvents.get(), "eventExpired").boolValue()) return false;
    return !performSelector(stageEvents.get(), "getUserStageEventActivated").isNilOrNull();
}

String GachaEventNotice::getText() const {
    if (eventIsActive_) return "The gacha machines are in town! Check them out for awesome prizes!";
    const int64_t days = (static_cast<int64_t>(eventStartTime_) - GameContextBase::instance().now()) / 86400;
    return format("The gacha machines are coming to town! Look for them in %lld days for awesome prizes!",
                  static_cast<long long>(days));
}

bool LimitedTimeItemNoticeBase::readyToShow() {
    // An unknown item costs nothing.
    Ref<ItemBase> item = ItemBase::loadById(itemId_);
    const int64_t cost = item ? item->favorCost() : 0;
    if (cost == 0) return true;
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const int64_t favor = player ? player->favorAmount() : 0;
    if (favor < cost && !storeReady()) return false;
    if (GameContextBase::instance().isCurrentBoardForeign()) return false;
    return baseReadyToShow();
}

bool WorldEventNotice::readyToShow() { return imagesCached(); }

Ref<Array> WorldEventNotice::allImages() const {
    Ref<Array> images = DisplayNotice::allImages();
    Ref<Object> event = GameContextBase::instance().activeWorldEvent();
    if (event) addImages(*images, {performSelector(event.get(), "getBackgroundImageUrl").string()});
    return images;
}

const NoticeDialogClass* noticeDialogClass(const DisplayNotice& notice) {
    static const struct {
        const char* notice;
        NoticeDialogClass dialog;
    } kDialogs[] = {
        {"SaleNotice", {"SaleDialogView", "initWithSaleNotice:"}},
        {"GiftSaleNotice", {"GiftSaleDialogView", "initWithGiftSaleNotice:"}},
        {"LimitedTimeItemNotice", {"LimitedTimeItemDialogView", "initWithLimitedTimeItemNotice:"}},
        {"AnnouncementNotice", {"AnnouncementDialogView", "initWithAnnouncementNotice:"}},
    };
    for (const auto& row : kDialogs)
        if (notice.isKindOfClassNamed(row.notice)) return &row.dialog;
    return nullptr;
}
