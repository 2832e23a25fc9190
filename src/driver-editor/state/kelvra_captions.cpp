/*
 * Builds the main window's language-dependent texts from the string lookup `s`: captions and
 * tooltips as maps keyed by control name, and the help pane's text for one field. The table
 * kFieldHelp ties each field index to the string numbers of its explanation and closing note. The
 * tooltips and ShowRTFText both read that table through FindHelp, so changing an entry changes the
 * field's tooltip and its help text together.
 */
#include "driver-editor/state/kelvra_captions.h"

#include <array>

#include "data/loudspeaker.h"
#include "driver-editor/state/parameter_fields.h"

namespace zeph {

namespace {

// Lines of the help text are joined with CR LF. ShowRTFText ends the bold part at the first CR, so
// the first line stays bold only while this separator holds a CR.
constexpr const char* kCrLf = "\r\n";
// String 300 heads every note and is also searched for in the finished text to colour it red.
constexpr int kWarning = 300;

// How a field's explanation ends.
enum class Note { None, A, B, Warning };

struct FieldHelp {
    int index;
    int first;
    int second;  // 0: no second line
    // Which note closes the help text: A goes to woofers only, B picks its string by woofer or
    // not, and Warning uses noteString.
    Note note;
    int noteString;  // for Note::Warning
};

// The note under the Fs help. String 308 is the file-error text that the
// driver files show, so the note has a number of its own.
constexpr int kFsNoteString = 301;

// FindHelp returns the first entry whose index matches. The -99 entry has first 0, which FindHelp
// skips, so it is never returned.
constexpr std::array<FieldHelp, 39> kFieldHelp{{
    {-1, 12, 304, Note::None, 0},  {0, 210, 304, Note::None, 0},  {1, 211, 304, Note::None, 0},
    {2, 212, 304, Note::None, 0},  {3, 213, 304, Note::None, 0},  {4, 214, 304, Note::None, 0},
    {5, 215, 304, Note::None, 0},  {6, 216, 304, Note::None, 0},  {9, 220, 304, Note::Warning, 313},
    {10, 221, 304, Note::Warning, 313}, {11, 223, 304, Note::Warning, kFsNoteString}, {12, 222, 304, Note::Warning, 313},
    {14, 224, 304, Note::A, 0},    {15, 225, 304, Note::A, 0},    {16, 226, 304, Note::A, 0},
    {17, 227, 304, Note::B, 0},    {18, 229, 304, Note::B, 0},    {19, 228, 304, Note::B, 0},
    {20, 230, 304, Note::B, 0},    {21, 231, 304, Note::B, 0},    {22, 232, 0, Note::Warning, 306},
    // The measured values say how each is measured, not where it is copied from.
    {24, 234, 189, Note::None, 0}, {25, 235, 190, Note::None, 0}, {26, 236, 191, Note::None, 0},
    {27, 237, 192, Note::None, 0}, {28, 238, 193, Note::None, 0}, {29, 239, 194, Note::None, 0},
    {31, 243, 0, Note::Warning, 305}, {32, 242, 0, Note::Warning, 305}, {33, 244, 0, Note::Warning, 305},
    {37, 218, 304, Note::None, 0}, {38, 219, 304, Note::None, 0}, {39, 217, 310, Note::None, 0},
    {43, 240, 304, Note::None, 0}, {44, 241, 304, Note::None, 0}, {49, 247, 304, Note::None, 0},
    // The FLe box, and the Z12 box of the measurement page, which explains Z12.
    {kFieldFle, 233, 304, Note::None, 0}, {kFieldZ12, 235, 190, Note::None, 0},
    {-99, 0, 0, Note::None, 0},
}};

const FieldHelp* FindHelp(int index) {
    for (const FieldHelp& h : kFieldHelp) {
        if (h.index == index && h.first != 0) return &h;
    }
    return nullptr;
}

}  // namespace

std::map<std::string, std::string> KelvraCaptions(const KelvraLookup& s) {
    const std::string dots = "...";
    return {
        {"mnuMenu0", s(1)},
        {"mnuMenu1", s(16)},
        {"mnuMenu2", s(144)},
        {"mnuFileCaricaAltoparlante", s(2) + dots},
        {"mnuFileSalvaAltoparlante", s(3) + dots},
        {"mnuFileProprieta", s(410) + dots},
        {"mnuFilePreferenze", s(42) + dots},
        {"mnuFileEsce", s(5)},
        {"mnuAltoparlanteNuovo", s(4)},
        {"mnuAltoparlanteMisura", s(8)},
        {"mnuAltoparlanteModifica", s(7)},
        {"mnuImportaRisposta", s(264) + dots},
        {"mnuImportaImpedenza", s(265) + dots},
        {"mnuCalcolaParametriDaImpedenza", s(54)},
        {"mnuImportaParametriDaTesto", s(266) + dots},
        {"mnuAiuto", s(145)},
        {"mnuInformazioni", s(146)},
        {"lblCaptionParametri", s(16)},
        {"lblCaptionGrafico", s(65) + " - " + s(67)},
        {"lblAngoloFuoriAsse", s(76) + " (\xC2\xB0):"},
        {"lblCaptionTheleSmall", "Thiele-Small"},
        {"lblCaptionFa", s(65)},
        {"lblCaptionLe", s(67)},
        {"lblCaptionMisura", s(8)},
        {"lblCaptionCurvaRisposta", s(65)},
        {"lblCaptionCurvaImpedenza", s(67)},
        {"lblTab0", s(21)},
        {"lblTab1", s(37)},
        {"lblTab2", s(409)},
        {"LblSigla0", s(210) + ":"},
        {"LblSigla1", s(211) + ":"},
        {"LblSigla2", s(212) + ":"},
        {"cmdAnnulla", s(14)},
        {"cmdCalcola", s(kCalculateString)},
        {"lblFileRisposta", s(32)},
        {"lblLivello", s(30)},
        {"lblRitardo", s(29)},
        {"lblDistanza", s(33) + ":"},
        {"lblFrequenzaUnioneRisposta", s(58)},
        {"lblFrequenzaUnioneImpedenza", s(58)},
        {"cmdUnioneRisposta", s(55)},
        {"cmdUnioneImpedenza", s(55)},
        {"chkUsaFaseImportata", s(127)},
        {"cmdUsaImpedenzaImportata", s(79)},
        {"lblFileImpedenza", s(31)},
    };
}

// The entries of the first map are fixed. The help table then fills txtValue<n> tooltips, and the
// later assignments overwrite those of the same name.
std::map<std::string, std::string> KelvraTooltips(const KelvraLookup& s) {
    std::map<std::string, std::string> tips{
        {"picFlag0", s(161)},
        {"picFlag1", s(162)},
        {"imgForward", s(44)},
        {"imgBack", s(45)},
        {"imgImportaRisposta", s(264)},
        {"imgImportaImpedenza", s(265)},
        {"chkUsaFaseImportata", s(127)},
        {"cmdUsaImpedenzaImportata", s(128)},
    };
    // Every value box is named in full, with its unit, under the pointer.
    for (const FieldHelp& help : kFieldHelp)
        if (help.index >= parameter::Zn) tips["txtValue" + std::to_string(help.index)] = s(help.first);
    // Fields 9 and 10 get a colon after the name. Each index used with FindHelp here appears in
    // kFieldHelp with a nonzero first string, so the pointer is never null.
    tips["txtValue9"] = s(FindHelp(9)->first) + ":";
    tips["txtValue10"] = s(FindHelp(10)->first) + ":";
    for (int i : {11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 31, 32, 33}) {
        tips["txtValue" + std::to_string(i)] = s(FindHelp(i)->first);
    }
    // The txtZ12 tooltip takes the explanation of field 25.
    tips["txtZ12"] = s(FindHelp(25)->first);
    return tips;
}

HelpPaneText ShowRTFText(const KelvraLookup& s, int index, bool woofer) {
    HelpPaneText out;
    // An index not in the table, or the -99 entry, gives an empty text with no bold and no
    // warning.
    const FieldHelp* help = FindHelp(index);
    if (!help) return out;

    const std::string warning = s(kWarning);
    // A note is a blank line, the warning word, a line break, then string n. For example, index 22
    // gives s(232), CR LF CR LF, s(300), CR LF, s(306).
    auto warningNote = [&](int n) { return std::string(kCrLf) + kCrLf + warning + kCrLf + s(n); };
    std::string note;
    switch (help->note) {
    case Note::None: break;
    // Note A adds nothing for a midrange or tweeter.
    case Note::A: note = woofer ? warningNote(307) : std::string(); break;
    // Note B always adds a note: 314 for a woofer, 311 otherwise.
    case Note::B: note = warningNote(woofer ? 314 : 311); break;
    case Note::Warning: note = warningNote(help->noteString); break;
    }

    std::string text = s(help->first);
    // A second string of 0 means the explanation is one line only.
    if (help->second != 0) text += kCrLf + s(help->second);
    text += note;
    out.text = text;
    if (text.empty()) return out;

    const std::size_t cr = text.find('\r');
    // The bold length includes the CR but not the LF after it. A text without a CR is bold
    // throughout.
    out.boldLength = cr == std::string::npos ? text.size() : cr + 1;
    // An empty warning string is not searched for, because find would match it at position 0. The
    // first occurrence found may lie inside the explanation itself, not only in the note.
    if (!warning.empty()) {
        const std::size_t at = text.find(warning);
        if (at != std::string::npos) {
            out.warningStart = at;
            out.warningLength = warning.size();
        }
    }
    return out;
}

}  // namespace zeph
