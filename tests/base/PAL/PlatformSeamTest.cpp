#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <string>
#include <thread>

#include "base/PAL/Invocation.h"
#include "base/PAL/MutableStringPal.h"
#include "base/PAL/NotificationCenterPal.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "base/PAL/SerializerPal.h"
#include "base/PAL/SharedPreferencesPal.h"
#include "base/PAL/ThreadUtilPal.h"
#include "base/PAL/UtilPal.h"
#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/UnansweredCalls.h"
#include "tests/test_support/TempDirectory.h"

namespace {

#define SEAM_RECORD_FIELDS(F)               \
    F(int32_t, level, setLevel)             \
    F(String, title, setTitle)              \
    F(Ref<Dictionary>, extras, setExtras)   \
    F(Mutable<Array>, list, setList)        \
    F(Value, anything, setAnything)         \
    F(Vertex, position, setPosition)

class SeamRecord : public Object {
    DECLARE_MODEL(SeamRecord, Object, SEAM_RECORD_FIELDS)
public:
    float levelAsFloat() const { return static_cast<float>(level_); }
    int score() const { return level_ * 10; }
    Ref<Array> items() const { return Array::array(); }
    void reset() { level_ = 0; }
    void take(float f, int i, bool b, Value object) {
        takenFloat = f;
        takenInt = i;
        takenBool = b;
        takenObject = object;
    }
    void keep(Value object) { takenObject = object; }
    bool isHigh() const { return level_ > 5; }
    long long add(long long a, long long b) const { return a + b; }
    String greet(const String& who) const { return String("hi ") .stringByAppendingString(who.view()); }
    void refresh(NotificationObject* note) { lastNotification = note ? note->notification().name() : String(); }
    void ping() { ++pings; }
    float takenFloat = 0;
    int takenInt = 0;
    bool takenBool = false;
    Value takenObject;
    String lastNotification;
    int pings = 0;
};

#define SEAM_CHILD_FIELDS(F) F(int64_t, customType, setCustomType) F(String, tag, setTag)
class SeamChild : public SeamRecord {
    DECLARE_MODEL(SeamChild, SeamRecord, SEAM_CHILD_FIELDS)
};

class SeamAbstract : public Object {
    DECLARE_CLASS(SeamAbstract, Object)
public:
    virtual void run() = 0;
};

// Makes an invocation while it is still being constructed: its class then is this one.
class SeamEarlyCaller : public Object {
    DECLARE_CLASS(SeamEarlyCaller, Object)
public:
    SeamEarlyCaller() : call(Invocation::invocationWithTarget(this, "answer", {})) {}
    int answer() const { return 1; }
    Ref<Invocation> call;
};

class SeamLateAnswerer : public SeamEarlyCaller {
    DECLARE_CLASS(SeamLateAnswerer, SeamEarlyCaller)
public:
    int answerAgain() const { return 2; }
};

int gLateMade = 0;
class SeamLate : public Object {
    DECLARE_CLASS(SeamLate, Object)
public:
    SeamLate() { ++gLateMade; }
};

Ref<SeamChild> child(int64_t customType, const char* tag) {
    auto c = make<SeamChild>();
    c->setCustomType(customType);
    c->setTag(tag);
    return c;
}

}  // namespace

BEGIN_METHODS(SeamRecord)
METHOD("level", &SeamRecord::levelAsFloat)
METHOD("score", &SeamRecord::score)
METHOD("items", &SeamRecord::items)
METHOD("reset", &SeamRecord::reset)
METHOD("take:int:flag:object:", &SeamRecord::take)
METHOD("keep:", &SeamRecord::keep)
METHOD("isHigh", &SeamRecord::isHigh)
METHOD("add:to:", &SeamRecord::add)
METHOD("greet:", &SeamRecord::greet)
METHOD("refresh:", &SeamRecord::refresh)
METHOD("ping", &SeamRecord::ping)
END_METHODS
DEFINE_CLASS(SeamChild)
BEGIN_METHODS(SeamEarlyCaller)
METHOD("answer", &SeamEarlyCaller::answer)
END_METHODS
BEGIN_METHODS(SeamLateAnswerer)
METHOD("answer", &SeamLateAnswerer::answerAgain)
END_METHODS
DEFINE_CLASS(SeamAbstract)
DEFINE_CLASS(SeamLate)

