#pragma once
// Immutable UTF-8 text shared by reference. A default-constructed String is nil,
// which is distinct from the empty text "".

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

uint64_t hashBytes(const char* data, size_t size) noexcept;
// The hash a String caches for its text: hashBytes, never 0.
uint64_t textHash(const char* data, size_t size) noexcept;

class Data;
class Dictionary;
class TreeMemory;
template <class T> class Ref;

class String {
public:
    String() noexcept = default;  // nil
    String(const char* text);     // nil when text is null
    String(std::string_view text);
    String(const std::string& text) : String(std::string_view(text)) {}
    String(const char* data, size_t size) : String(std::string_view(data, size)) {}
    // The text carved from a tree's memory, when it fits there.
    String(std::string_view text, TreeMemory& memory);
    // A string never freed: its copies are made and dropped without touching a count. For
    // a bounded set of texts only (the names a format uses).
    static String permanent(std::string_view text);
    String(const String& o) noexcept : rep_(o.rep_) { retainRep(); }
    String(String&& o) noexcept : rep_(o.rep_) { o.rep_ = nullptr; }
    ~String() { releaseRep(); }
    String& operator=(const String& o) noexcept { String(o).swap(*this); return *this; }
    String& operator=(String&& o) noexcept { String(std::move(o)).swap(*this); return *this; }
    void swap(String& o) noexcept { std::swap(rep_, o.rep_); }

    bool isNil() const noexcept { return rep_ == nullptr; }
    bool isEmpty() const noexcept { return size() == 0; }  // nil or ""
    size_t size() const noexcept { return rep_ ? rep_->size : 0; }  // bytes
    const char* c_str() const noexcept { return rep_ ? rep_->data : ""; }
    std::string_view view() const noexcept { return {c_str(), size()}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }

    // Count of UTF-16 code units, as the platform counts characters.
    size_t length() const;
    uint64_t hash() const noexcept;

    bool operator==(const String& o) const noexcept;
    bool operator==(std::string_view o) const noexcept { return rep_ && view() == o; }
    bool operator==(const char* o) const noexcept { return o ? *this == std::string_view(o) : isNil(); }
    // Literal ordering by code point; nil sorts first.
    int compare(const String& o) const noexcept;
    bool operator<(const String& o) const noexcept { return compare(o) < 0; }

    bool hasPrefix(std::string_view p) const noexcept { return view().starts_with(p); }
    bool hasSuffix(std::string_view s) const noexcept { return view().ends_with(s); }
    bool contains(std::string_view s) const noexcept { return view().find(s) != std::string_view::npos; }
    String lowercaseString() const;
    String uppercaseString() const;
    String stringByAppendingString(std::string_view s) const;
    String stringByReplacingOccurrencesOfString(std::string_view target, std::string_view replacement) const;
    String substring(size_t byteOffset, size_t byteCount = std::string_view::npos) const;

    // The platform's reading of a leading decimal number: optional white space, a
    // sign, digits (and for the floating forms a fraction and exponent); text without
    // one reads 0; integers saturate at their type's limits.
    int intValue() const noexcept;
    long long longLongValue() const noexcept;
    double doubleValue() const noexcept;
    float floatValue() const noexcept { return static_cast<float>(doubleValue()); }
    // YES for text starting (after white space and sign) with Y, y, T, t or a non-zero digit.
    bool boolValue() const noexcept;

    // ---- helpers the game uses on texts ----
    String capFirstLetter() const;                // first character upper-cased
    int compareAsInteger(const String& other) const;  // by intValue: -1, 0, 1
    String trim() const;                          // without white space and line breaks at both ends
    long indexOf(std::string_view needle) const;  // UTF-16 position of the first occurrence; -1 if none; "" gives 0
    // The template with every literal occurrence of each key of the map (in the map's
    // order) replaced by the map's value.
    static String constructString(const String& templateText, const Dictionary* map);
    static String valueOf(long value);            // decimal text
    Ref<Data> utf8Data() const;
    // The board's serialized text (single quotes, escaped semicolons) as JSON text.
    String secondaryJsonDecode() const;
    // The receiver, then the argument with its first character upper-cased.
    String stringByCamelCaseAppendingString(const String& other) const;

private:
    friend class Value;  // keeps a String's representation inside its payload
    struct Rep {
        std::atomic<uint32_t> refs;
        uint32_t size;
        mutable std::atomic<uint64_t> hash;  // 0: not computed yet
        mutable std::atomic<int64_t> utf16;  // -1: not computed yet
        bool inTree;  // carved from a TreeMemory
        char data[1];
    };
    static Rep* allocate(std::string_view text, TreeMemory* memory = nullptr);
    void retainRep() const noexcept;
    void retainUnsharedRep() const noexcept;
    void releaseRep() noexcept;
    Rep* rep_ = nullptr;
};

template <>
struct std::hash<String> {
    size_t operator()(const String& s) const noexcept { return s.hash(); }
};

std::string_view trimWhitespace(std::string_view text) noexcept;
