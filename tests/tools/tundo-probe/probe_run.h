#pragma once
// The probe run in-process as the tests read it: its exit code, its output
// whole, a line at a time, and each "index name value" line's value by its
// name.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "probe.h"

namespace zeph::testing {

struct ProbeRun {
    int code = 0;
    std::string out, err;
    std::vector<std::string> lines;
    std::map<std::string, std::string> values;  // name -> printed value
};

inline ProbeRun Probe(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ProbeRun r;
    r.code = probe::RunProbe(args, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream text(r.out);
    for (std::string line; std::getline(text, line);) {
        r.lines.push_back(line);
        std::istringstream fields(line);
        std::string index, name, value;
        fields >> index >> name;
        std::getline(fields >> std::ws, value);
        r.values[name] = value;
    }
    return r;
}

}  // namespace zeph::testing
