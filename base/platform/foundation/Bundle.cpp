#include "base/platform/foundation/Bundle.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"

DEFINE_CLASS_NAMED(Bundle, "NSBundle")

namespace {

using StringsTable = std::unordered_map<std::string, String>;

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

constexpr uint32_t kReplacementCharacter = 0xfffd;
bool isHighSurrogate(uint32_t u) { return u >= 0xd800 && u <= 0xdbff; }
bool isLowSurrogate(uint32_t u) { return u >= 0xdc00 && u <= 0xdfff; }
uint32_t combineSurrogates(uint32_t high, uint32_t low) { return 0x10000 + ((high - 0xd800) << 10) + (low - 0xdc00); }

// UTF-16 text (after its byte-order mark) as UTF-8; unpaired surrogates become U+FFFD.
// A dangling last byte is dropped and reported by the false answer.
bool utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out) {
    auto unit = [&](size_t i) {
        auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
        return bigEndian ? (uint32_t(a) << 8 | b) : (uint32_t(b) << 8 | a);
    };
    size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        uint32_t u = unit(2 * i);
        if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(unit(2 * i + 2))) {
            appendUtf8(out, combineSurrogates(u, unit(2 * i + 2)));
            ++i;
        } else {
            appendUtf8(out, isHighSurrogate(u) || isLowSurrogate(u) ? kReplacementCharacter : u);
        }
    }
    return bytes.size() % 2 == 0;
}

// The .strings format: "key" = "value"; pairs (or "key"; meaning the key itself), with
// /* */ and // comments and C-like escapes, plus \Uxxxx for UTF-16 code units.
class StringsParser {
public:
    explicit StringsParser(std::string_view text) : s_(text) {}

    // Adds the pairs up to the first error; error() then says what and where.
    void parse(StringsTable& table) {
        std::string key, value;
        while (skipSpaceAndComments() && pos_ < s_.size()) {
            if (!readToken(key) || !skipSpaceAndComments()) return;
            if (peek() == ';') {
                ++pos_;
                table[key] = String(key);
                continue;
            }
            if (peek() != '=') {
                fail("expected '=' or ';'");
                return;
            }
            ++pos_;
            if (!skipSpaceAndComments() || !readToken(value) || !skipSpaceAndComments()) return;
            if (peek() != ';') {
                fail("expected ';'");
                return;
            }
            ++pos_;
            table[key] = String(value);
        }
    }
    const std::string& error() const { return error_; }

private:
    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

    bool fail(const char* what) {
        if (error_.empty()) {
            size_t line = 1;
            for (size_t i = 0; i < pos_ && i < s_.size(); ++i) line += s_[i] == '\n';
            error_ = format("%s at line %zu", what, line).str();
        }
        return false;
    }

    bool skipSpaceAndComments() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (s_.substr(pos_, 2) == "//") {
                size_t end = s_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? s_.size() : end + 1;
            } else if (s_.substr(pos_, 2) == "/*") {
                size_t end = s_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) return fail("unterminated comment");
                pos_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    static bool isUnquotedChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '+' ||
               c == '/' || c == ':' || c == '.' || c == '-';
    }

    bool readToken(std::string& out) {
        out.clear();
        if (peek() == '"') return readQuoted(out);
        size_t start = pos_;
        while (pos_ < s_.size() && isUnquotedChar(s_[pos_])) ++pos_;
        if (pos_ == start) return fail("expected a string");
        out.assign(s_.substr(start, pos_ - start));
        return true;
    }

    bool readHex4(uint32_t& unit) {
        if (s_.size() - pos_ < 4) return fail("short \\U escape");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[pos_++];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return fail("bad \\U escape");
            unit = unit << 4 | static_cast<uint32_t>(digit);
        }
        return true;
    }

    bool readUnicodeEscape(std::string& out) {
        uint32_t unit = 0;
        if (!readHex4(unit)) return false;
        std::string_view next = s_.substr(pos_, 2);
        if (isHighSurrogate(unit) && (next == "\\U" || next == "\\u")) {
            size_t save = pos_;
            pos_ += 2;
            uint32_t low = 0;
            if (!readHex4(low)) return false;
            if (isLowSurrogate(low)) {
                appendUtf8(out, combineSurrogates(unit, low));
                return true;
            }
            pos_ = save;
        }
        appendUtf8(out, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacementCharacter : unit);
        return true;
    }

    bool readQuoted(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) break;
            char e = s_[pos_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'U':
            case 'u':
                if (!readUnicodeEscape(out)) return false;
                break;
            default: out += e; break;  // \" \\ \' and unknown escapes stand for the character
            }
        }
        return fail("unterminated string");
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

std::shared_ptr<const StringsTable> loadStringsTable(const std::string& path) {
    if (!Files::fileExists(path)) return nullptr;
    Ref<Data> data = Files::readFile(path);
    if (!data) return nullptr;
    std::string_view bytes = data->view();
    std::string converted;
    std::string encodingProblem;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        if (!utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE', converted)) encodingProblem = "odd byte count in UTF-16 text";
        bytes = converted;
    }
    auto table = std::make_shared<StringsTable>();
    StringsParser parser(bytes);
    parser.parse(*table);
    const std::string& problem = parser.error().empty() ? encodingProblem : parser.error();
    if (!problem.empty()) LOG_DIAG("Bundle: %s: %s; kept the %zu texts before it", path, problem, table->size());
    return table;
}

