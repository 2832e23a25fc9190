#pragma once
// What every transfer of ours through libcurl shares: the addresses it
// takes, a handle after libcurl's one global set-up, and the same safety
// and time limits.
#include <curl/curl.h>

#include <memory>
#include <string>

namespace zeph {

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// Whether `address` is one a transfer may go to: an https:// address, or an
// http:// one when `allowPlainHttp` (the scheme in any case).
bool TransferAddressAllowed(const std::string& address, bool allowPlainHttp);

// A new handle, null when libcurl cannot make one.
CurlHandle NewCurlHandle();

// The address and the limits: HTTPS only (HTTP too when `allowPlainHttp`),
// no redirect followed, the peer's certificate and host name verified, no
// signals, `connectSeconds` to connect and `timeoutSeconds` in all.
void SetTransferLimits(CURL* c, const std::string& address, bool allowPlainHttp, long connectSeconds,
                       long timeoutSeconds);

}  // namespace zeph
