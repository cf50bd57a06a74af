#include "vannic/framework/Store/ReceiptCache.h"

#include <sys/stat.h>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/SecureCache.h"

namespace {
// Transaction identifier -> receipt text; empty when there is no readable file.
Ref<Dictionary> readReceipts() {
    const String path = ReceiptCache::path();
    if (!Files::fileExists(path.view())) return Dictionary::mutableDictionary();
    Ref<Data> bytes = Files::readFile(path.view());
    if (!bytes || bytes->length() == 0) return Dictionary::mutableDictionary();
    Ref<Q7CacheSecureData> record = JsonParser::parseWithString(String(std::string(bytes->view()))).as<Q7CacheSecureData>();
    Ref<Data> plain = record ? record->decryptWithSalt(Q7Cache::defaultSalt()) : nullptr;
    Ref<Dictionary> receipts = plain ? JsonParser::JSONValue(plain->view()).as<Dictionary>() : nullptr;
    if (!receipts) {
        LOG_DIAG("ReceiptCache: the kept receipts cannot be read and are dropped");
        return Dictionary::mutableDictionary();
    }
    return receipts->mutableCopy();
}

void writeReceipts(const Dictionary& receipts) {
    const String path = ReceiptCache::path();
    if (receipts.isEmpty()) {
        Files::removeItem(path.view());
        return;
    }
    Ref<Q7CacheSecureData> record =
        Q7CacheSecureData::initWithString(JsonParser::writeObjectToString(Value(receipts.copy())), Q7Cache::defaultSalt(), true);
    if (!record) return;
    const String text = JsonParser::writeObjectToString(Value(record));
    Files::createDirectories(FileManager::getCacheDirectory().view());
    if (!Files::writeFileAtomically(path.view(), text.c_str(), text.size())) {
        LOG_DIAG("ReceiptCache: the receipts cannot be written");
        return;
    }
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
}
}  // namespace

String ReceiptCache::path() { return Files::join(FileManager::getCacheDirectory().view(), "cachedReceipts"); }

void ReceiptCache::keepReceipt(const String& transactionIdentifier, const String& receipt) {
    if (transactionIdentifier.isEmpty() || receipt.isEmpty()) return;
    Ref<Dictionary> receipts = readReceipts();
    if (receipts->stringForKey(transactionIdentifier) == receipt) return;
    receipts->setObject(Value(receipt), transactionIdentifier);
    writeReceipts(*receipts);
}

String ReceiptCache::receiptForTransaction(const String& transactionIdentifier) {
    if (transactionIdentifier.isEmpty()) return {};
    const Value receipt = readReceipts()->objectForKey(transactionIdentifier);
    return receipt.isString() ? receipt.string() : String();
}

void ReceiptCache::forgetReceipt(const String& transactionIdentifier) {
    if (transactionIdentifier.isEmpty()) return;
    Ref<Dictionary> receipts = readReceipts();
    if (!receipts->containsKey(transactionIdentifier)) return;
    receipts->removeObjectForKey(transactionIdentifier);
    writeReceipts(*receipts);
}
