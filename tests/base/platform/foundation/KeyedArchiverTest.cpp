#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/Set.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

// A Coding class with a field of every kind; "friend" may close a cycle.
class ArchiveTestPen : public Object, public Coding {
    DECLARE_CLASS(ArchiveTestPen, Object)
public:
    int32_t level = 0;
    int64_t cash = 0;
    bool open = false;
    float ratio = 0;
    double since = 0;
    String name;
    Value friendObject;
    bool refuse = false;
    bool sawFriendKey = false;

    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeInt(level, "level");
        c.encodeInt64(cash, "cash");
        c.encodeBool(open, "open");
        c.encodeFloat(ratio, "ratio");
        c.encodeDouble(since, "since");
        c.encodeString(name, "name");
        c.encodeObject(friendObject, "friend");
        if (refuse) c.encodeBool(true, "refuse");
    }
    bool initWithCoder(KeyedUnarchiver& c) override {
        level = c.decodeInt("level");
        cash = c.decodeInt64("cash");
        open = c.decodeBool("open");
        ratio = c.decodeFloat("ratio");
        since = c.decodeDouble("since");
        name = c.decodeString("name");
        friendObject = c.decodeObject("friend");
        sawFriendKey = c.containsValueForKey("friend");
        return !c.decodeBool("refuse");
    }
};
DEFINE_CLASS(ArchiveTestPen)

// Registered but not Coding; its name has the pen's length so archives can be edited to name it.
class ArchiveTestInk : public Object {
    DECLARE_CLASS(ArchiveTestInk, Object)
};
DEFINE_CLASS(ArchiveTestInk)

// Coding, but never registered: nothing could create it again.
class ArchiveTestLost : public Object, public Coding {
    DECLARE_CLASS(ArchiveTestLost, Object)
public:
    void encodeWithCoder(KeyedArchiver&) const override {}
    bool initWithCoder(KeyedUnarchiver&) override { return true; }
};
DEFINE_CLASS(ArchiveTestLost)

// Archives a "friend" that it reads back as a number only, as a field an older version wrote.
class ArchiveTestCap : public Object, public Coding {
    DECLARE_CLASS(ArchiveTestCap, Object)
public:
    static inline int alive = 0;
    Value friendObject;
    ArchiveTestCap() { ++alive; }
    ~ArchiveTestCap() override { --alive; }
    void encodeWithCoder(KeyedArchiver& c) const override { c.encodeObject(friendObject, "friend"); }
    bool initWithCoder(KeyedUnarchiver& c) override {
        c.decodeInt("friend");
        return true;
    }
};
DEFINE_CLASS(ArchiveTestCap)

class NotArchivable : public Object {};

const std::vector<std::string> kPenAllowed = {"ArchiveTestPen"};

void registerTestClasses() {
    registerClass<ArchiveTestPen>();
    registerClass<ArchiveTestInk>();
}

Ref<ArchiveTestPen> makePen(int32_t level, const char* name, Value friendObject = Value()) {
    auto p = make<ArchiveTestPen>();
    p->level = level;
    p->cash = -(int64_t(1) << 40) - level;
    p->open = level % 2 == 1;
    p->ratio = 0.25f * static_cast<float>(level);
    p->since = 1e9 + level / 8.0;
    p->name = name;
    p->friendObject = std::move(friendObject);
    return p;
}

