// What the store manager reads back from storage: the first byte picks the reader.
//   0: the rest as JSON, stored as the user default "cachedTransactions", then a
//      transaction is cached, cached again and removed;
//   1: the rest as the secure receipt cache's file, then a receipt is read, kept and
//      forgotten.
// Whatever was stored, the reads give a dictionary or nothing and the writes stay sound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/UserDefaults.h"
#include "vannic/framework/Content/Content.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/ReceiptCache.h"
#include "vannic/framework/Store/Store.h"
#include "vannic/framework/Store/StoreManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerFoundationClasses();
        registerPALClasses();
        registerContentClasses();
        registerStoreClasses();
        Log::setSink([](std::string_view) {});
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        const std::string folder = Files::join(Files::temporaryDirectory(), "lumora-fuzz-store-cache").str();
        Files::createDirectories(folder);
        Files::setUserDataDirectory(folder);
        Files::setCachesDirectory(folder);
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    Ref<SKPayment> payment = make<SKPayment>();
    payment->setProductIdentifier("com.x.a");
    Ref<SKPaymentTransaction> bought = make<SKPaymentTransaction>();
    bought->setPayment(payment);
    bought->setTransactionIdentifier("1000000001");
    bought->setTransactionState(SKPaymentTransactionStatePurchased);
    bought->setTransactionReceipt(Data::withString("v1|receipt"));

    if (bytes[0] == 0) {
        UserDefaults::standardUserDefaults()->setObject(JsonParser::JSONValue(rest), "cachedTransactions");
        if (!StoreManager::cachedTransactions()) std::abort();
        StoreManager& store = StoreManager::instance();
        store.addToCachedTransactions(*bought);
        store.addToCachedTransactions(*bought);
        Ref<Dictionary> entry = StoreManager::cachedTransactions()->dictionaryForKey("1000000001");
        if (!entry || entry->integerForKey("retrials") < 1) std::abort();
        if (!store.removeFromCachedTransactions("1000000001")) std::abort();
    } else {
        Files::writeFileAtomically(ReceiptCache::path().view(), rest.data(), rest.size());
        (void)ReceiptCache::receiptForTransaction("1000000001");
        ReceiptCache::keepReceipt("1000000001", "<7631>");
        if (ReceiptCache::receiptForTransaction("1000000001") != "<7631>") std::abort();
        ReceiptCache::forgetReceipt("1000000001");
        if (!ReceiptCache::receiptForTransaction("1000000001").isNil()) std::abort();
    }
    UserDefaults::standardUserDefaults()->removeObjectForKey("cachedTransactions");
    return 0;
}
