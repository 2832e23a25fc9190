// `tundo-probe driver`: builds or loads a driver, derives its parameters or
// a configuration, prints the parameters and writes the driver's curves.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>

#include "common/files.h"
#include "common/variant.h"
#include "data/loudspeaker.h"
#include "probe.h"

namespace zeph::probe {

namespace {

// Shortest text that reads back to the same value, without exponent.
template <typename T>
std::string NumberText(T value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string ValueText(const Variant& value) {
    if (auto p = value.singleIf()) return NumberText(*p);
    if (auto p = value.doubleIf()) return NumberText(*p);
    if (auto p = value.integerIf()) return std::to_string(*p);
    if (auto p = value.textIf()) {
        std::string text = "\"";
        for (char ch : *p) {
            if (ch == '\r') text += "\\r";
            else if (ch == '\n') text += "\\n";
            else text += ch;
        }
        return text + "\"";
    }
    if (value.isNull()) return "#NULL#";
    return value.toText();  // Boolean, date, empty
}

// A number when the whole text is one, a Boolean for true/false, else a text.
Variant ParseValue(const std::string& text) {
    float number = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size()) return Variant(number);
    if (text == "true" || text == "True") return Variant(true);
    if (text == "false" || text == "False") return Variant(false);
    return Variant(text);
}

std::optional<double> ParseArgNumber(const std::string& text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct DriverOptions {
    std::string file;
    std::vector<std::pair<int, Variant>> sets;
    enum class Derive { None, DataSheet, Measured } derive = Derive::None;
    std::optional<int> config, coils;
    float ra = 0, ma = 0;
    std::string curvesFile;
};

// Parses the command line; false with a message on a wrong one.
bool ParseOptions(const std::vector<std::string>& args, DriverOptions& o, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string& value) {
            if (i + 1 >= args.size()) {
                err << "tundo-probe: " << a << " needs a value\n";
                return false;
            }
            value = args[++i];
            return true;
        };
        auto nextNumber = [&](double& value) {
            std::string text;
            if (!next(text)) return false;
            auto number = ParseArgNumber(text);
            if (!number) {
                err << "tundo-probe: " << a << " needs a number, not \"" << text << "\"\n";
                return false;
            }
            value = *number;
            return true;
        };
        if (a == "--set") {
            std::string assignment;
            if (!next(assignment)) return false;
            const auto eq = assignment.find('=');
            if (eq == std::string::npos) {
                err << "tundo-probe: --set needs NAME=VALUE, not \"" << assignment << "\"\n";
                return false;
            }
            const std::string name = assignment.substr(0, eq);
            int index = SpeakerParameterIndex(name);
            if (index < 0) {
                auto number = ParseArgNumber(name);
                if (number && *number >= 0 && *number <= parameter::Last && std::floor(*number) == *number)
                    index = static_cast<int>(*number);
            }
            if (index < 0) {
                err << "tundo-probe: unknown driver parameter \"" << name << "\"\n";
                return false;
            }
            o.sets.emplace_back(index, ParseValue(assignment.substr(eq + 1)));
        } else if (a == "--derive") {
            o.derive = DriverOptions::Derive::DataSheet;
        } else if (a == "--derive-measured") {
            o.derive = DriverOptions::Derive::Measured;
        } else if (a == "--config" || a == "--coils") {
            double v = 0;
            if (!nextNumber(v)) return false;
            (a == "--config" ? o.config : o.coils) = static_cast<int>(v);
        } else if (a == "--ra" || a == "--ma") {
            double v = 0;
            if (!nextNumber(v)) return false;
            (a == "--ra" ? o.ra : o.ma) = static_cast<float>(v);
        } else if (a == "--curves") {
            if (!next(o.curvesFile)) return false;
        } else if (!a.empty() && a[0] == '-') {
            err << "tundo-probe: unknown option \"" << a << "\"\n";
            return false;
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            err << "tundo-probe: more than one driver file given\n";
            return false;
        }
    }
    if (o.coils && !o.config) {
        err << "tundo-probe: --coils needs --config\n";
        return false;
    }
    return true;
}

bool WriteCurves(const clsLoudspeaker& driver, const std::string& path, std::ostream& err) {
    SpeakerCurveArray curves(5);
    for (auto& column : curves) column.fill(NAN);
    driver.ComputesCurvesInArray(curves);
    if (std::isnan(curves[0][0])) {
        err << "tundo-probe: the driver has no curves: Fs, Qts, Qms, Spl and Re must all be greater than 0\n";
        return false;
    }
    std::ostringstream csv;
    csv << "frequency,level,phase,impedance,impedance_phase\r\n";
    for (int x = 0; x <= kGridLast; ++x) {
        csv << NumberText(GridFrequency(x));
        for (int c = 0; c < 4; ++c) csv << ',' << NumberText(curves[static_cast<std::size_t>(c)][static_cast<std::size_t>(x)]);
        csv << "\r\n";
    }
    std::string error;
    if (!WriteFileAtomic(path, csv.str(), &error)) {
        err << "tundo-probe: cannot write " << path << ": " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

std::string PrintableValue(const Variant& value) { return ValueText(value); }

void PrintDriverParameters(const clsLoudspeaker& driver, std::ostream& out) {
    for (int i = 0; i <= parameter::Last; ++i) {
        const std::string value = ValueText(driver.Parameter(i));
        out << i << ' ' << SpeakerParameterName(i);
        if (!value.empty()) out << ' ' << value;
        out << '\n';
    }
}

int RunDriverCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DriverOptions o;
    if (!ParseOptions(args, o, err)) return 2;

    clsLoudspeaker driver;
    if (!o.file.empty()) {
        std::string error;
        if (!LoadDriverFile(o.file, driver, error)) {
            err << "tundo-probe: " << error << "\n";
            return 1;
        }
    }
    for (const auto& [index, value] : o.sets) driver.SetParameter(index, value);

    int code = 0;
    if (o.derive != DriverOptions::Derive::None) {
        if (!driver.ComputesParameters(o.derive == DriverOptions::Derive::Measured)) {
            err << "tundo-probe: cannot derive the parameters: give two of Qts, Qes, Qms, Bl and Spl\n";
            code = 1;
        }
    }
    if (o.config) {
        auto configured = driver.ComputesConfiguration(*o.config, o.coils.value_or(0), o.ra, o.ma, "g");
        if (!configured) {
            err << "tundo-probe: no such configuration (--config 0..3, --coils 0..1)\n";
            return 2;
        }
        driver = std::move(*configured);
    }
    PrintDriverParameters(driver, out);
    if (!o.curvesFile.empty() && !WriteCurves(driver, o.curvesFile, err)) code = 1;
    return code;
}

}  // namespace zeph::probe
