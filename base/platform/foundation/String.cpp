#include "base/platform/foundation/String.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/platform/foundation/BlockCache.h"
#include "base/platform/foundation/TreeMemory.h"

namespace {

inline uint64_t mix(uint64_t a, uint64_t b) noexcept {
    __uint128_t r = static_cast<__uint128_t>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}

constexpr uint64_t kP0 = 0xa0761d6478bd642full;
constexpr uint64_t kP1 = 0xe7037ed1a0b428dbull;
constexpr uint32_t kImmortal = 1u << 31;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Leading "[space][sign]digits" as a long long, saturating.
long long leadingInteger(std::string_view s) noexcept {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    unsigned long long magnitude = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(s[i] - '0');
        if (magnitude > (ULLONG_MAX - digit) / 10) overflow = true;
        else magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        if (overflow || magnitude > static_cast<unsigned long long>(LLONG_MAX) + 1) return LLONG_MIN;
        return magnitude == static_cast<unsigned long long>(LLONG_MAX) + 1 ? LLONG_MIN : -static_cast<long long>(magnitude);
    }
    if (overflow || magnitude > static_cast<unsigned long long>(LLONG_MAX)) return LLONG_MAX;
    return static_cast<long long>(magnitude);
}

}  // namespace

uint64_t hashBytes(const char* p, size_t n) noexcept {
    uint64_t seed = 0x9E3779B97F4A7C15ull ^ n;
    while (n > 16) {
        uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 8);
        seed = mix(a ^ kP0 ^ seed, b ^ kP1);
        p += 16;
        n -= 16;
    }
    uint64_t a = 0, b = 0;
    if (n >= 8) {
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
    } else if (n >= 4) {
        uint32_t x, y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        a = x;
        b = y;
    } else if (n > 0) {
        a = static_cast<uint8_t>(p[0]) | (uint64_t(static_cast<uint8_t>(p[n / 2])) << 8) |
            (uint64_t(static_cast<uint8_t>(p[n - 1])) << 16);
    }
    return mix(a ^ kP0 ^ seed, b ^ kP1 ^ n);
}

uint64_t textHash(const char* data, size_t size) noexcept {
    uint64_t h = hashBytes(data, size);
    return h ? h : 1;  // never 0, so 0 can mean "not computed"
}

