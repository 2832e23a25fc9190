// `tundo-probe driver`: builds or loads a driver, derives its parameters or
// a configuration, prints the parameters and writes the driver's curves.
#include <algorithm>
#include <charconv>
#include <map>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>

#include "common/files.h"
#include "common/variant.h"
#include "data/data_sheet_values.h"
#include "data/loudspeaker.h"
#include "probe.h"

namespace zeph::probe {

namespace {

// Shortest text that reads back to the same value, without exponent.
template <typename T>
std::string NumberText(T value) {
    // Non-finite values are spelled out before to_chars, so a NaN always prints as plain nan
    // whatever its sign bit.
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    // Fixed format with no precision gives the shortest digits that read back to the same value,
    // without an exponent. The largest double needs about 309 digits before the point, so 400
    // characters hold any finite value. For example, 0.1f prints as 0.1 and 1e20 as
    // 100000000000000000000.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // The buffer is not null-terminated; result.ptr marks the end of what to_chars wrote.
    return std::string(buffer, result.ptr);
}

// Kinds are tried in order: single, double, integer, then text. A text is quoted, and CR and LF
// become backslash escapes so that every value stays on its own printed line. For example, a, CR,
// LF, b prints as "a\r\nb". A null prints as #NULL#, and anything else falls to the Variant's own
// text.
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

// This follows the same whole-text rule as ParseValue but reads into a double. It also refuses inf
// and nan, which from_chars accepts, so option values are always finite.
std::optional<double> ParseArgNumber(const std::string& text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Sets are applied in command-line order, so a later --set of the same parameter overrides an
// earlier one. setTexts keeps only the last text per index. The presence of config, not its value,
// decides whether a configuration is computed. ra and ma stay 0 unless given.
struct DriverOptions {
    std::string file;
    std::vector<std::pair<int, Variant>> sets;
    // The text of each value set, whose decimals a check of the typed
    // values compares at.
    std::map<int, std::string> setTexts;
    // --keep: the values to keep where typed values disagree.
    std::vector<int> keep;
    // --derive and --derive-measured each just assign this field, so the last of them on the
    // command line wins.
    enum class Derive { None, DataSheet, Measured } derive = Derive::None;
    std::optional<int> config, coils;
    float ra = 0, ma = 0;
    std::string curvesFile;
};

// Parses the command line; false with a message on a wrong one.
bool ParseOptions(const std::vector<std::string>& args, DriverOptions& o, std::ostream& err) {
    // The lambdas below advance i when they consume an option's value, so the loop's own ++i then
    // steps past that value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // This fails with a message when the option is the last word and has no value after it.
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
            // The name is looked up first. Failing that, a whole number from 0 to parameter::Last
            // is taken as the index, so --set 3=1.2 sets parameter 3, while 3.5 or -1 is refused.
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
            // The parsed value goes to the driver, and the raw text is kept so the number of typed
            // decimals can be counted later.
            o.sets.emplace_back(index, ParseValue(assignment.substr(eq + 1)));
            o.setTexts[index] = assignment.substr(eq + 1);
        } else if (a == "--keep") {
            std::string name;
            if (!next(name)) return false;
            // Bl is accepted as the name of parameter::Bxl. IsCheckedParameter limits --keep to
            // the group named in the refusal.
            const int index = name == "Bl" ? parameter::Bxl : SpeakerParameterIndex(name);
            if (!IsCheckedParameter(index)) {
                err << "tundo-probe: --keep takes Mms, Vas, Cms, Qts, Qes, Qms, Bl or Spl, not \"" << name << "\"\n";
                return false;
            }
            o.keep.push_back(index);
        } else if (a == "--derive") {
            o.derive = DriverOptions::Derive::DataSheet;
        } else if (a == "--derive-measured") {
            o.derive = DriverOptions::Derive::Measured;
        } else if (a == "--config" || a == "--coils") {
            double v = 0;
            // The number is truncated toward zero, so --config 2.7 selects 2.
            if (!nextNumber(v)) return false;
            (a == "--config" ? o.config : o.coils) = static_cast<int>(v);
        } else if (a == "--ra" || a == "--ma") {
            double v = 0;
            // --ra and --ma are read as doubles and narrowed to float.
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
    // --coils is used only as an argument of the configuration, so it is refused without --config.
    if (o.coils && !o.config) {
        err << "tundo-probe: --coils needs --config\n";
        return false;
    }
    return true;
}

bool WriteCurves(const clsLoudspeaker& driver, const std::string& path, std::ostream& err) {
    // Five columns are filled with NaN first. If the first cell is still NaN after
    // ComputesCurvesInArray, the driver is taken to have no curves. Only the first four columns
    // are written, matching the four names after frequency in the header.
    SpeakerCurveArray curves(5);
    for (auto& column : curves) column.fill(NAN);
    driver.ComputesCurvesInArray(curves);
    if (std::isnan(curves[0][0])) {
        err << "tundo-probe: the driver has no curves: Fs, Qts, Qms, Spl and Re must all be greater than 0\n";
        return false;
    }
    std::ostringstream csv;
    csv << "frequency,level,phase,impedance,impedance_phase\r\n";
    // There are kGridLast + 1 rows, from grid point 0 through kGridLast inclusive, each starting
    // with that point's frequency. Lines end in CR LF.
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

// The typed values of Mms, Vas, Cms and the Q group, with their digits.
std::vector<SheetValue> TypedValues(const clsLoudspeaker& driver, const DriverOptions& o) {
    // Only parameters given by --set count. Their values are read back from the driver after every
    // set has been applied, and a value is kept only when it is a checked parameter greater than
    // 0, so a zero or a text is left out. TypedDecimals reads the digit count from the raw text.
    // The order follows the parameter index, because setTexts is a map.
    std::vector<SheetValue> typed;
    for (const auto& [index, text] : o.setTexts) {
        const float value = driver.ParameterSingle(index);
        if (IsCheckedParameter(index) && value > 0.0f) typed.push_back(SheetValue{index, value, TypedDecimals(text), text});
    }
    return typed;
}

// NotOverDetermined tells RunDriverCommand to fall back to the plain derivation. Disagree and
// Failed make it exit with 1.
enum class TypedOutcome { NotOverDetermined, Derived, Disagree, Failed };

// Whether the driver gives two of Qts, Qes, Qms, Bl and Spl that a
// derivation starts from (Bl and Spl together start none).
bool StartsAPair(const clsLoudspeaker& driver) {
    // Each positive value among Qts, Qes and Qms counts once, and Bl or Spl together count once
    // more. For example, Qts with Bl gives 2 and returns true, while Bl with Spl gives 1 and
    // returns false.
    int given = 0;
    for (int p : {parameter::Qts, parameter::Qes, parameter::Qms}) given += driver.ParameterSingle(p) > 0.0f ? 1 : 0;
    const bool drive = driver.ParameterSingle(parameter::Bxl) > 0.0f || driver.ParameterSingle(parameter::Spl) > 0.0f;
    return given + (drive ? 1 : 0) >= 2;
}

// Typed values that say more than the driver needs: derived from those the
// others agree with, the typed values kept as typed; values that disagree
// are told, and kept, unless --keep says which to keep.
TypedOutcome DeriveFromTypedValues(clsLoudspeaker& driver, const DriverOptions& o, std::ostream& err) {
    // These are the nine pairs of Qts, Qes, Qms, Bl and Spl that may start a derivation; Bl with
    // Spl is not among them.
    static const std::vector<std::pair<int, int>> pairs = {
        {parameter::Qts, parameter::Qes}, {parameter::Qts, parameter::Qms}, {parameter::Qts, parameter::Bxl},
        {parameter::Qts, parameter::Spl}, {parameter::Qes, parameter::Qms}, {parameter::Qes, parameter::Bxl},
        {parameter::Qes, parameter::Spl}, {parameter::Qms, parameter::Bxl}, {parameter::Qms, parameter::Spl}};
    std::vector<SheetValue> typed = TypedValues(driver, o);
    auto isTyped = [&typed](int p) {
        return std::any_of(typed.begin(), typed.end(), [p](const SheetValue& v) { return v.parameter == p; });
    };
    // The lambda works on a copy and zeroes every typed value outside the basis, so
    // ComputesParameters starts only from the basis. The driver itself stays untouched until a
    // result is accepted.
    auto derive = [&](const SheetBasis& basis) -> std::optional<clsLoudspeaker> {
        clsLoudspeaker copy = driver.Copy();
        for (const SheetValue& v : typed)
            if (std::find(basis.begin(), basis.end(), v.parameter) == basis.end()) copy.SetParameter(v.parameter, Variant(0.0f));
        // Qes, Bl or the sensitivity alone: the default Qms, as the pairs
        // that start without Qms take it.
        if (SingleDriveBasis(typed, basis) && !isTyped(parameter::Qms))
            copy.SetParameter(parameter::Qms, Variant(5.0f));
        // false selects the data-sheet derivation; RunDriverCommand passes true only for
        // --derive-measured.
        if (!copy.ComputesParameters(false)) return std::nullopt;
        return copy;
    };
    // Each pass rebuilds the bases from the current typed list. When --keep settles a
    // disagreement, the replaced values are dropped and the check runs again. The loop returns
    // when the values are not over-determined, when a disagreement stays unsettled, or when a
    // derivation fails or succeeds.
    for (;;) {
        const auto bases = SheetBases(typed, {parameter::Mms, parameter::Vas, parameter::Cms}, pairs);
        // For each basis it tries, the callback reports the value the derivation gives for every
        // typed parameter, so CheckSheetValues can compare them with the typed ones.
        const SheetCheck check = CheckSheetValues(typed, bases, [&](const SheetBasis& basis) -> std::optional<DerivedValues> {
            auto copy = derive(basis);
            if (!copy) return std::nullopt;
            DerivedValues values;
            for (const SheetValue& v : typed) values[v.parameter] = copy->ParameterSingle(v.parameter);
            return values;
        });
        if (!check.overDetermined) return TypedOutcome::NotOverDetermined;
        if (check.disagreement) {
            const Disagreement& d = *check.disagreement;
            // A value of d.options.size() means no option was chosen. Without --keep the search is
            // skipped, and the disagreement is reported.
            std::size_t chosen = d.options.size();
            for (std::size_t i = 0; i < d.options.size() && !o.keep.empty(); ++i) {
                const auto& keeps = d.options[i].keeps;
                // An option matches when every --keep parameter is either kept by it or not among
                // the disputed values, so naming an undisputed value does not block a match. The
                // first matching option wins.
                if (std::all_of(o.keep.begin(), o.keep.end(), [&](int p) {
                        return std::find(keeps.begin(), keeps.end(), p) != keeps.end() ||
                               std::none_of(d.values.begin(), d.values.end(), [p](const SheetValue& v) { return v.parameter == p; });
                    })) {
                    chosen = i;
                    break;
                }
            }
            if (chosen == d.options.size()) {
                err << "tundo-probe: " << DescribeDisagreement(d, DisagreementWords{})
                    << " The values are kept as given; --keep NAME keeps one side.\n";
                return TypedOutcome::Disagree;
            }
            // Replaced values are zeroed in the driver and dropped from the typed list, so the
            // next pass neither checks nor derives from them.
            for (int p : d.Replaced(chosen)) {
                driver.SetParameter(p, Variant(0.0f));
                typed.erase(std::remove_if(typed.begin(), typed.end(), [p](const SheetValue& v) { return v.parameter == p; }),
                            typed.end());
            }
            continue;
        }
        // With no disagreement, the accepted basis is derived once more. The typed values are then
        // written back over the derived ones, so each stays exactly as typed.
        auto copy = derive(check.basis);
        if (!copy) return TypedOutcome::Failed;
        driver = std::move(*copy);
        for (const SheetValue& v : typed) driver.SetParameter(v.parameter, Variant(static_cast<float>(v.value)));
        return TypedOutcome::Derived;
    }
}

}  // namespace

// This exposes the anonymous ValueText to the project commands, so slots and driver values print
// alike.
std::string PrintableValue(const Variant& value) { return ValueText(value); }

void PrintDriverParameters(const clsLoudspeaker& driver, std::ostream& out) {
    // Parameters 0 through parameter::Last are printed. An empty value leaves the line as index
    // and name, with no trailing space.
    for (int i = 0; i <= parameter::Last; ++i) {
        const std::string value = ValueText(driver.Parameter(i));
        out << i << ' ' << SpeakerParameterName(i);
        if (!value.empty()) out << ' ' << value;
        out << '\n';
    }
}

// The steps run in a fixed order: load, sets, derivation, configuration, print, curves. Sets
// therefore override values from the file, and the configuration works on the derived parameters.
// A failed derivation or curve file still prints the parameters and returns 1. An unknown
// configuration returns 2 before anything is printed.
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
    // Sets are applied in command-line order, so a later value for the same index wins.
    for (const auto& [index, value] : o.sets) driver.SetParameter(index, value);

    int code = 0;
    bool settled = false;
    // The data-sheet derivation first checks the typed values against each other. Only when they
    // are not over-determined does it fall through to the plain ComputesParameters below.
    if (o.derive == DriverOptions::Derive::DataSheet) {
        switch (DeriveFromTypedValues(driver, o, err)) {
        case TypedOutcome::Derived: settled = true; break;
        // On a disagreement the values stay as given, nothing is derived, and the parameters are
        // still printed before the exit with 1.
        case TypedOutcome::Disagree: settled = true, code = 1; break;
        case TypedOutcome::Failed:
            err << "tundo-probe: cannot derive the parameters from the values given\n";
            settled = true, code = 1;
            break;
        case TypedOutcome::NotOverDetermined: break;
        }
    }
    // The refusal names a contradiction when the derivation was measured or when the driver
    // already gives a starting pair. Otherwise it asks for two of the values.
    if (o.derive != DriverOptions::Derive::None && !settled) {
        if (!driver.ComputesParameters(o.derive == DriverOptions::Derive::Measured)) {
            err << "tundo-probe: cannot derive the parameters: "
                << (o.derive == DriverOptions::Derive::Measured || StartsAPair(driver)
                        ? "the Q values they give contradict each other (Qts must lie below both Qes and Qms)\n"
                        : "give two of Qts, Qes, Qms, Bl and Spl\n");
            code = 1;
        }
    }
    if (o.config) {
        // Without --coils, 0 is passed, and --ra and --ma default to 0. An empty result is treated
        // as a wrong command line, so the exit code is 2.
        auto configured = driver.ComputesConfiguration(*o.config, o.coils.value_or(0), o.ra, o.ma, "g");
        if (!configured) {
            err << "tundo-probe: no such configuration (--config 0..3, --coils 0..1)\n";
            return 2;
        }
        driver = std::move(*configured);
    }
    PrintDriverParameters(driver, out);
    // A failed curve file sets the exit code to 1 only after the parameters have been printed.
    if (!o.curvesFile.empty() && !WriteCurves(driver, o.curvesFile, err)) code = 1;
    return code;
}

}  // namespace zeph::probe
