#include "base/Q7Log/HttpPostHelper.h"

#include <curl/curl.h>

#include <cstdint>
#include <mutex>
#include <string>

namespace log4cpp {

namespace {
size_t discardAnswer(char*, size_t size, size_t count, void*) { return size * count; }
}  // namespace

int32_t HttpPostHelperIOS::post(const char* url, const char* body, int32_t length) {
    const int32_t status = postForStatus(url, body, length, "Application/octet-stream");
    // No status at all is no answer, never a success.
    if (status >= 200 && status <= 399) return 0;
    return status > 0 ? status : -1;
}

int32_t HttpPostHelperIOS::postForStatus(const char* url, const char* body, int32_t length, const char* contentType) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* handle = curl_easy_init();
    if (!handle) return -1;
    const std::string contentTypeHeader = std::string("Content-Type: ") + contentType;
    curl_slist* headers = curl_slist_append(nullptr, contentTypeHeader.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "7.40.0");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discardAnswer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_URL, url);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(length < 0 ? 0 : length));
    // libcurl keeps no global DNS cache any more; the handle's own never expires.
    curl_easy_setopt(handle, CURLOPT_DNS_CACHE_TIMEOUT, -1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectTimeout_);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, totalTimeout_);
    int32_t result = -1;
    if (curl_easy_perform(handle) == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        if (status > 0 && status <= INT32_MAX) result = static_cast<int32_t>(status);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    return result;
}

}  // namespace log4cpp
