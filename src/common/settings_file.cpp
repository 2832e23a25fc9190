#include "common/settings_file.h"

#include "common/files.h"
#include "common/text_record.h"

namespace zeph {

namespace {
constexpr int kFileAccessError = 75;
}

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
        {SpessoreCondotto, Variant(2.5)},
        {MaPredefinito, Variant(0)},
        {RaPredefinito, Variant(0.5)},
        {FlmPredefinito, Variant(40)},
        {PgPredefinito, Variant(1000)},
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
        Environment = values;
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
