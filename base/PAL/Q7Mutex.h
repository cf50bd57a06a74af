#pragma once
// The JSON layer's lock object. Recursive, because a lazily parsed property's getter
// parses while the thread already holds the JSON lock.

#include <mutex>
#include <string_view>

class Q7Mutex {
public:
    Q7Mutex() = default;
    Q7Mutex(const Q7Mutex&) = delete;
    Q7Mutex& operator=(const Q7Mutex&) = delete;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }

    // The one lock held for the whole of every parse, write and merge of JsonParser.
    static Q7Mutex& jsonLock();
    // The lock of one file path, made on first use and kept for the process. Take it
    // inside the JSON lock, never nested in another file's lock.
    static Q7Mutex& lockForFile(std::string_view path);

private:
    std::recursive_mutex mutex_;
};
