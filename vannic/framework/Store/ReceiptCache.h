#pragma once
// The receipts of purchases the server has not confirmed yet, kept apart from the user
// defaults in the secure cache: a salted record in the caches folder, readable only by
// the owner. A receipt leaves it when the server confirms its transaction.

#include "base/platform/foundation/String.h"

class ReceiptCache {
public:
    ReceiptCache() = delete;
    static void keepReceipt(const String& transactionIdentifier, const String& receipt);
    // Nil when none is kept.
    static String receiptForTransaction(const String& transactionIdentifier);
    static void forgetReceipt(const String& transactionIdentifier);
    // The file's path.
    static String path();
};
