#include <gtest/gtest.h>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"

#include <functional>
#include <thread>

#include "tests/test_support/LogCapture.h"
#include "tests/test_support/UnansweredCalls.h"

namespace {

#define SAMPLE_RECORD_FIELDS(F)                     \
    F(int32_t, level, setLevel)                     \
    F(int64_t, cash, setCash)                       \
    F(float, ratio, setRatio)                       \
    F(double, since, setSince)                      \
    F(bool, active, setActive)                      \
    F(String, title, setTitle)                      \
    F(Ref<Dictionary>, extras, setExtras)           \
    F(Mutable<Dictionary>, slots, setSlots)         \
    F(Ref<Array>, tags, setTags)                    \
    F(Value, anything, setAnything)

class SampleRecord : public Object {
    DECLARE_MODEL(SampleRecord, Object, SAMPLE_RECORD_FIELDS)
public:
    String greet(const String& who, int times) { return format("%@x%d", who, times); }
    void store(float f, bool b) { storedFloat = f; storedBool = b; }
    long long twice(long long v) const { return v * 2; }
    static int classPoolSize() { return 7; }
    float storedFloat = 0;
    bool storedBool = false;
};

#define DERIVED_RECORD_FIELDS(F) F(int32_t, extra, setExtra)
class DerivedRecord : public SampleRecord {
    DECLARE_MODEL(DerivedRecord, SampleRecord, DERIVED_RECORD_FIELDS)
public:
    int setLevelCalls = 0;
    // A subclass may customise a field's setter; key-value setting goes through it.
    void setLevel(int32_t value) override {
        ++setLevelCalls;
        level_ = value < 0 ? 0 : value;
    }
};

// A class that writes one field's accessors itself.
#define CLAMPED_RECORD_FIELDS(F) F(int32_t, percent, setPercent, custom) F(int32_t, plain, setPlain)
class ClampedRecord : public Object {
    DECLARE_MODEL(ClampedRecord, Object, CLAMPED_RECORD_FIELDS)
};
int32_t ClampedRecord::percent() const { return percent_; }
void ClampedRecord::setPercent(int32_t value) { percent_ = value < 0 ? 0 : (value > 100 ? 100 : value); }

// Records that refer to their own class and to each other.
class TreeNode;
#define TREE_LEAF_FIELDS(F) F(Ref<TreeNode>, owner, setOwner)
class TreeLeaf : public Object {
    DECLARE_MODEL(TreeLeaf, Object, TREE_LEAF_FIELDS)
};
#define TREE_NODE_FIELDS(F) F(Ref<TreeNode>, parent, setParent) F(Ref<TreeLeaf>, firstLeaf, setFirstLeaf)
class TreeNode : public Object {
    DECLARE_MODEL(TreeNode, Object, TREE_NODE_FIELDS)
};

class AbstractThing : public Object {
    DECLARE_CLASS(AbstractThing, Object)
public:
    virtual void run() = 0;
};

// Three generations answering one selector each their own way, with a class operation, for the
// look-up of operations through the class chain.
class LookupBase : public Object {
    DECLARE_CLASS(LookupBase, Object)
public:
    String who() const { return "base"; }
    String baseOnly() const { return "base only"; }
    String first() const { return "first"; }
    String second() const { return "second"; }
    static int kind() { return 1; }
};
class LookupMiddle : public LookupBase {
    DECLARE_CLASS(LookupMiddle, LookupBase)
public:
    String middleWho() const { return "middle"; }
    static int middleKind() { return 2; }
};
class LookupLeaf : public LookupMiddle {
    DECLARE_CLASS(LookupLeaf, LookupMiddle)
public:
    String leafWho() const { return "leaf"; }
};
// Described only when first used, which the test does after its base's operations were looked up.
class LookupLateLeaf : public LookupMiddle {
    DECLARE_CLASS(LookupLateLeaf, LookupMiddle)
public:
    String lateWho() const { return "late"; }
    String lateOnly() const { return "late only"; }
};

}  // namespace

