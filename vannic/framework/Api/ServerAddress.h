#pragma once
// Which scheme a server address travels on. The session, credentials and purchases must
// not cross a network in the clear, so every host is spoken to over https except the
// local machine, where the development server answers plain http.

#include <string_view>

#include "base/platform/foundation/String.h"

namespace ServerAddress {
// YES for 127.0.0.0/8, ::1 and "localhost", with or without a port ("[::1]:9000").
bool isLoopbackHost(std::string_view hostAndPort);
// YES when the text starts with "http://" or "https://" (in any case).
bool hasHttpScheme(std::string_view address);
// "scheme://host[:port]" for a configured host: an explicit "http://" or "https://"
// prefix wins; otherwise https, or http for a loopback host.
String baseUrl(const String& host);
// The address a download is fetched from first: an address without a scheme gets the
// rule's scheme, and "http://" to a host that is not loopback becomes "https://".
// Anything else is returned unchanged.
String secureUrl(const String& address);
// YES when the address travels over https: only then may it carry a social network's token.
bool isEncrypted(std::string_view address);
// The address without its query, for log lines: a query can carry the session.
String loggable(const String& url);
}  // namespace ServerAddress
