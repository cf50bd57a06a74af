#pragma once
// A test fixture reached where the code looks a class up by a fixed name that no class of the
// program registers (a class of a higher layer, or of a later part of the game): the fixture
// keeps its own name, and a stand-in class, a subclass of it registered under the looked-up
// name, makes the objects the code asks for and answers the fixture's operations and class
// operations. A program whose libraries register a real class of that name gets no stand-in:
// the test fails, and should use the real class.
//
//   const ClassInfo& reminder = classStandIn<FixtureReminderNotice>("CollectionReminderNotice");
//   Ref<Object> notice = reminder.createInstance();  // isKindOfClassNamed("CollectionReminderNotice")

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "base/platform/foundation/ClassInfo.h"

namespace class_stand_in_detail {
template <class Fixture>
struct StandIn : Fixture {
    using Super = Fixture;
    inline static const ClassInfo* info = nullptr;
    const ClassInfo& classInfo() const override { return info ? *info : Fixture::classInfo(); }
};
}  // namespace class_stand_in_detail

// The stand-in, registered once per program; nil when a real class has the name, or when
// the fixture already stands in under another name.
template <class Fixture>
const ClassInfo* standInClass(const char* name) {
    using StandIn = class_stand_in_detail::StandIn<Fixture>;
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (StandIn::info) return std::string_view(StandIn::info->name()) == name ? StandIn::info : nullptr;
    if (ClassRegistry::hasClassNamed(name)) return nullptr;
    StandIn::info = ClassInfoBuilder<StandIn>::build(name, [](ClassInfoBuilder<StandIn>&) {});
    ClassRegistry::add(*StandIn::info);
    return StandIn::info;
}

// The same in a test: no stand-in fails the test.
template <class Fixture>
const ClassInfo& classStandIn(const char* name) {
    const ClassInfo* info = standInClass<Fixture>(name);
    EXPECT_TRUE(info) << "the program registers a real " << name << ": test with it, not with a stand-in";
    return info ? *info : Fixture::staticClassInfo();
}