BEGIN_METHODS(SampleRecord)
METHOD("greet:times:", &SampleRecord::greet)
METHOD("store:flag:", &SampleRecord::store)
METHOD("twice:", &SampleRecord::twice)
CLASS_METHOD("classPoolSize", &SampleRecord::classPoolSize)
END_METHODS
DEFINE_CLASS(DerivedRecord)
BEGIN_METHODS(LookupBase)
METHOD("who", &LookupBase::who)
METHOD("baseOnly", &LookupBase::baseOnly)
// The same selector twice in one class: the first entry answers.
METHOD("pick", &LookupBase::first)
METHOD("pick", &LookupBase::second)
CLASS_METHOD("kind", &LookupBase::kind)
END_METHODS
BEGIN_METHODS(LookupMiddle)
METHOD("who", &LookupMiddle::middleWho)
CLASS_METHOD("kind", &LookupMiddle::middleKind)
END_METHODS
BEGIN_METHODS(LookupLeaf)
METHOD("who", &LookupLeaf::leafWho)
END_METHODS
BEGIN_METHODS(LookupLateLeaf)
METHOD("who", &LookupLateLeaf::lateWho)
METHOD("lateOnly", &LookupLateLeaf::lateOnly)
END_METHODS
DEFINE_CLASS(AbstractThing)
DEFINE_CLASS(ClampedRecord)
DEFINE_CLASS(TreeLeaf)
DEFINE_CLASS(TreeNode)

TEST(ClassInfo, FieldsInDeclarationOrderWithKindsAndEncodings) {
    const ClassInfo& info = SampleRecord::staticClassInfo();
    EXPECT_STREQ(info.name(), "SampleRecord");
    EXPECT_EQ(info.superclass(), &Object::staticClassInfo());
    std::vector<std::string> names;
    for (const FieldInfo& f : info.ownFields()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"level", "cash", "ratio", "since", "active", "title", "extras", "slots", "tags",
                                               "anything"}));
    struct Expect { const char* field; uint32_t kind; const char* encoding; const char* declared; };
    const Expect table[] = {
        {"level", FieldKind::Int32, "i", "i"},
        {"cash", FieldKind::Int64, "q", "q"},
        {"ratio", FieldKind::Float, "f", "f"},
        {"since", FieldKind::Double, "d", "d"},
        {"active", FieldKind::Bool, "B", "B"},
        {"title", FieldKind::String, "@\"NSString\"", "NSString"},
        {"extras", FieldKind::Object | FieldKind::Dictionary, "@\"NSDictionary\"", "NSDictionary"},
        {"slots", FieldKind::Object | FieldKind::Dictionary, "@\"NSMutableDictionary\"", "NSMutableDictionary"},
        {"tags", FieldKind::Object | FieldKind::Array, "@\"NSArray\"", "NSArray"},
        {"anything", FieldKind::Object, "@", ""},
    };
    for (const Expect& e : table) {
        const FieldInfo* f = info.fieldNamed(e.field);
        ASSERT_NE(f, nullptr) << e.field;
        EXPECT_EQ(f->kind, e.kind) << e.field;
        EXPECT_EQ(f->typeEncoding, e.encoding) << e.field;
        EXPECT_EQ(f->declaredType(), e.declared) << e.field;
        EXPECT_EQ(f->setterSelector, "set" + std::string(1, char(toupper(e.field[0]))) + (e.field + 1) + ":");
    }
    // A subclass sees its own fields first and its base's through the chain.
    const ClassInfo& derived = DerivedRecord::staticClassInfo();
    EXPECT_EQ(derived.ownFields().size(), 1u);
    EXPECT_NE(derived.fieldNamed("cash"), nullptr);
    EXPECT_TRUE(derived.isSubclassOf(info));
    EXPECT_FALSE(info.isSubclassOf(derived));
}

TEST(ClassInfo, RegistryCreatesByNameAndAbstractClassesCannotBeMade) {
    registerClass<SampleRecord>();
    registerClass<AbstractThing>();
    const ClassInfo* info = ClassRegistry::classNamed("SampleRecord");
    ASSERT_NE(info, nullptr);
    Ref<Object> made = info->createInstance();
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->className(), "SampleRecord");
    EXPECT_FALSE(ClassRegistry::classNamed("AbstractThing")->createInstance());
    // The foundation's own classes are registered under the names the game uses.
    for (const char* name : {"NSObject", "NSArray", "NSDictionary", "NSSet", "NSData", "NSDate"})
        EXPECT_NE(ClassRegistry::classNamed(name), nullptr) << name;
}