class PlatformSeam : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerClass<SeamRecord>();
        registerClass<SeamChild>();
        registerClass<SeamAbstract>();
    }
};

// ---- reflection ----

TEST_F(PlatformSeam, ClassesAndInstancesByName) {
    const ClassInfo* cls = ReflectionUtilPal::classForName("SeamChild");
    ASSERT_EQ(cls, &SeamChild::staticClassInfo());
    EXPECT_EQ(ReflectionUtilPal::stringForClass(cls), "SeamChild");
    {
        ExpectUnansweredCalls unanswered;
        EXPECT_EQ(ReflectionUtilPal::classForName("NoSuchClass"), nullptr);
        EXPECT_EQ(unanswered.names(), std::vector<std::string>{"NoSuchClass"});
    }
    EXPECT_TRUE(cast<SeamChild>(ReflectionUtilPal::objectForClass(cls)));
    EXPECT_FALSE(ReflectionUtilPal::objectForClass(nullptr));
    EXPECT_FALSE(ReflectionUtilPal::instanceForClassName("SeamAbstract"));
    auto a = ReflectionUtilPal::instanceForClassName("SeamRecord");
    auto b = ReflectionUtilPal::instanceForClassName("SeamRecord");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
}

TEST_F(PlatformSeam, OneSharedInstancePerNameAndNothingKeptForUnknownNames) {
    auto first = ReflectionUtilPal::singletonForClassName("SeamRecord");
    ASSERT_TRUE(first);
    EXPECT_EQ(ReflectionUtilPal::singletonForClassName("SeamRecord").get(), first.get());

    LogCapture log;
    {
        ExpectUnansweredCalls unanswered;
        EXPECT_FALSE(ReflectionUtilPal::singletonForClassName("SeamLate"));
        EXPECT_FALSE(ReflectionUtilPal::singletonForClassName("SeamLate"));
        EXPECT_FALSE(ReflectionUtilPal::singletonForClassName("SeamAbstract"));
        EXPECT_EQ(unanswered.names(), std::vector<std::string>{"SeamLate"});
    }
    EXPECT_EQ(gLateMade, 0);
    // Once the class exists the name gives an instance: the misses kept nothing.
    registerClass<SeamLate>();
    auto late = ReflectionUtilPal::singletonForClassName("SeamLate");
    EXPECT_TRUE(cast<SeamLate>(late));
    EXPECT_EQ(ReflectionUtilPal::singletonForClassName("SeamLate").get(), late.get());
    EXPECT_EQ(gLateMade, 1);
}

TEST_F(PlatformSeam, DeclaredTypesOfFields) {
    struct Case { const char* key; const char* expected; };
    const Case cases[] = {
        {"level", "i"}, {"title", "NSString"}, {"extras", "NSDictionary"}, {"list", "NSMutableArray"},
        {"anything", ""}, {"position", "{Vertex=fff}"}, {"customType", "q"},
    };
    const ClassInfo* cls = &SeamChild::staticClassInfo();
    for (const Case& c : cases) {
        EXPECT_EQ(ReflectionUtilPal::instanceVariable(c.key, cls), c.expected) << c.key;
        EXPECT_EQ(ReflectionUtilPal::typeNameForKey(c.key, cls), c.expected) << c.key;
    }
    EXPECT_TRUE(ReflectionUtilPal::instanceVariable("score", cls).isNil());
    EXPECT_TRUE(ReflectionUtilPal::instanceVariable("customType", &SeamRecord::staticClassInfo()).isNil());

    // Without a field, the type of the operation of that name; the field wins when both exist.
    EXPECT_EQ(ReflectionUtilPal::typeNameForKey("score", cls), "i");
    EXPECT_EQ(ReflectionUtilPal::typeNameForKey("items", cls), "");
    EXPECT_TRUE(ReflectionUtilPal::typeNameForKey("reset", cls).isNil());
    EXPECT_TRUE(ReflectionUtilPal::typeNameForKey("greet:", cls).isNil());
    EXPECT_TRUE(ReflectionUtilPal::typeNameForKey("missing", cls).isNil());
    EXPECT_TRUE(ReflectionUtilPal::typeNameForKey("level", nullptr).isNil());
}

