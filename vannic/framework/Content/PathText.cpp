#include "vannic/framework/Content/PathText.h"

#include <filesystem>
#include <utility>

namespace PathText {

String lastPathComponent(std::string_view path) {
    size_t slash = path.rfind('/');
    return String(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

String pathExtension(std::string_view path) {
    String last = lastPathComponent(path);
    size_t dot = last.view().rfind('.');
    return dot == std::string_view::npos ? String("") : String(last.view().substr(dot + 1));
}

String lastComponentWithoutExtension(std::string_view path) {
    String last = lastPathComponent(path);
    size_t dot = last.view().rfind('.');
    return dot == std::string_view::npos ? last : String(last.view().substr(0, dot));
}

bool isPlainComponent(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool isInside(std::string_view path, std::string_view root) {
    if (path.empty() || path.front() != '/' || root.empty()) return false;
    std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
    std::filesystem::path r = std::filesystem::path(root).lexically_normal();
    std::filesystem::path rel = p.lexically_relative(r);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

String encodeForFileSystem(const String& text) {
    static constexpr std::pair<const char*, const char*> kEscapes[] = {{"_", "_0"}, {"/", "_1"}, {"?", "_2"},
                                                                       {"=", "_3"}, {"&", "_4"}, {":", "_5"}};
    String escaped = text;
    for (const auto& [character, replacement] : kEscapes) escaped = escaped.stringByReplacingOccurrencesOfString(character, replacement);
    return escaped;
}

}  // namespace PathText
