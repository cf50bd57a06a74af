#include "base/PAL/JsonModelObjectParser.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <rapidjson/reader.h>

#include "base/PAL/JsonClassRegistry.h"
#include "base/PAL/JsonContainers.h"
#include "base/PAL/JsonTextCache.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Set.h"

namespace {

constexpr size_t kMaxMemberName = 100;  // longer names never name a property
constexpr size_t kMaxInternedName = 128;

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The decimal integer at the start of the text (after white space and a sign), 0 when
// there is none, as C's atoll reads it; false when it does not fit 64 bits (out saturated).
bool atollText(std::string_view s, int64_t& out) {
    size_t i = 0;
    while (i < s.size() && isCSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(s[i] - '0');
        if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
        else magnitude = magnitude * 10 + digit;
    }
    uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (overflow || magnitude > limit) {
        out = negative ? INT64_MIN : INT64_MAX;
        return false;
    }
    out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// Eight decimal digits at p, read at once; false when one of the bytes is not a digit.
bool eightDigits(const char* p, uint64_t& out) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    // Each byte in '0'..'9' has the high nibble 3, and stays there when 6 is added.
    if ((((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4))) !=
        0x3333333333333333ull)
        return false;
    v -= 0x3030303030303030ull;
    v = v * 10 + (v >> 8);  // pairs of digits in every other byte (little-endian: first digit lowest)
    v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
    out = v;
    return true;
}

// A JSON integer of up to 18 digits, the common case, read in one pass; false for any
// other text (the caller takes the general path).
bool shortInteger(std::string_view s, int64_t& out) {
    const char* p = s.data();
    const char* end = p + s.size();
    bool negative = p < end && *p == '-';
    if (negative) ++p;
    if (p == end || end - p > 18) return false;
    uint64_t magnitude = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (uint64_t eight; end - p >= 8; p += 8) {
            if (!eightDigits(p, eight)) return false;
            magnitude = magnitude * 100000000 + eight;
        }
    }
    for (; p < end; ++p) {
        unsigned digit = static_cast<unsigned>(*p - '0');
        if (digit > 9) return false;
        magnitude = magnitude * 10 + digit;
    }
    out = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// The number at the start of the text, as C's atof reads it.
double atofText(std::string_view s) {
    std::string copy(s);
    return std::strtod(copy.c_str(), nullptr);
}

enum class NumberText { None, Integer, Float };

// Whether the whole text is a decimal number: [sign] digits, or with a fraction and
// exponent. Texts the server sends as numbers in strings ("12", "-3", "1.5").
NumberText classifyNumberText(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i == s.size()) return digits ? NumberText::Integer : NumberText::None;
    if (s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (!digits) return NumberText::None;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exponent;
        if (!exponent) return NumberText::None;
    }
    return i == s.size() ? NumberText::Float : NumberText::None;
}

bool fitsInInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Member names met by any parse, kept for the life of the process up to a bound: a format
// uses a few hundred names over and over, and a kept name is copied into every dictionary
// and released with it without touching a count.
String lastingName(std::string_view name) {
    constexpr size_t kMaxNames = 2048;
    constexpr size_t kMaxLength = 40;
    static std::mutex mutex;
    // Views of the kept names; never destroyed, as the names themselves.
    static auto& names = *new std::unordered_map<std::string_view, String>;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = names.find(name); it != names.end()) return it->second;
    if (names.size() >= kMaxNames || name.size() > kMaxLength) return String(name);
    String kept = String::permanent(name);
    names.emplace(kept.view(), kept);
    return kept;
}

// Equal texts, for the short names of a format: without a call for up to sixteen bytes.
bool sameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
    auto load = [](const char* p, auto word) {
        std::memcpy(&word, p, sizeof word);
        return word;
    };
    if (n >= 8)
        return load(a.data(), uint64_t()) == load(b.data(), uint64_t()) &&
               load(a.data() + n - 8, uint64_t()) == load(b.data() + n - 8, uint64_t());
    if (n >= 4)
        return load(a.data(), uint32_t()) == load(b.data(), uint32_t()) &&
               load(a.data() + n - 4, uint32_t()) == load(b.data() + n - 4, uint32_t());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

JsonModelObjectParser::JsonModelObjectParser(bool mapObject, bool stringsEndAtZero, int partialDepth,
                                             const char* errorPrefix)
    : mapObject_(mapObject),
      // Captured text needs yajl's position; the model parser keeps yajl for that reason.
      strictFirst_(!mapObject && partialDepth < 0),
      stringsEndAtZero_(stringsEndAtZero),
      partialDepth_(partialDepth),
      errorPrefix_(errorPrefix) {}

