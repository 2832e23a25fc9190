/*
 * Fetches a text with libcurl through a multi handle, so that Abort on another thread can wake the
 * wait at once. Fetch collects the answer through Collect into a local string capped at maxBytes,
 * and moves it into `body` only for a completed transfer with a 2xx status; every failure leaves
 * `body` empty. The multi handle is published in multi_, under running_, only while the transfer
 * loop runs, which is when Abort can wake it. aborted_ is never cleared here, so after an Abort
 * every later Fetch on the same object returns false at once.
 */
#include "shared-windows/widgets/curl_text_fetcher.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "platform/curl_transfer.h"

namespace zeph {
namespace {

// Where Collect appends, and the most bytes it may hold in all.
struct Sink {
    std::string* body;
    std::size_t limit;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // With a 16384-byte limit, 16000 bytes held and 500 arriving, 16500 is too many; returning
    // fewer bytes than given makes libcurl end the transfer with a write error.
    if (sink->body->size() + bytes > sink->limit) return 0;  // too long: the fetch fails
    sink->body->append(data, bytes);
    return bytes;
}

}  // namespace

// aborted_ is set first, so the loop in Fetch stops at its next check even when no multi handle is
// published yet; the lock keeps multi_ from being cleared and destroyed between the test and the
// wakeup.
void CurlTextFetcher::Abort() {
    aborted_ = true;
    const std::lock_guard<std::mutex> lock(running_);
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

bool CurlTextFetcher::Fetch(const std::string& url, std::string& body) {
    body.clear();
    if (aborted_) return false;
    if (!TransferAddressAllowed(url, options_.allowPlainHttp)) return false;

    const CurlHandle curl = NewCurlHandle();
    if (!curl) return false;
    std::string received;
    Sink sink{&received, options_.maxBytes};
    CURL* c = curl.get();
    SetTransferLimits(c, url, options_.allowPlainHttp, options_.timeoutSeconds, options_.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Zeph update check");

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) return false;
    {
        const std::lock_guard<std::mutex> lock(running_);
        multi_ = multi.get();
    }
    // Stays non-OK unless libcurl reports the transfer finished, so a loop left by an abort or an
    // error returns false.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (int running = 1; running && !aborted_;) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (!running) {
            int left = 0;
            if (CURLMsg* m = curl_multi_info_read(multi.get(), &left); m && m->msg == CURLMSG_DONE)
                result = m->data.result;
            break;
        }
        // Waits for the network or for Abort's wakeup; libcurl's own time
        // limits still end a fetch that nothing wakes.
        if (curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    }
    {
        const std::lock_guard<std::mutex> lock(running_);
        multi_ = nullptr;
    }
    // The easy handle is taken off the multi handle before both go out of scope, the multi handle
    // first because it was declared later.
    curl_multi_remove_handle(multi.get(), c);
    if (aborted_ || result != CURLE_OK) return false;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A 3xx, 4xx or 5xx status counts as a failure, and its body is not handed back.
    if (status < 200 || status > 299) return false;
    body = std::move(received);
    return true;
}

}  // namespace zeph
