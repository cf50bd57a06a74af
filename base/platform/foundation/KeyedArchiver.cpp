#include "base/platform/foundation/KeyedArchiver.h"

// Archive layout (integers are LEB128 varints unless sized; signed ones zigzag-coded):
//   "LMKA", version byte
//   string count, then each string: byte length, UTF-8 bytes
//   object count, then each object: kind byte and body
//     Array/Set: mutable byte, count, values     Dictionary: mutable byte, count, key/value pairs
//     Data: mutable byte, length, bytes          Date: 8-byte double (seconds since 2001)
//     Coded: class-name string, field count, (key string, value) pairs
//   the root value
// A value is a tag byte: nil, null, bool (1 byte), int, long long, float (4 bytes),
// double (8 bytes), string (string index) or object (object index). Objects appear in
// the order the encoder first reached them, so a decoder walking the same children in
// the same order nests exactly as deep as the encoder did.

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Set.h"

namespace {

constexpr char kMagic[4] = {'L', 'M', 'K', 'A'};
constexpr uint8_t kVersion = 1;
// Deeper graphs are refused on both sides, which bounds the decoder's recursion.
constexpr int kMaxNesting = 256;

enum Tag : uint8_t { TagNil, TagNull, TagBool, TagInt, TagLongLong, TagFloat, TagDouble, TagString, TagObject, TagCount };
enum Kind : uint8_t { KindArray = 1, KindDictionary, KindSet, KindData, KindDate, KindCoded };

void putVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

void putFixed(std::string& out, uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xff);
}

uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

template <class To, class From>
To bitsOf(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

bool isValidUtf8(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        uint8_t c = p[i];
        if (c < 0x80) { ++i; continue; }
        size_t extra = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : 0;
        if (extra == 0 || n - i <= extra) return false;
        uint32_t cp = c & (0x7f >> (extra + 1));
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3f);
        }
        static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