// Everything a round trip must keep, as text: kinds, number type codes, mutability,
// order, and identity (a second reference to an object prints as "@n").
class Shape {
public:
    std::string of(const Value& v) {
        switch (v.kind()) {
        case Value::Kind::Nil: return "nil";
        case Value::Kind::Null: return "null";
        case Value::Kind::Number: return std::string(1, v.objCType()) + ":" + v.description().str();
        case Value::Kind::String: return "\"" + v.string().str() + "\"";
        case Value::Kind::Object: break;
        }
        const Object* o = v.object();
        auto [it, first] = ids_.try_emplace(o, static_cast<int>(ids_.size()));
        std::string id = "#" + std::to_string(it->second);
        if (!first) return "@" + std::to_string(it->second);
        if (auto* a = dynamic_cast<const Array*>(o)) {
            std::string s = id + (a->isMutable() ? "M[" : "[");
            for (const Value& e : *a) s += of(e) + ",";
            return s + "]";
        }
        if (auto* d = dynamic_cast<const Dictionary*>(o)) {
            std::string s = id + (d->isMutable() ? "M{" : "{");
            for (const auto& e : *d) s += of(e.key) + "=" + of(e.value) + ",";
            return s + "}";
        }
        if (auto* set = dynamic_cast<const Set*>(o)) {
            std::string s = id + (set->isMutable() ? "M(" : "(");
            for (const auto& e : *set) s += of(e.key) + ",";
            return s + ")";
        }
        if (auto* data = dynamic_cast<const Data*>(o)) return id + (data->isMutable() ? "Mdata" : "data") + data->description().str();
        if (auto* date = dynamic_cast<const Date*>(o)) return id + "date:" + std::to_string(date->timeIntervalSinceReferenceDate());
        if (auto* p = dynamic_cast<const ArchiveTestPen*>(o)) {
            char buffer[160];
            std::snprintf(buffer, sizeof buffer, "pen(%d,%lld,%d,%.9g,%.17g,", p->level, static_cast<long long>(p->cash), p->open,
                          static_cast<double>(p->ratio), p->since);
            return id + buffer + "\"" + p->name.str() + "\"," + of(p->friendObject) + ")";
        }
        return id + "?" + o->className();
    }

private:
    std::unordered_map<const Object*, int> ids_;
};

std::string shapeOf(const Value& v) { return Shape().of(v); }

// Reference counting cannot free cycles: empties every mutable collection and pen the
// graph reaches so that everything in it can go.
void unlink(const Value& root) {
    std::vector<Value> pending{root};
    std::unordered_set<const Object*> seen;
    std::vector<Value> all;
    while (!pending.empty()) {
        Value v = pending.back();
        pending.pop_back();
        Object* o = v.object();
        if (!o || !seen.insert(o).second) continue;
        all.push_back(v);
        if (auto* a = dynamic_cast<Array*>(o)) pending.insert(pending.end(), a->begin(), a->end());
        if (auto* d = dynamic_cast<Dictionary*>(o))
            for (const auto& e : *d) pending.push_back(e.key), pending.push_back(e.value);
        if (auto* s = dynamic_cast<Set*>(o))
            for (const auto& e : *s) pending.push_back(e.key);
        if (auto* p = dynamic_cast<ArchiveTestPen*>(o)) pending.push_back(p->friendObject);
    }
    for (const Value& v : all) {
        if (auto* a = v.ptr<Array>(); a && a->isMutable()) a->removeAllObjects();
        if (auto* d = v.ptr<Dictionary>(); d && d->isMutable()) d->removeAllObjects();
        if (auto* s = v.ptr<Set>(); s && s->isMutable()) s->removeAllObjects();
        if (auto* p = v.ptr<ArchiveTestPen>()) p->friendObject = Value();
    }
}

Value everyBuiltInKind() {
    auto shared = Array::with({"shared", 1});
    auto mutableSet = Set::mutableSet();
    mutableSet->addObject(Value(3));
    mutableSet->addObject("three");
    auto mutableData = Data::mutableData();
    mutableData->appendBytes("\x00\x01\xfe\xff", 4);
    auto inner = Dictionary::mutableDictionary();
    inner->setObject(shared, "again");
    inner->setObject(Value::null(), "null");
    return Value(Dictionary::with({
        {"numbers", Array::with({Value(true), Value(false), Value(-5), Value(INT32_MIN), Value(INT32_MAX), Value(1LL << 40),
                                 Value(LLONG_MIN), Value(LLONG_MAX), Value(1.5f), Value(-FLT_MAX), Value(2.25), Value(DBL_MIN / 4),
                                 Value(-DBL_MAX)})},
        {"text", "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x90\x89"},
        {"empty", ""},
        {"data", Data::withString(std::string_view("\0raw\n", 5))},
        {"mutableData", mutableData},
        {"emptyData", Data::data()},
        {"date", Date::dateWithTimeIntervalSinceReferenceDate(123456.789)},
        {"set", Set::with({Value(1), "one", Value(1.5)})},
        {"mutableSet", mutableSet},
        {"nested", Array::mutableWith({Array::array(), Dictionary::dictionary(), Array::mutableArray(), inner, shared})},
        {Value(7), "a number as a key"},
        {shared, "a shared array as a key"},
        {Value::null(), Value::null()},
    }));
}

