#pragma once
// What a project file holds, as its readers give it and its writers take it.
#include "data/file_types.h"
#include "data/project_record.h"

namespace zeph {

struct ProjectFileData {
    ProjectValues values;              // project slots 0..200
    DriverParameterValues parameters;  // driver parameters 0..50
    DriverCurveTable curves{};         // driver curves, point-major
    // Curves 0 and 1 of the response and of the impedance graph. A .tundo
    // file of format 2 holds them; a reader sets hasGraphCurves then.
    bool hasGraphCurves = false;
    GraphCurvePair responseGraph{};
    GraphCurvePair impedanceGraph{};
};

}  // namespace zeph
