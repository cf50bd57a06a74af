// Outside data of the local notifications: the first byte picks the reader. 0: the bytes
// as one archived entry of the kept queue ("localNotifications") and as the platform's
// kept list; 1: the bytes as JSON game data's lapsed notifications. Nothing may crash,
// and whatever is kept afterwards must be a notification.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/PAL/AppConstantsBase.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/app/LocalNotificationCenter.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/UserDefaults.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/LocalNotifications/LocalNotificationManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

void registerChangeEventClasses();
void registerShellClasses();

namespace {
void check(bool condition) {
    if (!condition) __builtin_trap();
}

void setUpOnce() {
    registerFoundationClasses();
    registerPALClasses();
    registerChangeEventClasses();
    registerShellClasses();
    registerLocalNotificationClasses();
    Log::setSink([](std::string_view) {});
    std::string folder = Files::join(Files::temporaryDirectory(), "lumora-fuzz-notes-XXXXXX").str();
    check(::mkdtemp(folder.data()) != nullptr);
    Files::setUserDataDirectory(folder);
    Clock::setCurrent(make<ManualClock>(1436000000));
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    Ref<AppConstantsBase> constants = make<AppConstantsBase>();
    constants->setLocalNotificationTracking(true);
    GameContextBase::instance().setAppConstants(constants);
}

void checkKept() {
    for (const auto& entry : *LocalNotificationManager::instance().queuedNotifications())
        check(entry.value.ptr<LocalNotification>() != nullptr);
    const Ref<Array> scheduled = LocalNotificationCenter::instance().scheduledLocalNotifications();
    for (const Value& n : *scheduled) check(n.ptr<LocalNotification>() != nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (setUpOnce(), true);
    (void)ready;
    if (size == 0) return 0;
    SingletonSlot<LocalNotificationManager>::reset();
    SingletonSlot<LocalNotificationCenter>::reset();
    Files::removeItem(LocalNotificationCenter::archivePath().view());
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->removeObjectForKey("localNotifications");
    if (bytes[0] == 0) {
        Ref<Data> data = Data::withBytes(bytes + 1, size - 1);
        defaults->setObject(Value(Dictionary::with({{"entry", Value(data)}})), "localNotifications");
        Files::writeFileAtomically(LocalNotificationCenter::archivePath().view(), data.get());
        LocalNotificationCenter::instance().setPresenter([](const LocalNotification&) {});
        checkKept();
        LocalNotificationManager::instance().scheduleAllLocalNotifications();
    } else {
        const Value parsed = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes + 1), size - 1)));
        LocalNotificationManager::instance().scheduleLapsedLocalNotifications(parsed.as<Dictionary>());
    }
    checkKept();
    GameContextBase::instance().removeAllChangeEvents();
    return 0;
}