TEST_F(PlatformSeam, IvarsOfTheClassItselfWithoutNilValues) {
    auto c = child(3, "gold");
    c->setLevel(7);
    auto own = ReflectionUtilPal::dictionaryOfIvarsOfObject(c.get(), &SeamChild::staticClassInfo());
    EXPECT_TRUE(own->isEqual(Dictionary::with({{"customType", 3LL}, {"tag", "gold"}}).get()));
    c->setTag(String());
    own = ReflectionUtilPal::dictionaryOfIvarsOfObject(c.get(), &SeamChild::staticClassInfo());
    EXPECT_EQ(own->count(), 1u);
    auto base = ReflectionUtilPal::dictionaryOfIvarsOfObject(c.get(), &SeamRecord::staticClassInfo());
    EXPECT_EQ(base->intForKey("level"), 7);
    EXPECT_FALSE(base->containsKey("title"));
    EXPECT_FALSE(base->containsKey("customType"));
    EXPECT_EQ(ReflectionUtilPal::dictionaryOfIvarsOfObject(nullptr, &SeamChild::staticClassInfo())->count(), 0u);
}

TEST(ReflectionUtilPal, ClassNameTests) {
    struct Case { const char* name; bool isString, isArray, isDictionary; };
    const Case cases[] = {
        {"NSString", true, false, false},         {"NSMutableString", false, false, false},
        {"NSArray", false, true, false},          {"NSMutableArray", false, true, false},
        {"NSDictionary", false, false, true},     {"NSMutableDictionary", false, false, true},
        {"Item", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReflectionUtilPal::isStringClassName(c.name), c.isString) << c.name;
        EXPECT_EQ(ReflectionUtilPal::isArrayClassName(c.name), c.isArray) << c.name;
        EXPECT_EQ(ReflectionUtilPal::isDictionaryClassName(c.name), c.isDictionary) << c.name;
    }
    EXPECT_TRUE(ReflectionUtilPal::isNullClass(Value::null()));
    EXPECT_FALSE(ReflectionUtilPal::isNullClass(Value()));
    EXPECT_FALSE(ReflectionUtilPal::isNullClass(0));
}

TEST_F(PlatformSeam, InvokeByNamePassesNumbersByValueAndObjectsAsThemselves) {
    auto r = make<SeamRecord>();
    ReflectionUtilPal::invokeWithTarget(r.get(), "take:int:flag:object:", Array::with({2.5f, 7, true, 3.5}).get());
    EXPECT_FLOAT_EQ(r->takenFloat, 2.5f);
    EXPECT_EQ(r->takenInt, 7);
    EXPECT_TRUE(r->takenBool);  // a BOOL number reaches a BOOL parameter by its value
    EXPECT_EQ(r->takenObject.objCType(), 'd');
    EXPECT_DOUBLE_EQ(r->takenObject.doubleValue(), 3.5);

    // A number made from a BOOL reaches an object parameter as the number object itself.
    ReflectionUtilPal::invokeWithTarget(r.get(), "keep:", Array::with({true}).get());
    EXPECT_EQ(r->takenObject.objCType(), 'c');
    auto cell = make<SeamChild>();
    ReflectionUtilPal::invokeWithTarget(r.get(), "keep:", Array::with({cell}).get());
    EXPECT_EQ(r->takenObject.object(), cell.get());

    LogCapture log;
    ExpectUnansweredCalls unanswered;
    ReflectionUtilPal::invokeWithTarget(r.get(), "unknown:", Array::with({1}).get());
    ReflectionUtilPal::invokeWithTarget(nullptr, "keep:", nullptr);
    EXPECT_EQ(log.count(), 0u);  // nothing happens
    EXPECT_EQ(unanswered.names(), std::vector<std::string>{"unknown:"}) << "but the name nothing answers is reported";
    r->setLevel(4);
    ReflectionUtilPal::invokeWithTarget(r.get(), "reset", Array::with({1, 2}).get());
    EXPECT_EQ(r->level(), 0);
    EXPECT_EQ(log.count(), 1u);  // the surplus parameters are reported
}

