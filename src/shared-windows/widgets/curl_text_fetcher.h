#pragma once
// Fetches the update check's version file over HTTPS (libcurl): the server's
// certificate is checked, redirects are not followed, the answer is limited
// to a few kilobytes and the whole fetch to a few seconds.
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

private:
    TextFetcherOptions options_;
};

}  // namespace zeph
