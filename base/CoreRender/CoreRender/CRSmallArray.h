#pragma once
// Values of plain type kept inside their owner up to InPlace elements, on the heap beyond.
// Uniforms hold a colour or a few vectors; keeping them in place spares the draw that reads
// them a further heap block (and its cache line). The size is kept, not derived.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

template <typename T, size_t InPlace>
class CRSmallArray {
    static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");
    static_assert(InPlace > 0);

public:
    CRSmallArray() = default;
    CRSmallArray(size_t count, T value) { assign(count, value); }
    CRSmallArray(const CRSmallArray& other) { assign(other.begin(), other.end()); }
    CRSmallArray& operator=(const CRSmallArray& other) {
        assign(other.begin(), other.end());
        return *this;
    }
    ~CRSmallArray() {
        if (onHeap()) ::operator delete(data_);
    }

    T* data() { return data_; }
    const T* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool onHeap() const { return data_ != inPlace_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

    // [first, last) may lie in this array.
    void assign(const T* first, const T* last) {
        const size_t count = static_cast<size_t>(last - first);
        T* target = storageFor(count);
        if (count) std::memmove(target, first, count * sizeof(T));
        adopt(target, count);
    }
    void assign(size_t count, T value) {
        T* target = storageFor(count);
        for (size_t i = 0; i < count; ++i) target[i] = value;
        adopt(target, count);
    }

    // By value, as a vector compares (0.0 equals -0.0; NaN equals nothing).
    friend bool operator==(const CRSmallArray& a, const CRSmallArray& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // Where count values go: in place when they fit, else the heap block held when it is
    // large enough, else a new one (the old is freed by adopt, after the copy).
    T* storageFor(size_t count) {
        if (count <= InPlace) return inPlace_;
        if (onHeap() && count <= capacity_) return data_;
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void adopt(T* target, size_t count) {
        if (target != data_) {
            if (onHeap()) ::operator delete(data_);
            data_ = target;
            capacity_ = target == inPlace_ ? static_cast<uint32_t>(InPlace) : static_cast<uint32_t>(count);
        }
        size_ = static_cast<uint32_t>(count);
    }

    T* data_ = inPlace_;
    uint32_t size_ = 0;
    uint32_t capacity_ = InPlace;
    T inPlace_[InPlace];
};
