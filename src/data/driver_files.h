#pragma once
// The driver files: text format "3.0" (.spk and .mis), .speaker (text,
// version "1.0", all parameters and the four curves), .pbs (binary, the older
// program's driver record) and .crw (a measured-driver import). The codecs
// below work without dialogs or files; clsLoudspeaker::Load and Save add the
// dialogs, the file access and the fix-ups every format shares.
//
// Every decoder reads the whole file into a copy of the driver, which
// replaces the driver only when nothing failed.
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/file_types.h"
#include "data/loudspeaker.h"

namespace zeph {

struct DriverFileOptions {
    // The driver program's projects folder, where the dialogs start.
    std::string driverProjectsFolder;
    // The driver program formats the formatted items of a .spk file from the
    // values as numbers, without reading them as text first.
    bool driverProgram = false;
    // The name a saved file holds, from the path it is written to (the
    // driver program names a driver after its file); none keeps the driver's
    // own name. The driver object itself is not renamed here.
    std::function<std::string(const std::string& path)> nameForFile = {};
    // Asked with the path a save is about to write, extension settled, once
    // the user has chosen it: false cancels the save like the dialog's
    // Cancel (a driver program asking before a format drops its curves).
    std::function<bool(const std::string& path)> confirmTarget = {};
};

// Language string of the driver-file word in the dialog filters.
constexpr int kDriverFileWordString = 309;
// Language string of the refusal to save a driver whose calculation failed
// (MissingCurveValues): "%1" its name, "%2" the values missing.
constexpr int kIncompleteDriverNotSavedString = 358;
// The .crw import resamples with this tension and takes at most this many records.
constexpr double kCrwTension = 30.0;
constexpr int kCrwMaxRecords = 201;
constexpr int kCrwMinRecords = 3;

// The parameters of a driver as the files see them.
DriverParameterValues ParametersOf(const clsLoudspeaker& driver);
DriverCurveTable CurvesOf(const clsLoudspeaker& driver);

// .spk and .mis: lines 1 to 11 and the description.
std::string EncodeSpk(const DriverParameterValues& parameters, bool driverProgram = false);
// Reads into `driver`: the parameters the format holds, with its fix-ups, and
// all four curves cleared. Date stays the text read. Throws on a bad file.
void DecodeSpk(const std::string& utf8Text, clsLoudspeaker& driver);

// .speaker: "1.0", parameters 0..50 each in its own form, 501 curve lines.
std::string EncodeSpeaker(const DriverParameterValues& parameters, const DriverCurveTable& curves);
// Throws on a bad file, a version other than "1.0" included.
void DecodeSpeaker(const std::string& utf8Text, clsLoudspeaker& driver);

// .pbs: 22 typed values into parameters 0..21; the curves cleared.
void DecodePbs(const std::string& bytes, clsLoudspeaker& driver);

// .crw: the name, the frequency table (3 to 201 records of rising frequency,
// level, phase, |Z|, impedance phase) and the parameter block. The parameters
// are converted and completed; the table is resampled and placed on the grid
// by frequency, as deviations from the driver's model.
void DecodeCrw(const std::string& utf8Text, clsLoudspeaker& driver);

}  // namespace zeph