// Key-value setting by name: unknown keys are ignored, numbers and numeric strings are
// coerced to the field's type, a value of the wrong kind clears the field.
TEST(ClassInfo, KeyValueSettingCoercesAndIgnoresUnknownKeys) {
    auto r = make<DerivedRecord>();
    struct Case { const char* key; Value value; const char* expected; };
    const Case cases[] = {
        {"level", Value(7.9), "7"},
        {"level", Value("12abc"), "12"},
        {"level", Value(-3), "0"},  // through the overriding setter
        {"cash", Value(3000000000.0), "3000000000"},
        {"cash", Value("9000000000"), "9000000000"},
        {"ratio", Value(2), "2"},
        {"since", Value(1.5f), "1.5"},
        {"active", Value(2), "1"},
        {"active", Value("true"), "1"},
        {"active", Value(0), "0"},
        {"title", Value("hello"), "hello"},
        {"title", Value(12), "(null)"},  // not a string: cleared
        {"extras", Dictionary::with({{"a", 1}}), "{\n    a = 1;\n}"},
        {"extras", Value("not a dictionary"), "(null)"},
        {"anything", Value(5), "5"},
        {"anything", Value::null(), "(null)"},
        {"level", Value::null(), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(setValueForKey(*r, c.value, c.key)) << c.key;
        EXPECT_EQ(valueForKey(*r, c.key).description(), c.expected) << c.key << " <- " << c.value.description().str();
    }
    EXPECT_GT(r->setLevelCalls, 0);
    EXPECT_FALSE(setValueForKey(*r, Value(1), "noSuchField"));
    // A dictionary answers key-value access with its entries.
    auto d = Dictionary::mutableDictionary();
    EXPECT_TRUE(setValueForKey(*d, Value(3), "x"));
    EXPECT_EQ(valueForKey(*d, "x").intValue(), 3);
}

TEST(ClassInfo, RecordsReferringToTheirOwnClassOrToEachOther) {
    EXPECT_EQ(TreeNode::staticClassInfo().fieldNamed("parent")->typeEncoding, "@\"TreeNode\"");
    EXPECT_EQ(TreeNode::staticClassInfo().fieldNamed("firstLeaf")->declaredType(), "TreeLeaf");
    EXPECT_EQ(TreeLeaf::staticClassInfo().fieldNamed("owner")->declaredType(), "TreeNode");
    auto parent = make<TreeNode>();
    auto child = make<TreeNode>();
    EXPECT_TRUE(setValueForKey(*child, Value(parent), "parent"));
    EXPECT_EQ(child->parent().get(), parent.get());
}

TEST(ClassInfo, CustomAccessorsWrittenByTheClassItself) {
    auto r = make<ClampedRecord>();
    EXPECT_TRUE(setValueForKey(*r, Value(250), "percent"));
    EXPECT_EQ(r->percent(), 100);
    EXPECT_TRUE(setValueForKey(*r, Value(-4), "plain"));
    EXPECT_EQ(valueForKey(*r, "plain").intValue(), -4);
    EXPECT_EQ(ClampedRecord::staticClassInfo().ownFields().size(), 2u);
}

TEST(ClassInfo, InvocationBySelectorTextConvertsArguments) {
    auto r = make<DerivedRecord>();
    Value greeting = performSelector(r.get(), "greet:times:", {Value("bob"), Value("3")});
    EXPECT_EQ(greeting.string(), "bobx3");
    performSelector(r.get(), "store:flag:", {Value(2.5), Value(1)});
    EXPECT_FLOAT_EQ(r->storedFloat, 2.5f);
    EXPECT_TRUE(r->storedBool);
    EXPECT_EQ(performSelector(r.get(), "twice:", {Value(21)}).longLongValue(), 42);
    // Missing arguments read as nil.
    EXPECT_EQ(performSelector(r.get(), "greet:times:", {Value("x")}).string(), "xx0");
    EXPECT_EQ(performSelector(r.get(), "greet:times:").string(), "(null)x0");
    EXPECT_TRUE(respondsToSelector(r.get(), "greet:times:"));
    EXPECT_FALSE(respondsToSelector(r.get(), "greet:"));
    EXPECT_FALSE(respondsToSelector(nullptr, "greet:times:"));

    const MethodInfo* m = SampleRecord::staticClassInfo().methodForSelector("store:flag:");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->argEncodings, (std::vector<std::string>{"f", "B"}));
    EXPECT_EQ(m->returnEncoding, "v");
    EXPECT_EQ(DerivedRecord::staticClassInfo().invokeClassMethod("classPoolSize").intValue(), 7);

    // Optional operations are sent when answered, inherited ones included.
    EXPECT_EQ(performOptionalSelector(r.get(), "twice:", {Value(4)}).value_or(Value()).longLongValue(), 8);
    EXPECT_EQ(DerivedRecord::staticClassInfo().invokeOptionalClassMethod("classPoolSize").value_or(Value()).intValue(), 7);
}