TEST_F(PlatformSeam, CallIntSelectorAnswersTheIntegerResult) {
    auto r = make<SeamRecord>();
    r->setLevel(9);
    EXPECT_EQ(ReflectionUtilPal::callIntSelector("isHigh", r.get(), nullptr), 1);
    EXPECT_EQ(ReflectionUtilPal::callIntSelector("add:to:", r.get(), Array::with({40000000000LL, 2}).get()), 40000000002LL);
    EXPECT_EQ(ReflectionUtilPal::callIntSelector("reset", r.get(), nullptr), 0);
    EXPECT_EQ(ReflectionUtilPal::callIntSelector("missing", r.get(), nullptr), 0);
    EXPECT_EQ(ReflectionUtilPal::callIntSelector("isHigh", nullptr, nullptr), 0);
}

// ---- archives and preferences ----

TEST(SerializerPal, RoundTripsThroughDataAndFiles) {
    TempDirectory folder;
    auto graph = Dictionary::with({{"packages", Array::with({"a", "b"})}, {"version", 3}});
    auto data = SerializerPal::encodeObject(graph);
    ASSERT_TRUE(data);
    EXPECT_TRUE(SerializerPal::decodeWithData(data.get()).ptr<Dictionary>()->isEqual(graph.get()));

    const String path = Files::join(folder.path(), "download_metadata_1");
    EXPECT_TRUE(SerializerPal::encodeObject(graph, path));
    EXPECT_TRUE(SerializerPal::decodeWithFile(path).ptr<Dictionary>()->isEqual(graph.get()));

    LogCapture log;
    EXPECT_TRUE(SerializerPal::decodeWithFile(Files::join(folder.path(), "missing")).isNil());
    EXPECT_EQ(log.count(), 0u);
    EXPECT_TRUE(SerializerPal::decodeWithData(Data::withString("not an archive").get()).isNil());
    EXPECT_EQ(log.count(), 1u);
}

class SharedPreferences : public ::testing::Test {
protected:
    void SetUp() override {
        Files::setUserDataDirectory(folder_.path());
        UserDefaults::resetStandardUserDefaults();
    }
    void TearDown() override {
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
    }
    TempDirectory folder_;
};

TEST_F(SharedPreferences, DefaultsOnlyWhenNothingIsStored) {
    EXPECT_EQ(SharedPreferencesPal::longLongForKey("rn", 42), 42);
    EXPECT_EQ(SharedPreferencesPal::intForKey("rn", 7), 7);
    EXPECT_TRUE(SharedPreferencesPal::boolForKey("flag", true));
    EXPECT_EQ(SharedPreferencesPal::stringForKey("name", "none"), "none");

    SharedPreferencesPal::setStringForKey("rn", "12abc");
    EXPECT_EQ(SharedPreferencesPal::intForKey("rn", 7), 12);  // converted by its own reading
    EXPECT_EQ(SharedPreferencesPal::longLongForKey("rn", 42), 12);
    SharedPreferencesPal::setBoolForKey("flag", false);
    EXPECT_FALSE(SharedPreferencesPal::boolForKey("flag", true));

    SharedPreferencesPal::setStringForKey("name", "Ann");
    EXPECT_EQ(SharedPreferencesPal::stringForKey("name", "none"), "Ann");
    SharedPreferencesPal::setStringForKey("name", String());  // nil removes the key
    EXPECT_EQ(SharedPreferencesPal::stringForKey("name", "none"), "none");
    SharedPreferencesPal::removeForKey("flag");
    EXPECT_TRUE(SharedPreferencesPal::boolForKey("flag", true));
}