JsonModelObjectParser JsonModelObjectParser::modelParser(bool mapObject) {
    return JsonModelObjectParser(mapObject, true, -1, "JsonModelObjectParser error - ");
}

JsonModelObjectParser JsonModelObjectParser::partialParser(int depth) {
    return JsonModelObjectParser(false, true, depth < 0 ? 0 : depth, "JsonModelObjectParser error - ");
}

JsonModelObjectParser JsonModelObjectParser::reader() { return JsonModelObjectParser(false, false, -1, "JSONValue error - "); }

struct JsonModelObjectParser::SpareBuffers {
    std::vector<Frame> frames;
    std::vector<Member> members;
    std::vector<Value> elements;
    std::vector<NameSlot> nameIndex;
    std::vector<uint32_t> usedNameSlots;
    std::vector<StringSlot> strings;
    std::vector<uint32_t> usedStringSlots;
    std::string text;
};
thread_local std::unique_ptr<JsonModelObjectParser::SpareBuffers> JsonModelObjectParser::spareBuffers_;

namespace {
constexpr size_t kMaxKeptSlots = 4096;  // larger tables go with their run: a thread keeps what small answers need
constexpr size_t kMaxKeptText = 2 << 20;  // the copy read in place, kept up to the size of large answers
}  // namespace

void JsonModelObjectParser::takeBuffers() {
    spare_ = std::move(spareBuffers_);  // a parse nested in this one finds none
    if (!spare_) return;
    frames_.swap(spare_->frames);
    members_.swap(spare_->members);
    elements_.swap(spare_->elements);
    nameIndex_.swap(spare_->nameIndex);
    usedNameSlots_.swap(spare_->usedNameSlots);
    strings_.swap(spare_->strings);
    usedStringSlots_.swap(spare_->usedStringSlots);
    textCopy_.swap(spare_->text);
}

void JsonModelObjectParser::returnBuffers() {
    if (spareBuffers_) return;
    if (!spare_) spare_ = std::make_unique<SpareBuffers>();
    frames_.clear();
    members_.clear();
    elements_.clear();
    objectMark_ = 0;
    lastName_ = nullptr;
    if (!names_.empty()) {  // else no guess was ever made
        names_.clear();
        firstNames_.fill(nullptr);
    }
    // Only the slots this run filled are emptied: most runs fill a few of a table an
    // earlier, larger run grew.
    if (nameIndex_.size() <= kMaxKeptSlots) for (uint32_t i : usedNameSlots_) nameIndex_[i] = NameSlot{0, nullptr};
    else nameIndex_ = {};
    usedNameSlots_.clear();
    if (strings_.size() <= kMaxKeptSlots) for (uint32_t i : usedStringSlots_) strings_[i].text = Value();
    else strings_ = {};
    usedStringSlots_.clear();
    spare_->frames.swap(frames_);
    spare_->members.swap(members_);
    spare_->elements.swap(elements_);
    spare_->nameIndex.swap(nameIndex_);
    spare_->usedNameSlots.swap(usedNameSlots_);
    spare_->strings.swap(strings_);
    spare_->usedStringSlots.swap(usedStringSlots_);
    if (textCopy_.capacity() <= kMaxKeptText) spare_->text.swap(textCopy_);
    spareBuffers_ = std::move(spare_);
}

Value JsonModelObjectParser::parse(std::string_view text) {
    if (mapObject_) {
        registry_ = &JsonClassRegistry::shared();
        typeKey_ = registry_->typeKey();
    }
    takeBuffers();
    treeMemory_.emplace(text.size());
    Result run;
    const size_t valuesAtStart = valuesLeft_ ? *valuesLeft_ : 0;
    if (!strictFirst_ || !readStrict(text, run)) {
        if (valuesLeft_) *valuesLeft_ = valuesAtStart;  // the undone attempt spent nothing
        run = JsonParserYajl::run(*this, text);
    }
    bool ownError = !error_.empty();
    if (!run.ok && !ownError) error_ = std::string(errorPrefix_) + "parsing error: " + run.error;
    if (!haveResult_ && !ownError) error_ = std::string(errorPrefix_) + "no last frame";
    returnBuffers();
    treeMemory_.reset();
    if (!run.ok || !haveResult_) return Value();
    return std::move(result_);
}

