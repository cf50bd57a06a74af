#include "base/PAL/JsonTextCache.h"

#include <cstring>
#include <limits>

namespace {
size_t roundUpToStep(size_t n) { return (n + JsonTextCache::kStep - 1) / JsonTextCache::kStep * JsonTextCache::kStep; }
}  // namespace

JsonTextCache& JsonTextCache::shared() {
    static JsonTextCache* cache = new JsonTextCache;
    return *cache;
}

int32_t JsonTextCache::store(std::string_view text) {
    std::lock_guard<Q7Mutex> guard(mutex_);
    if (capacity_ < used_ + text.size()) {
        size_t capacity = roundUpToStep(used_ + text.size());
        std::unique_ptr<char[]> grown(new char[capacity]);  // not zeroed: every byte read was written
        if (used_) std::memcpy(grown.get(), buffer_.get(), used_);
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    if (!text.empty()) std::memcpy(buffer_.get() + used_, text.data(), text.size());
    // Handles wrap after two billion texts; one still held is never given out twice.
    do {
        lastHandle_ = lastHandle_ == std::numeric_limits<int32_t>::max() ? 1 : lastHandle_ + 1;
    } while (pieces_.count(lastHandle_));
    pieces_.emplace(lastHandle_, Piece{used_, text.size()});
    used_ += text.size();
    liveBytes_ += text.size();
    return lastHandle_;
}

std::optional<std::string> JsonTextCache::fetch(int32_t handle) {
    std::lock_guard<Q7Mutex> guard(mutex_);
    auto it = pieces_.find(handle);
    if (it == pieces_.end()) return std::nullopt;
    return std::string(buffer_.get() + it->second.offset, it->second.length);
}

void JsonTextCache::release(int32_t handle) {
    std::lock_guard<Q7Mutex> guard(mutex_);
    auto it = pieces_.find(handle);
    if (it == pieces_.end()) return;
    liveBytes_ -= it->second.length;
    pieces_.erase(it);
    if (liveBytes_ < capacity_ / 2) compact();
}

void JsonTextCache::compact() {
    size_t capacity = roundUpToStep(liveBytes_);
    std::unique_ptr<char[]> packed(capacity ? new char[capacity] : nullptr);
    size_t offset = 0;
    for (auto& [handle, piece] : pieces_) {
        if (piece.length) std::memcpy(packed.get() + offset, buffer_.get() + piece.offset, piece.length);
        piece.offset = offset;
        offset += piece.length;
    }
    buffer_ = std::move(packed);
    capacity_ = capacity;
    used_ = liveBytes_;
}

size_t JsonTextCache::capacity() {
    std::lock_guard<Q7Mutex> guard(mutex_);
    return capacity_;
}

size_t JsonTextCache::used() {
    std::lock_guard<Q7Mutex> guard(mutex_);
    return used_;
}

size_t JsonTextCache::liveBytes() {
    std::lock_guard<Q7Mutex> guard(mutex_);
    return liveBytes_;
}
