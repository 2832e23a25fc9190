#pragma once
// What the box models share about the box curves they write.
namespace zeph {

class clsLoudspeaker;
struct ModelSession;

// Language strings of the port curves' captions: the word for a port and
// the suffix of its phase curve.
inline constexpr int kPortWordString = 82;
inline constexpr int kPhaseSuffixString = 83;

// The driver's measured curves on the grid.
struct MeasuredShapes {
    const float *response, *phase, *impedance, *angle;
};

// The measured response, response phase, impedance and impedance phase that
// `driver` holds; they stay valid as long as the driver does.
MeasuredShapes DriverMeasuredShapes(const clsLoudspeaker& driver);

// The end of the curves of a box with one port or none: the box's own
// response and impedance curves stay hidden until the graphs show them, and
// the first port's curves are captioned "<port>" and "<port>- <phase>".
void HideBoxCurvesOnePortCaptions(ModelSession& s);

}  // namespace zeph
