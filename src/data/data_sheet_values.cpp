/*
 * Checks the data-sheet values a person typed against each other and words the outcome. SheetBases
 * builds the starting sets from the typed moving-mass and quality values. CheckSheetValues asks
 * the caller's derivation for the other values from each start and compares them at the digits
 * each value was typed with. When no start agrees, it gathers the disagreeing values and the
 * answers that settle them into a Disagreement and orders those answers for reading. The Describe
 * and Summarise functions then read that Disagreement (values, options, shownFirst) to fill the
 * locale's message templates.
 */
#include "data/data_sheet_values.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "common/rounding.h"
#include "common/text_case.h"

namespace zeph {

namespace {

// Qes, Bl and the sensitivity: each gives the other two, with the moving mass.
constexpr int kDriveParameters[] = {parameter::Qes, parameter::Bxl, parameter::Spl};

bool Contains(const std::vector<int>& list, int p) { return std::find(list.begin(), list.end(), p) != list.end(); }

template <std::size_t N>
bool OneOf(const int (&list)[N], int p) {
    return std::find(std::begin(list), std::end(list), p) != std::end(list);
}

// The order the messages name the parameters in.
int Rank(int p) {
    // A parameter missing from kSheetParameters gets the array's size, so it sorts after every
    // listed one.
    return static_cast<int>(std::find(std::begin(kSheetParameters), std::end(kSheetParameters), p) -
                            std::begin(kSheetParameters));
}

// Each unit starts with a space so it can be appended straight after the formatted number; a
// parameter without a unit gets an empty text.
const char* Unit(int p) {
    switch (p) {
    case parameter::Mms: return " g";
    case parameter::Vas: return " l";
    case parameter::Cms: return " mm/N";
    case parameter::Bxl: return " T\xC2\xB7m";
    case parameter::Spl: return " dB";
    default: return "";
    }
}

// Only the sensitivity's name comes from the locale's words; the others are fixed symbols, and an
// unknown parameter reads "?".
std::string Name(int p, const DisagreementWords& words) {
    switch (p) {
    case parameter::Mms: return "Mms";
    case parameter::Vas: return "Vas";
    case parameter::Cms: return "Cms";
    case parameter::Qts: return "Qts";
    case parameter::Qes: return "Qes";
    case parameter::Qms: return "Qms";
    case parameter::Bxl: return "Bl";
    case parameter::Spl: return words.sensitivity;
    default: return "?";
    }
}

// Replaces %1 to %9 with values[0] to values[8], drops a placeholder that has no value and copies
// any other % as it stands. Example: "%2 of %1" with {"a", "b"} gives "b of a"; "%3" with two
// values gives an empty text.
std::string Fill(std::string text, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(text[i + 1] - '1');
            if (k < values.size()) out += values[k];
            // Skips the digit so that it is not copied as text.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "a", "a and b", "a, b and c".
std::string Joined(const std::vector<std::string>& items, const DisagreementWords& words) {
    return JoinedAsList(items, words.and_);
}

// A typed value quoted at the digits it was typed with, in the locale's
// form: ",38" typed is told as "0,38".
std::string TypedText(const SheetValue& v, const DisagreementWords& words) {
    return Name(v.parameter, words) + " " +
           FormatFixed(v.value, std::clamp(v.decimals, 0, 12), HalfRule::AwayFromZero, words.separator) +
           Unit(v.parameter);
}

std::string DerivedText(int p, double value, const DisagreementWords& words) {
    return Name(p, words) + " " + FormatFixed(value, DerivedDecimals(p), HalfRule::AwayFromZero, words.separator) +
           Unit(p);
}

const SheetValue* Find(const std::vector<SheetValue>& values, int p) {
    for (const SheetValue& v : values)
        if (v.parameter == p) return &v;
    return nullptr;
}

}  // namespace

std::string NameParameters(const std::vector<int>& parameters, const DisagreementWords& words) {
    std::vector<std::string> names;
    for (int p : parameters) names.push_back(Name(p, words));
    return Joined(names, words);
}

// Counts the digits right after the first point or comma and stops at the first non-digit.
// Example: ",38" gives 2, "12.5e3" gives 1, "40" gives 0.
int TypedDecimals(std::string_view text) {
    const auto sep = text.find_first_of(".,");
    if (sep == std::string_view::npos) return 0;
    int decimals = 0;
    for (std::size_t i = sep + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++decimals;
    return decimals;
}

// Only mass and quality values are compared; other typed values neither make the sheet
// over-determined nor take part in a disagreement.
bool IsCheckedParameter(int p) { return OneOf(kMassParameters, p) || OneOf(kQualityParameters, p); }

// Compares the two values as texts, both rounded half away from zero to the typed number of
// decimals. Example: a derived 0.3849 agrees with a typed 0.38, since both read "0.38", while
// 0.386 reads "0.39" and does not.
bool AgreesAtTypedDigits(double derived, const SheetValue& typed) {
    const int decimals = std::clamp(typed.decimals, 0, 12);
    return FormatFixed(derived, decimals, HalfRule::AwayFromZero) ==
           FormatFixed(typed.value, decimals, HalfRule::AwayFromZero);
}

// Q factors are told with three decimals, every other parameter with two.
int DerivedDecimals(int p) {
    return p == parameter::Qts || p == parameter::Qes || p == parameter::Qms ? 3 : 2;
}

// Builds the starting sets. When more than one mass parameter is typed, each one alone is a start,
// in massOrder; otherwise the typed ones, possibly none, form a single start. Quality values are
// split into pairs only when more than two are typed or more than one typed quality parameter is a
// drive parameter; otherwise they form one start.
std::vector<SheetBasis> SheetBases(const std::vector<SheetValue>& typed, const std::vector<int>& massOrder,
                                   const std::vector<std::pair<int, int>>& pairOrder, const std::vector<int>& lead) {
    auto isTyped = [&typed](int p) { return Find(typed, p) != nullptr; };
    std::vector<int> mass, quality;
    for (int p : massOrder)
        if (isTyped(p)) mass.push_back(p);
    for (int p : kQualityParameters)
        if (isTyped(p)) quality.push_back(p);
    const auto drives = std::count_if(quality.begin(), quality.end(), [](int p) { return OneOf(kDriveParameters, p); });

    std::vector<std::vector<int>> massStarts, qualityStarts;
    if (mass.size() > 1) {
        for (int p : mass) massStarts.push_back({p});
    } else {
        massStarts.push_back(mass);
    }
    if (quality.size() > 2 || drives > 1) {
        // A pair of two drive parameters is skipped, since each gives the other; pairs follow
        // pairOrder and must be fully typed.
        for (const auto& [a, b] : pairOrder) {
            const bool bothDrive = OneOf(kDriveParameters, a) && OneOf(kDriveParameters, b);
            if (!bothDrive && isTyped(a) && isTyped(b)) qualityStarts.push_back({a, b});
        }
        // Example: with only Qes and Bl typed, the sole pair is two drives and is skipped, so the
        // starts become {Qes} and {Bl}.
        if (qualityStarts.empty()) {
            for (int p : kDriveParameters)
                if (isTyped(p)) qualityStarts.push_back({p});
        }
    } else {
        qualityStarts.push_back(quality);
    }

    std::vector<SheetBasis> bases;
    // Every mass start is combined with every quality start, mass parameters first. Example: two
    // mass starts and three quality starts give six bases.
    for (const auto& m : massStarts) {
        for (const auto& q : qualityStarts) {
            SheetBasis basis = m;
            basis.insert(basis.end(), q.begin(), q.end());
            bases.push_back(basis);
        }
    }
    // The lead (the values typed last) goes first, as far as a starting
    // point holds it.
    auto holdsLead = [&lead](const SheetBasis& basis) {
        return std::all_of(lead.begin(), lead.end(), [&basis](int p) {
            return !IsCheckedParameter(p) || Contains(basis, p);
        });
    };
    auto leadMass = [&lead](const SheetBasis& basis) {
        return std::any_of(basis.begin(), basis.end(), [&lead](int p) { return OneOf(kMassParameters, p) && Contains(lead, p); });
    };
    // The first partition brings to the front the bases holding every checked lead parameter. The
    // second keeps those first and moves the bases with a lead mass parameter right after them.
    // Each group keeps its order, and lead parameters that are not checked are ignored.
    std::stable_partition(bases.begin(), bases.end(), [&](const SheetBasis& b) { return holdsLead(b); });
    std::stable_partition(bases.begin(), bases.end(), [&](const SheetBasis& b) { return holdsLead(b) || leadMass(b); });
    return bases;
}

// True when at least two drive values are typed but the basis holds exactly one quality parameter,
// which is a drive parameter, and neither Qts nor Qms was typed.
bool SingleDriveBasis(const std::vector<SheetValue>& typed, const SheetBasis& basis) {
    const auto drives = std::count_if(typed.begin(), typed.end(),
                                      [](const SheetValue& v) { return OneOf(kDriveParameters, v.parameter); });
    const auto inBasis = std::count_if(basis.begin(), basis.end(), [](int p) { return OneOf(kQualityParameters, p); });
    const bool oneDrive = std::count_if(basis.begin(), basis.end(), [](int p) { return OneOf(kDriveParameters, p); }) == 1;
    return drives >= 2 && inBasis == 1 && oneDrive && !Find(typed, parameter::Qts) && !Find(typed, parameter::Qms);
}

// The parameters an answer replaces, in the order of its gives; an index out of range gives an
// empty list.
std::vector<int> Disagreement::Replaced(std::size_t option) const {
    std::vector<int> replaced;
    if (option < options.size())
        for (const auto& [p, value] : options[option].gives) replaced.push_back(p);
    return replaced;
}

namespace {

bool Replaces(const SettleOption& option, int p) {
    return std::any_of(option.gives.begin(), option.gives.end(), [p](const auto& g) { return g.first == p; });
}

// Whether `a` replaces every value `b` replaces, and more.
bool ReplacesMoreThan(const SettleOption& a, const SettleOption& b) {
    // A strict superset test: a must give more parameters than b and include each of b's, so equal
    // sets never count.
    if (a.gives.size() <= b.gives.size()) return false;
    return std::all_of(b.gives.begin(), b.gives.end(), [&a](const auto& g) { return Replaces(a, g.first); });
}

// The first mass parameter in the answer's basis, or 0 when it has none; all answers without a
// mass parameter then share one start.
int MassStart(const SettleOption& option) {
    for (int p : option.basis)
        if (OneOf(kMassParameters, p)) return p;
    return 0;
}

// The answers a person tells apart go first: for each moving-mass start, the
// one that replaces the fewest typed values, unless another answer replaces
// only some of those; at least two of them. The others follow, those that
// replace fewer first.
void OrderForReading(Disagreement& d) {
    const std::size_t n = d.options.size();
    // Set to the whole list first, so a list of kAnswersShownWhole answers or fewer keeps its
    // order and is shown whole.
    d.shownFirst = n;
    if (n <= kAnswersShownWhole) return;
    // An answer is set aside when it replaces a strict superset of some other answer's values.
    auto dominated = [&d](std::size_t i) {
        return std::any_of(d.options.begin(), d.options.end(),
                           [&](const SettleOption& other) { return ReplacesMoreThan(d.options[i], other); });
    };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so answers that replace equally many values keep the order CheckSheetValues made.
    std::stable_sort(order.begin(), order.end(), [&d](std::size_t a, std::size_t b) {
        return d.options[a].gives.size() < d.options[b].gives.size();
    });
    std::vector<std::size_t> first;
    std::set<int> startsTold;
    // Walking from the fewest values replaced, the first undominated answer of each mass start is
    // taken; startsTold holds the starts already taken.
    for (std::size_t i : order)
        if (!dominated(i) && startsTold.insert(MassStart(d.options[i])).second) first.push_back(i);
    // When fewer than two were taken, the earliest remaining answers in that order fill the list
    // up to two.
    for (std::size_t i : order) {
        if (first.size() >= 2) break;
        if (std::find(first.begin(), first.end(), i) == first.end()) first.push_back(i);
    }
    // Sorted by how many values each replaces, with ties broken by index, so the result does not
    // depend on the walk.
    std::sort(first.begin(), first.end(), [&d](std::size_t a, std::size_t b) {
        return d.options[a].gives.size() != d.options[b].gives.size() ? d.options[a].gives.size() < d.options[b].gives.size()
                                                                         : a < b;
    });
    std::vector<SettleOption> ordered;
    for (std::size_t i : first) ordered.push_back(d.options[i]);
    for (std::size_t i : order)
        if (std::find(first.begin(), first.end(), i) == first.end()) ordered.push_back(d.options[i]);
    d.options = std::move(ordered);
    d.shownFirst = first.size();
}

}  // namespace

// With no bases, an empty check is returned. When the first basis is the only one and holds every
// checked typed value, nothing can disagree. Otherwise each basis is tried in turn, and the first
// whose derived values all agree wins. When none agrees, a Disagreement is built from every basis
// that derived.
SheetCheck CheckSheetValues(const std::vector<SheetValue>& typed, const std::vector<SheetBasis>& bases,
                            const DeriveFrom& derive) {
    SheetCheck check;
    if (bases.empty()) return check;
    check.basis = bases.front();
    check.overDetermined = bases.size() > 1 || std::any_of(typed.begin(), typed.end(), [&](const SheetValue& v) {
                               return IsCheckedParameter(v.parameter) && !Contains(bases.front(), v.parameter);
                           });
    if (!check.overDetermined) return check;

    struct Tried {
        SheetBasis basis;
        std::vector<int> differ;
        DerivedValues values;
    };
    std::vector<Tried> tried;
    for (const SheetBasis& basis : bases) {
        // A basis whose derivation fails is skipped: it neither agrees nor offers an answer.
        std::optional<DerivedValues> values = derive(basis);
        if (!values) continue;
        Tried t{basis, {}, *values};
        for (const SheetValue& v : typed) {
            // Values in the basis are its inputs and cannot differ; the others are compared only
            // where derive produced a positive number.
            if (!IsCheckedParameter(v.parameter) || Contains(basis, v.parameter)) continue;
            auto it = values->find(v.parameter);
            if (it == values->end() || !(it->second > 0.0)) continue;  // not derived from this start
            if (!AgreesAtTypedDigits(it->second, v)) t.differ.push_back(v.parameter);
        }
        // The first agreeing start wins, so the order from SheetBases decides which basis is
        // reported.
        if (t.differ.empty()) {
            check.basis = basis;
            return check;
        }
        tried.push_back(std::move(t));
    }
    // No start derives (a calculation that fails): the derivation says why.
    if (tried.empty()) return check;

    // The disagreeing values are every parameter that differed from any tried start, kept in Rank
    // order.
    std::set<int> conflict;
    for (const Tried& t : tried) conflict.insert(t.differ.begin(), t.differ.end());
    Disagreement d;
    for (const SheetValue& v : typed)
        if (conflict.count(v.parameter)) d.values.push_back(v);
    std::sort(d.values.begin(), d.values.end(),
              [](const SheetValue& a, const SheetValue& b) { return Rank(a.parameter) < Rank(b.parameter); });
    // told holds the differing sets already offered, so two starts that replace the same values
    // give a single answer. A start that keeps none of the disagreeing values is skipped before
    // its set is recorded.
    std::set<std::vector<int>> told;
    for (const Tried& t : tried) {
        SettleOption option;
        option.basis = t.basis;
        for (const SheetValue& v : d.values)
            if (Contains(t.basis, v.parameter)) option.keeps.push_back(v.parameter);
        if (option.keeps.empty() || !told.insert(t.differ).second) continue;
        for (const SheetValue& v : d.values)
            if (Contains(t.differ, v.parameter)) option.gives.emplace_back(v.parameter, t.values.at(v.parameter));
        d.options.push_back(std::move(option));
    }
    if (d.options.empty()) {
        // Every start keeps none of the values that disagree: each answer
        // keeps what it starts from.
        for (const Tried& t : tried) {
            if (!told.insert(t.differ).second) continue;
            SettleOption option{t.basis, t.basis, {}};
            for (int p : t.differ) option.gives.emplace_back(p, t.values.at(p));
            d.options.push_back(std::move(option));
            // The values kept disagree with those given: the message names
            // them all ("Qts 0.6, Qes 0.7 and Qms 2 disagree").
            for (int p : t.basis)
                if (!Find(d.values, p))
                    if (const SheetValue* v = Find(typed, p)) d.values.push_back(*v);
        }
        // Sorted again because the basis values were appended after the disagreeing ones.
        std::sort(d.values.begin(), d.values.end(),
                  [](const SheetValue& a, const SheetValue& b) { return Rank(a.parameter) < Rank(b.parameter); });
    }
    OrderForReading(d);
    check.disagreement = std::move(d);
    return check;
}

// Fills words.message with the typed disagreeing values (%1) and the answers joined by "; " (%2).
// Each answer fills words.give when it keeps more than one value, words.gives otherwise, with the
// names kept (%1) and the values given (%2).
std::string DescribeDisagreement(const Disagreement& d, const DisagreementWords& words) {
    std::vector<std::string> values;
    for (const SheetValue& v : d.values) values.push_back(TypedText(v, words));
    std::vector<std::string> sides;
    for (const SettleOption& option : d.options) {
        std::vector<std::string> keeps, gives;
        for (int p : option.keeps) keeps.push_back(Name(p, words));
        for (const auto& [p, value] : option.gives) gives.push_back(DerivedText(p, value, words));
        sides.push_back(Fill(keeps.size() > 1 ? words.give : words.gives,
                             {Joined(keeps, words), Joined(gives, words)}));
    }
    std::string list;
    for (std::size_t i = 0; i < sides.size(); ++i) list += (i > 0 ? "; " : "") + sides[i];
    return Fill(words.message, {Joined(values, words), list});
}

// Each kept parameter is told with its typed value when it is one of the disagreeing values,
// otherwise by name alone; an index out of range gives an empty text.
std::string DescribeOption(const Disagreement& d, std::size_t option, const DisagreementWords& words) {
    if (option >= d.options.size()) return std::string();
    std::vector<std::string> keeps;
    for (int p : d.options[option].keeps) {
        const SheetValue* v = Find(d.values, p);
        keeps.push_back(v ? TypedText(*v, words) : Name(p, words));
    }
    return Fill(words.keep, {Joined(keeps, words)});
}

namespace {

// A value is not broken over two lines from its name, its unit or its
// change; the words of a name ("the sensitivity") still are.
const char kNoBreakSpace[] = "\xC2\xA0";

// Every space becomes a no-break space unless an ASCII letter stands on both sides. Example: in
// "Bl 7,2 (+3.0 %)" no space lies between two letters, so all three are replaced.
std::string Unbroken(const std::string& text) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool betweenWords = i > 0 && i + 1 < text.size() && letter(text[i - 1]) && letter(text[i + 1]);
        if (text[i] == ' ' && !betweenWords) out += kNoBreakSpace;
        else out += text[i];
    }
    return out;
}

// How far a value given lies from the value typed: in dB for the
// sensitivity, else in per cent of the typed value.
double Change(const SheetValue& typed, double given) {
    // A typed 0 gives 0 instead of a division by zero. Example: a typed Qes of 0.40 with 0.44
    // given gives 10 %; a typed sensitivity of 88 dB with 86.5 given gives -1.5 dB.
    if (typed.parameter == parameter::Spl) return given - typed.value;
    return typed.value != 0.0 ? (given - typed.value) / typed.value * 100.0 : 0.0;
}

// A value given that many times the value typed, or that many times
// smaller, is told as the factor: a compliance typed in um/N into the mm/N
// box lies 1000 times off, not "99.9 %".
constexpr double kFactorTold = 10.0;

// For positive values other than the sensitivity, a ratio of 10 or more, or of 1/10 or less, is
// told as a whole-number factor: a typed 0.5 with 600 given gives 1200. Otherwise the absolute
// change is formatted with two decimals for dB and one for per cent.
std::string ChangeText(const SheetValue& typed, double given, bool signed_, const DisagreementWords& words) {
    const int p = typed.parameter;
    if (p != parameter::Spl && typed.value > 0.0 && given > 0.0) {
        const double ratio = given / typed.value;
        if (ratio >= kFactorTold)
            return "\xC3\x97" + FormatFixed(ratio, 0, HalfRule::AwayFromZero, words.separator);  // times
        if (ratio <= 1.0 / kFactorTold)
            return "\xC3\xB7" + FormatFixed(1.0 / ratio, 0, HalfRule::AwayFromZero, words.separator);  // divided by
    }
    const double change = Change(typed, given);
    const int decimals = p == parameter::Spl ? 2 : 1;
    std::string text = FormatFixed(std::fabs(change), decimals, HalfRule::AwayFromZero, words.separator);
    // Compared as text, so a change that rounds to zero from either side, such as -0.04 % read as
    // "0.0", gets no sign.
    const bool zero = FormatFixed(0.0, decimals, HalfRule::AwayFromZero, words.separator) == text;
    if (signed_ && !zero) text = (change < 0 ? "-" : "+") + text;
    return text + (p == parameter::Spl ? " dB" : " %");
}

}  // namespace

std::string SummariseDisagreement(const Disagreement& d, const DisagreementWords& words) {
    // The least change an answer told first makes to each value it
    // replaces, and the value it gives.
    std::map<int, std::pair<double, double>> least;
    // Only the answers shown first count, or all of them when shownFirst is 0.
    const std::size_t told = std::min(d.shownFirst ? d.shownFirst : d.options.size(), d.options.size());
    for (std::size_t i = 0; i < told; ++i) {
        for (const auto& [p, value] : d.options[i].gives) {
            const SheetValue* v = Find(d.values, p);
            if (!v) continue;
            const double change = std::fabs(Change(*v, value));
            auto it = least.find(p);
            // Strictly less, so among equal changes the earlier answer's value is kept.
            if (it == least.end() || change < it->second.first) least[p] = {change, value};
        }
    }
    // Items follow the order of d.values, each with its smallest change, unsigned.
    std::vector<std::string> items;
    for (const SheetValue& v : d.values) {
        auto it = least.find(v.parameter);
        if (it == least.end()) continue;
        items.push_back(
            Unbroken(TypedText(v, words) + " (" + ChangeText(v, it->second.second, false, words) + ")"));
    }
    return Fill(words.differ, {Joined(items, words)});
}

// Two lines: the disagreeing values this answer keeps, at their typed digits, then each value it
// gives, with the signed change from the typed value where one was typed.
std::string DescribeAnswer(const Disagreement& d, std::size_t option, const DisagreementWords& words) {
    if (option >= d.options.size()) return std::string();
    const SettleOption& answer = d.options[option];
    std::vector<std::string> keeps, gives;
    for (const SheetValue& v : d.values)
        if (!Replaces(answer, v.parameter)) keeps.push_back(Unbroken(TypedText(v, words)));
    for (const auto& [p, value] : answer.gives) {
        std::string text = DerivedText(p, value, words);
        if (const SheetValue* v = Find(d.values, p)) text += " (" + ChangeText(*v, value, true, words) + ")";
        gives.push_back(Unbroken(text));
    }
    std::string text = Fill(words.keep, {Joined(keeps, words)});
    return text + "\n" + Fill(words.worksOut, {Joined(gives, words)});
}

// Words the first answer: the question fills %1 with the values kept, %2 with the values given and
// their changes, and %3 with the typed values they replace. take names the worked-out values, and
// keep names the typed values. With no options, the question stays empty.
PlainQuestion DescribeOnlyAnswer(const Disagreement& d, const DisagreementWords& words) {
    PlainQuestion question;
    if (d.options.empty()) return question;
    const SettleOption& answer = d.options.front();
    std::vector<std::string> keeps, gives, worked, typed;
    for (const SheetValue& v : d.values)
        if (!Replaces(answer, v.parameter)) keeps.push_back(Unbroken(TypedText(v, words)));
    for (const auto& [p, value] : answer.gives) {
        const std::string text = DerivedText(p, value, words);
        worked.push_back(Unbroken(text));
        const SheetValue* v = Find(d.values, p);
        gives.push_back(Unbroken(v ? text + " (" + ChangeText(*v, value, true, words) + ")" : text));
        if (v) typed.push_back(Unbroken(TypedText(*v, words)));
    }
    question.text = Fill(words.onlyAnswer, {Joined(keeps, words), Joined(gives, words), Joined(typed, words)});
    question.take = Fill(words.take, {Joined(worked, words)});
    question.keep = Fill(words.keep, {Joined(typed, words)});
    return question;
}

}  // namespace zeph
