#include "box-designer/models/box_models.h"

namespace zeph {

const BoxModelTable& BoxModels() {
    // Each box model's file puts its procedures into its entry here.
    static const BoxModelTable table{{
        {CalcolaChiusa, CalcolaAllineamentoChiusa, SealedActiveFilterChanged, SealedActiveFilterChanged,
         SealedTotalsChanged},  // 0 sealed
        {CalcolaReflex, CalcolaAllineamentoReflex},  // 1 vented
        {CalcolaSimmetrico, CalcolaAllineamentoSimmetrico},  // 2 symmetric band-pass
        {CalcolaDoppioReflex, CalcolaAllineamentoDoppioReflex},  // 3 double-reflex band-pass
    }};
    return table;
}

}  // namespace zeph