// Operations by name through the class chain: the most derived class's answer, inherited ones,
// none for a name no class of the chain has; the answers stay the same however often and from
// however many threads they are asked, and a subclass described after its base was asked sees both.
TEST(ClassInfo, OperationsByNameFollowTheClassChain) {
    struct Case {
        const ClassInfo* cls;
        const char* selector;
        const char* answer;  // nullptr: none
    };
    const ClassInfo* base = &LookupBase::staticClassInfo();
    const ClassInfo* middle = &LookupMiddle::staticClassInfo();
    const ClassInfo* leaf = &LookupLeaf::staticClassInfo();
    const Case cases[] = {
        {base, "who", "base"},          {middle, "who", "middle"},          {leaf, "who", "leaf"},
        {leaf, "baseOnly", "base only"}, {middle, "baseOnly", "base only"}, {base, "pick", "first"},
        {leaf, "pick", "first"},         {leaf, "noSuch", nullptr},         {base, "leafWho", nullptr},
        {leaf, "", nullptr},             {leaf, "who:", nullptr},           {leaf, "wh", nullptr},
    };
    std::vector<Ref<Object>> objects = {make<LookupBase>(), make<LookupMiddle>(), make<LookupLeaf>()};
    auto objectOf = [&](const ClassInfo* cls) { return objects[cls == base ? 0 : cls == middle ? 1 : 2].get(); };
    auto check = [&] {
        for (const Case& c : cases) {
            const MethodInfo* m = c.cls->methodForSelector(c.selector);
            EXPECT_EQ(m != nullptr, c.answer != nullptr) << c.cls->name() << " " << c.selector;
            EXPECT_EQ(c.cls->instancesRespondToSelector(c.selector), c.answer != nullptr) << c.cls->name() << " " << c.selector;
            if (m && c.answer) EXPECT_EQ(m->imp(objectOf(c.cls), nullptr, 0).string(), c.answer) << c.cls->name() << " " << c.selector;
        }
    };
    check();
    check();  // asked again: the same answers
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(check);
    for (std::thread& t : threads) t.join();

    // Class operations: the most derived, inherited, none; instance and class operations apart.
    EXPECT_EQ(base->invokeOptionalClassMethod("kind").value_or(Value()).intValue(), 1);
    EXPECT_EQ(middle->invokeOptionalClassMethod("kind").value_or(Value()).intValue(), 2);
    EXPECT_EQ(leaf->invokeOptionalClassMethod("kind").value_or(Value()).intValue(), 2);
    EXPECT_EQ(leaf->classMethodForSelector("who"), nullptr);
    EXPECT_EQ(leaf->methodForSelector("kind"), nullptr);

    // The look-up answers what a walk of the chain finds first, for every selector of the chain.
    for (const ClassInfo* cls : {base, middle, leaf}) {
        for (const ClassInfo* owner = cls; owner; owner = owner->superclass()) {
            for (const MethodInfo& m : owner->ownMethods()) {
                const MethodInfo* walked = nullptr;
                for (const ClassInfo* c = cls; c && !walked; c = c->superclass())
                    for (const MethodInfo& own : c->ownMethods())
                        if (!walked && own.selector == m.selector) walked = &own;
                EXPECT_EQ(cls->methodForSelector(m.selector), walked) << cls->name() << " " << m.selector;
            }
        }
    }

    // Operations are added only while a class is described, so an index built once stays true.
    static_assert(!std::is_constructible_v<ClassInfoBuilder<LookupBase>, ClassInfo&>);
    // A subclass first described now, its bases long asked: its own answers and theirs.
    auto late = make<LookupLateLeaf>();
    EXPECT_EQ(performSelector(late.get(), "who").string(), "late");
    EXPECT_EQ(performSelector(late.get(), "lateOnly").string(), "late only");
    EXPECT_EQ(performSelector(late.get(), "baseOnly").string(), "base only");
    EXPECT_EQ(LookupLateLeaf::staticClassInfo().invokeOptionalClassMethod("kind").value_or(Value()).intValue(), 2);
    EXPECT_EQ(middle->methodForSelector("lateOnly"), nullptr);
    EXPECT_EQ(performSelector(objects[1].get(), "who").string(), "middle");
    {
        ExpectUnansweredCalls unanswered;
        EXPECT_TRUE(performSelector(objects[2].get(), "lateOnly").isNil());
        const auto calls = unanswered.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className + " " + calls[0].name, "LookupLeaf lateOnly");
    }
}

