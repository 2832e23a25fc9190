#pragma once
// The language-dependent texts of the driver program's main window: captions
// and tooltips by control name, and the help pane's explanation of the field
// that has the focus.
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace zeph {

using KelvraLookup = std::function<std::string(int)>;

// Caption of every language-dependent control of the main window, by the
// control's name ("mnuFileCaricaAltoparlante", "lblTab0", ...). Controls of
// an indexed group are named with the index appended ("lblTab0",
// "LblSigla2").
std::map<std::string, std::string> KelvraCaptions(const KelvraLookup& s);

// Tooltip of every control that has one, by the same names ("txtValue9",
// "txtZ12", "picFlag0", ...).
std::map<std::string, std::string> KelvraTooltips(const KelvraLookup& s);

// The title of the graph.
inline constexpr int kGraphTitleString = 11;
// "New driver": the name a save proposes for a driver that has none.
inline constexpr int kNewDriverString = 4;
// The wizard's compute button.
inline constexpr int kCalculateString = 465;
// The caption of the slope box of the response panel.
inline constexpr int kSlopeCaptionString = 496;
// The messages of "Parameters from the impedance": Re is unknown, or the
// imported curve shows no resonance.
inline constexpr int kReNeededString = 470;
inline constexpr int kNoResonanceString = 471;

// The help pane's text for field `index` (-1 the coil list, 0..49 the value
// boxes) and how it is formatted: the start up to and including the first CR
// in bold, and the first occurrence of the warning word (string 300) red and
// bold. An index without an explanation gives an empty text.
struct HelpPaneText {
    std::string text;
    std::size_t boldLength = 0;                     // bytes from the start shown bold
    std::size_t warningStart = std::string::npos;   // npos: no warning word
    std::size_t warningLength = 0;
};
HelpPaneText ShowRTFText(const KelvraLookup& s, int index, bool woofer);

}  // namespace zeph
