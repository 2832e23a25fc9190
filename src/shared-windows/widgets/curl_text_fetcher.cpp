#include "shared-windows/widgets/curl_text_fetcher.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "common/text_case.h"

namespace zeph {
namespace {

struct Sink {
    std::string* body;
    std::size_t limit;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->limit) return 0;  // too long: the fetch fails
    sink->body->append(data, bytes);
    return bytes;
}

}  // namespace

bool CurlTextFetcher::Fetch(const std::string& url, std::string& body) {
    body.clear();
    const std::string scheme = LowerAscii(url.substr(0, 8));
    const bool https = scheme.rfind("https://", 0) == 0;
    const bool http = scheme.rfind("http://", 0) == 0;
    if (!https && !(http && options_.allowPlainHttp)) return false;

    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return false;
    std::string received;
    Sink sink{&received, options_.maxBytes};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, options_.allowPlainHttp ? "https,http" : "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options_.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, options_.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Zeph update check");
    if (curl_easy_perform(c) != CURLE_OK) return false;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return false;
    body = std::move(received);
    return true;
}

}  // namespace zeph