Value penGraph() {
    auto owner = makePen(1, "owner");
    auto a = makePen(2, "a", owner);
    auto b = makePen(3, "b", owner);
    auto self = makePen(4, "self");
    self->friendObject = Value(self);
    auto list = Array::mutableWith({a, b, owner, self, makePen(5, "")});
    return Value(Dictionary::with({{"pens", list}, {"kinds", everyBuiltInKind()}}));
}

Ref<Data> archived(const Value& root) {
    Ref<Data> d = KeyedArchiver::archivedDataWithRootObject(root);
    EXPECT_TRUE(d);
    return d;
}

std::string bytesOf(const Data& d) { return std::string(d.view()); }

Value decode(std::string_view bytes, const std::vector<std::string>& allowed = kPenAllowed) {
    auto d = Data::withString(bytes);
    return KeyedUnarchiver::unarchiveObjectWithData(d.get(), allowed);
}

}  // namespace

TEST(KeyedArchiver, RoundTripsValuesWithTheirTypesMutabilityOrderAndIdentity) {
    registerTestClasses();
    auto shared = Dictionary::with({{"x", 1}});
    const std::pair<const char*, std::function<Value()>> cases[] = {
        {"nil", [] { return Value(); }},
        {"null", [] { return Value::null(); }},
        {"bool", [] { return Value(true); }},
        {"int", [] { return Value(-123456); }},
        {"long long", [] { return Value(LLONG_MIN); }},
        {"float", [] { return Value(-0.1f); }},
        {"double", [] { return Value(1.0 / 3); }},
        {"string", [] { return Value("root"); }},
        {"every built-in kind", everyBuiltInKind},
        {"one object reached three times", [&] { return Value(Array::with({shared, shared, Dictionary::with({{"in", shared}})})); }},
        {"pens sharing an owner", penGraph},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        Value original = make();
        LogCapture log;
        Value decoded = KeyedUnarchiver::unarchiveObjectWithData(archived(original).get(), kPenAllowed);
        EXPECT_EQ(shapeOf(decoded), shapeOf(original));
        EXPECT_EQ(log.count(), 0u);
        unlink(original);
        unlink(decoded);
    }
}

