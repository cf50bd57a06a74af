#pragma once
// Pieces of JSON kept as text: JsonSourceString (a value never parsed) and the lazily
// parsed containers JsonCachedArray and JsonCachedMap, whose elements wait as text in
// the raw-text store until first read. Model fields may be declared with the container
// types; the model parser then fills them element by element.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"

class JsonSourceString : public Object {
    DECLARE_CLASS(JsonSourceString, Object)
public:
    JsonSourceString() = default;
    JsonSourceString(const char* bytes, uint64_t length) : text_(bytes, length) {}

    const char* data() const { return text_.c_str(); }  // zero-terminated
    uint64_t length() const { return text_.size(); }
    std::string_view view() const { return text_; }
    String description() const override { return String(text_); }

private:
    std::string text_;
};

class JsonCachedArray : public Object {
    DECLARE_CLASS(JsonCachedArray, Object)
public:
    JsonCachedArray();
    ~JsonCachedArray() override;

    // One element kept as text under the handle; parsed on first read.
    void addCacheHandle(int32_t handle);
    // One element that needs no parsing (a number, string or null).
    void addParsedValue(const Value& value);
    uint64_t count() const { return cacheHandles_.size(); }
    // The element, parsed now if it is still text; nil past the end, for null, or when
    // the text does not parse (the text is then kept for another try).
    Value objectAtIndex(uint64_t index);
    void releaseObjectAtIndex(uint64_t index);

    const Ref<Array>& array() const { return array_; }
    void setArray(const Ref<Array>& array) { array_ = array; }
    const std::vector<int32_t>& cacheHandles() const { return cacheHandles_; }

private:
    Ref<Array> array_;
    std::vector<int32_t> cacheHandles_;  // 0 once parsed, or for values that never were text
};

class JsonCachedMap : public Object {
    DECLARE_CLASS(JsonCachedMap, Object)
public:
    JsonCachedMap();
    ~JsonCachedMap() override;

    void setCacheHandle(int32_t handle, const Value& key);
    void setParsedValue(const Value& value, const Value& key);
    uint64_t count() const { return cacheHandles_->count(); }
    Ref<Array> allKeys() const { return cacheHandles_->allKeys(); }
    Value objectForKey(const Value& key);
    void releaseObjectForKey(const Value& key);

    const Ref<Dictionary>& cacheHandles() const { return cacheHandles_; }
    void setCacheHandles(const Ref<Dictionary>& handles) { cacheHandles_ = handles; }
    const Ref<Dictionary>& map() const { return map_; }
    void setMap(const Ref<Dictionary>& map) { map_ = map; }

private:
    Ref<Dictionary> cacheHandles_;
    Ref<Dictionary> map_;
};

// Fields typed with the lazily parsed containers carry the lazy kind, so the model
// parser fills them element by element.
template <class T>
struct LazyContainerFieldTraits {
    static constexpr uint32_t kind = FieldKind::Object | FieldKind::Lazy |
                                     (std::is_same_v<T, JsonCachedMap> ? FieldKind::Dictionary : FieldKind::Array);
    static std::string encoding() { return objectEncoding(T::staticClassInfo().name()); }
    static Ref<T> fromValue(const Value& v, bool& accepted) {
        Ref<T> r = v.as<T>();
        accepted = r || v.isNilOrNull();
        return r;
    }
    static Value toValue(const Ref<T>& r) { return Value(r); }
};
template <>
struct FieldTraits<Ref<JsonCachedArray>> : LazyContainerFieldTraits<JsonCachedArray> {};
template <>
struct FieldTraits<Ref<JsonCachedMap>> : LazyContainerFieldTraits<JsonCachedMap> {};
