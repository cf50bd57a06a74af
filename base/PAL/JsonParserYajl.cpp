#include "base/PAL/JsonParserYajl.h"

JsonParserYajl::Result JsonParserYajl::finish(yajl_handle handle, yajl_status status, std::string_view text) {
    Result result;
    result.status = status;
    result.ok = status == yajl_status_ok;
    if (!result.ok) {
        unsigned char* message =
            yajl_get_error(handle, 1, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        // The verbose text spans lines (message, context, caret); a log line holds one.
        bool space = false;
        for (const unsigned char* p = message; p && *p; ++p) {
            bool blank = *p == '\n' || *p == '\r' || *p == ' ' || *p == '\t';
            if (blank && (space || result.error.empty())) continue;
            result.error.push_back(blank ? ' ' : static_cast<char>(*p));
            space = blank;
        }
        while (!result.error.empty() && result.error.back() == ' ') result.error.pop_back();
        if (message) yajl_free_error(handle, message);
    }
    yajl_free(handle);
    return result;
}
