#include "data/data_sheet_values.h"

#include <algorithm>
#include <set>

#include "common/rounding.h"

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
    return static_cast<int>(std::find(std::begin(kSheetParameters), std::end(kSheetParameters), p) -
                            std::begin(kSheetParameters));
}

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

std::string Fill(std::string text, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(text[i + 1] - '1');
            if (k < values.size()) out += values[k];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "a", "a and b", "a, b and c".
std::string Joined(const std::vector<std::string>& items, const DisagreementWords& words) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " " + words.and_ + " " : ", ";
        out += items[i];
    }
    return out;
}

std::string TypedText(const SheetValue& v, const DisagreementWords& words) {
    std::string text = v.text.empty() ? FormatFixed(v.value, v.decimals, HalfRule::AwayFromZero, words.separator)
                                      : v.text;
    return Name(v.parameter, words) + " " + text + Unit(v.parameter);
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

int TypedDecimals(std::string_view text) {
    const auto sep = text.find_first_of(".,");
    if (sep == std::string_view::npos) return 0;
    int decimals = 0;
    for (std::size_t i = sep + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++decimals;
    return decimals;
}

bool IsCheckedParameter(int p) { return OneOf(kMassParameters, p) || OneOf(kQualityParameters, p); }

bool AgreesAtTypedDigits(double derived, const SheetValue& typed) {
    const int decimals = std::clamp(typed.decimals, 0, 12);
    return FormatFixed(derived, decimals, HalfRule::AwayFromZero) ==
           FormatFixed(typed.value, decimals, HalfRule::AwayFromZero);
}

int DerivedDecimals(int p) {
    return p == parameter::Qts || p == parameter::Qes || p == parameter::Qms ? 3 : 2;
}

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
        for (const auto& [a, b] : pairOrder) {
            const bool bothDrive = OneOf(kDriveParameters, a) && OneOf(kDriveParameters, b);
            if (!bothDrive && isTyped(a) && isTyped(b)) qualityStarts.push_back({a, b});
        }
        if (qualityStarts.empty()) {
            for (int p : kDriveParameters)
                if (isTyped(p)) qualityStarts.push_back({p});
        }
    } else {
        qualityStarts.push_back(quality);
    }

    std::vector<SheetBasis> bases;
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
    std::stable_partition(bases.begin(), bases.end(), [&](const SheetBasis& b) { return holdsLead(b); });
    std::stable_partition(bases.begin(), bases.end(), [&](const SheetBasis& b) { return holdsLead(b) || leadMass(b); });
    return bases;
}

bool SingleDriveBasis(const std::vector<SheetValue>& typed, const SheetBasis& basis) {
    const auto drives = std::count_if(typed.begin(), typed.end(),
                                      [](const SheetValue& v) { return OneOf(kDriveParameters, v.parameter); });
    const auto inBasis = std::count_if(basis.begin(), basis.end(), [](int p) { return OneOf(kQualityParameters, p); });
    const bool oneDrive = std::count_if(basis.begin(), basis.end(), [](int p) { return OneOf(kDriveParameters, p); }) == 1;
    return drives >= 2 && inBasis == 1 && oneDrive && !Find(typed, parameter::Qts) && !Find(typed, parameter::Qms);
}

std::vector<int> Disagreement::Replaced(std::size_t option) const {
    std::vector<int> replaced;
    if (option < options.size())
        for (const auto& [p, value] : options[option].gives) replaced.push_back(p);
    return replaced;
}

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
        std::optional<DerivedValues> values = derive(basis);
        if (!values) continue;
        Tried t{basis, {}, *values};
        for (const SheetValue& v : typed) {
            if (!IsCheckedParameter(v.parameter) || Contains(basis, v.parameter)) continue;
            auto it = values->find(v.parameter);
            if (it == values->end() || !(it->second > 0.0)) continue;  // not derived from this start
            if (!AgreesAtTypedDigits(it->second, v)) t.differ.push_back(v.parameter);
        }
        if (t.differ.empty()) {
            check.basis = basis;
            return check;
        }
        tried.push_back(std::move(t));
    }
    // No start derives (a calculation that fails): the derivation says why.
    if (tried.empty()) return check;

    std::set<int> conflict;
    for (const Tried& t : tried) conflict.insert(t.differ.begin(), t.differ.end());
    Disagreement d;
    for (const SheetValue& v : typed)
        if (conflict.count(v.parameter)) d.values.push_back(v);
    std::sort(d.values.begin(), d.values.end(),
              [](const SheetValue& a, const SheetValue& b) { return Rank(a.parameter) < Rank(b.parameter); });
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
        std::sort(d.values.begin(), d.values.end(),
                  [](const SheetValue& a, const SheetValue& b) { return Rank(a.parameter) < Rank(b.parameter); });
    }
    check.disagreement = std::move(d);
    return check;
}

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

std::string DescribeOption(const Disagreement& d, std::size_t option, const DisagreementWords& words) {
    if (option >= d.options.size()) return std::string();
    std::vector<std::string> keeps;
    for (int p : d.options[option].keeps) {
        const SheetValue* v = Find(d.values, p);
        keeps.push_back(v ? TypedText(*v, words) : Name(p, words));
    }
    return Fill(words.keep, {Joined(keeps, words)});
}

}  // namespace zeph
