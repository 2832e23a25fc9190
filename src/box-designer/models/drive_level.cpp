/*
 * Restores the generator drive level from the preferences when the record lacks its power or its
 * voltage.
 */
#include "box-designer/models/drive_level.h"

#include "data/project_record.h"
#include "box-designer/models/model_session.h"

namespace zeph {

bool DriveLevelMissing(const ModelSession& s) { return !(s.SlotNumber(slot::Vg) != 0 && s.SlotNumber(slot::Pg) != 0); }

void RestoreDriveLevel(ModelSession& s) {
    if (!DriveLevelMissing(s)) return;
    s.Slot(slot::Pg) = s.Environment.at(setting::PgPredefinito);
    // Vg is derived from the restored Pg, so the two slots agree.
    s.Slot(slot::Vg) = Variant(TensioneDaPotenza(s.SlotNumber(slot::Pg)));
}

}  // namespace zeph
