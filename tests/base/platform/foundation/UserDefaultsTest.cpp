#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <unistd.h>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

Value sampleSettings() {
    return Value(Dictionary::with({
        {"volume", Value(0.5f)},
        {"name", "Mira"},
        {"blob", Data::withString(std::string_view("\0\1\2", 3))},
        {"installed", Date::dateWithTimeIntervalSinceReferenceDate(700000000.5)},
        {"levels", Array::with({1, 2, Dictionary::with({{"deep", Array::with({"x"})}})})},
    }));
}

}  // namespace

TEST(UserDefaults, ValuesSurviveSynchronizeAndAFreshInstance) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "prefs/UserDefaults.archive";  // the folder is made when first written
    const std::pair<const char*, Value> values[] = {
        {"int", Value(42LL)},       {"bool", Value(true)},        {"float", Value(1.25f)},
        {"double", Value(2.5)},     {"string", "hello"},          {"data", Data::withString("bytes")},
        {"date", Date::dateWithTimeIntervalSinceReferenceDate(12.5)}, {"settings", sampleSettings()},
        {"list", Array::with({"a", Value(1), Value(false)})},
    };
    {
        LogCapture log;
        auto defaults = make<UserDefaults>(path);
        for (const auto& [key, value] : values) defaults->setObject(value, key);
        defaults->setObject("gone soon", "temporary");
        defaults->setObject(Value(), "temporary");
        EXPECT_TRUE(defaults->synchronize());
        EXPECT_EQ(log.count(), 0u);
    }
    auto again = make<UserDefaults>(path);
    for (const auto& [key, value] : values) {
        Value stored = again->objectForKey(key);
        EXPECT_TRUE(stored.isEqual(value)) << key << ": " << stored.description().str();
        EXPECT_EQ(stored.objCType(), value.objCType()) << key;
    }
    EXPECT_TRUE(again->objectForKey("temporary").isNil());
    EXPECT_FALSE(again->dictionaryForKey("settings")->isMutable());

    again->removeObjectForKey("int");
    again->setInteger(-7, "count");
    EXPECT_TRUE(again->synchronize());
    auto third = make<UserDefaults>(path);
    EXPECT_TRUE(third->objectForKey("int").isNil());
    EXPECT_EQ(third->integerForKey("count"), -7);
}

TEST(UserDefaults, TypedReadsConvertOrAnswerNothing) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    auto d = make<UserDefaults>(dir / "d.archive");
    d->setObject("12.75", "numericText");
    d->setObject("abc", "text");
    d->setDouble(3.9, "double");
    d->setBool(true, "bool");
    d->setFloat(-1.5f, "float");
    d->setObject(Array::with({1}), "array");
    d->setObject(Dictionary::with({{"k", 1}}), "dictionary");
    d->setObject(Data::withString("x"), "data");
    struct Case {
        const char* key;
        long integer;
        bool boolean;
        double floating;
        bool isString, isArray, isDictionary, isData;
    };
    const Case cases[] = {
        {"numericText", 12, true, 12.75, true, false, false, false},
        {"text", 0, false, 0, true, false, false, false},
        {"double", 3, true, 3.9, false, false, false, false},
        {"bool", 1, true, 1, false, false, false, false},
        {"float", -1, true, -1.5, false, false, false, false},
        {"array", 0, false, 0, false, true, false, false},
        {"dictionary", 0, false, 0, false, false, true, false},
        {"data", 0, false, 0, false, false, false, true},
        {"absent", 0, false, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(d->integerForKey(c.key), c.integer);
        EXPECT_EQ(d->boolForKey(c.key), c.boolean);
        EXPECT_DOUBLE_EQ(d->doubleForKey(c.key), c.floating);
        EXPECT_FLOAT_EQ(d->floatForKey(c.key), static_cast<float>(c.floating));
        EXPECT_EQ(!d->stringForKey(c.key).isNil(), c.isString);
        EXPECT_EQ(static_cast<bool>(d->arrayForKey(c.key)), c.isArray);
        EXPECT_EQ(static_cast<bool>(d->dictionaryForKey(c.key)), c.isDictionary);
        EXPECT_EQ(static_cast<bool>(d->dataForKey(c.key)), c.isData);
    }
    EXPECT_EQ(d->objectForKey("bool").objCType(), 'c');
    EXPECT_EQ(d->objectForKey("float").objCType(), 'f');
}

