#include "apps/devserver/ReceiptCheck.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <vector>

#include "base/platform/foundation/Dictionary.h"

namespace {
// A receipt longer than this is refused unread.
constexpr size_t kLongestReceipt = 4096;
constexpr const char* kTestStoreReceipt = "QA PURCHASE RECEIPT";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A whole decimal number from 1 to 10000; 0 otherwise.
long quantityOf(const std::string& text) {
    if (text.empty() || text.size() > 5) return 0;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 10000 ? value : 0;
}

ReceiptVerdict refuse(ReceiptVerdict verdict, const char* why) {
    verdict.valid = false;
    verdict.why = why;
    return verdict;
}
}  // namespace

std::string receiptSignature(const std::string& text, const std::string& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
              digest, &length))
        return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool bytesOfBufferText(const std::string& text, std::string& bytes) {
    bytes.clear();
    if (text.size() < 2 || text.front() != '<' || text.back() != '>') return false;
    int high = -1;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            if (high >= 0) return false;  // a blank inside a byte
            continue;
        }
        const int value = hexValue(c);
        if (value < 0) return false;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + value));
            high = -1;
        }
    }
    return high < 0;
}

ReceiptVerdict checkPurchaseRecord(const Dictionary& record, const std::string& receiptKey, bool testStore) {
    ReceiptVerdict verdict;
    verdict.transactionId = record.objectForKey("transactionIdentifier").isString() ? record.stringForKey("transactionIdentifier").str() : "";
    verdict.productId = record.objectForKey("productIdentifier").isString() ? record.stringForKey("productIdentifier").str() : "";
    if (verdict.transactionId.empty()) return refuse(verdict, "no transaction identifier");
    if (record.stringForKey("status") != "purchased") return refuse(verdict, "not a purchase");
    const Value receiptValue = record.objectForKey("transactionReceipt");
    const std::string receipt = receiptValue.isString() ? receiptValue.string().str() : std::string();
    if (receipt.empty()) return refuse(verdict, "no receipt");
    if (receipt.size() > 3 * kLongestReceipt) return refuse(verdict, "receipt too long");

    if (receipt == kTestStoreReceipt) {
        if (!testStore) return refuse(verdict, "a test-store receipt outside test-store mode");
        if (verdict.transactionId.rfind("QA_", 0) != 0) return refuse(verdict, "a test-store receipt for another transaction");
        verdict.quantity = quantityOf(record.objectForKey("quantity").isString() ? record.stringForKey("quantity").str() : "");
        if (verdict.quantity == 0) return refuse(verdict, "no quantity");
        verdict.valid = true;
        return verdict;
    }

    std::string bytes;
    if (!bytesOfBufferText(receipt, bytes)) return refuse(verdict, "the receipt is not a byte buffer");
    const std::vector<std::string> parts = fields(bytes);
    if (parts.size() != 5 || parts[0] != "v1") return refuse(verdict, "not a receipt of this store");
    const std::string signedPart = bytes.substr(0, bytes.rfind('|'));
    const std::string expected = receiptSignature(signedPart, receiptKey);
    if (expected.empty() || parts[4].size() != expected.size() ||
        CRYPTO_memcmp(parts[4].data(), expected.data(), expected.size()) != 0)
        return refuse(verdict, "the receipt's signature does not match");
    if (parts[1] != verdict.transactionId) return refuse(verdict, "the receipt is of another transaction");
    if (parts[2] != verdict.productId) return refuse(verdict, "the receipt is of another product");
    verdict.quantity = quantityOf(parts[3]);
    if (verdict.quantity == 0) return refuse(verdict, "the receipt names no quantity");
    if (record.stringForKey("quantity").str() != parts[3]) return refuse(verdict, "the receipt is of another quantity");
    verdict.valid = true;
    return verdict;
}
