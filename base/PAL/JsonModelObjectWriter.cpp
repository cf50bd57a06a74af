#include "base/PAL/JsonModelObjectWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/PAL/JsonClassRegistry.h"
#include "base/PAL/JsonContainers.h"
#include "base/PAL/JsonTextCache.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Set.h"

namespace {

// Bytes a JSON string cannot hold as they are.
struct EscapeTable {
    bool needs[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 0x20; ++c) needs[c] = true;
        needs[static_cast<unsigned char>('"')] = true;
        needs[static_cast<unsigned char>('\\')] = true;
        needs[static_cast<unsigned char>('/')] = true;
    }
};
constexpr EscapeTable kEscape;

template <class T>
bool isExactly(const Object& o) {
    return &o.classInfo() == &T::staticClassInfo();
}

}  // namespace

JsonModelObjectWriter::JsonModelObjectWriter(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Model) typeKey_ = JsonClassRegistry::shared().typeKey();
    out_.reserve(65536);
}

bool JsonModelObjectWriter::write(const Value& value) { return writeValue(value, 0); }

Ref<Data> JsonModelObjectWriter::takeData() { return Data::withVector(std::move(out_)); }

bool JsonModelObjectWriter::fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
}

bool JsonModelObjectWriter::writeValue(const Value& value, int depth) {
    switch (value.kind()) {
    case Value::Kind::Nil:
    case Value::Kind::Null: append("null"); return true;
    case Value::Kind::Number: writeNumber(value); return true;
    case Value::Kind::String: writeString(value.stringPtr()->view()); return true;
    case Value::Kind::Object: break;
    }
    if (depth >= kMaxNesting)
        return fail("JsonModelObjectWriter error - nesting deeper than " + std::to_string(kMaxNesting) +
                    " levels (a container that holds itself?)");
    return writeObject(*value.object(), depth + 1);
}

bool JsonModelObjectWriter::writeObject(const Object& o, int depth) {
    Ref<Object> hold(const_cast<Object*>(&o));  // a getter reached from here may drop its last holder
    // Exact classes first: the common case needs no dynamic_cast.
    if (isExactly<Dictionary>(o)) return writeDictionary(static_cast<const Dictionary&>(o), depth);
    if (isExactly<Array>(o)) return writeArray(static_cast<const Array&>(o), depth);
    if (auto* source = dynamic_cast<const JsonSourceString*>(&o)) {
        append(source->view());
        return true;
    }
    if (auto* d = dynamic_cast<const Dictionary*>(&o)) return writeDictionary(*d, depth);
    if (auto* a = dynamic_cast<const Array*>(&o)) return writeArray(*a, depth);
    if (auto* s = dynamic_cast<const Set*>(&o)) return writeSet(*s, depth);
    // Lazily parsed containers: parsed elements as values, the others as their stored text.
    if (auto* a = dynamic_cast<const JsonCachedArray*>(&o)) return writeCachedArray(const_cast<JsonCachedArray&>(*a), depth);
    if (auto* m = dynamic_cast<const JsonCachedMap*>(&o)) return writeCachedMap(const_cast<JsonCachedMap&>(*m), depth);
    if (mode_ == Mode::Model) return writeModel(o, depth);
    if (auto* model = dynamic_cast<const ModelObject*>(&o)) return writeValue(model->proxyForJson(), depth);
    return fail(std::string("JSON serialisation not supported for ") + o.className());
}

bool JsonModelObjectWriter::writeDictionary(const Dictionary& dictionary, int depth) {
    put('{');
    bool first = true;
    for (const Dictionary::Entry& e : dictionary) {
        const String* key = e.key.stringPtr();
        if (!key) continue;  // JSON keys are strings
        if (!first) put(',');
        first = false;
        writeString(key->view());
        put(':');
        if (!writeValue(e.value, depth)) return false;
    }
    put('}');
    return true;
}

bool JsonModelObjectWriter::writeArray(const Array& array, int depth) {
    put('[');
    // By index, re-checking the count: a getter reached from here may change the array.
    for (size_t i = 0; i < array.count(); ++i) {
        if (i) put(',');
        if (!writeValue(array[i], depth)) return false;
    }
    put(']');
    return true;
}

bool JsonModelObjectWriter::writeSet(const Set& set, int depth) {
    append("{\"type\":\"NSMutableSet\", \"v\":[");
    bool first = true;
    for (const Set::Entry& e : set) {
        if (!first) put(',');
        first = false;
        if (!writeValue(e.key, depth)) return false;
    }
    append("]}");
    return true;
}

void JsonModelObjectWriter::writeStoredText(int32_t handle) {
    std::optional<std::string> stored = handle ? JsonTextCache::shared().fetch(handle) : std::nullopt;
    if (stored) append(*stored);
    else append("null");
}

bool JsonModelObjectWriter::writeCachedArray(JsonCachedArray& array, int depth) {
    Ref<Array> slots = array.array();
    const std::vector<int32_t> handles = array.cacheHandles();
    put('[');
    for (size_t i = 0; i < handles.size(); ++i) {
        if (i) put(',');
        Value slot = slots && i < slots->count() ? (*slots)[i] : Value::null();
        if (!slot.isNull()) {
            if (!writeValue(slot, depth)) return false;
        } else {
            writeStoredText(handles[i]);
        }
    }
    put(']');
    return true;
}

