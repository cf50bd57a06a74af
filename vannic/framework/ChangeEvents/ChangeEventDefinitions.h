// Defines the classes of the catalogue slices that CHANGE_EVENT_SLICE selects: each class's
// abbreviation, reflection and record writer. Included by the ChangeEventSlice*.cpp files
// only, after they define CHANGE_EVENT_SLICE. No include guard: one inclusion per file.

#include "vannic/framework/ChangeEvents/ChangeEventEncoders.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/ChangeEvents/RecordWriter.h"

#define NoAbbreviation nullptr

namespace {
constexpr bool hasOwn(const char* abbreviation) { return abbreviation != nullptr; }
}  // namespace

#define CHANGE_EVENT(Class, Base, Abbreviation, Registration, ...)                                          \
    const char* Class::abbreviation() { return hasOwn(Abbreviation) ? Abbreviation : Base::abbreviation(); } \
    const char* Class::classAbbreviation() const { return abbreviation(); }                               \
    void Class::declareFields(ClassInfoBuilder<Class>& b) { CE_FOR_EACH(CE_FIELD, __VA_ARGS__) }         \
    void Class::writeRecord(RecordWriter& w) const {                                                      \
        ce_detail::RecordHeadOf<Class>::type::writeRecord(w);                                             \
        CE_FOR_EACH(CE_WRITE, __VA_ARGS__)                                                                \
    }                                                                                                     \
    DEFINE_CLASS(Class)
#include "vannic/framework/ChangeEvents/ChangeEventCatalogue.h"
#undef CHANGE_EVENT
#undef NoAbbreviation
