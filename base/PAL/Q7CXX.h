#pragma once
// The standard vector, hash map and hash set with a virtual destructor (and a virtual
// clear for the hash containers), so that one can be destroyed or cleared through a
// pointer to its base.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A pointer hashes to its own value.
struct VoidHashFunctor {
    size_t operator()(const void* p) const noexcept { return reinterpret_cast<uintptr_t>(p); }
};

template <class K>
using Q7CXXDefaultHash = std::conditional_t<std::is_pointer_v<K>, VoidHashFunctor, std::hash<K>>;

template <class T>
class Q7CXXArrayList : public std::vector<T> {
public:
    using std::vector<T>::vector;
    Q7CXXArrayList() = default;
    Q7CXXArrayList(const Q7CXXArrayList&) = default;
    Q7CXXArrayList(Q7CXXArrayList&&) noexcept = default;
    Q7CXXArrayList& operator=(const Q7CXXArrayList&) = default;
    Q7CXXArrayList& operator=(Q7CXXArrayList&&) noexcept = default;
    virtual ~Q7CXXArrayList() = default;
};

template <class K, class V, class H = Q7CXXDefaultHash<K>>
class Q7CXXHashMap : public std::unordered_map<K, V, H> {
public:
    using Base = std::unordered_map<K, V, H>;
    using Base::Base;
    Q7CXXHashMap() = default;
    Q7CXXHashMap(const Q7CXXHashMap&) = default;
    Q7CXXHashMap(Q7CXXHashMap&&) noexcept = default;
    Q7CXXHashMap& operator=(const Q7CXXHashMap&) = default;
    Q7CXXHashMap& operator=(Q7CXXHashMap&&) noexcept = default;
    virtual ~Q7CXXHashMap() = default;
    // Removes every entry; the bucket array stays.
    virtual void clear() {
        if (!this->empty()) Base::clear();
    }
};

template <class T, class H = Q7CXXDefaultHash<T>>
class Q7CXXHashSet : public std::unordered_set<T, H> {
public:
    using Base = std::unordered_set<T, H>;
    using Base::Base;
    Q7CXXHashSet() = default;
    Q7CXXHashSet(const Q7CXXHashSet&) = default;
    Q7CXXHashSet(Q7CXXHashSet&&) noexcept = default;
    Q7CXXHashSet& operator=(const Q7CXXHashSet&) = default;
    Q7CXXHashSet& operator=(Q7CXXHashSet&&) noexcept = default;
    virtual ~Q7CXXHashSet() = default;
    virtual void clear() {
        if (!this->empty()) Base::clear();
    }
};

// A hash map whose values are counted references (Ref<T>, String, Value): it holds one
// reference per value and gives them all up on clear and destruction.
template <class K, class V>
class Q7CXXObjCValueHashMap : public Q7CXXHashMap<K, V, std::hash<K>> {
    static_assert(!std::is_pointer_v<V>, "hold values through a counted handle such as Ref<T>");

public:
    using Q7CXXHashMap<K, V, std::hash<K>>::Q7CXXHashMap;
    // The values are released once the map is already empty, so a value whose last
    // release reaches back into this map finds it in a consistent state.
    void clear() override {
        std::vector<V> released;
        released.reserve(this->size());
        for (auto& entry : *this) released.push_back(std::move(entry.second));
        Q7CXXHashMap<K, V, std::hash<K>>::clear();
    }
};