TEST(KeyedArchiver, RestoresCyclesWhereverTheyAreEntered) {
    registerTestClasses();
    struct Case {
        const char* what;
        std::function<Value()> build;
    };
    const Case cases[] = {
        {"a mutable array holding a dictionary holding the array",
         [] {
             auto array = Array::mutableArray();
             auto dictionary = Dictionary::mutableDictionary();
             dictionary->setObject(array, "back");
             array->addObject(dictionary);
             return Value(array);
         }},
        {"an immutable array holding a dictionary holding the array",
         [] {
             auto dictionary = Dictionary::mutableDictionary();
             auto array = Array::with({Value(1), dictionary});
             dictionary->setObject(array, "back");
             return Value(array);
         }},
        {"immutable, mutable, immutable and back",
         [] {
             auto middle = Array::mutableArray();
             auto top = Array::with({middle});
             middle->addObject(Array::with({top, "leaf"}));
             return Value(top);
         }},
        {"a mutable array inside itself",
         [] {
             auto array = Array::mutableWith({"x"});
             array->addObject(array);
             return Value(array);
         }},
        {"a pen that is its own friend, in a set",
         [] {
             auto pen = makePen(9, "narcissus");
             pen->friendObject = Value(pen);
             return Value(Set::with({pen}));
         }},
        {"a pen holding an immutable array holding the pen",
         [] {
             auto pen = makePen(1, "parent");
             pen->friendObject = Value(Array::with({pen, makePen(2, "child", pen)}));
             return Value(Dictionary::with({{"root", pen}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value original = c.build();
        LogCapture log;
        Value decoded = KeyedUnarchiver::unarchiveObjectWithData(archived(original).get(), kPenAllowed);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(shapeOf(decoded), shapeOf(original));  // the "@n" back references prove identity
        EXPECT_EQ(log.count(), 0u);
        unlink(original);
        unlink(decoded);
    }
}

TEST(KeyedArchiver, CodingObjectsDecodeTheirFieldsAndMissingKeysReadAsNothing) {
    registerTestClasses();
    auto pen = makePen(7, "seven");
    Value decoded = KeyedUnarchiver::unarchiveObjectWithData(archived(Value(pen)).get(), kPenAllowed);
    auto copy = decoded.as<ArchiveTestPen>();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), pen.get());
    EXPECT_EQ(copy->level, 7);
    EXPECT_EQ(copy->cash, pen->cash);
    EXPECT_TRUE(copy->open);
    EXPECT_EQ(copy->ratio, 1.75f);
    EXPECT_EQ(copy->since, pen->since);
    EXPECT_EQ(copy->name, "seven");
    EXPECT_TRUE(copy->sawFriendKey);  // encoded as nil: present, and nil
    EXPECT_TRUE(copy->friendObject.isNil());
}

TEST(KeyedArchiver, ObjectsThatCannotBeDecodedLaterAreRefusedWhenArchiving) {
    registerTestClasses();
    auto tooDeep = [](int levels) {
        Value v("bottom");
        for (int i = 0; i < levels; ++i) v = Value(Array::with({v}));
        return v;
    };
    const std::pair<const char*, Value> cases[] = {
        {"an object that is not Coding", Value(Array::with({1, make<NotArchivable>()}))},
        {"a Coding class nobody registered", Value(Dictionary::with({{"lost", make<ArchiveTestLost>()}}))},
        {"nesting deeper than the limit", tooDeep(257)},
    };
    for (const auto& [what, root] : cases) {
        LogCapture log;
        EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(root)) << what;
        EXPECT_EQ(log.count(), 1u) << what;
    }
    Value deepest = tooDeep(256);
    EXPECT_EQ(shapeOf(KeyedUnarchiver::unarchiveObjectWithData(archived(deepest).get())), shapeOf(deepest));
}

TEST(KeyedUnarchiver, ClassesMustBeAllowedKnownAndCodingElseTheWholeDecodeFails) {
    registerTestClasses();
    struct Case {
        const char* what;
        std::vector<std::string> allowed;
        const char* renameTo;  // replaces the class name inside the archive
        bool refuse;
        const char* message;
    };
    const Case cases[] = {
        {"not on the allow-list", {}, nullptr, false, "not among the allowed classes"},
        {"another class allowed", {"ArchiveTestInk"}, nullptr, false, "not among the allowed classes"},
        {"unknown class", {"ArchiveTestZzz"}, "ArchiveTestZzz", false, "unknown class ArchiveTestZzz"},
        {"known but not Coding", {"ArchiveTestInk"}, "ArchiveTestInk", false, "not Coding"},
        {"the object refuses its state", kPenAllowed, nullptr, true, "refused its archived state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pen's friend is an array inside itself, made before the pen gets its state:
        // a refusal must still let it be freed.
        auto loop = Array::mutableArray();
        loop->addObject(loop);
        auto pen = makePen(1, "p", loop);
        pen->refuse = c.refuse;
        std::string bytes = bytesOf(*archived(Value(Array::with({"before", pen}))));
        loop->removeAllObjects();
        if (c.renameTo) {
            size_t at = bytes.find("ArchiveTestPen");
            ASSERT_NE(at, std::string::npos);
            bytes.replace(at, std::strlen(c.renameTo), c.renameTo);
        }
        LogCapture log;
        EXPECT_TRUE(decode(bytes, c.allowed).isNil());
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find(c.message), std::string::npos) << log.lines()[0];
    }
}

TEST(KeyedUnarchiver, MalformedArchivesFailWithOneLineSayingWhy) {
    registerTestClasses();
    const std::string header("LMKA\x01", 5);
    auto nested = [&](int levels) {  // arrays inside each other, written by hand past the encoder's limit
        std::string s = header + std::string("\x00", 1);
        s += static_cast<char>(0x80 | (levels & 0x7f));
        s += static_cast<char>(levels >> 7);
        for (int i = 0; i < levels; ++i) {
            s += std::string("\x01\x00", 2);
            if (i + 1 == levels) {
                s += '\x00';
                continue;
            }
            s += std::string("\x01\x08", 2);
            int next = i + 1;
            if (next >= 128) s += static_cast<char>(0x80 | (next & 0x7f));
            s += static_cast<char>(next < 128 ? next : next >> 7);
        }
        return s + std::string("\x08\x00", 2);
    };
    const std::pair<std::string, const char*> cases[] = {
        {"", "wrong magic"},
        {"LMKB\x01", "wrong magic"},
        {std::string("LMKA\x02\x00\x00\x00", 8), "unsupported archive version 2"},
        {header + "\xff\xff\xff\xff\x0f", "absurd length"},
        {header + std::string("\x01\x7f", 2) + "x", "absurd length"},
        {header + std::string("\x01\x02\xc3\x28\x00\x00", 6), "not UTF-8"},
        {header + std::string("\x00\x00\x08\x05", 4), "object index 5 out of range"},
        {header + std::string("\x00\x00\x07\x00", 4), "string index 0 out of range"},
        {header + std::string("\x00\x00\x09", 3), "unknown value tag 9"},
        {header + std::string("\x00\x00\x02\x02", 4), "bad flag 2"},
        {header + std::string("\x00\x00\x03\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x01", 14), "malformed number"},
        {header + std::string("\x00\x00\x03\xfe\xff\xff\xff\x1f", 8), "int out of range"},
        {header + std::string("\x00\x01\x04\x00\x05\x08\x00", 7), "absurd length"},
        {header + std::string("\x00\x01\x01\x00\x01\x00\x08\x00", 8), "nil inside a collection"},
        {header + std::string("\x00\x01\x07\x08\x00", 5), "unknown object kind 7"},
        {header + std::string("\x00\x01\x01\x00\x01\x08\x00\x08\x00", 9), "cycle of immutable collections"},
        {header + std::string("\x00\x02\x01\x00\x00\x01\x00\x00\x08\x00", 10), "1 objects are not reachable"},
        {header + std::string("\x00\x00\x01\x00", 4), "1 unexpected bytes"},
        {nested(257), "nested deeper than 256"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        LogCapture log;
        EXPECT_TRUE(decode(bytes).isNil());
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find(message), std::string::npos) << log.lines()[0];
    }
    EXPECT_EQ(shapeOf(decode(nested(256))).substr(0, 6), "#0[#1[");
    LogCapture log;
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(nullptr).isNil());
    EXPECT_EQ(log.count(), 1u);
}

TEST(KeyedUnarchiver, EveryTruncationFailsCleanly) {
    registerTestClasses();
    Value root = penGraph();
    std::string bytes = bytesOf(*archived(root));
    unlink(root);
    for (size_t length = 0; length < bytes.size(); ++length) {
        LogCapture log;
        EXPECT_TRUE(decode(bytes.substr(0, length)).isNil()) << length;
        EXPECT_EQ(log.count(), 1u) << length;
    }
}

TEST(KeyedUnarchiver, FlippedBytesNeverCrashAndFailWithOneLine) {
    registerTestClasses();
    Value root = penGraph();
    std::string bytes = bytesOf(*archived(root));
    unlink(root);
    size_t decodedCount = 0;
    for (size_t at = 0; at < bytes.size(); ++at) {
        for (uint8_t mask : {0x01, 0x10, 0x80, 0xff}) {
            std::string mutated = bytes;
            mutated[at] = static_cast<char>(mutated[at] ^ mask);
            LogCapture log;
            Value v = decode(mutated);
            EXPECT_EQ(log.count(), v.isNil() ? 1u : 0u) << "byte " << at << " ^ " << int(mask);
            decodedCount += !v.isNil();
            unlink(v);
        }
    }
    EXPECT_GT(decodedCount, 0u);  // flips inside values still decode, to other values
}

TEST(KeyedArchiver, FileFormsWriteAtomicallyAndReadBack) {
    registerTestClasses();
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string path = dir / "graph.archive";
    Value root = penGraph();
    ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(root, path));
    Value decoded = KeyedUnarchiver::unarchiveObjectWithFile(path, kPenAllowed);
    EXPECT_EQ(shapeOf(decoded), shapeOf(root));
    unlink(decoded);

    LogCapture log;
    EXPECT_FALSE(KeyedArchiver::archiveRootObjectToFile(Value(make<NotArchivable>()), path));
    Value again = KeyedUnarchiver::unarchiveObjectWithFile(path, kPenAllowed);
    EXPECT_EQ(shapeOf(again), shapeOf(root));  // untouched
    unlink(again);
    unlink(root);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(dir / "absent").isNil());
    EXPECT_EQ(log.count(), 1u);  // a missing file is not a fault
    ASSERT_TRUE(Files::writeFileAtomically(path, "garbage", 7));
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(path).isNil());
    EXPECT_EQ(log.count(), 2u);
}

