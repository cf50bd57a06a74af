#include "vannic/framework/Api/ServerAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {
constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

// The host of "host", "host:port", "[v6]:port" or a bare IPv6 address.
std::string_view hostOf(std::string_view hostAndPort) {
    if (const size_t at = hostAndPort.rfind('@'); at != std::string_view::npos) hostAndPort.remove_prefix(at + 1);
    if (hostAndPort.starts_with('[')) {
        const size_t close = hostAndPort.find(']');
        return close == std::string_view::npos ? std::string_view() : hostAndPort.substr(1, close - 1);
    }
    const size_t colon = hostAndPort.find(':');
    if (colon != std::string_view::npos && hostAndPort.find(':', colon + 1) == std::string_view::npos)
        return hostAndPort.substr(0, colon);
    return hostAndPort;
}

// "host:port" of "host:port/path?query".
std::string_view authorityOf(std::string_view rest) { return rest.substr(0, rest.find_first_of("/?#")); }
}  // namespace

namespace ServerAddress {

bool isLoopbackHost(std::string_view hostAndPort) {
    std::string host(hostOf(hostAndPort));
    if (host.empty()) return false;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

bool hasHttpScheme(std::string_view address) { return startsWithNoCase(address, kHttp) || startsWithNoCase(address, kHttps); }

bool isEncrypted(std::string_view address) { return startsWithNoCase(address, kHttps); }

String baseUrl(const String& host) {
    std::string_view text = host.isNil() ? std::string_view() : host.view();
    if (hasHttpScheme(text)) {
        const size_t hostStart = text.find("://") + 3;
        while (text.size() > hostStart && text.ends_with('/')) text.remove_suffix(1);
        return String(text);
    }
    return String(std::string(isLoopbackHost(text) ? kHttp : kHttps) + std::string(text));
}

String secureUrl(const String& address) {
    if (address.isNil()) return address;
    const std::string_view text = address.view();
    if (startsWithNoCase(text, kHttps)) return address;
    if (startsWithNoCase(text, kHttp)) {
        const std::string_view rest = text.substr(kHttp.size());
        if (isLoopbackHost(authorityOf(rest))) return address;
        return String(std::string(kHttps) + std::string(rest));
    }
    // Another scheme is left for the caller to refuse.
    const size_t scheme = text.find("://");
    if (text.empty() || (scheme != std::string_view::npos && text.find_first_of("/?#") == scheme + 1)) return address;
    return String(std::string(isLoopbackHost(authorityOf(text)) ? kHttp : kHttps) + std::string(text));
}

String loggable(const String& url) {
    if (url.isNil()) return url;
    return String(url.view().substr(0, url.view().find_first_of("?#")));
}

}  // namespace ServerAddress
