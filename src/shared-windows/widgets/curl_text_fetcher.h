#pragma once
// Fetches the update check's version file over HTTPS (libcurl): the server's
// certificate is checked, redirects are not followed, the answer is limited
// to a few kilobytes and the whole fetch to a few seconds. The transfer runs
// through libcurl's multi interface, so that Abort, from any thread, ends it
// at once instead of at the time limit.
#include <atomic>
#include <mutex>
#include <string>

#include "shared-windows/widgets/update_check.h"

namespace zeph {

struct TextFetcherOptions {
    // Plain http:// addresses are refused unless this is set (tests only).
    bool allowPlainHttp = false;
    long timeoutSeconds = 10;
    std::size_t maxBytes = 16 * 1024;
};

class CurlTextFetcher : public TextFetcher {
public:
    explicit CurlTextFetcher(TextFetcherOptions options = {}) : options_(options) {}
    bool Fetch(const std::string& url, std::string& body) override;
    void Abort() override;

private:
    TextFetcherOptions options_;
    std::atomic<bool> aborted_{false};
    std::mutex running_;      // guards `multi_`
    void* multi_ = nullptr;   // the CURLM of the fetch running, else null
};

}  // namespace zeph
