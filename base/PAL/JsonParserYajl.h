#pragma once
// Drives an event handler over yajl: the whole text in one parse call, then completion.
// A handler provides onNull, onBoolean, onNumber, onString, onMapKey, onStartMap,
// onEndMap, onStartArray and onEndArray, each answering true to continue; numbers come
// as their text and strings decoded. position() is the offset just after the token that
// caused the current event. Internal to the JSON layer.

#include <yajl/yajl_parse.h>

#include <cstddef>
#include <string>
#include <string_view>

class JsonParserYajl {
public:
    struct Result {
        bool ok = false;
        yajl_status status = yajl_status_ok;
        std::string error;  // the library's description, on one line
    };

    size_t position() const { return yajl_get_bytes_consumed(handle_); }
    const char* text() const { return text_; }
    size_t textSize() const { return textSize_; }

protected:
    template <class Handler>
    static Result run(Handler& handler, std::string_view text);

private:
    static Result finish(yajl_handle handle, yajl_status status, std::string_view text);
    yajl_handle handle_ = nullptr;
    const char* text_ = nullptr;
    size_t textSize_ = 0;
};

namespace json_yajl_detail {
template <class H>
struct Thunks {
    static H& h(void* ctx) { return *static_cast<H*>(ctx); }
    static int onNull(void* c) { return h(c).onNull(); }
    static int onBoolean(void* c, int b) { return h(c).onBoolean(b != 0); }
    static int onNumber(void* c, const char* s, size_t n) { return h(c).onNumber(std::string_view(s, n)); }
    static int onString(void* c, const unsigned char* s, size_t n) {
        return h(c).onString(std::string_view(reinterpret_cast<const char*>(s), n));
    }
    static int onMapKey(void* c, const unsigned char* s, size_t n) {
        return h(c).onMapKey(std::string_view(reinterpret_cast<const char*>(s), n));
    }
    static int onStartMap(void* c) { return h(c).onStartMap(); }
    static int onEndMap(void* c) { return h(c).onEndMap(); }
    static int onStartArray(void* c) { return h(c).onStartArray(); }
    static int onEndArray(void* c) { return h(c).onEndArray(); }
    static constexpr yajl_callbacks callbacks = {onNull,     onBoolean,  nullptr,      nullptr,   onNumber, onString,
                                                 onStartMap, onMapKey,   onEndMap,     onStartArray, onEndArray};
};
}  // namespace json_yajl_detail

template <class Handler>
JsonParserYajl::Result JsonParserYajl::run(Handler& handler, std::string_view text) {
    JsonParserYajl& base = handler;
    base.handle_ = yajl_alloc(&json_yajl_detail::Thunks<Handler>::callbacks, nullptr, &handler);
    base.text_ = text.data();
    base.textSize_ = text.size();
    yajl_status status = yajl_parse(base.handle_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (status == yajl_status_ok) status = yajl_complete_parse(base.handle_);
    Result result = finish(base.handle_, status, text);
    base.handle_ = nullptr;
    return result;
}
