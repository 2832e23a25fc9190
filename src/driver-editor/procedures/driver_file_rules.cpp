#include "driver-editor/procedures/driver_file_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/files.h"
#include "common/text_case.h"
#include "data/loudspeaker.h"
#include "graph/model/bode_graph.h"

namespace zeph {

namespace {

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string SystemTemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

bool IsTemporaryDriverFolder(const std::string& folder, const std::string& temporaryFolder) {
    if (LowerAscii(folder).find("tempspeaker") != std::string::npos) return true;
    if (temporaryFolder.empty()) return false;
    const std::string base = WithSlash(temporaryFolder);
    const std::string path = WithSlash(folder);
    return path.compare(0, base.size(), base) == 0;
}

std::string DefaultDriverFolder(const std::string& documentsFolder) {
    return WithSlash(documentsFolder) + "Zeph/Speakers/";
}

std::string DriverFolderForOpen(const std::string& speakerFolder, const std::string& registeredFolder,
                                const std::string& documentsFolder, const std::string& temporaryFolder) {
    if (!speakerFolder.empty() && !IsTemporaryDriverFolder(speakerFolder, temporaryFolder)) return speakerFolder;
    if (!registeredFolder.empty()) return WithSlash(registeredFolder);
    return DefaultDriverFolder(documentsFolder);
}

std::string DriverFolderAfterOpen(const std::string& speakerFolder, const std::string& fileName) {
    if (fileName.find("TempSpeaker") != std::string::npos) return speakerFolder;
    return GetFilePath(fileName);
}

std::string FileNameForSave(const std::string& fileName, const std::string& driverName,
                            const std::string& unnamed) {
    const bool ownName = !fileName.empty() && fileName.find('*') == std::string::npos &&
                         GetFileName(fileName).find_first_not_of(' ') != std::string::npos &&
                         LowerAscii(fileName).find("tempspeaker") == std::string::npos;
    if (ownName) return fileName;
    const auto first = driverName.find_first_not_of(' ');
    if (first == std::string::npos) return unnamed;
    return driverName.substr(first, driverName.find_last_not_of(' ') - first + 1);
}

std::string DriverFolderForSave(const std::string& speakerFolder, const std::string& documentsFolder) {
    std::string folder = GetFilePath(speakerFolder);
    return folder.empty() ? DefaultDriverFolder(documentsFolder) : folder;
}

std::string ProposalKeepingCurves(const std::string& fileName) {
    const std::string extension = LowerAscii(GetFileExtension(fileName));
    if (extension == ".speaker") return fileName;
    if (extension == ".spk" || extension == ".mis")
        return fileName.substr(0, fileName.size() - extension.size()) + ".speaker";
    return fileName + ".speaker";
}

std::string DriverNameFromFile(const std::string& fileName) {
    std::string name = GetFileName(fileName);
    // Only the extension goes: a name such as "Woofer 6.5" keeps its point.
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void ExtractStoredCurves(const BodeGraph& graph, clsLoudspeaker& driver) {
    const SpeakerCurveArray base = driver.MeasuredCurveBase();
    if (base.size() < 4) return;
    // Curves are stored when a join was made or the driver already holds
    // measured curves; otherwise the driver keeps zeros and stays a bare model.
    const bool store = driver.CurvesPresent() || driver.ParameterSingle(parameter::FJoinResponse) > 0 ||
                       driver.ParameterSingle(parameter::FJoinImpedance) > 0;
    // A driver flagged as holding curves draws the base plus its stored
    // curves, with no roll-off or voice-coil term of its own: so all four are
    // stored, the pair that was not joined as the model's own deviation, and
    // the reopened driver draws every curve as the graph shows it now.
    // Where a joined measurement has no data (beyond the file's frequencies)
    // the driver keeps its model: no deviation is stored there.
    for (int c = 0; c <= stored_curve::Last; ++c) {
        const GraphCurve& shown = graph.Curve(c);
        for (int i = 0; i <= kGridLast; ++i) {
            const float value = store && shown.HasData(i)
                                    ? graph.Curves(c, i) - base[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)]
                                    : 0.0f;
            driver.SetCurve(c, i, value);
        }
    }
    // Without the flag a reopened driver would draw its bare model, and its
    // next save would replace the measured deviation with the model's.
    if (store) driver.SetParameter(parameter::CurvesPresent, Variant(-1.0f));
}

}  // namespace zeph