namespace {
// Bytes from hex digits; spaces are ignored.
std::string fromHex(std::string_view hex) {
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ') continue;
        int v = c <= '9' ? c - '0' : c - 'a' + 10;
        if (high < 0) high = v;
        else out += static_cast<char>(high << 4 | v), high = -1;
    }
    return out;
}
}  // namespace

// Archives as a damaged disk or a hostile server could hand them over.
TEST(KeyedUnarchiver, CollectionsOnACycleAreRefusedAsSetMembersOrDictionaryKeys) {
    const std::pair<const char*, const char*> cases[] = {
        // A set of two mutable arrays, each holding itself (their hashes are equal).
        {"4c4d4b41 01 00 03 03 00 02 08 01 08 02 01 01 01 08 01 01 01 01 08 02 08 00", "used as a set member"},
        // A dictionary whose key is a self-holding array.
        {"4c4d4b41 01 00 02 02 00 01 08 01 03 02 01 01 01 08 01 08 00", "used as a dictionary key"},
        // A mutable set holding an array that holds the set.
        {"4c4d4b41 01 00 02 03 01 01 08 01 01 01 01 08 00 08 00", "used as a set member"},
    };
    for (const auto& [hex, message] : cases) {
        SCOPED_TRACE(hex);
        LogCapture log;
        EXPECT_TRUE(decode(fromHex(hex)).isNil());
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find(message), std::string::npos) << log.lines()[0];
    }
    // Reaching a cycle is not being on one: such a member is complete before the set takes
    // it. Two arrays each holding a self-holding array cannot be told apart: one is kept.
    LogCapture log;
    Value set = decode(fromHex("4c4d4b41 01 00 05 03 00 02 08 01 08 02 01 00 01 08 03 01 00 01 08 04 01 01 01 08 03 01 01 01 08 04 08 00"));
    ASSERT_TRUE(set.ptr<Set>());
    EXPECT_EQ(set.ptr<Set>()->count(), 1u);
    EXPECT_EQ(log.count(), 0u);
    KeyedUnarchiver::discardGraph(set);  // the member the set dropped is freed by the decoder
    // A dictionary with "k" twice keeps the later self-holding array; the earlier one is
    // freed too (under the leak checker of scripts/check, anything left would show).
    Value keyedTwice = decode(fromHex("4c4d4b41 01 01 01 6b 03 02 00 02 07 00 08 01 07 00 08 02 01 01 01 08 01 01 01 01 08 02 08 00"));
    ASSERT_TRUE(keyedTwice.ptr<Dictionary>());
    EXPECT_EQ(keyedTwice.ptr<Dictionary>()->count(), 1u);
    KeyedUnarchiver::discardGraph(keyedTwice);
}

