#pragma once
// Shorthands for building events and their list values in the change-event tests.

#include <initializer_list>
#include <string>
#include <utility>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace cetest {

inline std::string text(const String& s) { return std::string(s.view()); }

// What an event class without an abbreviation of its own writes in its place.
inline const std::string kUnimplementedAbbreviation = "Derived class should implement this abbreviation method.";

template <class E>
Ref<E> event(int32_t version = 1, int32_t time = 2) {
    Ref<E> e = make<E>();
    e->version = version;
    e->time = time;
    return e;
}

// An event acting on the cell at (120, 240) holding item 3.
template <class E>
Ref<E> cellEvent(int32_t version = 1, int32_t time = 2) {
    Ref<E> e = event<E>(version, time);
    e->x = 120;
    e->z = 240;
    e->itemId = 3;
    return e;
}

inline Ref<Array> list(std::initializer_list<Value> values) { return Array::with(values); }
inline Ref<Dictionary> map(std::initializer_list<std::pair<Value, Value>> pairs) { return Dictionary::with(pairs); }
inline Ref<Dictionary> cell(int x, int z, int itemId) { return map({{"x", x}, {"z", z}, {"itemId", itemId}}); }

// Sets C_ENABLE_CELL_IDS for its lifetime and puts it back off afterwards.
class CellIds {
public:
    explicit CellIds(bool on) { ConfigManager::instance().setC_ENABLE_CELL_IDS(on); }
    ~CellIds() { ConfigManager::instance().setC_ENABLE_CELL_IDS(false); }
};

}  // namespace cetest
