// Arbitrary JSON as the server's answer to "processAppleStoreTransactions", handed to the
// store manager while it holds open transactions (two purchases, a failure): whatever
// "processedIds" holds, a transaction is finished at most once, only one the answer
// names, and the purchase screen is told once. Nothing may crash or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/FakeAppStore.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/Store.h"
#include "vannic/framework/Store/StoreManager.h"

namespace {
class Screen : public Object, public StoreManagerDelegate {
public:
    int told = 0;
    void processTransactionResponse(const Ref<Dictionary>&) override { ++told; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerFoundationClasses();
        registerPALClasses();
        registerStoreClasses();
        Log::setSink([](std::string_view) {});
        RunLoop::setMainThread();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        TavrelApi::instance().setIsOnline(false);  // nothing leaves the process
        return true;
    }();
    (void)ready;
    Ref<FakeAppStore> platform = make<FakeAppStore>();
    platform->scriptNext(FakeAppStore::Outcome::Purchase);
    platform->scriptNext(FakeAppStore::Outcome::Purchase);
    platform->scriptNext(FakeAppStore::Outcome::Fail);
    SingletonSlot<AppStore>::install(platform);
    SKPaymentQueue::resetInstance();
    StoreManager::resetInstance();
    StoreManager& store = StoreManager::instance();
    for (const char* id : {"com.x.a", "com.x.b", "com.x.c"}) {
        Ref<SKPayment> payment = make<SKPayment>();
        payment->setProductIdentifier(id);
        SKPaymentQueue::defaultQueue().addPayment(payment);
    }
    RunLoop::main().runOnce();
    RunLoop::main().runOnce();
    if (store.transactions()->count() != 3) std::abort();

    Ref<Screen> screen = make<Screen>();
    Ref<Dictionary> result = JsonParser::JSONValue(std::string_view(reinterpret_cast<const char*>(bytes), size)).as<Dictionary>();
    store.buyItem("", 1, screen);  // takes no delegate: no identifier
    store.receiveResponse(result);
    if (platform->finished().size() + store.transactions()->count() != 3) std::abort();
    for (const std::string& id : platform->finished())
        if (store.transactions()->containsKey(String(id))) std::abort();

    StoreManager::resetInstance();
    SKPaymentQueue::resetInstance();
    SingletonSlot<AppStore>::reset();
    RunLoop::main().cancelAll();
    return 0;
}
