#pragma once
// The drive level a box is designed at, as every place that takes it holds
// it: the project window's power and lower-limit boxes, the preferences
// that give a new project its drive level (the dialog and the settings
// file), and the readers of project files (data/project_value_limits.h).
// A project saved from any of them therefore opens again.

namespace zeph {

// The power Pg (W): above 0 and up to kMaxPower (a file's 0 is a power not
// given, which the models fill in with the preferred one).
inline constexpr float kMaxPower = 1000.0f;
// The lower limit Flm (Hz) of the largest-excursion search: kMinFlm or more.
inline constexpr float kMinFlm = 20.0f;

}  // namespace zeph