bool isCollection(uint8_t kind) { return kind == KindArray || kind == KindDictionary || kind == KindSet; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Encoding

class KeyedArchiver::Encoder {
public:
    Ref<Data> archive(const Value& root) {
        std::string rootBytes;
        encodeValue(root, rootBytes);
        if (failed_) return nullptr;
        std::string out(kMagic, sizeof kMagic);
        out += static_cast<char>(kVersion);
        putVarint(out, strings_.size());
        for (const std::string& s : strings_) {
            putVarint(out, s.size());
            out += s;
        }
        putVarint(out, bodies_.size());
        for (const std::string& b : bodies_) out += b;
        out += rootBytes;
        return Data::withBytes(out.data(), out.size());
    }

    void encodeField(const Value& value, std::string_view key) {
        if (frames_.empty()) {
            fail("KeyedArchiver: \"%s\" encoded outside encodeWithCoder", key);
            return;
        }
        uint32_t keyIndex = stringIndex(key);
        std::string bytes;
        encodeValue(value, bytes);
        frames_.back().emplace_back(keyIndex, std::move(bytes));  // the frame may have moved while encoding
    }

private:
    using Fields = std::vector<std::pair<uint32_t, std::string>>;

    template <class... A>
    void fail(const char* fmt, const A&... args) {
        if (failed_) return;
        failed_ = true;
        LOG_DIAG(fmt, args...);
    }

    uint32_t stringIndex(std::string_view s) {
        auto [it, added] = stringIndex_.try_emplace(std::string(s), static_cast<uint32_t>(strings_.size()));
        if (added) strings_.push_back(it->first);
        return it->second;
    }

    void encodeValue(const Value& v, std::string& out) {
        switch (v.kind()) {
        case Value::Kind::Nil: out += static_cast<char>(TagNil); return;
        case Value::Kind::Null: out += static_cast<char>(TagNull); return;
        case Value::Kind::String:
            out += static_cast<char>(TagString);
            putVarint(out, stringIndex(v.stringPtr()->view()));
            return;
        case Value::Kind::Object: {
            uint32_t index = objectIndex(v.object());
            out += static_cast<char>(TagObject);
            putVarint(out, index);
            return;
        }
        case Value::Kind::Number: break;
        }
        switch (v.numberType()) {
        case Value::NumberType::Bool:
            out += static_cast<char>(TagBool);
            out += static_cast<char>(v.boolValue() ? 1 : 0);
            return;
        case Value::NumberType::Int:
            out += static_cast<char>(TagInt);
            putVarint(out, zigzag(v.longLongValue()));
            return;
        case Value::NumberType::LongLong:
        case Value::NumberType::None:
            out += static_cast<char>(TagLongLong);
            putVarint(out, zigzag(v.longLongValue()));
            return;
        case Value::NumberType::Float:
            out += static_cast<char>(TagFloat);
            putFixed(out, bitsOf<uint32_t>(v.floatValue()), 4);
            return;
        case Value::NumberType::Double:
            out += static_cast<char>(TagDouble);
            putFixed(out, bitsOf<uint64_t>(v.doubleValue()), 8);
            return;
        }
    }

    // The object's index, encoding it when first reached. Encoded objects are retained
    // so a temporary made inside encodeWithCoder cannot free its address for another.
    uint32_t objectIndex(Object* o) {
        auto found = objectIndex_.find(o);
        if (found != objectIndex_.end()) return found->second;
        auto index = static_cast<uint32_t>(bodies_.size());
        objectIndex_.emplace(o, index);
        retained_.emplace_back(o);
        bodies_.emplace_back();
        if (++depth_ > kMaxNesting) fail("KeyedArchiver: objects nested deeper than %d", kMaxNesting);
        std::string body;
        if (!failed_) encodeBody(*o, body);
        --depth_;
        bodies_[index] = std::move(body);
        return index;
    }

    void encodeBody(const Object& o, std::string& out) {
        if (auto* coding = dynamic_cast<const Coding*>(&o)) {
            const ClassInfo& info = o.classInfo();
            // Asked, not used: the failure below says what is wrong.
            if (!ClassRegistry::hasClassNamed(info.name()) || ClassRegistry::classNamed(info.name()) != &info ||
                !info.canCreateInstances()) {
                fail("KeyedArchiver: class %s is not registered as creatable, it could not be decoded", info.name());
                return;
            }
            frames_.emplace_back();
            KeyedArchiver coder(*this);
            coding->encodeWithCoder(coder);
            Fields fields = std::move(frames_.back());
            frames_.pop_back();
            out += static_cast<char>(KindCoded);
            putVarint(out, stringIndex(info.name()));
            putVarint(out, fields.size());
            for (const auto& [key, bytes] : fields) {
                putVarint(out, key);
                out += bytes;
            }
        } else if (auto* array = dynamic_cast<const Array*>(&o)) {
            out += static_cast<char>(KindArray);
            out += static_cast<char>(array->isMutable());
            putVarint(out, array->count());
            for (const Value& v : *array) encodeValue(v, out);
        } else if (auto* dictionary = dynamic_cast<const Dictionary*>(&o)) {
            out += static_cast<char>(KindDictionary);
            out += static_cast<char>(dictionary->isMutable());
            putVarint(out, dictionary->count());
            for (const auto& e : *dictionary) {
                encodeValue(e.key, out);
                encodeValue(e.value, out);
            }
        } else if (auto* set = dynamic_cast<const Set*>(&o)) {
            out += static_cast<char>(KindSet);
            out += static_cast<char>(set->isMutable());
            putVarint(out, set->count());
            for (const auto& e : *set) encodeValue(e.key, out);
        } else if (auto* data = dynamic_cast<const Data*>(&o)) {
            out += static_cast<char>(KindData);
            out += static_cast<char>(data->isMutable());
            putVarint(out, data->length());
            out.append(reinterpret_cast<const char*>(data->bytes()), data->length());
        } else if (auto* date = dynamic_cast<const Date*>(&o)) {
            out += static_cast<char>(KindDate);
            putFixed(out, bitsOf<uint64_t>(date->timeIntervalSinceReferenceDate()), 8);
        } else {
            fail("KeyedArchiver: objects of class %s cannot be archived (not Coding)", o.className());
        }
    }

    std::unordered_map<std::string, uint32_t> stringIndex_;
    std::vector<std::string> strings_;
    std::unordered_map<const Object*, uint32_t> objectIndex_;
    std::vector<Ref<Object>> retained_;
    std::vector<std::string> bodies_;
    std::vector<Fields> frames_;  // fields of the Coding objects being encoded, innermost last
    int depth_ = 0;
    bool failed_ = false;
};

Ref<Data> KeyedArchiver::archivedDataWithRootObject(const Value& root) {
    Encoder encoder;
    return encoder.archive(root);
}

bool KeyedArchiver::archiveRootObjectToFile(const Value& root, std::string_view path) {
    Ref<Data> data = archivedDataWithRootObject(root);
    return data && Files::writeFileAtomically(path, data.get());
}

void KeyedArchiver::encodeObject(const Value& value, std::string_view key) { encoder_.encodeField(value, key); }

// ---------------------------------------------------------------------------------------
// Decoding: the bytes are read and checked into a table first, then the objects are
// made strongly connected component by component, children before parents.

class KeyedUnarchiver::Decoder {
public:
    struct Slot {
        uint8_t tag = TagNil;
        int64_t integral = 0;
        double floating = 0;
        uint32_t ref = 0;  // string or object index
    };

    struct Entry {
        uint8_t kind = 0;
        bool isMutable = false;
        const ClassInfo* codedClass = nullptr;
        std::vector<uint32_t> keys;  // field names of a coded object, as string indices
        std::vector<Slot> slots;     // elements; key/value pairs of a dictionary; a coded object's fields
        const uint8_t* bytes = nullptr;
        size_t length = 0;
        double date = 0;
    };

    Decoder(const Data& data, const std::vector<std::string>& allowed)
        : p_(data.bytes()), size_(data.length()), allowed_(allowed) {}

    Value decode() {
        Slot root;
        if (!parse(root)) return Value();
        if (root.tag == TagObject) build(root.ref);
        else if (!entries_.empty()) fail("KeyedUnarchiver: %zu objects are not reachable from the root", entries_.size());
        if (failed_) {
            breakCycles();
            return Value();
        }
        Value result = resolve(root);
        releaseUnreachable(result);
        return result;
    }

    // The last value stored under the key (a later encode replaces an earlier one).
    const Slot* field(uint32_t object, std::string_view key) const {
        const Entry& e = entries_[object];
        for (size_t i = e.keys.size(); i-- > 0;)
            if (strings_[e.keys[i]] == key) return &e.slots[i];
        return nullptr;
    }

    // An object field a Coding object asked for: only what it was handed can it keep.
    Value hand(const Slot& s) const {
        if (s.tag == TagObject) handed_[s.ref] = true;
        return resolve(s);
    }

    Value resolve(const Slot& s) const {
        switch (s.tag) {
        case TagNull: return Value::null();
        case TagBool: return Value(s.integral != 0);
        case TagInt: return Value(static_cast<int32_t>(s.integral));
        case TagLongLong: return Value(static_cast<long long>(s.integral));
        case TagFloat: return Value(static_cast<float>(s.floating));
        case TagDouble: return Value(s.floating);
        case TagString: return Value(strings_[s.ref]);
        case TagObject: return instances_[s.ref];
        default: return Value();
        }
    }

private:
    template <class... A>
    bool fail(const char* fmt, const A&... args) {
        if (!failed_) {
            failed_ = true;
            LOG_DIAG(fmt, args...);
        }
        return false;
    }

    // ---- reading ----
    size_t remaining() const { return size_ - pos_; }
    bool truncated() { return fail("KeyedUnarchiver: archive truncated at byte %zu of %zu", pos_, size_); }

    bool readByte(uint8_t& out) {
        if (pos_ >= size_) return truncated();
        out = p_[pos_++];
        return true;
    }
    bool readFlag(bool& out) {
        uint8_t b;
        if (!readByte(b)) return false;
        if (b > 1) return fail("KeyedUnarchiver: bad flag %u at byte %zu", b, pos_ - 1);
        out = b == 1;
        return true;
    }
    bool readVarint(uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b;
            if (!readByte(b)) return false;
            if (shift == 63 && b > 1) break;
            out |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return fail("KeyedUnarchiver: malformed number at byte %zu", pos_);
    }
    // A count of things that take at least `minBytes` each: larger than the rest of the
    // archive can hold means the data is corrupt, and nothing is allocated for it.
    bool readCount(size_t& out, size_t minBytes) {
        uint64_t n;
        if (!readVarint(n)) return false;
        if (n > remaining() / minBytes) return fail("KeyedUnarchiver: absurd length %llu at byte %zu", static_cast<unsigned long long>(n), pos_);
        out = static_cast<size_t>(n);
        return true;
    }
    bool readIndex(uint32_t& out, size_t limit, const char* what) {
        uint64_t n;
        if (!readVarint(n)) return false;
        if (n >= limit) return fail("KeyedUnarchiver: %s index %llu out of range at byte %zu", what, static_cast<unsigned long long>(n), pos_);
        out = static_cast<uint32_t>(n);
        return true;
    }
    bool readFixed(uint64_t& out, int bytes) {
        if (remaining() < static_cast<size_t>(bytes)) return truncated();
        out = 0;
        for (int i = 0; i < bytes; ++i) out |= static_cast<uint64_t>(p_[pos_++]) << (8 * i);
        return true;
    }

    bool readSlot(Slot& s, bool nilAllowed) {
        size_t at = pos_;
        if (!readByte(s.tag)) return false;
        uint64_t raw = 0;
        switch (s.tag) {
        case TagNil:
            return nilAllowed || fail("KeyedUnarchiver: nil inside a collection at byte %zu", at);
        case TagNull: return true;
        case TagBool: {
            bool b;
            if (!readFlag(b)) return false;
            s.integral = b;
            return true;
        }
        case TagInt:
        case TagLongLong:
            if (!readVarint(raw)) return false;
            s.integral = unzigzag(raw);
            if (s.tag == TagInt && (s.integral < INT32_MIN || s.integral > INT32_MAX))
                return fail("KeyedUnarchiver: int out of range at byte %zu", at);
            return true;
        case TagFloat:
            if (!readFixed(raw, 4)) return false;
            s.floating = bitsOf<float>(static_cast<uint32_t>(raw));
            return true;
        case TagDouble:
            if (!readFixed(raw, 8)) return false;
            s.floating = bitsOf<double>(raw);
            return true;
        case TagString: return readIndex(s.ref, strings_.size(), "string");
        case TagObject: return readIndex(s.ref, entries_.size(), "object");
        default: return fail("KeyedUnarchiver: unknown value tag %u at byte %zu", s.tag, at);
        }
    }

    bool readSlots(Entry& e, size_t count) {
        e.slots.resize(count);
        for (Slot& s : e.slots)
            if (!readSlot(s, false)) return false;
        return true;
    }

    bool readEntry(Entry& e) {
        size_t at = pos_;
        if (!readByte(e.kind)) return false;
        size_t count = 0;
        uint64_t raw = 0;
        switch (e.kind) {
        case KindArray:
        case KindSet:
            return readFlag(e.isMutable) && readCount(count, 1) && readSlots(e, count);
        case KindDictionary:
            return readFlag(e.isMutable) && readCount(count, 2) && readSlots(e, count * 2);
        case KindData:
            if (!readFlag(e.isMutable) || !readCount(e.length, 1)) return false;
            e.bytes = p_ + pos_;
            pos_ += e.length;
            return true;
        case KindDate:
            if (!readFixed(raw, 8)) return false;
            e.date = bitsOf<double>(raw);
            return true;
        case KindCoded: return readCoded(e);
        default: return fail("KeyedUnarchiver: unknown object kind %u at byte %zu", e.kind, at);
        }
    }

    bool readCoded(Entry& e) {
        uint32_t nameIndex;
        size_t count;
        if (!readIndex(nameIndex, strings_.size(), "class name")) return false;
        const String& name = strings_[nameIndex];
        if (std::find(allowed_.begin(), allowed_.end(), name.view()) == allowed_.end())
            return fail("KeyedUnarchiver: class %s is not among the allowed classes", name);
        // A class the archive names: its absence fails the decode, which says so.
        if (!ClassRegistry::hasClassNamed(name.view())) return fail("KeyedUnarchiver: unknown class %s", name);
        e.codedClass = ClassRegistry::classNamed(name.view());
        if (!readCount(count, 2)) return false;
        e.keys.resize(count);
        e.slots.resize(count);
        for (size_t i = 0; i < count; ++i)
            if (!readIndex(e.keys[i], strings_.size(), "key") || !readSlot(e.slots[i], true)) return false;
        return true;
    }

    bool parse(Slot& root) {
        if (size_ < sizeof kMagic || std::memcmp(p_, kMagic, sizeof kMagic) != 0)
            return fail("KeyedUnarchiver: not a keyed archive (%zu bytes, wrong magic)", size_);
        pos_ = sizeof kMagic;
        uint8_t version;
        if (!readByte(version)) return false;
        if (version != kVersion) return fail("KeyedUnarchiver: unsupported archive version %u", version);
        size_t count;
        if (!readCount(count, 1)) return false;
        strings_.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            size_t length;
            if (!readCount(length, 1)) return false;
            if (!isValidUtf8(p_ + pos_, length)) return fail("KeyedUnarchiver: string %zu is not UTF-8", i);
            strings_.emplace_back(reinterpret_cast<const char*>(p_ + pos_), length);
            pos_ += length;
        }
        if (!readCount(count, 3)) return false;  // the smallest object takes 3 bytes
        entries_.resize(count);
        for (Entry& e : entries_)
            if (!readEntry(e)) return false;
        if (!readSlot(root, true)) return false;
        if (pos_ != size_) return fail("KeyedUnarchiver: %zu unexpected bytes after the archive", size_ - pos_);
        return true;
    }

    // ---- building ----
    // Everything that can be checked is checked before the first object is made, so a
    // failure leaves no half-made graph behind; only an object refusing its state fails later.
    void build(uint32_t root) {
        order_.assign(entries_.size(), -1);
        low_.assign(entries_.size(), 0);
        onStack_.assign(entries_.size(), false);
        componentOf_.assign(entries_.size(), 0);
        ordering_.assign(entries_.size(), Unordered);
        findComponents(root);
        if (failed_) return;
        if (static_cast<size_t>(visited_) != entries_.size()) {
            fail("KeyedUnarchiver: %zu objects are not reachable from the root", entries_.size() - visited_);
            return;
        }
        if (!checkHashedMembers()) return;
        wholeOrders_.resize(components_.size());
        for (size_t c = 0; c < components_.size(); ++c)
            for (uint32_t m : components_[c])
                if (!madeEmpty(entries_[m])) orderWhole(m, wholeOrders_[c]);
        if (failed_) return;
        // Coding objects exist before anything refers to them; their state comes later.
        instances_.resize(entries_.size());
        handed_.assign(entries_.size(), false);
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.kind != KindCoded) continue;
            Ref<Object> o = e.codedClass->createInstance();
            if (!o || !dynamic_cast<Coding*>(o.get())) {
                fail("KeyedUnarchiver: class %s cannot be decoded (not Coding)", e.codedClass->name());
                return;
            }
            instances_[i] = Value(o);
        }
        for (size_t c = 0; c < components_.size() && !failed_; ++c) makeComponent(components_[c], wholeOrders_[c]);
    }

    // Tarjan's algorithm; components come out children first.
    void findComponents(uint32_t v) {
        if (++depth_ > kMaxNesting) {
            fail("KeyedUnarchiver: objects nested deeper than %d", kMaxNesting);
            --depth_;
            return;
        }
        order_[v] = low_[v] = visited_++;
        stack_.push_back(v);
        onStack_[v] = true;
        for (const Slot& s : entries_[v].slots) {
            if (s.tag != TagObject) continue;
            uint32_t w = s.ref;
            if (order_[w] < 0) {
                findComponents(w);
                if (failed_) break;
                low_[v] = std::min(low_[v], low_[w]);
            } else if (onStack_[w]) {
                low_[v] = std::min(low_[v], order_[w]);
            }
        }
        --depth_;
        if (failed_ || low_[v] != order_[v]) return;
        std::vector<uint32_t> component;
        uint32_t w;
        do {
            w = stack_.back();
            stack_.pop_back();
            onStack_[w] = false;
            componentOf_[w] = static_cast<uint32_t>(components_.size());
            component.push_back(w);
        } while (w != v);
        components_.push_back(std::move(component));
    }

    // A collection on a cycle is still being filled when a set or dictionary in that cycle
    // takes it, so its hash would change under the table; and such a member or key cannot
    // be meant. The archive is refused.
    bool checkHashedMembers() {
        std::vector<bool> onCycle(entries_.size(), false);
        for (const std::vector<uint32_t>& component : components_)
            for (uint32_t m : component) {
                const std::vector<Slot>& slots = entries_[m].slots;
                onCycle[m] = component.size() > 1 ||
                             std::any_of(slots.begin(), slots.end(), [m](const Slot& s) { return s.tag == TagObject && s.ref == m; });
            }
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.kind != KindSet && e.kind != KindDictionary) continue;
            size_t step = e.kind == KindDictionary ? 2 : 1;  // a dictionary's keys only
            for (size_t k = 0; k < e.slots.size(); k += step) {
                const Slot& s = e.slots[k];
                if (s.tag == TagObject && isCollection(entries_[s.ref].kind) && onCycle[s.ref])
                    return fail("KeyedUnarchiver: object %u is a collection on a cycle, used as a %s", s.ref,
                                e.kind == KindSet ? "set member" : "dictionary key");
            }
        }
        return true;
    }

    bool madeEmpty(const Entry& e) const { return e.kind == KindCoded || (isCollection(e.kind) && e.isMutable); }

    // Immutable objects of one component, each after the immutable ones it holds. Those
    // can only be made once their contents exist, so a cycle of them cannot be restored
    // (nor built in the first place).
    void orderWhole(uint32_t i, std::vector<uint32_t>& order) {
        if (ordering_[i] == Ordered) return;
        if (ordering_[i] == Ordering) {
            fail("KeyedUnarchiver: object %u is in a cycle of immutable collections", i);
            return;
        }
        if (++depth_ > kMaxNesting) {
            fail("KeyedUnarchiver: objects nested deeper than %d", kMaxNesting);
            --depth_;
            return;
        }
        ordering_[i] = Ordering;
        for (const Slot& s : entries_[i].slots) {
            if (s.tag == TagObject && componentOf_[s.ref] == componentOf_[i] && !madeEmpty(entries_[s.ref])) orderWhole(s.ref, order);
            if (failed_) break;
        }
        --depth_;
        ordering_[i] = Ordered;
        order.push_back(i);
    }

    // Mutable collections are made empty first so others can hold them, then the
    // immutable objects, then the empty ones are filled and Coding objects get their state.
    void makeComponent(const std::vector<uint32_t>& members, const std::vector<uint32_t>& wholeOrder) {
        for (uint32_t m : members) {
            const Entry& e = entries_[m];
            if (e.kind == KindArray && e.isMutable) instances_[m] = Value(Array::mutableArray(e.slots.size()));
            else if (e.kind == KindDictionary && e.isMutable) instances_[m] = Value(Dictionary::mutableDictionary(e.slots.size() / 2));
            else if (e.kind == KindSet && e.isMutable) instances_[m] = Value(Set::mutableSet());
        }
        for (uint32_t m : wholeOrder) makeWhole(m);
        for (uint32_t m : members)
            if (!failed_ && madeEmpty(entries_[m])) fill(m);
    }

    void makeWhole(uint32_t i) {
        const Entry& e = entries_[i];
        switch (e.kind) {
        case KindArray: {
            std::vector<Value> values;
            values.reserve(e.slots.size());
            for (const Slot& s : e.slots) values.push_back(resolve(s));
            instances_[i] = Value(Array::withVector(std::move(values), false));
            break;
        }
        case KindDictionary: {
            auto filled = Dictionary::mutableDictionary(e.slots.size() / 2);
            fillCollection(*filled, e);
            instances_[i] = Value(filled->copy());
            break;
        }
        case KindSet: {
            auto filled = Set::mutableSet();
            fillCollection(*filled, e);
            instances_[i] = Value(filled->copy());
            break;
        }
        case KindData: instances_[i] = Value(Data::withBytes(e.bytes, e.length, e.isMutable)); break;
        case KindDate: instances_[i] = Value(make<Date>(e.date)); break;
        default: break;
        }
    }

    void fillCollection(Object& target, const Entry& e) const {
        if (auto* array = dynamic_cast<Array*>(&target)) {
            for (const Slot& s : e.slots) array->addObject(resolve(s));
        } else if (auto* dictionary = dynamic_cast<Dictionary*>(&target)) {
            for (size_t k = 0; k + 1 < e.slots.size(); k += 2) dictionary->setObject(resolve(e.slots[k + 1]), resolve(e.slots[k]));
        } else if (auto* set = dynamic_cast<Set*>(&target)) {
            for (const Slot& s : e.slots) set->addObject(resolve(s));
        }
    }

    void fill(uint32_t i) {
        const Entry& e = entries_[i];
        Object* o = instances_[i].object();
        if (e.kind != KindCoded) return fillCollection(*o, e);
        KeyedUnarchiver coder(*this, i);
        if (!dynamic_cast<Coding*>(o)->initWithCoder(coder))
            fail("KeyedUnarchiver: an object of class %s refused its archived state", e.codedClass->name());
    }

    // An object refusing its state may leave cycles through mutable collections made so
    // far; emptying them lets those be freed. (Cycles through Coding objects alone are
    // theirs to break.)
    void breakCycles() {
        for (Value& v : instances_) emptyIfMutable(v);
    }

    // A set keeps one of two equal members and a dictionary the last of two values under
    // one key: what it drops is reachable from nowhere, and a cycle in it would never be
    // freed. Such mutable collections are emptied. What Coding objects were handed counts
    // as reachable, since they may keep it; a field none of them asked for (one a class no
    // longer reads) does not.
    void releaseUnreachable(const Value& root) {
        std::unordered_map<const Object*, uint32_t> entryOf;
        for (uint32_t i = 0; i < instances_.size(); ++i)
            if (const Object* o = instances_[i].object()) entryOf.emplace(o, i);
        std::unordered_set<const Object*> seen;
        std::vector<Value> pending{root};
        auto reach = [&](const Value& v) {
            if (v.object() && !seen.count(v.object())) pending.push_back(v);
        };
        while (!pending.empty()) {
            Value v = std::move(pending.back());
            pending.pop_back();
            Object* o = v.object();
            if (!o || !seen.insert(o).second) continue;
            if (auto found = entryOf.find(o); found != entryOf.end() && entries_[found->second].kind == KindCoded) {
                for (const Slot& s : entries_[found->second].slots)
                    if (s.tag == TagObject && handed_[s.ref]) reach(instances_[s.ref]);
            } else if (auto* a = dynamic_cast<Array*>(o)) {
                for (const Value& e : *a) reach(e);
            } else if (auto* d = dynamic_cast<Dictionary*>(o)) {
                for (const auto& e : *d) reach(e.key), reach(e.value);
            } else if (auto* s = dynamic_cast<Set*>(o)) {
                for (const auto& e : *s) reach(e.key);
            }
        }
        for (Value& v : instances_)
            if (!seen.count(v.object())) emptyIfMutable(v);
    }

    static void emptyIfMutable(const Value& v) {
        if (auto* a = v.ptr<Array>(); a && a->isMutable()) a->removeAllObjects();
        else if (auto* d = v.ptr<Dictionary>(); d && d->isMutable()) d->removeAllObjects();
        else if (auto* s = v.ptr<Set>(); s && s->isMutable()) s->removeAllObjects();
    }

    const uint8_t* p_;
    size_t size_;
    size_t pos_ = 0;
    const std::vector<std::string>& allowed_;
    bool failed_ = false;
    std::vector<String> strings_;
    std::vector<Entry> entries_;
    std::vector<Value> instances_;
    mutable std::vector<bool> handed_;
    // Component search.
    std::vector<int32_t> order_;
    std::vector<int32_t> low_;
    std::vector<bool> onStack_;
    enum OrderState : uint8_t { Unordered, Ordering, Ordered };
    std::vector<uint8_t> ordering_;
    std::vector<uint32_t> componentOf_;
    std::vector<std::vector<uint32_t>> wholeOrders_;
    std::vector<uint32_t> stack_;
    std::vector<std::vector<uint32_t>> components_;
    int32_t visited_ = 0;
    int depth_ = 0;
};

