#pragma once
// The drive level that the box curves need.
namespace zeph {

struct ModelSession;

// When the record holds no generator power Pg (slot 92) or no generator
// voltage Vg (slot 95), puts the preferred power back into Pg and its voltage
// into Vg. Nothing else of the preferences (Flm, Ra, Ma) is touched: the
// user's lower excursion limit and the configuration stay as they are.
void RestoreDriveLevel(ModelSession& s);
// Whether the record holds no generator power or no generator voltage, so
// that RestoreDriveLevel would put the preferred one back.
bool DriveLevelMissing(const ModelSession& s);

}  // namespace zeph