TEST(UserDefaults, StoresImmutableCopiesAndRefusesWhatIsNotAPropertyList) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    auto d = make<UserDefaults>(dir / "d.archive");
    auto inner = Dictionary::mutableDictionary();
    inner->setObject(Value(1), "one");
    auto list = Array::mutableWith({inner, Data::mutableData()});
    d->setObject(list, "list");
    list->addObject("later");
    inner->setObject(Value(2), "two");
    Ref<Array> stored = d->arrayForKey("list");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isMutable());
    EXPECT_EQ(stored->count(), 2u);
    auto storedInner = stored->objectAtIndex(0).as<Dictionary>();
    EXPECT_FALSE(storedInner->isMutable());
    EXPECT_EQ(storedInner->count(), 1u);
    EXPECT_FALSE(stored->objectAtIndex(1).as<Data>()->isMutable());

    auto cyclic = Array::mutableArray();
    cyclic->addObject(cyclic);
    const std::pair<const char*, Value> refused[] = {
        {"the null marker", Value::null()},
        {"a set", Set::with({1})},
        {"a non-string key", Dictionary::with({{Value(1), "x"}})},
        {"a null inside", Array::with({Value::null()})},
        {"an array inside itself", cyclic},
    };
    for (const auto& [what, value] : refused) {
        LogCapture log;
        d->setObject(value, "refused");
        EXPECT_TRUE(d->objectForKey("refused").isNil()) << what;
        EXPECT_EQ(log.count(), 1u) << what;
    }
    cyclic->removeAllObjects();
}

TEST(UserDefaults, AMissingFileIsEmptyAndACorruptOneIsEmptyWithOneLogLine) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    {
        LogCapture log;
        auto d = make<UserDefaults>(dir / "absent.archive");
        EXPECT_TRUE(d->objectForKey("x").isNil());
        EXPECT_TRUE(d->synchronize());  // nothing changed: nothing written
        EXPECT_FALSE(Files::fileExists(dir / "absent.archive"));
        EXPECT_EQ(log.count(), 0u);
    }
    std::string valid = std::string(KeyedArchiver::archivedDataWithRootObject(Dictionary::with({{"k", "v"}}))->view());
    const std::pair<const char*, std::string> corrupt[] = {
        {"garbage", "this is not an archive"},
        {"a truncated archive", valid.substr(0, valid.size() - 1)},
        {"an archive of something else", std::string(KeyedArchiver::archivedDataWithRootObject(Array::with({1}))->view())},
        {"settings holding a set", std::string(KeyedArchiver::archivedDataWithRootObject(Dictionary::with({{"s", Set::with({1})}}))->view())},
    };
    for (const auto& [what, bytes] : corrupt) {
        SCOPED_TRACE(what);
        std::string path = dir / "corrupt.archive";
        ASSERT_TRUE(Files::writeFileAtomically(path, bytes.data(), bytes.size()));
        LogCapture log;
        auto d = make<UserDefaults>(path);
        EXPECT_TRUE(d->objectForKey("k").isNil());
        // What is wrong with it (when the archive does not decode), then the file named with
        // what was reset.
        ASSERT_GE(log.count(), 1u);
        ASSERT_LE(log.count(), 2u);
        // A value that is not a setting costs only its own key, named with the file.
        const std::string& named = log.lines().back();
        EXPECT_NE(named.find(path), std::string::npos) << named;
        EXPECT_TRUE(named.find("every setting starts again from its default") != std::string::npos ||
                    named.find("the value for s is not a property list; dropped") != std::string::npos)
            << named;
        const size_t lines = log.count();
        EXPECT_EQ(Files::readFile(path)->view(), bytes);  // left in place until replaced
        d->setObject("fresh", "k");
        EXPECT_TRUE(d->synchronize());
        EXPECT_EQ(make<UserDefaults>(path)->stringForKey("k"), "fresh");
        EXPECT_EQ(log.count(), lines) << "once: the file replaced";
    }
}

TEST(UserDefaults, AFailedSynchronizeKeepsTheChangesPending) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "d.archive";
    auto d = make<UserDefaults>(path);
    d->setInteger(5, "five");
    ASSERT_TRUE(Files::createDirectories(path + "/in-the-way"));  // a folder where the file goes
    {
        LogCapture log;
        EXPECT_FALSE(d->synchronize());
        EXPECT_EQ(log.count(), 1u);
    }
    Files::removeItem(path);
    EXPECT_TRUE(d->synchronize());
    EXPECT_EQ(make<UserDefaults>(path)->integerForKey("five"), 5);
}

TEST(UserDefaults, StandardDefaultsLiveInTheUserDataFolderAndReloadAfterAReset) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    Files::setUserDataDirectory(dir.path());
    UserDefaults::resetStandardUserDefaults();
    Ref<UserDefaults> first = UserDefaults::standardUserDefaults();
    EXPECT_EQ(first.get(), UserDefaults::standardUserDefaults().get());
    EXPECT_EQ(first->path().str(), dir / "UserDefaults.archive");
    first->setBool(true, "tutorialDone");
    UserDefaults::resetStandardUserDefaults();  // writes what changed
    Ref<UserDefaults> second = UserDefaults::standardUserDefaults();
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(second->boolForKey("tutorialDone"));
    UserDefaults::resetStandardUserDefaults();
    Files::setUserDataDirectory("");
}

