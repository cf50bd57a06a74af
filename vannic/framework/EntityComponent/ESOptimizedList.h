#pragma once
// A growable array of references whose removals only blank their slot, so that it is never
// shortened or reordered while a loop walks it; consolidate drops the blanks.

#include <algorithm>
#include <vector>

template <class T>
class ESOptimizedList {
public:
    void add(T item) { items_.push_back(item); }
    // Blanks the first slot holding the item; false when none does.
    bool remove(T item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        *it = nullptr;
        return true;
    }
    bool contains(T item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    void consolidate() { std::erase(items_, nullptr); }
    void clear() { items_.clear(); }
    // Blank slots included.
    size_t size() const { return items_.size(); }
    // May be blank; the index must be below size().
    T operator[](size_t index) const { return items_[index]; }

private:
    std::vector<T> items_;
};