// True when the relative path stays inside the folder it is joined to.
bool staysInside(std::string_view path) {
    if (path.starts_with('/')) return false;
    while (!path.empty()) {
        size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return true;
}

std::string defaultResourcesPath() {
    if (const char* env = std::getenv("LUMORA_RESOURCES"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return Files::join(ec ? std::string(".") : exe.parent_path().string(), "resources").str();
}

std::mutex& mainMutex() {
    static std::mutex m;
    return m;
}
Ref<Bundle>& mainInstance() {
    static Ref<Bundle> bundle;
    return bundle;
}
std::string& mainOverride() {
    static std::string path;
    return path;
}

}  // namespace

struct Bundle::Tables {
    std::mutex mutex;
    std::string language = "en";
    // Parsed tables by file path; nullptr records a missing file.
    std::unordered_map<std::string, std::shared_ptr<const StringsTable>> byPath;

    std::shared_ptr<const StringsTable> table(const std::string& path) {
        auto found = byPath.find(path);
        if (found != byPath.end()) return found->second;
        return byPath[path] = loadStringsTable(path);
    }
};

Bundle::Bundle(std::string_view path) : path_(path), tables_(std::make_unique<Tables>()) {}
Bundle::~Bundle() = default;

Ref<Bundle> Bundle::mainBundle() {
    std::lock_guard<std::mutex> lock(mainMutex());
    if (!mainInstance()) {
        std::string path = mainOverride().empty() ? defaultResourcesPath() : mainOverride();
        if (!Files::isDirectory(path)) LOG_DIAG("Bundle: resource folder %s does not exist", path);
        mainInstance() = make<Bundle>(path);
    }
    return mainInstance();
}

void Bundle::setMainBundlePath(std::string_view path) {
    std::lock_guard<std::mutex> lock(mainMutex());
    mainOverride() = std::string(path);
    mainInstance() = nullptr;
}

Ref<Bundle> Bundle::bundleWithPath(std::string_view path) { return Files::isDirectory(path) ? make<Bundle>(path) : nullptr; }

String Bundle::pathForResource(std::string_view name, std::string_view type) const { return pathForResource(name, type, {}); }

String Bundle::pathForResource(std::string_view name, std::string_view type, std::string_view directory) const {
    if (!staysInside(name) || !staysInside(type) || !staysInside(directory)) {
        LOG_DIAG("Bundle: refused resource \"%s\" type \"%s\" in \"%s\": it would leave the bundle", name, type, directory);
        return String();
    }
    if (name.empty()) return String();
    std::string file(name);
    if (!type.empty()) file.append(".").append(type);
    std::string folder = Files::join(path_, directory).str();
    std::string language = preferredLanguage().str();
    for (const std::string& sub : {std::string(), language + ".lproj", std::string("Base.lproj")}) {
        String candidate = Files::join(Files::join(folder, sub), file);
        if (Files::fileExists(candidate)) return candidate;
    }
    return String();
}

String Bundle::localizedStringForKey(const String& key, const String& value, const String& table) const {
    if (key.isNil()) return value.isNil() ? String("") : value;
    std::string file = (table.isEmpty() ? std::string("Localizable") : table.str()) + ".strings";
    if (!staysInside(file)) {
        LOG_DIAG("Bundle: refused strings table \"%s\": it would leave the bundle", table);
    } else {
        std::lock_guard<std::mutex> lock(tables_->mutex);
        for (const std::string& lproj : {tables_->language + ".lproj", std::string("Base.lproj")}) {
            auto strings = tables_->table(Files::join(Files::join(path_, lproj), file).str());
            if (!strings) continue;
            auto found = strings->find(key.str());
            if (found != strings->end()) return found->second;
        }
    }
    return value.isEmpty() ? key : value;
}

Ref<Dictionary> Bundle::stringsTable(const String& table) const {
    std::string file = (table.isEmpty() ? std::string("Localizable") : table.str()) + ".strings";
    if (!staysInside(file)) {
        LOG_DIAG("Bundle: refused strings table \"%s\": it would leave the bundle", table);
        return {};
    }
    std::lock_guard<std::mutex> lock(tables_->mutex);
    for (const std::string& lproj : {tables_->language + ".lproj", std::string("Base.lproj")}) {
        auto strings = tables_->table(Files::join(Files::join(path_, lproj), file).str());
        if (!strings) continue;
        Ref<Dictionary> out = Dictionary::mutableDictionary(strings->size());
        for (const auto& [key, text] : *strings) out->setObject(Value(text), Value(String(key)));
        return out;
    }
    return {};
}

void Bundle::setPreferredLanguage(std::string_view language) {
    std::lock_guard<std::mutex> lock(tables_->mutex);
    tables_->language = std::string(language);
}

String Bundle::preferredLanguage() const {
    std::lock_guard<std::mutex> lock(tables_->mutex);
    return String(tables_->language);
}
