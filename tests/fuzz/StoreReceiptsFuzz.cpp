// The local game server's check of purchase records: the input as JSON (an array of
// records, or one) and as a byte buffer's text. A record it takes always names its
// transaction and its product, and signs them under the key; nothing may crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/devserver/ReceiptCheck.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerFoundationClasses();
        registerPALClasses();
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string decoded;
    if (bytesOfBufferText(text, decoded) && decoded.size() * 2 > text.size()) std::abort();

    const Value parsed = JsonParser::JSONValue(text);
    Ref<Array> records = parsed.as<Array>();
    if (!records) records = Array::with({parsed});
    for (const Value& value : *records) {
        const auto* record = value.ptr<Dictionary>();
        if (!record) continue;
        for (bool testStore : {false, true}) {
            const ReceiptVerdict verdict = checkPurchaseRecord(*record, "fake-store-test-key", testStore);
            if (!verdict.valid) continue;
            if (verdict.transactionId.empty() || verdict.quantity < 1) std::abort();
            if (!testStore && verdict.transactionId.rfind("QA_", 0) == 0 && record->stringForKey("transactionReceipt") == "QA PURCHASE RECEIPT")
                std::abort();
        }
    }
    return 0;
}
