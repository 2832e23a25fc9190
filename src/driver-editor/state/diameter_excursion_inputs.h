#pragma once
// The two inputs beside the D and Xmx boxes of the parameter panel: the
// diaphragm area Sd in place of the diameter, and the voice-coil and gap
// heights in place of the excursion.
#include "driver-editor/state/parameter_fields.h"

namespace zeph {

class clsLoudspeaker;

// Effective diameter in mm from the diaphragm area in cm^2:
// 2 * sqrt(Sd / pi) * 10, with pi the single-precision 3.141593.
float DiameterFromArea(float sdSquareCm);

// Maximum linear excursion in mm from the voice-coil height Hb and the gap
// height Ht: |Hb - Ht| / 2.
float ExcursionFromHeights(float hb, float ht);

// The decimals the Sd input shows the area in cm^2 with (1 mm^2).
inline constexpr int kAreaDecimals = 2;

// Applies an entered Sd: when it is above 0, the D box shows the diameter
// with 2 decimals and the driver takes Sd (parameter 30). Returns false, with
// nothing changed, for an Sd of 0 or less.
bool ApplyAreaInput(ParameterFields& fields, clsLoudspeaker& driver, float sdSquareCm);

// Keeps the driver's area with the diameter just stored from the D box;
// `previousD` is the diameter the driver held before. The area stays when it
// is above 0 and the diameter did not change, or when the diameter is the one
// the Sd input wrote for that area. Any other diameter, and a driver without
// an area, takes the area of the diameter (round, or Width x D for a
// non-round diaphragm): an area left from another diameter would reach the
// saved file and every box design made from it.
void AreaFollowsDiameter(clsLoudspeaker& driver, float previousD);

// Applies entered heights: when both are above 0 the Xmx box shows the
// excursion with 1 decimal; no driver parameter changes. Returns false, with
// nothing changed, when either height is 0 or less.
bool ApplyHeightsInput(ParameterFields& fields, float hb, float ht);

}  // namespace zeph