TEST_F(SharedPreferences, TypedReadsAndWritesReachTheDisk) {
    SharedPreferencesPal::setArrayForKey("list", Array::with({1, "two"}));
    SharedPreferencesPal::setDictionaryForKey("map", Dictionary::with({{"k", "v"}}));
    SharedPreferencesPal::setDateForKey("expiry", Date::dateWithTimeIntervalSinceReferenceDate(500));
    UserDefaults::standardUserDefaults()->setObject(5, "number");
    EXPECT_TRUE(SharedPreferencesPal::synchronize());

    UserDefaults::resetStandardUserDefaults();  // read back from the file
    EXPECT_EQ(SharedPreferencesPal::arrayForKey("list")->count(), 2u);
    EXPECT_EQ(SharedPreferencesPal::dictionaryForKey("map")->stringForKey("k"), "v");
    EXPECT_DOUBLE_EQ(SharedPreferencesPal::dateForKey("expiry")->timeIntervalSinceReferenceDate(), 500);
    EXPECT_FALSE(SharedPreferencesPal::arrayForKey("map"));
    EXPECT_FALSE(SharedPreferencesPal::dateForKey("list"));
    EXPECT_EQ(SharedPreferencesPal::stringForKey("number", "none"), "5");
    LogCapture log;
    EXPECT_TRUE(SharedPreferencesPal::stringForKey("list", "none").isNil());
    EXPECT_EQ(log.count(), 1u);

    SharedPreferencesPal::setArrayForKey("list", nullptr);
    UserDefaults::resetStandardUserDefaults();
    EXPECT_FALSE(SharedPreferencesPal::arrayForKey("list"));
}

// ---- threads ----

class GameThread : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::setMainThread(); }
    void TearDown() override {
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
    }
};

TEST_F(GameThread, MainThreadTest) {
    EXPECT_TRUE(ThreadUtilPal::isMainThread());
    bool elsewhere = true;
    std::thread([&] { elsewhere = ThreadUtilPal::isMainThread(); }).join();
    EXPECT_FALSE(elsewhere);
}

TEST_F(GameThread, PerformSelectorOnGameThread) {
    auto r = make<SeamRecord>();
    performSelectorOnGameThread(r.get(), "keep:", Value("now"), true);
    EXPECT_EQ(r->takenObject, Value("now"));  // on the main thread, waiting runs it at once

    performSelectorOnGameThread(r.get(), "keep:", Value("later"), false);
    EXPECT_EQ(r->takenObject, Value("now"));
    RunLoop::main().runOnce();
    EXPECT_EQ(r->takenObject, Value("later"));

    std::atomic<bool> returned{false};
    std::thread worker([&] {
        performSelectorOnGameThread(r.get(), "keep:", Value("from a worker"), true);
        returned = true;
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return r->takenObject == Value("from a worker"); }, 10));
    worker.join();
    EXPECT_TRUE(returned);

    ExpectUnansweredCalls unanswered;
    performSelectorOnGameThread(r.get(), "unknown:", Value(), true);
    EXPECT_EQ(unanswered.names(), std::vector<std::string>{"unknown:"});
}

TEST_F(GameThread, PerformBlockAtOnceOrAfterADelay) {
    int runs = 0;
    performBlock([&] { ++runs; });
    EXPECT_EQ(runs, 1);

    auto clock = make<ManualClock>(100);
    Clock::setCurrent(clock);
    performBlock([&] { runs += 10; }, 2.0);
    RunLoop::main().runOnce();
    EXPECT_EQ(runs, 1);
    clock->advance(2.0);
    RunLoop::main().runOnce();
    EXPECT_EQ(runs, 11);
    clock->advance(5.0);
    RunLoop::main().runOnce();
    EXPECT_EQ(runs, 11);  // once only
}

// ---- utilities ----

