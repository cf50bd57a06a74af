#pragma once
// The storage of Array: values in order, in memory the owner gives (the array's own
// block, for an array made at its final size) until they outgrow it, then on the heap.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "base/platform/foundation/Value.h"

class ValueList {
public:
    ValueList() = default;
    ValueList(const ValueList&) = delete;
    ValueList& operator=(const ValueList&) = delete;
    ~ValueList() {
        clear();
        if (onHeap_) ::operator delete(data_);
    }

    // Memory for the first `capacity` values, owned by the caller and alive as long as this
    // list; only for an empty list that has no storage yet.
    void useStorage(Value* memory, size_t capacity) {
        data_ = memory;
        capacity_ = static_cast<uint32_t>(capacity);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Value* begin() { return data_; }
    Value* end() { return data_ + size_; }
    const Value* begin() const { return data_; }
    const Value* end() const { return data_ + size_; }
    Value& operator[](size_t i) { return data_[i]; }
    const Value& operator[](size_t i) const { return data_[i]; }
    const Value& front() const { return data_[0]; }
    const Value& back() const { return data_[size_ - 1]; }
    std::vector<Value> vector() const { return std::vector<Value>(begin(), end()); }

    void reserve(size_t n) {
        if (n > capacity_) moveTo(n);
    }
    void push_back(Value v) {
        if (size_ == capacity_) moveTo(grownCapacity(size_ + 1));
        ::new (data_ + size_) Value(std::move(v));
        ++size_;
    }
    void pop_back() { data_[--size_].~Value(); }
    void insert(size_t at, Value v) {
        if (size_ == capacity_) moveTo(grownCapacity(size_ + 1));
        ::new (data_ + size_) Value();
        for (size_t i = size_; i > at; --i) data_[i] = std::move(data_[i - 1]);
        data_[at] = std::move(v);
        ++size_;
    }
    // Copies of [first, last), which must not lie in this list, after the last value.
    void append(const Value* first, const Value* last) {
        reserve(size_ + static_cast<size_t>(last - first));
        for (; first != last; ++first) ::new (data_ + size_++) Value(*first);
    }
    // Removes [first, last), keeping the order of the rest.
    void erase(Value* first, Value* last) {
        Value* to = first;
        for (Value* from = last; from != end(); ++from, ++to) *to = std::move(*from);
        truncate(static_cast<size_t>(to - data_));
    }
    void erase(size_t at) { erase(data_ + at, data_ + at + 1); }
    void clear() { truncate(0); }
    // The values of the vector, moved out of it; the rest of this list is dropped.
    void assignMoving(std::vector<Value>& values) {
        clear();
        reserve(values.size());
        for (Value& v : values) ::new (data_ + size_++) Value(std::move(v));
    }
    void assign(const Value* first, const Value* last) {
        clear();
        append(first, last);
    }

private:
    static size_t grownCapacity(size_t needed) {
        size_t n = 4;
        while (n < needed) n *= 2;
        return n;
    }
    void truncate(size_t n) {
        while (size_ > n) data_[--size_].~Value();
    }
    void moveTo(size_t capacity) {
        if (capacity > UINT32_MAX) throw std::bad_alloc();
        auto* fresh = static_cast<Value*>(::operator new(capacity * sizeof(Value)));
        for (size_t i = 0; i < size_; ++i) {
            ::new (fresh + i) Value(std::move(data_[i]));
            data_[i].~Value();
        }
        if (onHeap_) ::operator delete(data_);
        data_ = fresh;
        capacity_ = static_cast<uint32_t>(capacity);
        onHeap_ = true;
    }

    Value* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
    bool onHeap_ = false;
};
