// Counts the family as the running program sees it (class objects, their superclass
// chains, the abbreviation each answers, the model-class registry), against numbers taken
// from the record layouts the server reads.

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/PAL/ModelObject.h"
#include "tests/vannic/framework/ChangeEvents/ChangeEventTestSupport.h"

namespace {


// The abbreviation an instance of the class writes.
std::string abbreviationOf(const ClassInfo& cls) {
    Ref<ChangeEvent> instance = cast<ChangeEvent>(cls.createInstance());
    return instance ? instance->classAbbreviation() : "";
}

size_t descendantsOf(const ClassInfo& base) {
    size_t n = 0;
    for (const ClassInfo* cls : changeEventClasses())
        if (cls != &base && cls->isSubclassOf(base)) ++n;
    return n;
}

TEST(ChangeEventCatalogueAudit, FamilyShape) {
    const std::vector<const ClassInfo*>& family = changeEventClasses();
    std::set<std::string> names;
    for (const ClassInfo* cls : family) {
        SCOPED_TRACE(cls->name());
        EXPECT_TRUE(names.insert(cls->name()).second) << "declared twice";
        EXPECT_TRUE(cls->isSubclassOf(ChangeEvent::staticClassInfo()));
        EXPECT_TRUE(cls->canCreateInstances());
        // No class declares a field its bases already have.
        for (const FieldInfo& field : cls->ownFields())
            EXPECT_EQ(cls->superclass()->fieldNamed(field.name), nullptr) << field.name;
    }
    EXPECT_EQ(family.size(), 376u);
    EXPECT_EQ(ChangeEvent::staticClassInfo().superclass(), &ModelObject::staticClassInfo());

    size_t concrete = 0;
    std::map<std::string, std::vector<std::string>> byAbbreviation;
    std::set<std::string> withoutOwn;
    for (const ClassInfo* cls : family) {
        std::string abbreviation = abbreviationOf(*cls);
        if (abbreviation == cetest::kUnimplementedAbbreviation) {
            withoutOwn.insert(cls->name());
            continue;
        }
        ++concrete;
        EXPECT_EQ(abbreviation.find_first_of(",;"), std::string::npos) << abbreviation;
        byAbbreviation[abbreviation].push_back(cls->name());
    }
    EXPECT_EQ(concrete, 371u);
    EXPECT_EQ(withoutOwn, (std::set<std::string>{"ChangeEvent", "CellChangeEvent", "CellIdChangeEvent",
                                                 "CellChangeEventWithId", "WallDecorationChangeEvent"}));
    EXPECT_EQ(byAbbreviation.size(), 366u);
    std::map<std::string, std::set<std::string>> shared;
    for (const auto& [abbreviation, classes] : byAbbreviation)
        if (classes.size() > 1) shared[abbreviation] = std::set<std::string>(classes.begin(), classes.end());
    EXPECT_EQ(shared, (std::map<std::string, std::set<std::string>>{
                          {"ccce", {"ClearCellChangeEvent", "CollectCoinChangeEvent"}},
                          {"fa", {"FertilizeArenaChangeEvent", "FertilizeAllChangeEvent"}},
                          {"fccce", {"ForceChangeCellChangeEvent", "FertilizeCookingCraftChangeEvent"}},
                          {"rcce", {"RevengeCanceledChangeEvent", "RotateCellChangeEvent"}},
                          {"rw", {"ReplaceWallxChangeEvent", "ReplaceWallzChangeEvent"}},
                      }));

    // The bases' places in the family.
    auto named = [](const char* name) -> const ClassInfo& {
        for (const ClassInfo* cls : changeEventClasses())
            if (std::string(cls->name()) == name) return *cls;
        ADD_FAILURE() << name << " missing";
        return ChangeEvent::staticClassInfo();
    };
    EXPECT_EQ(descendantsOf(named("CellChangeEvent")), 152u);
    EXPECT_EQ(descendantsOf(named("CellIdChangeEvent")), 28u);
    EXPECT_EQ(descendantsOf(named("CellChangeEventWithId")), 9u);
    EXPECT_EQ(descendantsOf(named("WallDecorationChangeEvent")), 5u);
    EXPECT_EQ(descendantsOf(named("BuyAllCraftPartsChangeEvent")), 4u);
    EXPECT_EQ(descendantsOf(named("CitizenCraftChangeEvent")), 6u);
    size_t direct = 0;
    for (const ClassInfo* cls : family) direct += cls->superclass() == &ChangeEvent::staticClassInfo();
    EXPECT_EQ(direct, 186u);
}

TEST(ChangeEventCatalogueAudit, Registration) {
    const ModelObjectManager& models = ModelObjectManager::instance();
    size_t registered = 0, unregisteredConcrete = 0;
    for (const ClassInfo* cls : changeEventClasses()) {
        bool known = models.classForKey(cls->name()) == cls;
        registered += known;
        if (!known && abbreviationOf(*cls) != cetest::kUnimplementedAbbreviation) ++unregisteredConcrete;
    }
    EXPECT_EQ(registered, 310u);  // 309 concrete classes and WallDecorationChangeEvent
    EXPECT_EQ(unregisteredConcrete, 62u);
    for (const char* base : {"ChangeEvent", "CellChangeEvent", "CellIdChangeEvent", "CellChangeEventWithId"})
        EXPECT_EQ(models.classForKey(base), nullptr) << base;
    EXPECT_NE(models.classForKey("WallDecorationChangeEvent"), nullptr);
    EXPECT_EQ(models.classForKey("MemoryWarningChangeEvent"), nullptr);

    // The class registry, which model JSON may also consult, knows no unregistered event.
    size_t inClassRegistry = 0;
    for (const ClassInfo* cls : ClassRegistry::allClasses())
        if (cls->isSubclassOf(ChangeEvent::staticClassInfo())) {
            ++inClassRegistry;
            EXPECT_EQ(models.classForKey(cls->name()), cls) << cls->name();
        }
    EXPECT_EQ(inClassRegistry, 310u);
}

TEST(ChangeEventCatalogueAudit, WallDecorationWritesTheBaseSentence) {
    Ref<WallDecorationChangeEvent> e = cetest::cellEvent<WallDecorationChangeEvent>();
    e->wallType = 2;
    EXPECT_EQ(std::string(e->csv().view()), "1,2," + cetest::kUnimplementedAbbreviation + ",120,240,3,2");
    EXPECT_EQ(WallDecorationChangeEvent::abbreviation(), ChangeEvent::abbreviation());
}

}  // namespace