TEST(UtilPal, FilterSetComparesFieldValuesWithoutEvaluatingText) {
    auto three = child(3, "gold");
    auto textThree = child(1, "3");
    auto set = Set::with({three, child(4, "silver"), textThree, "not an object", child(3, "bronze")});
    struct Case { const char* key; const char* value; size_t expected; };
    const Case cases[] = {
        {"customType", "3", 2},       // the text becomes a number
        {"customType", "3.0", 2},
        {"customType", "+4", 1},
        {"customType", "3 OR 1 == 1", 0},  // never evaluated as a predicate
        {"tag", "gold", 1},
        {"tag", "3", 0},              // a number does not equal the text "3"
        {"noSuchKey", "3", 0},
        {"customType == 3 OR customType", "4", 0},
    };
    ExpectUnansweredCalls unanswered;
    for (const Case& c : cases) EXPECT_EQ(UtilPal::filterSet(set.get(), c.key, c.value)->count(), c.expected) << c.key << " " << c.value;
    EXPECT_EQ(unanswered.names(), (std::vector<std::string>{"noSuchKey", "customType == 3 OR customType"}))
        << "keys the records lack are reported";
    EXPECT_TRUE(UtilPal::filterSet(set.get(), "customType", "3")->containsObject(Value(three)));
    EXPECT_EQ(UtilPal::filterSet(nullptr, "customType", "3")->count(), 0u);
}

TEST(UtilPal, StringMatchMatchesTheWholeText) {
    struct Case { const char* text; const char* pattern; bool expected; };
    const Case cases[] = {
        {"<farm-1>", "<([A-Za-z0-9-]+)>", true},
        {"x<farm-1>", "<([A-Za-z0-9-]+)>", false},  // the whole text, not a part
        {"<farm 1>", "<([A-Za-z0-9-]+)>", false},
        {"\xC3\xA9t\xC3\xA9", ".{3}", true},         // characters, not bytes
        {"", "a*", true},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilPal::stringMatch(c.text, c.pattern), c.expected) << c.text << " ~ " << c.pattern;

    std::string longText = "<" + std::string(200000, 'a') + ">";
    EXPECT_TRUE(UtilPal::stringMatch(longText, "<(a|b)*>"));

    LogCapture log;
    EXPECT_FALSE(UtilPal::stringMatch("abc", "(["));
    EXPECT_FALSE(UtilPal::stringMatch("aa", "(a)\\1"));
    EXPECT_EQ(log.count(), 2u);
    EXPECT_FALSE(UtilPal::stringMatch(String(), ".*"));
}

TEST(UtilPal, ClientAndServerTimes) {
    EXPECT_EQ(UtilPal::convertClientTimeToServerTime(0), 978307200.0);
    EXPECT_EQ(UtilPal::convertServerTimeToClientTime(978307200.0), 0.0);
    EXPECT_EQ(UtilPal::convertServerTimeToClientTime(UtilPal::convertClientTimeToServerTime(12345.5)), 12345.5);
    Clock::setCurrent(make<ManualClock>(777));
    EXPECT_EQ(UtilPal::getClientTimeCurrent(), 777);
    Clock::setCurrent(nullptr);
}

TEST(UtilPal, SmallConveniences) {
    EXPECT_TRUE(UtilPal::isNan(std::nan("")));
    EXPECT_FALSE(UtilPal::isNan(1.0));
    auto a = make<SeamRecord>();
    auto b = make<SeamRecord>();
    EXPECT_EQ(UtilPal::uniqueKey(a.get()), UtilPal::uniqueKey(a.get()));
    EXPECT_NE(UtilPal::uniqueKey(a.get()), UtilPal::uniqueKey(b.get()));
    std::set<uint32_t> draws;
    for (int i = 0; i < 32; ++i) draws.insert(UtilPal::randomInt());
    EXPECT_GT(draws.size(), 28u);
}

// ---- mutable strings, notifications, invocations ----

