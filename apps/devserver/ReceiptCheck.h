#pragma once
// How the local game server judges a purchase record the client sends to
// "processAppleStoreTransactions". A receipt of the test platform store is the text
// "v1|TRANSACTION|PRODUCT|QUANTITY|SIGNATURE", the signature being the lower-case hex
// HMAC-SHA256 of everything before its "|" under the server's receipt key; the client
// sends its bytes as the platform writes a byte buffer ("<76317c31 ...>"). In test-store
// mode the server also takes the test store's "QA PURCHASE RECEIPT" for a "QA_" transaction.

#include <string>

class Dictionary;

struct ReceiptVerdict {
    bool valid = false;
    std::string transactionId;
    std::string productId;
    long quantity = 0;
    std::string why;  // why it is refused
};

// The record must be a purchase whose receipt is signed with the key and names the
// record's transaction, product and quantity.
ReceiptVerdict checkPurchaseRecord(const Dictionary& record, const std::string& receiptKey, bool testStore);
// Lower-case hex HMAC-SHA256 of the text under the key.
std::string receiptSignature(const std::string& text, const std::string& key);
// The bytes of a byte buffer's text form; false when the text is not one.
bool bytesOfBufferText(const std::string& text, std::string& bytes);