TEST(UserDefaults, ManyThreadsReadAndWriteWhileOthersSynchronize) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    auto d = make<UserDefaults>(dir / "d.archive");
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                std::string key = "t" + std::to_string(t);
                d->setInteger(i, key);
                d->setObject(Array::with({i, t}), key + "list");
                EXPECT_LE(d->integerForKey(key), i);
                if (i % 50 == 0) {
                    EXPECT_TRUE(d->synchronize());
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(d->synchronize());
    auto reloaded = make<UserDefaults>(dir / "d.archive");
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(reloaded->integerForKey("t" + std::to_string(t)), kRounds - 1);
        EXPECT_EQ(reloaded->arrayForKey("t" + std::to_string(t) + "list")->count(), 2u);
    }
}

TEST(UserDefaults, AValueThatIsNotAPropertyListCostsOnlyItsOwnKey) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "d.archive";
    auto cyclic = Array::mutableArray();
    cyclic->addObject(cyclic);
    Value file = Value(Dictionary::with({
        {"first", Value(1)},
        {"null", Value::null()},
        {"set", Set::with({1})},
        {"cyclic", cyclic},
        {"nested", Array::with({"ok", Dictionary::with({{"bad", Value::null()}})})},
        {Value(5), "a number as a key"},
        {"last", "kept"},
    }));
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(file, path));
    cyclic->removeAllObjects();
    {
        LogCapture log;
        auto d = make<UserDefaults>(path);
        EXPECT_EQ(d->integerForKey("first"), 1);
        EXPECT_EQ(d->stringForKey("last"), "kept");
        for (const char* dropped : {"null", "set", "cyclic", "nested"}) EXPECT_TRUE(d->objectForKey(dropped).isNil()) << dropped;
        EXPECT_EQ(log.count(), 5u);  // one line per dropped value
        for (const std::string& line : log.lines()) EXPECT_NE(line.find("is not a property list; dropped"), std::string::npos) << line;
        d->setObject("new", "added");
        EXPECT_TRUE(d->synchronize());
    }
    auto again = make<UserDefaults>(path);
    EXPECT_EQ(again->integerForKey("first"), 1);
    EXPECT_EQ(again->stringForKey("last"), "kept");
    EXPECT_EQ(again->stringForKey("added"), "new");
}

TEST(UserDefaults, ASelfHoldingValueInTheFileIsDroppedAndFreed) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "d.archive";
    // "LMKA", one string "a", a dictionary { "a": array } whose mutable array holds itself.
    const std::string bytes("LMKA\x01\x01\x01" "a\x02\x02\x00\x01\x07\x00\x08\x01\x01\x01\x01\x08\x01\x08\x00", 21);
    ASSERT_TRUE(Files::writeFileAtomically(path, bytes.data(), bytes.size()));
    LogCapture log;
    auto d = make<UserDefaults>(path);
    EXPECT_TRUE(d->objectForKey("a").isNil());
    EXPECT_EQ(log.count(), 2u) << "the value's fault, then the file named";
    // (Run under the leak checker, the array must be gone: see scripts/check.)
}

TEST(UserDefaults, ValuesSharingOnePartManyTimesCopyOnce) {
    // 60 levels, each an array holding the level below twice: 2^60 paths, 61 objects.
    Value level = Value(Array::with({"leaf"}));
    for (int i = 0; i < 60; ++i) level = Value(Array::with({level, level}));
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "d.archive";
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(Value(Dictionary::with({{"shared", level}})), path));
    auto d = make<UserDefaults>(path);
    Ref<Array> stored = d->arrayForKey("shared");
    ASSERT_TRUE(stored);
    int depth = 0;
    for (Ref<Array> a = stored; a && a->count() == 2; a = (*a)[1].as<Array>()) ++depth;
    EXPECT_EQ(depth, 60);
    d->setObject(level, "again");
    EXPECT_TRUE(d->arrayForKey("again"));
    // Deeper than the settings allow is still refused, however it is shared.
    for (int i = 0; i < 10; ++i) level = Value(Array::with({level, level}));
    LogCapture log;
    d->setObject(level, "tooDeep");
    EXPECT_TRUE(d->objectForKey("tooDeep").isNil());
    EXPECT_EQ(log.count(), 1u);
}

TEST(UserDefaults, AFileLongerThanTheLimitIsNotReadAndNoLongerOneIsWritten) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "d.archive";
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(Value(Dictionary::with({{"k", "v"}})), path));
    ASSERT_EQ(::truncate(path.c_str(), (4 << 20) + 1), 0);  // a valid start, then zeros past the limit
    {
        LogCapture log;
        auto d = make<UserDefaults>(path);
        EXPECT_TRUE(d->objectForKey("k").isNil());
        ASSERT_EQ(log.count(), 2u);
        EXPECT_NE(log.lines()[0].find("longer than"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[1].find("is damaged; every setting starts again from its default"), std::string::npos) << log.lines()[1];
    }
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(Value(Dictionary::with({{"k", "v"}})), path));
    auto d = make<UserDefaults>(path);
    d->setObject(Data::withVector(std::vector<uint8_t>(4 << 20, 7)), "big");
    LogCapture log;
    EXPECT_FALSE(d->synchronize());
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(make<UserDefaults>(path)->stringForKey("k"), "v");  // the file is as it was
    d->removeObjectForKey("big");
    EXPECT_TRUE(d->synchronize());
}