Value KeyedUnarchiver::unarchiveObjectWithData(const Data* data, const std::vector<std::string>& allowedClasses) {
    if (!data) {
        LOG_DIAG("KeyedUnarchiver: no data to decode");
        return Value();
    }
    Decoder decoder(*data, allowedClasses);
    return decoder.decode();
}

Value KeyedUnarchiver::unarchiveObjectWithFile(std::string_view path, const std::vector<std::string>& allowedClasses, size_t maxLength) {
    if (!Files::fileExists(path)) return Value();
    Ref<Data> data = Files::readFile(path, maxLength);
    return data ? unarchiveObjectWithData(data.get(), allowedClasses) : Value();
}

void KeyedUnarchiver::discardGraph(const Value& root) {
    std::vector<Ref<Object>> pending;
    std::unordered_set<const Object*> seen;
    auto reach = [&](const Value& v) {
        Object* o = v.object();
        if ((dynamic_cast<Array*>(o) || dynamic_cast<Dictionary*>(o) || dynamic_cast<Set*>(o)) && seen.insert(o).second)
            pending.emplace_back(o);
    };
    reach(root);
    // Children are taken out before the collection is emptied; the pending list keeps
    // each collection alive until it has been walked.
    while (!pending.empty()) {
        Ref<Object> o = std::move(pending.back());
        pending.pop_back();
        if (auto* a = dynamic_cast<Array*>(o.get())) {
            for (const Value& v : *a) reach(v);
            if (a->isMutable()) a->removeAllObjects();
        } else if (auto* d = dynamic_cast<Dictionary*>(o.get())) {
            for (const auto& e : *d) {
                reach(e.key);
                reach(e.value);
            }
            if (d->isMutable()) d->removeAllObjects();
        } else if (auto* s = dynamic_cast<Set*>(o.get())) {
            for (const auto& e : *s) reach(e.key);
            if (s->isMutable()) s->removeAllObjects();
        }
    }
}

bool KeyedUnarchiver::containsValueForKey(std::string_view key) const { return decoder_.field(object_, key) != nullptr; }

Value KeyedUnarchiver::decodeObject(std::string_view key) const {
    const Decoder::Slot* s = decoder_.field(object_, key);
    return s ? decoder_.hand(*s) : Value();
}

Value KeyedUnarchiver::fieldValue(std::string_view key) const {
    const Decoder::Slot* s = decoder_.field(object_, key);
    return s ? decoder_.resolve(*s) : Value();
}
