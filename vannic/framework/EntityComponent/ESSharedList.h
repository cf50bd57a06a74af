#pragma once
// An entity's list of components or children, copied on write: a walk takes a snapshot (a
// count, no copy), and a change made while a snapshot is held copies the list first, so
// the walk goes on over the list as it was. Main thread only (the counts are plain).

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/platform/foundation/Object.h"

template <class T>
class ESSharedList {
    struct Box {
        size_t holders = 1;
        std::vector<Ref<T>> items;
    };

public:
    class Snapshot {
    public:
        explicit Snapshot(Box* box) : box_(box) { ++box_->holders; }
        Snapshot(const Snapshot& other) : Snapshot(other.box_) {}
        Snapshot& operator=(const Snapshot&) = delete;
        ~Snapshot() { release(box_); }
        typename std::vector<Ref<T>>::const_iterator begin() const { return box_->items.begin(); }
        typename std::vector<Ref<T>>::const_iterator end() const { return box_->items.end(); }

    private:
        Box* box_;
    };

    ESSharedList() : box_(new Box) {}
    ESSharedList(const ESSharedList&) = delete;
    ESSharedList& operator=(const ESSharedList&) = delete;
    ~ESSharedList() { release(box_); }

    const std::vector<Ref<T>>& items() const { return box_->items; }
    Snapshot snapshot() const { return Snapshot(box_); }
    // The list to change, copied first while a snapshot holds it.
    std::vector<Ref<T>>& mutableItems() {
        if (box_->holders > 1) {
            Box* copy = new Box;
            copy->items = box_->items;
            release(box_);
            box_ = copy;
        }
        return box_->items;
    }
    void add(const Ref<T>& item) { mutableItems().push_back(item); }
    void removeFirst(const T* item) {
        const std::vector<Ref<T>>& now = box_->items;
        auto at = std::find_if(now.begin(), now.end(), [item](const Ref<T>& r) { return r.get() == item; });
        if (at == now.end()) return;
        const auto index = at - now.begin();
        std::vector<Ref<T>>& list = mutableItems();
        list.erase(list.begin() + index);
    }

private:
    static void release(Box* box) {
        if (--box->holders == 0) delete box;
    }
    Box* box_;
};