std::string_view trimWhitespace(std::string_view s) noexcept {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

String::Rep* String::allocate(std::string_view text, TreeMemory* memory) {
    static Rep* empty = [] {
        auto* r = static_cast<Rep*>(::operator new(sizeof(Rep)));
        new (&r->refs) std::atomic<uint32_t>(kImmortal);
        r->size = 0;
        new (&r->hash) std::atomic<uint64_t>(0);
        new (&r->utf16) std::atomic<int64_t>(0);
        r->inTree = false;
        r->data[0] = 0;
        return r;
    }();
    if (text.empty()) return empty;
    static_assert(alignof(Rep) <= TreeMemory::kAlignment);
    const size_t bytes = sizeof(Rep) + text.size();
    void* memoryBlock = memory ? memory->allocate(bytes) : nullptr;
    const bool inTree = memoryBlock != nullptr;
    auto* r = static_cast<Rep*>(inTree ? memoryBlock : block_cache::allocate(bytes));
    new (&r->refs) std::atomic<uint32_t>(1);
    r->size = static_cast<uint32_t>(text.size());
    new (&r->hash) std::atomic<uint64_t>(0);
    new (&r->utf16) std::atomic<int64_t>(-1);
    r->inTree = inTree;
    std::memcpy(r->data, text.data(), text.size());
    r->data[text.size()] = 0;
    return r;
}

String::String(const char* text) : rep_(text ? allocate(text) : nullptr) {}
String::String(std::string_view text) : rep_(allocate(text)) {}
String::String(std::string_view text, TreeMemory& memory) : rep_(allocate(text, &memory)) {}

String String::permanent(std::string_view text) {
    String s(text);
    s.rep_->refs.store(kImmortal, std::memory_order_relaxed);  // "" is permanent already
    return s;
}

void String::retainRep() const noexcept {
    if (rep_ && rep_->refs.load(std::memory_order_relaxed) < kImmortal) rep_->refs.fetch_add(1, std::memory_order_relaxed);
}

void String::retainUnsharedRep() const noexcept {
    const uint32_t n = rep_ ? rep_->refs.load(std::memory_order_relaxed) : kImmortal;
    if (n < kImmortal) rep_->refs.store(n + 1, std::memory_order_relaxed);
}

void String::releaseRep() noexcept {
    if (!rep_ || rep_->refs.load(std::memory_order_relaxed) >= kImmortal) return;
    // The only holder needs no atomic step: nobody else can add a reference meanwhile.
    if (rep_->refs.load(std::memory_order_acquire) == 1 || rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        if (rep_->inTree) TreeMemory::release(rep_);
        else block_cache::release(rep_, sizeof(Rep) + rep_->size);
    }
    rep_ = nullptr;
}

uint64_t String::hash() const noexcept {
    if (!rep_) return 0;
    uint64_t h = rep_->hash.load(std::memory_order_relaxed);
    if (h == 0) {
        h = textHash(rep_->data, rep_->size);
        rep_->hash.store(h, std::memory_order_relaxed);
    }
    return h;
}

size_t String::length() const {
    if (!rep_) return 0;
    int64_t n = rep_->utf16.load(std::memory_order_relaxed);
    if (n < 0) {
        n = 0;
        for (size_t i = 0; i < rep_->size; ++i) {
            auto c = static_cast<unsigned char>(rep_->data[i]);
            if ((c & 0xC0) != 0x80) n += (c >= 0xF0) ? 2 : 1;  // 4-byte sequences need a surrogate pair
        }
        rep_->utf16.store(n, std::memory_order_relaxed);
    }
    return static_cast<size_t>(n);
}

bool String::operator==(const String& o) const noexcept {
    if (rep_ == o.rep_) return true;
    if (!rep_ || !o.rep_ || rep_->size != o.rep_->size) return false;
    return std::memcmp(rep_->data, o.rep_->data, rep_->size) == 0;
}

int String::compare(const String& o) const noexcept {
    if (isNil() || o.isNil()) return isNil() == o.isNil() ? 0 : (isNil() ? -1 : 1);
    int c = view().compare(o.view());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

String String::lowercaseString() const {
    if (isNil()) return {};
    std::string s = str();
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return String(s);
}

String String::uppercaseString() const {
    if (isNil()) return {};
    std::string s = str();
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return String(s);
}

String String::stringByAppendingString(std::string_view s) const {
    std::string r = str();
    r.append(s);
    return String(r);
}

String String::stringByReplacingOccurrencesOfString(std::string_view target, std::string_view replacement) const {
    if (isNil()) return {};
    if (target.empty()) return *this;
    std::string out;
    std::string_view s = view();
    size_t pos = 0;
    for (size_t hit; (hit = s.find(target, pos)) != std::string_view::npos; pos = hit + target.size()) {
        out.append(s.substr(pos, hit - pos));
        out.append(replacement);
    }
    out.append(s.substr(pos));
    return String(out);
}

String String::substring(size_t byteOffset, size_t byteCount) const {
    std::string_view s = view();
    if (byteOffset > s.size()) return String("");
    return String(s.substr(byteOffset, byteCount));
}

int String::intValue() const noexcept {
    long long v = leadingInteger(view());
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

long long String::longLongValue() const noexcept { return leadingInteger(view()); }

double String::doubleValue() const noexcept {
    std::string_view s = view();
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            i = j;
        }
    }
    std::string_view number = s.substr(start, i - start);
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);  // out of range leaves 0 / sets inf below
    if (value == 0.0 && number.find_first_of("123456789") != std::string_view::npos) {
        // from_chars reports range errors without a value: fall back to strtod's saturation.
        std::string copy(number);
        value = std::strtod(copy.c_str(), nullptr);
    }
    return value;
}

bool String::boolValue() const noexcept {
    std::string_view s = view();
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    if (i >= s.size()) return false;
    char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}
