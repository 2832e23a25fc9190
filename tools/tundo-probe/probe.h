#pragma once
// The headless probe's commands. Each prints `index name value` lines on
// `out`, messages on `err`, and returns the process exit code: 0 success,
// 1 a failed step, 2 a wrong command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace zeph {

class clsLoudspeaker;
class Variant;

namespace probe {

// The whole command line without the program name.
int RunProbe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `driver [FILE] [--set NAME=VALUE ...] [--derive | --derive-measured] [--keep NAME ...]
//  [--config C --coils K --ra R --ma M] [--curves OUT.csv]`
int RunDriverCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Prints the 51 parameters of a driver, one `index name value` line each.
void PrintDriverParameters(const clsLoudspeaker& driver, std::ostream& out);

// `project FILE --dump`: the 201 project slots by name and the driver block,
// read from a project file without computing anything.
int RunProjectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `project FILE [--curves OUT.csv] [--store OUT.tundo]`: opens the project
// as the box designer does, with the logic objects of the windows,
// recomputes it and prints the 201 slots by name; the frequency and every
// curve of both graphs go to OUT.csv (501 rows), the opened project to
// OUT.tundo.
int RunProjectCompute(const std::string& file, const std::string& curvesFile, const std::string& storeFile,
                      std::ostream& out, std::ostream& err);

// `convert IN OUT`: a driver or a project from one file format into another,
// each chosen by its extension.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A value as the probe prints it ("" for an empty one).
std::string PrintableValue(const Variant& value);

// Reads a driver file into `driver`; false with a message in `error` when it
// cannot. Provided by the driver file formats.
bool LoadDriverFile(const std::string& path, clsLoudspeaker& driver, std::string& error);

}  // namespace probe
}  // namespace zeph
