/*
 * Loads libcurl at run time and fills a table of its functions, so the program has no need to link
 * against it; callers reach curl through the returned table alone.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace mk {

// The lambda binds each symbol to a field whose type comes from curl's own header, so a name and
// its field must stay paired. Global set-up runs after the lookups and only if all were found,
// since it calls through one of them; a failed set-up is reported as a failed load.
const CurlApi* CurlLibrary::get(const std::string& name, std::string& error) {
    return SharedLibrary::load<CurlApi>(
        name, "libcurl",
        [](SharedLibrary::Symbols& find, CurlApi& a) {
            find("curl_global_init", a.globalInit);
            find("curl_easy_init", a.easyInit);
            find("curl_easy_cleanup", a.easyCleanup);
            find("curl_easy_setopt", a.easySetopt);
            find("curl_easy_getinfo", a.easyGetinfo);
            find("curl_easy_strerror", a.easyStrerror);
            find("curl_multi_init", a.multiInit);
            find("curl_multi_cleanup", a.multiCleanup);
            find("curl_multi_add_handle", a.multiAddHandle);
            find("curl_multi_remove_handle", a.multiRemoveHandle);
            find("curl_multi_perform", a.multiPerform);
            find("curl_multi_poll", a.multiPoll);
            find("curl_multi_wakeup", a.multiWakeup);
            find("curl_multi_info_read", a.multiInfoRead);
            find("curl_url", a.url);
            find("curl_url_set", a.urlSet);
            find("curl_url_get", a.urlGet);
            find("curl_url_cleanup", a.urlCleanup);
            find("curl_free", a.free);
            // once a process, before any transfer
            if (find.complete() && a.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
                find.fail("its set-up failed");
        },
        error);
}

} // namespace mk