TEST(KeyedUnarchiver, DiscardingADecodedGraphFreesItsCycles) {
    // A dictionary holding a self-holding mutable array under "a".
    Value root = decode(fromHex("4c4d4b41 01 01 01 61 02 02 00 01 07 00 08 01 01 01 01 08 01 08 00"));
    ASSERT_TRUE(root.ptr<Dictionary>());
    WeakRef<Array> inner(root.ptr<Dictionary>()->objectForKey("a").ptr<Array>());
    ASSERT_TRUE(inner.lock());
    KeyedUnarchiver::discardGraph(root);
    root = Value();
    EXPECT_FALSE(inner.lock());

    // Shared parts, immutable collections and sets are walked once each; pens are left alone.
    registerTestClasses();
    Value pens = penGraph();
    Value decoded = decode(bytesOf(*archived(pens)));
    unlink(pens);
    Ref<Array> list = decoded.ptr<Dictionary>()->objectForKey("pens").as<Array>();
    Ref<ArchiveTestPen> self = (*list)[3].as<ArchiveTestPen>();
    ASSERT_TRUE(self);
    KeyedUnarchiver::discardGraph(decoded);
    EXPECT_EQ(list->count(), 0u);
    EXPECT_EQ(self->friendObject.object(), self.get());
    self->friendObject = Value();
}