const Value* JsonModelObjectParser::nextName(std::string_view name) {
    static_assert(std::is_standard_layout_v<Name>);  // a name's text is where its entry starts
    const Value** guess = nullptr;
    if (lastName_) guess = &entryOf(lastName_).next;
    else if (frames_.size() < kGuessedDepths) guess = &firstNames_[frames_.size()];
    const Value* found = guess && *guess && sameText((*guess)->stringPtr()->view(), name) ? *guess : internName(name);
    if (guess) *guess = found;
    lastName_ = found;
    return found;
}

const Value* JsonModelObjectParser::internName(std::string_view name) {
    if (name.size() > kMaxInternedName) return &names_.emplace_back(Name{Value(String(name))}).text;
    if (nameIndex_.empty()) nameIndex_.assign(64, NameSlot{0, nullptr});
    uint64_t hash = hashBytes(name.data(), name.size());
    size_t mask = nameIndex_.size() - 1;
    size_t i = hash & mask;
    for (; nameIndex_[i].name; i = (i + 1) & mask)
        if (nameIndex_[i].hash == hash && sameText(nameIndex_[i].name->stringPtr()->view(), name)) return nameIndex_[i].name;
    const Value* made = &names_.emplace_back(Name{Value(lastingName(name))}).text;
    if (names_.size() * 2 > nameIndex_.size()) {
        std::vector<NameSlot> grown(nameIndex_.size() * 2, NameSlot{0, nullptr});
        size_t growMask = grown.size() - 1;
        usedNameSlots_.clear();
        for (const NameSlot& s : nameIndex_) {
            if (!s.name) continue;
            size_t j = s.hash & growMask;
            while (grown[j].name) j = (j + 1) & growMask;
            grown[j] = s;
            usedNameSlots_.push_back(static_cast<uint32_t>(j));
        }
        nameIndex_.swap(grown);
        mask = growMask;
        for (i = hash & mask; nameIndex_[i].name; i = (i + 1) & mask) {}
    }
    nameIndex_[i] = NameSlot{hash, made};
    usedNameSlots_.push_back(static_cast<uint32_t>(i));
    return made;
}

// ---- events ----

bool JsonModelObjectParser::onNull() { return onScalar(Scalar::Null, {}); }

bool JsonModelObjectParser::onBoolean(bool value) { return onScalar(value ? Scalar::True : Scalar::False, {}); }

bool JsonModelObjectParser::onNumber(std::string_view text) { return onScalar(Scalar::Number, text); }

bool JsonModelObjectParser::onString(std::string_view text) {
    // Strings reach the model as zero-terminated text: a \u0000 ends them.
    if (stringsEndAtZero_)
        if (const void* zero = std::memchr(text.data(), 0, text.size()))
            text = text.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - text.data()));
    return onScalar(Scalar::String, text);
}

bool JsonModelObjectParser::onMapKey(std::string_view key) {
    if (skip_.active) return skipEvent(false, false);
    if (frames_.empty()) return false;
    Frame& top = frames_.back();
    switch (top.kind) {
    case FrameKind::Model: {
        const JsonPropertyInfo* p = key.size() < kMaxMemberName ? top.classInfo->find(key) : nullptr;
        if (!p || p->readOnly) startSkip(0);  // the member's value, whatever it holds
        else property_ = p;
        return true;
    }
    case FrameKind::Set:
        if (key != "v") {
            startSkip(0);
            return true;
        }
        [[fallthrough]];
    default:
        name_ = nextName(key);
        return true;
    }
}

bool JsonModelObjectParser::countValue() {
    if (!valuesLeft_) return true;
    if (*valuesLeft_ == 0) {
        error_ = std::string(errorPrefix_) + "more values than the reader allows";
        return false;
    }
    --*valuesLeft_;
    return true;
}

bool JsonModelObjectParser::onScalar(Scalar type, std::string_view text) {
    if (!countValue()) return false;
    if (skip_.active) return skipEvent(false, false);
    if (frames_.empty()) return false;  // the top-level value must be an object or an array
    Frame& top = frames_.back();
    auto plain = [&]() -> Value {
        switch (type) {
        case Scalar::Null: return Value::null();
        case Scalar::True: return Value(true);
        case Scalar::False: return Value(false);
        case Scalar::Number: return numberValue(text);
        case Scalar::String: break;
        }
        return internString(text);
    };
    switch (top.kind) {
    case FrameKind::Dictionary: {
        if (type == Scalar::String && mapObject_ && name_->stringPtr()->view() == typeKey_ && applyTypeMember(text))
            return true;
        Value v = plain();
        if (!v.isNil()) members_.push_back(Member{name_, std::move(v)});
        return true;
    }
    case FrameKind::Array: {
        Value v = plain();
        if (!v.isNil()) elements_.push_back(std::move(v));
        return true;
    }
    case FrameKind::Model:
        setScalar(*top.object, *property_, type, text);
        property_ = nullptr;
        return true;
    case FrameKind::Set: return true;
    case FrameKind::CachedArray: static_cast<JsonCachedArray&>(*top.object).addParsedValue(plain()); return true;
    case FrameKind::CachedMap: static_cast<JsonCachedMap&>(*top.object).setParsedValue(plain(), *name_); return true;
    }
    return true;
}

