// Arbitrary bytes as the game data's "ads" dictionary: every record of every section asked
// for its readiness, whether its app is on the device and where its ping would go, a
// billboard's anchors, the manager's list of dialog ads and the promotion button's count
// read from it. Nothing may crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

// Nothing is fetched.
class FuzzNoAdDownloads : public Object, public DownloadControlDelegate {
public:
    bool shouldSkipDownloadingFile(const String&, const String&, int32_t) override { return true; }
};

void makePromotionGame() {
    registerFoundationClasses();
    registerPromotionClasses();
    Log::setSink([](std::string_view) {});
    JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    static Ref<FuzzNoAdDownloads> noDownloads = make<FuzzNoAdDownloads>();
    DownloadManager::instance().addDownloadControlDelegate(noDownloads.get());
}

void exerciseAd(const Value& entry) {
    if (auto* ad = entry.ptr<ExecutablePromotionAd>()) {
        ad->launchable();
        ExecutablePromotionAd::engagementUrlWithLocation(ad->engagementUrl(), "fuzz");
    }
    if (auto* dialog = entry.ptr<PromotionAdDialog>()) dialog->isReady();
    if (auto* bar = entry.ptr<PromotionAdBarItem>(); bar && bar->dialogAd()) bar->dialogAd()->isReady();
    if (auto* icon = entry.ptr<PromotionAdNewsIcon>()) icon->isReady();
    if (auto* row = entry.ptr<PromotionAdSocialRow>()) row->actionButtonText();
    if (auto* avatar = entry.ptr<PromotionAdAvatar>()) avatar->isReady();
    if (auto* billboard = entry.ptr<PromotionAdBillboard>()) {
        billboard->isReady();
        PromotionAdBillboardDriveStar::anchors(*billboard, Vertex{10, 0, 21.5f}, false);
        PromotionAdBillboardDriveStar::stillBuildType(*billboard);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makePromotionGame(), true);
    (void)ready;
    const Value tree = parseTree(JsonParser::JSONValue(String(std::string_view(reinterpret_cast<const char*>(bytes), size))));
    Ref<Dictionary> ads = tree.as<Dictionary>();
    if (!ads) return 0;
    GameContextBase& context = GameContextBase::instance();
    context.setAds(Mutable<Dictionary>(ads->mutableCopy()));
    for (const char* section : {"dialog", "bar", "menu", "newsIcon", "avatar", "billboard"}) {
        const Ref<Dictionary> inner = ads->objectForKey(section).as<Dictionary>();
        const Ref<Array> list = inner ? inner->objectForKey("ads").as<Array>() : nullptr;
        if (list)
            for (const Value& entry : *list) exerciseAd(entry);
    }
    PromotionManager manager;
    if (const Ref<Array> dialogs = manager.adDialogs())
        for (const Value& entry : *dialogs) exerciseAd(entry);
    Ref<PromotionButtonView> button = make<PromotionButtonView>();
    button->showPromotionButton(true);
    context.setAds(Mutable<Dictionary>());
    return 0;
}
