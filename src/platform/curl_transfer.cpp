/*
 * Checks an address's scheme, makes libcurl handles after one global set-up, and gives each handle
 * the same protocols, certificate checks and time limits.
 */
#include "platform/curl_transfer.h"

#include <mutex>

#include "common/text_case.h"

namespace zeph {

bool TransferAddressAllowed(const std::string& address, bool allowPlainHttp) {
    const std::string scheme = LowerAscii(address.substr(0, 8));
    const bool https = scheme.rfind("https://", 0) == 0;
    const bool http = scheme.rfind("http://", 0) == 0;
    return https || (http && allowPlainHttp);
}

CurlHandle NewCurlHandle() {
    static std::once_flag once;
    // libcurl's global set-up runs once, even when handles are made on several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlHandle(curl_easy_init(), curl_easy_cleanup);
}

void SetTransferLimits(CURL* c, const std::string& address, bool allowPlainHttp, long connectSeconds,
                       long timeoutSeconds) {
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, allowPlainHttp ? "https,http" : "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeoutSeconds);
}

}  // namespace zeph
