/*
 * Sends one report by a single libcurl POST: the address is checked, a handle is made, three
 * headers are listed, limits, certificates and body are set, and the transfer runs. A failed step,
 * a transfer error or a status outside 200 to 299 returns false with a sentence in `error`.
 */
#include "platform/curl_report_sender.h"

#include <curl/curl.h>

#include <memory>

#include "platform/curl_transfer.h"

namespace zeph {

namespace {

// The server's answer is read and dropped; returning the whole size tells libcurl that every byte
// was taken.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// A header value must stay on one line.
std::string OneLine(std::string text) {
    // Each carriage return or line feed becomes a space: "a\r\nb" gives "a  b".
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

bool CurlReportSender::Send(const std::string& address, const std::string& reportName, const std::string& body,
                            std::string& error) {
    if (!TransferAddressAllowed(address, options_.allowPlainHttp)) {
        error = "the report-server address must begin with https://";
        return false;
    }

    const CurlHandle curl = NewCurlHandle();
    if (!curl) {
        error = "the network library could not be started";
        return false;
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    // A failed append returns null and leaves the list as it was, so the old list is kept. The
    // grown list begins at the old head, so release comes before reset, which would otherwise free
    // that head.
    auto addHeader = [&headers](const std::string& line) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown) {
            headers.release();
            headers.reset(grown);
        }
    };
    addHeader("Content-Type: text/plain; charset=utf-8");
    addHeader("X-Report-Name: " + OneLine(reportName));
    // An empty Expect header stops libcurl from sending its "Expect: 100-continue" before the
    // body.
    addHeader("Expect:");

    char errorBuffer[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    SetTransferLimits(c, address, options_.allowPlainHttp,
                      options_.timeoutSeconds < 10 ? options_.timeoutSeconds : 10L, options_.timeoutSeconds);
    if (!options_.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Zeph error report");

    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
        return false;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        error = "the server answered HTTP " + std::to_string(status);
        return false;
    }
    return true;
}

}  // namespace zeph
