#include "base/platform/foundation/Format.h"

#include <algorithm>
#include <cstdio>

namespace {

// Description of an argument for %@ and %s.
std::string describe(const FormatArg& a) {
    switch (a.kind) {
    case FormatArg::Kind::Text: return a.nilText ? "(null)" : std::string(a.text);
    case FormatArg::Kind::Value: return a.value->description().str();
    case FormatArg::Kind::Pointer:
        // Pointers passed for %@ are objects: FormatArg only takes raw pointers from Object or Ref.
        return a.pointer ? static_cast<const Object*>(a.pointer)->description().str() : "(null)";
    case FormatArg::Kind::Signed: return std::to_string(a.i);
    case FormatArg::Kind::Unsigned: return std::to_string(a.u);
    case FormatArg::Kind::Floating: {
        char b[64];
        std::snprintf(b, sizeof b, "%g", a.d);
        return b;
    }
    }
    return {};
}

long long asSigned(const FormatArg& a) {
    switch (a.kind) {
    case FormatArg::Kind::Signed: return a.i;
    case FormatArg::Kind::Unsigned: return static_cast<long long>(a.u);
    case FormatArg::Kind::Floating: return static_cast<long long>(a.d);
    case FormatArg::Kind::Value: return a.value->longLongValue();
    default: return 0;
    }
}

double asDouble(const FormatArg& a) {
    switch (a.kind) {
    case FormatArg::Kind::Signed: return static_cast<double>(a.i);
    case FormatArg::Kind::Unsigned: return static_cast<double>(a.u);
    case FormatArg::Kind::Floating: return a.d;
    case FormatArg::Kind::Value: return a.value->doubleValue();
    default: return 0;
    }
}

template <class T>
void appendFormatted(std::string& out, const std::string& spec, T value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    out.append(big.data(), static_cast<size_t>(n));
}

// A downloaded text may ask any width or precision: "%511511112F" would fill half a
// gigabyte. Fields stay within this many characters.
constexpr long long kMaxField = 4096;

long long boundedField(long long n) { return std::clamp(n, -kMaxField, kMaxField); }

// The digits at p, moving past them; saturates instead of overflowing.
long long readDigits(const char*& p) {
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) n = std::min(n * 10 + (*p - '0'), kMaxField + 1);
    return n;
}

}  // namespace

std::string formatToStd(const char* fmt, const FormatArg* args, size_t count) {
    std::string out;
    if (!fmt) return out;
    size_t next = 0;
    auto take = [&]() -> const FormatArg* { return next < count ? &args[next++] : nullptr; };
    static const FormatArg missing(0);

    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            const char* q = p;
            while (*q && *q != '%') ++q;
            out.append(p, static_cast<size_t>(q - p));
            p = q;
            continue;
        }
        const char* start = p++;
        if (*p == '%') { out.push_back('%'); ++p; continue; }
        std::string flags;
        while (*p && std::string_view("-+ #0'").find(*p) != std::string_view::npos) flags.push_back(*p++);
        std::string width, precision;
        if (*p == '*') { const FormatArg* a = take(); width = std::to_string(boundedField(a ? asSigned(*a) : 0)); ++p; }
        if (*p >= '0' && *p <= '9') width = std::to_string(boundedField(readDigits(p)));
        bool hasPrecision = false;
        if (*p == '.') {
            hasPrecision = true;
            ++p;
            if (*p == '*') { const FormatArg* a = take(); precision = std::to_string(boundedField(a ? asSigned(*a) : 0)); ++p; }
            if (*p >= '0' && *p <= '9') precision = std::to_string(boundedField(readDigits(p)));
        }
        std::string length;
        while (*p && std::string_view("hlqLzjt").find(*p) != std::string_view::npos) length.push_back(*p++);
        char conv = *p;
        if (!conv) { out.append(start); break; }
        ++p;
        std::string base = "%" + flags + width + (hasPrecision ? "." + precision : "");
        const FormatArg* a = take();
        if (!a) a = &missing;
        switch (conv) {
        case '@':
        case 's': {
            std::string text = describe(*a);
            if (conv == 's' && a->kind != FormatArg::Kind::Text && a->kind != FormatArg::Kind::Value) text = "(null)";
            appendFormatted(out, base + "s", text.c_str());
            break;
        }
        case 'd':
        case 'i': {
            long long v = asSigned(*a);
            // Without "l"/"ll"/"q" the argument is an int, as the platform reads it.
            if (length.empty()) v = static_cast<int>(v);
            else if (length == "h") v = static_cast<short>(v);
            else if (length == "hh") v = static_cast<signed char>(v);
            appendFormatted(out, base + "lld", v);
            break;
        }
        case 'u': case 'x': case 'X': case 'o': {
            unsigned long long v = static_cast<unsigned long long>(asSigned(*a));
            if (a->kind == FormatArg::Kind::Unsigned) v = a->u;
            if (length.empty()) v = static_cast<unsigned int>(v);
            else if (length == "h") v = static_cast<unsigned short>(v);
            else if (length == "hh") v = static_cast<unsigned char>(v);
            appendFormatted(out, base + "ll" + conv, v);
            break;
        }
        case 'c': appendFormatted(out, base + "c", static_cast<int>(static_cast<unsigned char>(asSigned(*a)))); break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            appendFormatted(out, base + conv, asDouble(*a));
            break;
        case 'p': appendFormatted(out, base + "p", a->kind == FormatArg::Kind::Pointer ? a->pointer : nullptr); break;
        default:
            // Unknown conversion: keep the text as written so the mistake is visible.
            out.append(start, static_cast<size_t>(p - start));
            --next;
            break;
        }
    }
    return out;
}