bool JsonModelObjectParser::onStart(bool isMap) {
    if (!countValue()) return false;
    if (skip_.active) return skipEvent(true, false);
    FrameKind plainKind = isMap ? FrameKind::Dictionary : FrameKind::Array;
    if (partialDepth_ >= 0 && frames_.size() == static_cast<size_t>(partialDepth_)) {
        startCapture();
        return true;
    }
    if (frames_.empty()) return push(plainKind);
    Frame& top = frames_.back();
    switch (top.kind) {
    case FrameKind::Model: {
        const JsonPropertyInfo* p = property_;
        if (p->lazySetter) {
            startCapture();  // property_ stays: the handle goes to its lazy-value setter
            return true;
        }
        property_ = nullptr;
        if (!(p->setterKind & FieldKind::Object)) {
            reportMember(*top.object, *p, "a value of the wrong type");
            startSkip(1);
            return true;
        }
        bool pushed;
        if (p->setterKind & FieldKind::Lazy) {
            // The container the property declares, whatever bracket opened the value.
            if (p->setterKind & FieldKind::Dictionary) pushed = push(FrameKind::CachedMap, make<JsonCachedMap>());
            else pushed = push(FrameKind::CachedArray, make<JsonCachedArray>());
        } else {
            pushed = push(plainKind);
        }
        if (pushed) frames_.back().property = p;
        return pushed;
    }
    case FrameKind::CachedArray:
    case FrameKind::CachedMap:
        startCapture();
        return true;
    case FrameKind::Set:
        if (isMap || !name_) {
            startSkip(1);
            return true;
        }
        [[fallthrough]];
    case FrameKind::Dictionary:
    case FrameKind::Array: {
        const Value* name = top.kind == FrameKind::Array ? nullptr : name_;
        if (!push(plainKind)) return false;
        frames_.back().name = name;
        return true;
    }
    }
    return true;
}

bool JsonModelObjectParser::onEnd() {
    if (skip_.active) return skipEvent(false, true);
    if (frames_.empty()) return false;
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    lastName_ = frame.name;  // the parent's member that holds this container
    Ref<Object> made;
    if (frame.kind == FrameKind::Dictionary) made = makeDictionary(frame.first, &*treeMemory_);
    else if (frame.kind == FrameKind::Array) made = makeArray(frame.first);
    else made = std::move(frame.object);
    if (frames_.empty()) {
        result_ = Value(std::move(made));
        haveResult_ = true;
        return true;
    }
    placeContainer(frame, std::move(made));
    return true;
}

bool JsonModelObjectParser::push(FrameKind kind, Ref<Object> object) {
    if (frames_.size() >= kMaxNesting) {
        error_ = std::string(errorPrefix_) + "nesting deeper than " + std::to_string(kMaxNesting) + " levels";
        return false;
    }
    size_t first = kind == FrameKind::Dictionary ? members_.size() : elements_.size();
    frames_.push_back(Frame{kind, std::move(object), nullptr, nullptr, nullptr, first});
    lastName_ = nullptr;
    return true;
}

Ref<Dictionary> JsonModelObjectParser::makeDictionary(size_t first, TreeMemory* memory) {
    // Made at its final size: entries (and an index, when it needs one) in one go.
    const size_t count = members_.size() - first;
    auto d = memory ? Dictionary::mutableDictionary(count, *memory) : Dictionary::mutableDictionary(count);
    if (namesDistinct(first)) {
        for (size_t i = first; i < members_.size(); ++i)
            d->addObjectForAbsentKey(std::move(members_[i].value), copyOfRunText(*members_[i].name));
    } else {
        // A repeated name keeps its first place and takes the last value.
        for (size_t i = first; i < members_.size(); ++i) d->setObject(std::move(members_[i].value), *members_[i].name);
    }
    members_.resize(first);
    return d;
}