// A name nothing answers does nothing and answers nil, and is reported with the class it was
// asked of; questions, optional operations and calls on nothing report nothing.
TEST(UnansweredNames, EachByNameCallReportsWhatWentUnanswered) {
    registerClass<SampleRecord>();
    auto r = make<SampleRecord>();
    using Kind = Unanswered::Kind;
    struct Case {
        const char* what;
        std::function<Value()> call;
        std::vector<std::pair<Kind, std::string>> reported;  // (kind, "class name")
    };
    const Case cases[] = {
        {"operation", [&] { return performSelector(r.get(), "noSuch:", {Value(1)}); }, {{Kind::Operation, "SampleRecord noSuch:"}}},
        {"operation, list of arguments", [&] { return performSelector(r.get(), "noSuch", std::vector<Value>{}); },
         {{Kind::Operation, "SampleRecord noSuch"}}},
        {"class operation", [] { return SampleRecord::staticClassInfo().invokeClassMethod("noSuchMaker"); },
         {{Kind::ClassOperation, "SampleRecord noSuchMaker"}}},
        {"key", [&] { return valueForKey(*r, "noSuchField"); }, {{Kind::Key, "SampleRecord noSuchField"}}},
        {"class", [] { return Value(ClassRegistry::classNamed("NoSuchClass") != nullptr); }, {{Kind::Class, " NoSuchClass"}}},
        {"question: operation", [&] { return Value(respondsToSelector(r.get(), "noSuch:")); }, {}},
        {"optional operation", [&] { return Value(performOptionalSelector(r.get(), "noSuch:", {Value(1)}).has_value()); }, {}},
        {"optional operation, nil target", [] { return Value(performOptionalSelector(nullptr, "twice:").has_value()); }, {}},
        {"optional class operation",
         [] { return Value(SampleRecord::staticClassInfo().invokeOptionalClassMethod("noSuchMaker").has_value()); }, {}},
        {"question: class", [] { return Value(ClassRegistry::hasClassNamed("NoSuchClass")); }, {}},
        {"question: kind of class", [&] { return Value(r->isKindOfClassNamed("NoSuchClass")); }, {}},
        {"setting a key", [&] { return Value(setValueForKey(*r, Value(1), "noSuchField")); }, {}},
        {"nil target", [] { return performSelector(nullptr, "noSuch:"); }, {}},
        {"empty class name", [] { return Value(ClassRegistry::classNamed("") != nullptr); }, {}},
        {"dictionary key", [] { return valueForKey(*Dictionary::dictionary(), "noSuchKey"); }, {}},
    };
    for (const Case& c : cases) {
        ExpectUnansweredCalls unanswered;
        const Value answer = c.call();
        EXPECT_TRUE(answer.isNil() || !answer.boolValue()) << c.what;
        std::vector<std::pair<Kind, std::string>> got;
        for (const auto& call : unanswered.calls()) got.emplace_back(call.kind, call.className + " " + call.name);
        EXPECT_EQ(got, c.reported) << c.what;
    }
    EXPECT_TRUE(ClassRegistry::hasClassNamed("SampleRecord"));
}

// Outside tests each (class, name) is logged once, however many threads ask how often.
TEST(UnansweredNames, TheDefaultListenerLogsEachPairOnce) {
    registerClass<SampleRecord>();
    auto r = make<SampleRecord>();
    LogCapture log;
    const Unanswered::Listener tests = Unanswered::setListener(nullptr);
    auto fromThreads = [](const std::function<void()>& call) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 50; ++i) call();
            });
        for (std::thread& t : threads) t.join();
    };
    fromThreads([&] { performSelector(r.get(), "loggedOnce:", {}); });
    fromThreads([] { ClassRegistry::classNamed("LoggedOnceClass"); });
    fromThreads([&] { valueForKey(*r, "loggedOnceKey"); });
    SampleRecord::staticClassInfo().invokeClassMethod("loggedOnceMaker");
    DerivedRecord::staticClassInfo().invokeClassMethod("loggedOnceMaker");  // another class, another pair
    Unanswered::setListener(tests);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"no answer to loggedOnce: on SampleRecord", "no class named LoggedOnceClass",
                                                     "no key loggedOnceKey on SampleRecord",
                                                     "no class operation loggedOnceMaker on SampleRecord",
                                                     "no class operation loggedOnceMaker on DerivedRecord"}));
}
