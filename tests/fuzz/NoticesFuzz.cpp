// Arbitrary bytes as the game data's notice lists: every record the JSON makes, kept or
// left out by the list reader, asked for its images, its readiness (store open and
// closed), its texts and the dialog class it would get. Nothing may crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Notices/DynamicDialogs.h"
#include "vannic/framework/Notices/Notices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

namespace {

class FuzzOpenStore : public StoreServices {
public:
    bool open = false;
    bool readyForTransaction() const override { return open; }
    bool isProductValid(const String&) const override { return open; }
    String localizedPrice(const String&) const override { return open ? String("$1.99") : String(); }
};

// A screen that takes notices, so that images are asked for.
class FuzzNoticeScreen : public GameControllerServices {
public:
    bool inModeThatSupportsNotices(const String&) override { return true; }
};

// Nothing is fetched.
class FuzzNoDownloads : public Object, public DownloadControlDelegate {
public:
    bool shouldSkipDownloadingFile(const String&, const String&, int32_t) override { return true; }
};

void makeNoticeGame() {
    registerFoundationClasses();
    registerNoticeClasses();
    Log::setSink([](std::string_view) {});
    JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    SingletonSlot<GameControllerServices>::install(make<FuzzNoticeScreen>());
    static Ref<FuzzNoDownloads> noDownloads = make<FuzzNoDownloads>();
    DownloadManager::instance().addDownloadControlDelegate(noDownloads.get());
}

void exercise(DisplayNotice& notice) {
    notice.allImages();
    notice.readyToShow();
    if (auto* announcement = dynamic_cast<AnnouncementNotice*>(&notice)) announcement->text();
    if (auto* gacha = dynamic_cast<GachaEventNotice*>(&notice)) gacha->getText();
    if (auto* item = dynamic_cast<DynamicItemNotice*>(&notice)) item->item();
    DynamicDialogViewBase::dialogClassForNotice(notice);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeNoticeGame(), true);
    (void)ready;
    const Value tree = parseTree(JsonParser::JSONValue(String(std::string_view(reinterpret_cast<const char*>(bytes), size))));
    Ref<Array> list = tree.as<Array>();
    if (!list) list = Array::with({tree});
    Ref<FuzzOpenStore> store = make<FuzzOpenStore>();
    SingletonSlot<StoreServices>::install(store);
    for (bool open : {false, true}) {
        store->open = open;
        // Held here: a range over the temporary would outlive it.
        const Ref<Array> notices = DisplayNotice::noticesInList(list.get());
        for (const Value& entry : *notices)
            if (DisplayNotice* notice = entry.ptr<DisplayNotice>()) exercise(*notice);
    }
    SingletonSlot<StoreServices>::reset();
    return 0;
}