bool JsonModelObjectParser::namesDistinct(size_t first) {
    // Interned names are equal only when they are the same name: each name of the object
    // is marked with the object's number, and a name already marked is a repeat. Longer
    // names are not interned.
    if (++objectMark_ == 0) {  // the numbers wrapped: old marks could match again
        for (Name& n : names_) n.mark = 0;
        objectMark_ = 1;
    }
    for (size_t i = first; i < members_.size(); ++i) {
        if (members_[i].name->stringPtr()->size() > kMaxInternedName) return false;
        Name& name = entryOf(members_[i].name);
        if (name.mark == objectMark_) return false;
        name.mark = objectMark_;
    }
    return true;
}

Ref<Array> JsonModelObjectParser::makeArray(size_t first) {
    Ref<Array> a = Array::mutableByMoving(elements_.data() + first, elements_.size() - first, *treeMemory_);
    elements_.resize(first);
    return a;
}

bool JsonModelObjectParser::skipEvent(bool isStart, bool isEnd) {
    if (isStart) {
        ++skip_.depth;
        return true;
    }
    if (isEnd) --skip_.depth;
    if (skip_.depth > 0) return true;
    return completeSkip();
}

bool JsonModelObjectParser::completeSkip() {
    Skip skip = skip_;
    skip_ = Skip();
    if (!skip.capture) {
        property_ = nullptr;
        return true;
    }
    std::string_view captured(text() + skip.start, position() - skip.start);
    if (partialDepth_ >= 0) {
        placeValue(Value(make<JsonSourceString>(captured.data(), captured.size())));
        return true;
    }
    int32_t handle = JsonTextCache::shared().store(captured);
    Frame& top = frames_.back();
    if (top.kind == FrameKind::Model && property_ && property_->lazySetter)
        property_->lazySetter->set(*top.object, Value(handle));
    else if (top.kind == FrameKind::CachedArray)
        static_cast<JsonCachedArray&>(*top.object).addCacheHandle(handle);
    else if (top.kind == FrameKind::CachedMap)
        static_cast<JsonCachedMap&>(*top.object).setCacheHandle(handle, *name_);
    else
        JsonTextCache::shared().release(handle);
    property_ = nullptr;
    return true;
}

void JsonModelObjectParser::placeValue(Value value) {
    if (frames_.empty()) {
        result_ = std::move(value);
        haveResult_ = true;
        return;
    }
    Frame& top = frames_.back();
    if (top.kind == FrameKind::Dictionary) members_.push_back(Member{name_, std::move(value)});
    else if (top.kind == FrameKind::Array) elements_.push_back(std::move(value));
}

void JsonModelObjectParser::placeContainer(Frame& frame, Ref<Object> made) {
    Frame& top = frames_.back();
    // The value is made where it stays: moving a value just made reads back bytes still
    // being written, which stalls.
    switch (top.kind) {
    case FrameKind::Dictionary: {
        Member& m = members_.emplace_back();
        m.name = frame.name;
        ::new (&m.value) Value(std::move(made));  // over a nil value, which holds nothing
        break;
    }
    case FrameKind::Array: ::new (&elements_.emplace_back()) Value(std::move(made)); break;
    case FrameKind::Model: setObject(*top.object, *frame.property, Value(std::move(made))); break;
    case FrameKind::Set:
        if (const auto* elements = dynamic_cast<const Array*>(made.get()))
            for (const Value& element : *elements) static_cast<Set&>(*top.object).addObject(element);
        break;
    case FrameKind::CachedArray:
    case FrameKind::CachedMap: break;  // their elements are captured as text
    }
}

bool JsonModelObjectParser::applyTypeMember(std::string_view className) {
    bool isSet = className == "NSMutableSet";
    const JsonClassInfo* info = nullptr;
    if (!isSet) {
        if (!lastClass_ || className != lastClassName_) {
            lastClass_ = registry_->classNamed(className);
            lastClassName_ = className;
        }
        info = lastClass_;
    }
    if (!isSet && !info) return false;
    Ref<Object> instance = isSet ? Ref<Object>(Set::mutableSet()) : info->cls().createInstance();
    if (!instance) return false;
    Frame& top = frames_.back();
    // Members that came before the type member, in a dictionary that goes with this call:
    // from the heap, so that it leaves no room unused in the tree's memory.
    Ref<Dictionary> collected = makeDictionary(top.first, nullptr);
    if (isSet) {
        if (Ref<Array> elements = collected->objectForKey("v").as<Array>())
            for (const Value& e : *elements) static_cast<Set&>(*instance).addObject(e);
    } else {
        for (const Dictionary::Entry& e : *collected) {
            const String* name = e.key.stringPtr();
            const JsonPropertyInfo* p = name ? info->find(name->view()) : nullptr;
            if (p && !p->readOnly && p->setterKind) applyCollected(*instance, *p, *collected, e.key);
        }
    }
    top.kind = isSet ? FrameKind::Set : FrameKind::Model;
    top.classInfo = info;
    top.object = std::move(instance);
    return true;
}

