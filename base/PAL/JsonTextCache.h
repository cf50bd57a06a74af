#pragma once
// The store of raw JSON texts behind lazily parsed values: one buffer that grows and
// shrinks in 64 KiB steps, texts kept under integer handles (1, 2, 3, ...; 0 is none).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/PAL/Q7Mutex.h"

class JsonTextCache {
public:
    static constexpr size_t kStep = 65536;

    // The one store of the process, created on first use and never destroyed.
    static JsonTextCache& shared();

    int32_t store(std::string_view text);
    // A copy of the text, or nothing when the handle is not held.
    std::optional<std::string> fetch(int32_t handle);
    // Forgets the text; a handle that is not held is ignored.
    void release(int32_t handle);

    size_t capacity();
    size_t used();
    size_t liveBytes();

private:
    struct Piece {
        size_t offset;
        size_t length;
    };
    void compact();

    Q7Mutex mutex_;
    int32_t lastHandle_ = 0;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    size_t used_ = 0;
    size_t liveBytes_ = 0;
    std::unordered_map<int32_t, Piece> pieces_;
};
