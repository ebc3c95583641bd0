/*
 * Fills a table of libcurl function pointers by name from a library loaded at run time, and hands
 * out either the complete table or null.
 */
#include "engine/platform/CurlLibrary.h"

#include "engine/platform/LazyLibrary.h"

namespace hl {

const CurlLibrary* CurlLibrary::Get() {
    // The initialiser runs once, even with several threads calling, and its result is kept, so a
    // failure is not retried later in the run.
    static const CurlLibrary* bound = [] () -> const CurlLibrary* {
        // Both objects are static because the table's address is used after this lambda returns.
        static LazyLibrary library(HIVELARK_CURL_LIBRARY);
        static CurlLibrary c;
        const bool isComplete =
            library.Bind(c.global_init, "curl_global_init") &&
            library.Bind(c.easy_init, "curl_easy_init") &&
            library.Bind(c.easy_setopt, "curl_easy_setopt") &&
            library.Bind(c.easy_getinfo, "curl_easy_getinfo") &&
            library.Bind(c.easy_strerror, "curl_easy_strerror") &&
            library.Bind(c.easy_cleanup, "curl_easy_cleanup") &&
            library.Bind(c.multi_init, "curl_multi_init") &&
            library.Bind(c.multi_add_handle, "curl_multi_add_handle") &&
            library.Bind(c.multi_remove_handle, "curl_multi_remove_handle") &&
            library.Bind(c.multi_perform, "curl_multi_perform") &&
            library.Bind(c.multi_info_read, "curl_multi_info_read") &&
            library.Bind(c.slist_append, "curl_slist_append") &&
            library.Bind(c.slist_free_all, "curl_slist_free_all");
        return isComplete ? &c : nullptr;
    }();
    return bound;
}

}  // namespace hl