// ---- values onto model properties ----

Value JsonModelObjectParser::numberValue(std::string_view text) {
    int64_t v = 0;
    if (shortInteger(text, v)) {
        if (fitsInInt32(v)) return Value(static_cast<int32_t>(v));
        return Value(static_cast<long long>(v));
    }
    if (text.find_first_of(".eE") == std::string_view::npos) {
        if (!atollText(text, v))
            diagnose(format("%snumber out of range, kept as %lld: %.40s", errorPrefix_, static_cast<long long>(v), std::string(text)));
        if (fitsInInt32(v)) return Value(static_cast<int32_t>(v));
        return Value(static_cast<long long>(v));
    }
    std::string_view number = text.starts_with('+') ? text.substr(1) : text;
    float f = 0;
    auto [stop, ec] = std::from_chars(number.data(), number.data() + number.size(), f);
    if (ec == std::errc() && stop == number.data() + number.size()) return Value(f);
    // Beyond float's range: tiny numbers read as the nearest float, huge ones are refused.
    double d = atofText(text);
    if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return Value(static_cast<float>(d));
    diagnose(format("%snumber out of range: %.40s", errorPrefix_, std::string(text)));
    return Value();
}

Value JsonModelObjectParser::internString(std::string_view text) {
    constexpr size_t kShort = 24;        // longer texts rarely repeat
    constexpr size_t kMaxStrings = 1 << 16;  // a run of unique texts stops being interned
    if (text.size() > kShort || stringCount_ >= kMaxStrings) return Value(String(text, *treeMemory_));
    if (strings_.empty()) strings_.resize(64);
    uint64_t hash = hashBytes(text.data(), text.size());
    size_t mask = strings_.size() - 1;
    size_t i = hash & mask;
    for (; !strings_[i].text.isNil(); i = (i + 1) & mask)
        if (strings_[i].hash == hash && strings_[i].text.stringPtr()->view() == text) return copyOfRunText(strings_[i].text);
    Value made{String(text, *treeMemory_)};
    if ((stringCount_ + 1) * 2 > strings_.size()) {
        std::vector<StringSlot> grown(strings_.size() * 2);
        size_t growMask = grown.size() - 1;
        usedStringSlots_.clear();
        for (StringSlot& slot : strings_) {
            if (slot.text.isNil()) continue;
            size_t j = slot.hash & growMask;
            while (!grown[j].text.isNil()) j = (j + 1) & growMask;
            grown[j] = std::move(slot);
            usedStringSlots_.push_back(static_cast<uint32_t>(j));
        }
        strings_.swap(grown);
        mask = growMask;
        for (i = hash & mask; !strings_[i].text.isNil(); i = (i + 1) & mask) {}
    }
    strings_[i] = StringSlot{hash, made};
    usedStringSlots_.push_back(static_cast<uint32_t>(i));
    ++stringCount_;
    return made;
}

void JsonModelObjectParser::setScalar(Object& target, const JsonPropertyInfo& p, Scalar type, std::string_view text) {
    const uint32_t kind = p.setterKind;
    const bool isText = type == Scalar::Number || type == Scalar::String;
    if (kind & FieldKind::Bool) {
        bool b = type == Scalar::True;
        if (isText) {
            int64_t v = 0;
            atollText(text, v);
            b = (type == Scalar::String && text == "true") || v != 0;
        }
        p.set(target, Value(b));
    } else if (kind & (FieldKind::Int32 | FieldKind::Int64)) {
        int64_t v = type == Scalar::True ? 1 : 0;
        bool inRange = !isText || (type == Scalar::Number && shortInteger(text, v)) || atollText(text, v);
        if ((kind & FieldKind::Int32) && !fitsInInt32(v)) inRange = false;
        if (!inRange) return reportMember(target, p, "a number out of range");
        p.set(target, (kind & FieldKind::Int32) ? Value(static_cast<int32_t>(v)) : Value(static_cast<long long>(v)));
    } else if (kind & (FieldKind::Float | FieldKind::Double)) {
        double d = type == Scalar::True ? 1.0 : 0.0;
        if (type == Scalar::Number) {
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
            if (ec != std::errc()) d = atofText(text);
        } else if (type == Scalar::String) {
            d = atofText(text);
        }
        if (!std::isfinite(d) || ((kind & FieldKind::Float) && std::fabs(d) > FLT_MAX))
            return reportMember(target, p, "a number out of range");
        p.set(target, (kind & FieldKind::Float) ? Value(static_cast<float>(d)) : Value(d));
    } else if (kind & FieldKind::String) {
        switch (type) {
        case Scalar::Null: p.set(target, Value()); break;
        case Scalar::True: p.set(target, Value("YES")); break;
        case Scalar::False: p.set(target, Value("NO")); break;
        default: p.set(target, internString(text)); break;
        }
    } else if (kind & FieldKind::Object) {
        Value v;
        switch (type) {
        case Scalar::Null: break;
        case Scalar::True: v = Value(true); break;
        case Scalar::False: v = Value(false); break;
        case Scalar::Number:
            v = numberValue(text);
            if (v.isNil()) return;  // logged
            break;
        case Scalar::String:
            if (text == "true") v = Value(true);
            else if (text == "false") v = Value(false);
            else if (classifyNumberText(text) != NumberText::None) {
                v = numberValue(text);
                if (v.isNil()) return;
            } else v = internString(text);
            break;
        }
        setObject(target, p, std::move(v));
    }
    // A property of no kind takes no value.
}