TEST(MutableStringPal, EditsCountUtf16Units) {
    auto s = MutableStringPal::stringWithString("h\xC3\xA9llo");
    s->appendString(" w");
    s->appendFormat("%d%@", 4, Value("!"));
    EXPECT_EQ(s->mutableString(), "h\xC3\xA9llo w4!");
    EXPECT_EQ(s->length(), 9);
    s->replaceCharactersInRangeFrom(1, 4, "ey");  // "éllo" is four units
    EXPECT_EQ(s->debugString(), "hey w4!");
    s->replaceOccurrencesOfString("w4", "there");
    EXPECT_EQ(s->mutableString(), "hey there!");

    auto emoji = MutableStringPal::stringWithFormat("%s", "\xF0\x9F\x98\x80x");
    EXPECT_EQ(emoji->length(), 3);
    LogCapture log;
    emoji->replaceCharactersInRangeFrom(1, 1, "?");  // would cut the emoji in two
    emoji->replaceCharactersInRangeFrom(2, 5, "?");  // past the end
    emoji->replaceCharactersInRangeFrom(-1, 1, "?");
    EXPECT_EQ(log.count(), 3u);
    EXPECT_EQ(emoji->mutableString(), "\xF0\x9F\x98\x80x");
    emoji->replaceCharactersInRangeFrom(2, 1, "y");
    EXPECT_EQ(emoji->mutableString(), "\xF0\x9F\x98\x80y");

    EXPECT_EQ(MutableStringPal::string()->length(), 0);
    EXPECT_EQ(MutableStringPal::stringWithCapacity(64)->length(), 0);
    s->setMutableString("reset");
    EXPECT_EQ(s->mutableString(), "reset");
}

TEST_F(PlatformSeam, ObserversByOperationName) {
    NotificationCenter center;
    auto r = make<SeamRecord>();
    addObserver(center, r.get(), "refresh:", "gameContextUpdatedNotification");
    addObserver(center, r.get(), "ping", "applicationDidBecomeActive");
    center.post("gameContextUpdatedNotification", Value(r));
    center.post("applicationDidBecomeActive");
    center.post("somethingElse");
    EXPECT_EQ(r->lastNotification, "gameContextUpdatedNotification");
    EXPECT_EQ(r->pings, 1);

    center.removeObserver(r.get(), "applicationDidBecomeActive");
    center.post("applicationDidBecomeActive");
    EXPECT_EQ(r->pings, 1);

    ExpectUnansweredCalls unanswered;
    addObserver(center, r.get(), "unknown:", "x");
    EXPECT_EQ(unanswered.names(), std::vector<std::string>{"unknown:"});
    r = nullptr;  // a dead observer is not called
    center.post("gameContextUpdatedNotification");
}

TEST_F(PlatformSeam, InvocationsCallLaterAndHoldTheirTargetWeakly) {
    auto r = make<SeamRecord>();
    auto greet = Invocation::invocationWithTarget(r.get(), "greet:", {Value("Ann")});
    ASSERT_TRUE(greet);
    EXPECT_EQ(greet->invocationString(), "greet:");
    EXPECT_EQ(greet->invoke(), Value("hi Ann"));
    auto other = Invocation::invocationWithTarget(r.get(), "add:to:", {2, 3});
    EXPECT_EQ(other->invoke().longLongValue(), 5);
    EXPECT_NE(greet->key(), other->key());

    LogCapture log;
    {
        ExpectUnansweredCalls unanswered;
        EXPECT_FALSE(Invocation::invocationWithTarget(r.get(), "unknown", {}));
        EXPECT_EQ(unanswered.names(), std::vector<std::string>{"unknown"});
    }
    EXPECT_FALSE(Invocation::invocationWithTarget(nullptr, "greet:", {}));
    EXPECT_EQ(log.count(), 1u) << "no target";

    r = nullptr;
    EXPECT_FALSE(greet->target());
    EXPECT_TRUE(greet->invoke().isNil());
}

TEST_F(PlatformSeam, AnInvocationMadeDuringConstructionCallsTheFinishedObjectsOperation) {
    auto base = make<SeamEarlyCaller>();
    ASSERT_TRUE(base->call);
    EXPECT_EQ(base->call->invoke().intValue(), 1);
    auto late = make<SeamLateAnswerer>();
    ASSERT_TRUE(late->call);
    EXPECT_EQ(late->call->invoke().intValue(), 2) << "the subclass answers once it is made";
    EXPECT_EQ(late->call->invoke().intValue(), 2);
}
