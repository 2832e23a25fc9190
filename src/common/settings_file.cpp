/*
 * These functions check settings against per-item rules and defaults, and read and write the
 * settings file. A missing file gives the defaults. An unreadable file goes to Take with no
 * values. Otherwise ReadBytes parses up to kSettingsCount values, and Take keeps those their rule
 * allows, sets the rest to defaults, and keeps the first damage as a function that builds its
 * reason in the context's language. That damage is told at once unless HoldDamageMessage is set;
 * TellDamage then tells it later, once. SalvaEnvironment writes one record per value.
 */
#include "common/settings_file.h"

#include <cmath>
#include <limits>

#include "common/drive_level_limits.h"
#include "common/files.h"
#include "common/free_text.h"
#include "common/text_record.h"

namespace zeph {

namespace {
// The largest finite single-precision value; a number beyond it in magnitude fails the rule.
constexpr double kSingleMax = 3.4028234663852886e38;

}  // namespace

bool SettingWithinRule(const Variant& value, const SettingDefault& item) {
    if (item.kind == SettingKind::Any) return true;
    // An empty value passes only when the default is empty (AutoAggiornaGrafici) or the item is
    // text.
    if (value.isEmpty()) return item.value.isEmpty() || item.kind == SettingKind::Text;
    switch (item.kind) {
        case SettingKind::Any:
            return true;
        case SettingKind::Boolean:
            return value.boolIf() != nullptr;
        case SettingKind::Text:
            // The length is counted in UTF-8 characters, not bytes.
            return value.textIf() != nullptr && Utf8Characters(*value.textIf()) <= kMaxFreeTextCharacters;
        case SettingKind::WholeNumber:
        case SettingKind::Number: {
            if (!value.isNumeric()) return false;
            const double v = value.toDouble();
            if (!std::isfinite(v) || std::fabs(v) > kSingleMax) return false;
            // For a whole number, 2.5 fails here. For PgPredefinito (low 0, aboveLow set), 0 fails
            // below while 1000 passes.
            if (item.kind == SettingKind::WholeNumber && v != std::floor(v)) return false;
            if (v < item.low || v > item.high) return false;
            return !(item.aboveLow && v == item.low);
        }
    }
    return false;
}

// An index outside the environment reads as empty. The first item with that index decides, and an
// index with no item is returned unchecked.
Variant CheckedSetting(std::span<const Variant> environment, const std::vector<SettingDefault>& items, int index) {
    const Variant stored = index >= 0 && static_cast<std::size_t>(index) < environment.size()
                               ? environment[static_cast<std::size_t>(index)]
                               : Variant();
    for (const SettingDefault& item : items)
        if (item.index == index) return SettingWithinRule(stored, item) ? stored : item.value;
    return stored;
}

const std::vector<SettingDefault>& TundoSettingDefaults() {
    using namespace tundo_settings;
    using K = SettingKind;
    // Built once on first use; the optional fields are the low and high bounds and whether the low
    // bound itself is excluded.
    static const std::vector<SettingDefault> defaults = {
        {CaricaFileAvvio, Variant(false), K::Boolean},
        {CaricaUltimoProgetto, Variant(true), K::Boolean},
        {WizardAvvio, Variant(false), K::Boolean},
        {Cloud, Variant(false), K::Boolean},
        {Aggiornamento, Variant(true), K::Boolean},
        {AggiornamentoAutomatico, Variant(false), K::Boolean},
        {ModoLayout, Variant(kVerticalLayout), K::WholeNumber, kFloatingLayout, kVerticalLayout},
        {AutoAggiornaGrafici, Variant(), K::Boolean},
        {AutorePredefinito, Variant(""), K::Text},
        {FileLingua, Variant(""), K::Text},
        {ConfermaSalvataggio, Variant(false), K::Boolean},
        {Riservato23, Variant(false), K::Boolean},
        {MostraSuggerimenti, Variant(true), K::Boolean},
        {SpessoreCondotto, Variant(2.5), K::Number, 0, kSingleMax},
        {MaPredefinito, Variant(0), K::Number, -32768, 32767},
        {RaPredefinito, Variant(0.5), K::Number, 0, kSingleMax},
        // The drive level a new project takes, as its boxes take it; a power
        // of 0 would not be one.
        {FlmPredefinito, Variant(40), K::Number, kMinFlm, kSingleMax},
        {PgPredefinito, Variant(1000), K::Number, 0, kMaxPower, true},
    };
    return defaults;
}

void SettingsFile::ApplyDefaults() {
    // Items whose index lies outside the table are skipped.
    for (const SettingDefault& d : defaults_)
        if (d.index >= 0 && d.index < kSettingsCount) Environment[static_cast<std::size_t>(d.index)] = d.value;
}

void SettingsFile::CaricaEnvironment(ProgramContext& ctx) {
    SetErrorContext(ctx, "CaricaEnvironment", path_);
    if (!FileExists(path_, false)) {
        ApplyDefaults();
        return;
    }
    std::string bytes, failure;
    if (ReadDocumentFile(ctx, path_, bytes, failure)) {
        ReadBytes(ctx, bytes);
        return;
    }
    // The reason the system gave stays as it was given.
    Take({}, 0, [failure](const ProgramContext&) { return failure; }, ctx);
}

void SettingsFile::ReadBytes(ProgramContext& ctx, const std::string& bytes) {
    std::array<Variant, kSettingsCount> values{};
    int read = 0;
    Damage failure;
    TextRecordReader reader(DecodeText(bytes));
    try {
        // read counts the values taken before the first record error: a file cut after five values
        // leaves read at 5.
        for (; read < kSettingsCount; ++read) values[static_cast<std::size_t>(read)] = reader.ReadVariant();
    } catch (const TextRecordError&) {
        // Kept as a function, so the text is built in whatever language the context has when it is
        // told.
        failure = [](const ProgramContext& c) {
            return LanguageTextOr(c, file_texts::FewerValues, "%1 values were expected",
                                  {std::to_string(kSettingsCount)});
        };
    }
    Take(values, read, failure, ctx);
}

void SettingsFile::Take(const std::array<Variant, kSettingsCount>& values, int read, Damage failure,
                        ProgramContext& ctx) {
    // The items the file held keep their values when their rule allows; the
    // others get their defaults (or stay empty when they have none).
    for (int i = 0; i < kSettingsCount; ++i)
        Environment[static_cast<std::size_t>(i)] = i < read ? values[static_cast<std::size_t>(i)] : Variant();
    for (const SettingDefault& d : defaults_) {
        if (d.index < 0 || d.index >= kSettingsCount) continue;
        Variant& value = Environment[static_cast<std::size_t>(d.index)];
        // Items past the point where reading stopped get their defaults without counting as
        // damage.
        if (d.index >= read) {
            value = d.value;
            continue;
        }
        if (SettingWithinRule(value, d)) continue;
        value = d.value;
        if (!failure) {
            failure = [kind = d.kind, line = d.index + 1](const ProgramContext& c) {
                const std::string expected =
                    kind == SettingKind::Boolean
                        ? LanguageTextOr(c, file_texts::TrueOrFalse, "#TRUE# or #FALSE# was expected")
                    : kind == SettingKind::Text
                        ? LanguageTextOr(c, file_texts::QuotedText,
                                         "a text between double quotes, without double quotes inside it, was expected")
                        : LanguageTextOr(c, file_texts::NumberInRange,
                                         "a number within the range of the value was expected");
                std::string text = LanguageTextOr(c, file_texts::AtLine, "Line %1: %2.", {std::to_string(line), expected});
                // The final period is dropped because the reason is set inside the parentheses of
                // the damage message.
                if (!text.empty() && text.back() == '.') text.pop_back();
                return text;
            };
        }
    }
    untoldDamage_ = failure;
    readBeforeDamage_ = read;
    // With HoldDamageMessage set, the caller tells it later through TellDamage with its own
    // string.
    if (untoldDamage_ && !HoldDamageMessage) TellDamage(ctx, 0);
}

void SettingsFile::ReportDamage(ProgramContext& ctx, int keptString) const {
    const std::string reason = untoldDamage_(ctx);
    // When no value was read, the whole file is reported as damaged. Otherwise the message says
    // the values read were kept. A keptString of 0 or below is passed as -1.
    if (readBeforeDamage_ == 0) return ReportDamagedFile(ctx, path_, reason);
    ctx.Ui->RestorePointer();
    ctx.Ui->ShowMessage(LanguageTextOr(ctx, keptString > 0 ? keptString : -1,
                                       "The settings file %1 is damaged (%2): the values that could be read are kept, "
                                       "and the others take their default values.",
                                       {path_, reason}),
                        MessageIcon::Exclamation);
}

void SettingsFile::TellDamage(ProgramContext& ctx, int keptString) {
    if (!untoldDamage_) return;
    ReportDamage(ctx, keptString);
    // Cleared so the same damage is told only once.
    untoldDamage_ = nullptr;
}

std::string SettingsFile::Format() const {
    TextRecordWriter w;
    for (const Variant& v : Environment) w.Record({v});
    return w.str();
}

void SettingsFile::SalvaEnvironment(ProgramContext& ctx) const {
    SetErrorContext(ctx, "SalvaEnvironment", path_);
    // Not kept this time, as the start-up said.
    if (InUnwritableFolder(ctx, path_)) return;
    const std::string text = Format();
    std::string reason;
    if (WriteOwnFile(path_, text, reason)) {
        // A success forgets the failure last thrown, so a later identical failure is thrown again.
        toldText_.clear();
        toldReason_.clear();
        return;
    }
    if (ctx.GestioneErrori) {
        // The error traps tell it, once for one failure: nothing the user
        // has not been told of is lost.
        if (text == toldText_ && reason == toldReason_) return;
        toldText_ = text;
        toldReason_ = reason;
        throw SettingsWriteError(path_, reason);
    }
    // Without error handling, each failure is shown directly.
    ShowFileError(ctx, kSystemFileError, path_, reason);
}

}  // namespace zeph