void JsonModelObjectParser::setObject(Object& target, const JsonPropertyInfo& p, Value value) {
    if (value.isNilOrNull()) {
        p.set(target, Value());
        return;
    }
    // The server writes an empty map as [].
    if ((p.setterKind & (FieldKind::Dictionary | FieldKind::Lazy)) == FieldKind::Dictionary)
        if (const Array* a = value.ptr<Array>(); a && a->isEmpty()) value = Value(Dictionary::mutableDictionary());
    if (!p.accepts(value)) return reportMember(target, p, "a value of the wrong type");
    p.set(target, value);
}

void JsonModelObjectParser::applyCollected(Object& target, const JsonPropertyInfo& p, const Dictionary& collected,
                                           const Value& key) {
    const uint32_t kind = p.setterKind;
    if (kind & FieldKind::Bool) p.set(target, Value(collected.boolForKey(key)));
    else if (kind & FieldKind::Int32) p.set(target, Value(static_cast<int32_t>(collected.intForKey(key))));
    else if (kind & FieldKind::Int64) p.set(target, Value(collected.longLongForKey(key)));
    else if (kind & FieldKind::Float) p.set(target, Value(collected.floatForKey(key)));
    else if (kind & FieldKind::Double) p.set(target, Value(collected.doubleForKey(key)));
    else if (kind & FieldKind::String) p.set(target, Value(collected.stringForKey(key)));
    else if (kind & FieldKind::Object) setObject(target, p, collected.objectForKey(key));
}

void JsonModelObjectParser::reportMember(const Object& target, const JsonPropertyInfo& p, const char* problem) {
    diagnose(format("%smember %s of %s ignored: %s", errorPrefix_, p.name, target.className(), problem));
}

void JsonModelObjectParser::diagnose(String line) {
    if (holdDiagnostics_) heldDiagnostics_.push_back(std::move(line));
    else Log::write(line.view());
}

// ---- the strict lexer ----

namespace {

constexpr size_t kBadUtf8 = SIZE_MAX;

// How many bytes from the start are whole characters of UTF-8 as yajl checks it: a lead
// byte and the number of continuation bytes it announces (overlong forms and surrogates
// pass). The bytes after them are a character the end cut short; kBadUtf8 when a byte is
// wrong.
size_t yajlUtf8Prefix(const char* text, size_t size) {
    const auto* start = reinterpret_cast<const unsigned char*>(text);
    const auto* p = start;
    const unsigned char* end = p + size;
    while (p < end) {
        if (*p < 0x80) {
            // ASCII runs, sixteen bytes at a time; runs of other characters skip this.
            while (end - p >= 16) {
                uint64_t words[2];
                std::memcpy(words, p, 16);
                if ((words[0] | words[1]) & 0x8080808080808080ull) break;
                p += 16;
            }
            while (p < end && *p < 0x80) ++p;
            continue;
        }
        const unsigned char* lead = p++;
        const unsigned c = *lead;
        int follow = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (follow < 0) return kBadUtf8;
        for (; follow > 0; --follow) {
            if (p == end) return static_cast<size_t>(lead - start);
            if ((*p++ >> 6) != 0x2) return kBadUtf8;
        }
    }
    return size;
}

// RapidJSON's events onto the parser's. Numbers come as their text, as yajl gives them.
struct StrictEvents : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StrictEvents> {
    explicit StrictEvents(JsonModelObjectParser& parser) : p(parser) {}
    JsonModelObjectParser& p;

