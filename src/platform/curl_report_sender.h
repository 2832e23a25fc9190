#pragma once
// Sends error reports to the report server by HTTPS POST (libcurl). The
// server's certificate is checked; no credentials are sent; redirects are
// not followed.
#include <string>

#include "common/error_report.h"

namespace zeph {

struct ReportSenderOptions {
    // Plain http:// addresses are refused unless this is set (the tests'
    // loopback server speaks plain HTTP).
    bool allowPlainHttp = false;
    // A file of trusted certificates in place of the system's.
    std::string caFile;
    long timeoutSeconds = 30;
};

class CurlReportSender : public ReportSender {
public:
    explicit CurlReportSender(ReportSenderOptions options = {}) : options_(std::move(options)) {}
    // POSTs the report as UTF-8 text, its name in the "X-Report-Name" header.
    // A 2xx answer is success.
    bool Send(const std::string& address, const std::string& reportName, const std::string& body,
              std::string& error) override;

private:
    ReportSenderOptions options_;
};

}  // namespace zeph
