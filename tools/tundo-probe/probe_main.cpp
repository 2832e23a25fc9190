#include <ostream>

#include "common/numbers.h"
#include "probe.h"

namespace zeph::probe {

namespace {

void Usage(std::ostream& to) {
    to << "usage: tundo-probe driver [FILE] [--set NAME=VALUE ...] [--derive | --derive-measured]\n"
          "                          [--keep NAME ...] [--config C --coils K --ra R --ma M] [--curves OUT.csv]\n"
          "       tundo-probe project FILE [--dump | [--curves OUT.csv] [--store OUT.tundo]]\n"
          "       tundo-probe convert IN OUT\n";
}

// The probe reads and writes numbers with "." whatever the locale, as the
// files do: its output is read by scripts, and a limit in a refusal would
// otherwise take the separator the programs start with (",") under any
// language. The separator before is put back after the run.
class DotWhileRunning {
public:
    DotWhileRunning() : before_(LocaleDecimalSeparator()) { SetLocaleDecimalSeparator('.'); }
    ~DotWhileRunning() { SetLocaleDecimalSeparator(before_); }
    DotWhileRunning(const DotWhileRunning&) = delete;
    DotWhileRunning& operator=(const DotWhileRunning&) = delete;

private:
    char before_;
};

}  // namespace

int RunProbe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const DotWhileRunning dot;
    if (args.empty()) {
        Usage(err);
        return 2;
    }
    // Asked for, the usage is the answer: on the output, and no failure.
    if (args[0] == "--help" || args[0] == "-h") {
        Usage(out);
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "driver") return RunDriverCommand(rest, out, err);
    if (args[0] == "project") return RunProjectCommand(rest, out, err);
    if (args[0] == "convert") return RunConvertCommand(rest, out, err);
    err << "tundo-probe: unknown command \"" << args[0] << "\"\n";
    Usage(err);
    return 2;
}

}  // namespace zeph::probe