bool JsonModelObjectWriter::writeCachedMap(JsonCachedMap& map, int depth) {
    Ref<Dictionary> handles = map.cacheHandles();
    Ref<Dictionary> values = map.map();
    put('{');
    bool first = true;
    for (const Dictionary::Entry& e : *handles) {
        const String* key = e.key.stringPtr();
        if (!key) continue;
        if (!first) put(',');
        first = false;
        writeString(key->view());
        put(':');
        Value value = values ? values->objectForKey(e.key) : Value::null();
        if (!value.isNilOrNull()) {
            if (!writeValue(value, depth)) return false;
        } else {
            writeStoredText(e.value.intValue());
        }
    }
    put('}');
    return true;
}

bool JsonModelObjectWriter::writeModel(const Object& o, int depth) {
    const JsonClassInfo& table = JsonClassRegistry::shared().tableFor(o.classInfo());
    put('{');
    put('"');
    append(typeKey_);
    append("\":\"");
    append(o.className());
    put('"');
    for (const JsonPropertyInfo& p : table.entries()) {
        put(',');
        put('"');
        append(p.name);
        append("\":");
        if (!p.hasGetter()) {
            append("null");
            continue;
        }
        const uint32_t kind = p.getterKind;
        Value v = p.get(o);
        if (kind & FieldKind::Bool) {
            append(v.boolValue() ? "true" : "false");
        } else if (kind & (FieldKind::Int32 | FieldKind::Int64)) {
            char buffer[24];
            auto [end, ec] = (kind & FieldKind::Int32) ? std::to_chars(buffer, buffer + sizeof buffer, v.intValue())
                                                       : std::to_chars(buffer, buffer + sizeof buffer, v.longLongValue());
            append(std::string_view(buffer, static_cast<size_t>(end - buffer)));
        } else if (kind & (FieldKind::Float | FieldKind::Double)) {
            writeFixed(v.doubleValue());
        } else if (kind & FieldKind::Dictionary) {
            if (v.isNil()) append("{}");
            else if (!writeValue(v, depth)) return false;
        } else if (kind & FieldKind::Array) {
            if (v.isNil()) append("[]");
            else if (!writeValue(v, depth)) return false;
        } else if (kind & FieldKind::String) {
            writeString(v.isString() ? v.stringPtr()->view() : std::string_view());
        } else if (kind & FieldKind::Object) {
            if (!writeValue(v, depth)) return false;
        } else {
            append("null");
        }
    }
    put('}');
    return true;
}

void JsonModelObjectWriter::writeNumber(const Value& number) {
    char buffer[64];
    std::to_chars_result r{buffer, std::errc()};
    switch (number.numberType()) {
    case Value::NumberType::Bool:
        if (mode_ == Mode::General) return append(number.boolValue() ? "true" : "false");
        return put(number.boolValue() ? '1' : '0');
    case Value::NumberType::Int: r = std::to_chars(buffer, buffer + sizeof buffer, number.intValue()); break;
    case Value::NumberType::LongLong: r = std::to_chars(buffer, buffer + sizeof buffer, number.longLongValue()); break;
    case Value::NumberType::Float: {
        float f = number.floatValue();
        if (!std::isfinite(f)) return append("null");  // JSON has no infinities
        if (f == 0 && std::signbit(f)) return append("-0.0");  // "-0" would read back as the integer 0
        r = std::to_chars(buffer, buffer + sizeof buffer, f);  // the shortest text that reads back the same
        break;
    }
    case Value::NumberType::Double:
    case Value::NumberType::None: {
        double d = number.doubleValue();
        if (!std::isfinite(d)) return append("null");
        if (d == 0 && std::signbit(d)) return append("-0.0");
        r = std::to_chars(buffer, buffer + sizeof buffer, d);
        break;
    }
    }
    append(std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)));
}

void JsonModelObjectWriter::writeFixed(double value) {
    if (!std::isfinite(value)) return append("null");
    char buffer[400];  // "%f" of the largest double is 316 characters
    int n = std::snprintf(buffer, sizeof buffer, "%f", value);
    append(std::string_view(buffer, n > 0 ? static_cast<size_t>(n) : 0));
}

void JsonModelObjectWriter::writeString(std::string_view text) {
    put('"');
    const char* run = text.data();
    const char* end = text.data() + text.size();
    for (const char* p = run; p < end; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (!kEscape.needs[c]) continue;
        append(std::string_view(run, static_cast<size_t>(p - run)));
        run = p + 1;
        switch (c) {
        case '\b': append("\\b"); break;
        case '\t': append("\\t"); break;
        case '\n': append("\\n"); break;
        case '\f': append("\\f"); break;
        case '\r': append("\\r"); break;
        case '"': append("\\\""); break;
        case '/': append("\\/"); break;
        case '\\': append("\\\\"); break;
        default: {
            static const char hex[] = "0123456789abcdef";
            char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            append(std::string_view(u, 6));
        }
        }
    }
    append(std::string_view(run, static_cast<size_t>(end - run)));
    put('"');
}
