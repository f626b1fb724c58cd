#pragma once
#include <curl/curl.h>
#include <string>

namespace mk {

/// The entry points of libcurl the web client uses, resolved from the loaded library.
struct CurlApi {
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_multi_init) multiInit;
    decltype(&::curl_multi_cleanup) multiCleanup;
    decltype(&::curl_multi_add_handle) multiAddHandle;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle;
    decltype(&::curl_multi_perform) multiPerform;
    decltype(&::curl_multi_poll) multiPoll;
    decltype(&::curl_multi_wakeup) multiWakeup;
    decltype(&::curl_multi_info_read) multiInfoRead;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) urlSet;
    decltype(&::curl_url_get) urlGet;
    decltype(&::curl_url_cleanup) urlCleanup;
    decltype(&::curl_free) free;
};

/// libcurl, opened when the first web request is made rather than with the program: it
/// brings TLS, Kerberos, LDAP and their kin along, which the launch would otherwise load and
/// bind before its first frame. Thread-safe.
class CurlLibrary {
public:
    /// Library `name` (a value of the setting "curl-library"), loaded and globally set up once
    /// a process a name, on the calling thread; null, with why in `error`, when it cannot be
    /// loaded or lacks an entry point. Only a bare file name of a libcurl is taken: the
    /// system's library folders are searched, never a path a settings file points at.
    static const CurlApi* get(const std::string& name, std::string& error);
};

} // namespace mk
