// Server addresses from outside data (manifest rows, server constants, the command line):
// whatever the text, an address that ends up plain http names this machine, and a text
// naming no scheme always gets one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vannic/framework/Api/ServerAddress.h"

namespace {
// The host and port of "http://host:port/..." as the transfer would read them.
std::string_view authority(std::string_view url) {
    url.remove_prefix(url.find("://") + 3);
    return url.substr(0, url.find_first_of("/?#"));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const bool explicitHttp = text.size() >= 7 && (text.substr(0, 7) == "http://" || text.substr(0, 7) == "HTTP://");

    const String secure = ServerAddress::secureUrl(String(text));
    if (secure.view().starts_with("http://") && !ServerAddress::isLoopbackHost(authority(secure.view()))) std::abort();
    if (!ServerAddress::hasHttpScheme(text) && text.find("://") == std::string_view::npos && !text.empty() &&
        !ServerAddress::hasHttpScheme(secure.view()))
        std::abort();

    const String base = ServerAddress::baseUrl(String(text));
    if (!ServerAddress::hasHttpScheme(base.view())) std::abort();
    if (!explicitHttp && base.view().starts_with("http://") && !ServerAddress::isLoopbackHost(text)) std::abort();

    if (ServerAddress::loggable(String(text)).view().find_first_of("?#") != std::string_view::npos) std::abort();
    return 0;
}
