#include "base/PAL/Q7Mutex.h"

#include <memory>
#include <string>
#include <unordered_map>

// Both live until the process ends: background parses may still run while statics
// are being destroyed at exit.
Q7Mutex& Q7Mutex::jsonLock() {
    static Q7Mutex* lock = new Q7Mutex;
    return *lock;
}

Q7Mutex& Q7Mutex::lockForFile(std::string_view path) {
    struct Table {
        std::mutex mutex;
        std::unordered_map<std::string, std::unique_ptr<Q7Mutex>> locks;
    };
    static Table* table = new Table;
    std::lock_guard<std::mutex> guard(table->mutex);
    std::unique_ptr<Q7Mutex>& slot = table->locks[std::string(path)];
    if (!slot) slot = std::make_unique<Q7Mutex>();
    return *slot;
}