TEST(KeyedUnarchiver, AFieldNoObjectTakesIsFreedWithTheCyclesInIt) {
    registerClass<ArchiveTestCap>();
    // The field holds a mutable array that holds itself and a second cap.
    Ref<Array> held = Array::mutableArray();
    held->addObject(Value(held));
    held->addObject(Value(make<ArchiveTestCap>()));
    Ref<ArchiveTestCap> cap = make<ArchiveTestCap>();
    cap->friendObject = Value(held);
    Ref<Data> bytes = archived(Value(cap));
    held->removeAllObjects();
    held = nullptr;
    cap = nullptr;
    ASSERT_EQ(ArchiveTestCap::alive, 0);

    Value decoded = KeyedUnarchiver::unarchiveObjectWithData(bytes.get(), {"ArchiveTestCap"});
    ASSERT_TRUE(decoded.as<ArchiveTestCap>());
    EXPECT_EQ(ArchiveTestCap::alive, 1);  // the second went with the array
    decoded = Value();
    EXPECT_EQ(ArchiveTestCap::alive, 0);
}

TEST(KeyedUnarchiver, DatesOfAnyDoubleDecodeHashAndPrint) {
    for (const char* bits : {"00 00 00 00 00 00 f0 7f", "00 00 00 00 00 00 f8 7f", "9c 75 00 88 3c e4 37 7e", "00 00 00 00 00 00 f0 ff"}) {
        // A set holding one date: the set hashes it while decoding.
        Value set = decode(fromHex(std::string("4c4d4b41 01 00 02 03 00 01 08 01 05 ") + bits + " 08 00"));
        ASSERT_TRUE(set.ptr<Set>()) << bits;
        Value date = set.ptr<Set>()->anyObject();
        ASSERT_TRUE(date.ptr<Date>()) << bits;
        EXPECT_NE(date.description().view().find("seconds since"), std::string_view::npos) << date.description().str();
    }
}

TEST(KeyedUnarchiver, FilesLongerThanTheLimitAreNotRead) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    std::string bytes = bytesOf(*archived(Value(Dictionary::with({{"k", "v"}}))));
    std::string path = dir / "a.archive";
    ASSERT_TRUE(Files::writeFileAtomically(path, bytes.data(), bytes.size()));
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(path, {}, bytes.size()).ptr<Dictionary>());
    LogCapture log;
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(path, {}, bytes.size() - 1).isNil());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("longer than"), std::string::npos) << log.lines()[0];
}
