#include "common/settings_file.h"

#include <cmath>
#include <limits>

#include "common/files.h"
#include "common/text_record.h"

namespace zeph {

namespace {
constexpr int kFileAccessError = 75;

// A stored number the item can use: finite, within single precision and on
// the right side of zero. An empty item is left to the caller.
bool WithinRange(const Variant& value, SettingRange range) {
    if (range == SettingRange::Any || value == Variant()) return true;
    const double v = value.toDouble();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    return range == SettingRange::NotBelowZero ? v >= 0 : v > 0;
}
}  // namespace

const std::vector<SettingDefault>& TundoSettingDefaults() {
    using namespace tundo_settings;
    static const std::vector<SettingDefault> defaults = {
        {CaricaFileAvvio, Variant(false)},
        {CaricaUltimoProgetto, Variant(true)},
        {WizardAvvio, Variant(false)},
        {Cloud, Variant(false)},
        {Aggiornamento, Variant(true)},
        {AggiornamentoAutomatico, Variant(false)},
        {ModoLayout, Variant(kVerticalLayout)},
        {AutoAggiornaGrafici, Variant()},
        {AutorePredefinito, Variant("")},
        {FileLingua, Variant("")},
        {ConfermaSalvataggio, Variant(false)},
        {Riservato23, Variant(false)},
        {MostraSuggerimenti, Variant(true)},
        {SpessoreCondotto, Variant(2.5), SettingRange::NotBelowZero},
        {MaPredefinito, Variant(0)},
        {RaPredefinito, Variant(0.5), SettingRange::NotBelowZero},
        {FlmPredefinito, Variant(40), SettingRange::AboveZero},
        {PgPredefinito, Variant(1000), SettingRange::AboveZero},
    };
    return defaults;
}

void SettingsFile::ApplyDefaults() {
    for (const SettingDefault& d : defaults_)
        if (d.index >= 0 && d.index < kSettingsCount) Environment[static_cast<std::size_t>(d.index)] = d.value;
}

void SettingsFile::CaricaEnvironment(ProgramContext& ctx) {
    SetErrorContext(ctx, "CaricaEnvironment", path_);
    if (!FileExists(path_, false)) {
        ApplyDefaults();
        return;
    }
    std::string text, failure;
    int read = 0;
    std::array<Variant, kSettingsCount> values{};
    if (ReadDocumentFile(ctx, path_, text, failure)) {
        TextRecordReader reader(DecodeText(text));
        try {
            for (; read < kSettingsCount; ++read) values[static_cast<std::size_t>(read)] = reader.ReadVariant();
        } catch (const TextRecordError&) {
            failure = LanguageTextOr(ctx, file_texts::FewerValues, "%1 values were expected",
                                     {std::to_string(kSettingsCount)});
        }
    }
    if (failure.empty()) {
        for (const SettingDefault& d : defaults_) {
            if (d.index < 0 || d.index >= kSettingsCount) continue;
            Variant& value = values[static_cast<std::size_t>(d.index)];
            if (WithinRange(value, d.range)) continue;
            value = d.value;
            if (failure.empty()) {
                const std::string expected = LanguageTextOr(ctx, file_texts::NumberInRange,
                                                            "a number within the range of the value was expected");
                failure = LanguageTextOr(ctx, file_texts::AtLine, "Line %1: %2.",
                                         {std::to_string(d.index + 1), expected});
                if (!failure.empty() && failure.back() == '.') failure.pop_back();
            }
        }
        Environment = values;
        if (!failure.empty()) ReportDamagedFile(ctx, path_, failure);
        return;
    }
    // The items the file did hold keep their values; the missing ones get
    // their defaults (or stay empty when they have none).
    for (int i = 0; i < kSettingsCount; ++i)
        Environment[static_cast<std::size_t>(i)] = i < read ? values[static_cast<std::size_t>(i)] : Variant();
    for (const SettingDefault& d : defaults_)
        if (d.index >= read && d.index < kSettingsCount) Environment[static_cast<std::size_t>(d.index)] = d.value;
    ReportDamagedFile(ctx, path_, failure);
}

std::string SettingsFile::Format() const {
    TextRecordWriter w;
    for (const Variant& v : Environment) w.Record({v});
    return w.str();
}

void SettingsFile::SalvaEnvironment(ProgramContext& ctx) const {
    SetErrorContext(ctx, "SalvaEnvironment", path_);
    std::string reason;
    if (WriteFileAtomic(path_, Format(), &reason)) return;
    if (ctx.GestioneErrori) throw SettingsFileError(path_ + ": " + reason);
    ShowFileError(ctx, kFileAccessError, path_, reason);
}

}  // namespace zeph