    bool Null() { return p.onNull(); }
    bool Bool(bool b) { return p.onBoolean(b); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return p.onNumber(std::string_view(s, n)); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return p.onString(std::string_view(s, n)); }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return p.onMapKey(std::string_view(s, n)); }
    bool StartObject() { return p.onStartMap(); }
    bool EndObject(rapidjson::SizeType) { return p.onEndMap(); }
    bool StartArray() { return p.onStartArray(); }
    bool EndArray(rapidjson::SizeType) { return p.onEndArray(); }
};

// The text read in place, followed by sixteen zero bytes.
struct InPlaceText : rapidjson::InsituStringStream {
    explicit InPlaceText(char* text) : rapidjson::InsituStringStream(text) {}
};

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Found by the reader through the stream's type. Most runs of white space are one blank
// (after a colon) or an indentation; longer runs are read sixteen bytes at a time, which
// the zeros after the text make safe to load at any position.
[[maybe_unused]] void SkipWhitespace(InPlaceText& text) {
    char* p = text.src_;
    if (!isBlank(*p)) return;
    ++p;
#if defined(__SSE2__)
    if (isBlank(*p)) {
        const __m128i space = _mm_set1_epi8(' '), newline = _mm_set1_epi8('\n'), ret = _mm_set1_epi8('\r'),
                      tab = _mm_set1_epi8('\t');
        for (;; p += 16) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(s, space), _mm_cmpeq_epi8(s, newline)),
                                               _mm_or_si128(_mm_cmpeq_epi8(s, ret), _mm_cmpeq_epi8(s, tab)));
            const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
            if (other) {
                p += std::countr_zero(other);
                break;
            }
        }
    }
#else
    while (isBlank(*p)) ++p;
#endif
    text.src_ = p;
}

}  // namespace

// Read through a local copy of the position, as the reader reads its own in-place stream.
template <>
struct rapidjson::StreamTraits<InPlaceText> {
    enum { copyOptimization = 1 };
};

bool JsonModelObjectParser::readStrict(std::string_view text, Result& run) {
    // Read in place, in a copy: strings are decoded where they stand, without a copy each.
    // The zeros after it end the text for the reader, and cover its sixteen-byte loads.
    // Made at its exact size: a doubled buffer could pass the size kept between parses.
    if (textCopy_.capacity() < text.size() + 16) {
        std::string exact;
        exact.reserve(text.size() + 16);
        textCopy_.swap(exact);
    }
    // RapidJSON checks UTF-8 more strictly than yajl, and only yajl's check may refuse:
    // text that fails it goes to yajl at once. Bytes above 0x7f outside strings are an
    // error for both, so checking the whole text checks every string as yajl does. Each
    // piece is checked in the copy while it is still in the cache.
    constexpr size_t kPiece = 4096;
    textCopy_.clear();
    size_t checked = 0;
    for (size_t at = 0; at < text.size(); at += kPiece) {
        textCopy_.append(text.substr(at, kPiece));
        const size_t whole = yajlUtf8Prefix(textCopy_.data() + checked, textCopy_.size() - checked);
        if (whole == kBadUtf8) return false;
        checked += whole;
    }
    if (checked != text.size()) return false;  // the text ends inside a character
    textCopy_.append(16, '\0');
    StrictEvents events(*this);
    rapidjson::Reader reader;
    InPlaceText bytes(textCopy_.data());
    holdDiagnostics_ = true;
    const rapidjson::ParseResult outcome =
        reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag>(bytes, events);
    holdDiagnostics_ = false;
    // A stop the handlers asked for stands: yajl would have reached the same event. The
    // reader takes a zero byte for the end of the text; yajl does not.
    const bool whole = outcome && bytes.Tell() == text.size();
    if (whole || outcome.Code() == rapidjson::kParseErrorTermination) {
        for (const String& line : heldDiagnostics_) Log::write(line.view());
        heldDiagnostics_.clear();
        run.ok = whole;
        if (!run.ok) run.error = "client cancelled parse via callback return value";
        return true;
    }
    clearRun();
    return false;
}

void JsonModelObjectParser::clearRun() {
    frames_.clear();
    members_.clear();
    elements_.clear();
    result_ = Value();
    haveResult_ = false;
    name_ = nullptr;
    lastName_ = nullptr;
    property_ = nullptr;
    skip_ = Skip();
    error_.clear();
    heldDiagnostics_.clear();
}
