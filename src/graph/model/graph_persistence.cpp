// The graph's properties file and its property bag.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/files.h"
#include "common/rounding.h"
#include "graph/model/bode_graph.h"
#include "graph/model/properties_file.h"
#include "graph/model/property_bag.h"

namespace zeph {

// ---------------------------------------------------------------------------
// Properties file

void BodeGraph::PropertiesFile(const std::string& path) {
    // The file is loaded at once. An empty path loads nothing and counts as success.
    settings_.PropertiesFile = path;
    Notify("PropertiesFile");
    LoadProperties();
}

bool BodeGraph::SaveProperties() {
    // Cleared first, so after a success it is always empty.
    lastPropertiesError_.clear();
    if (settings_.PropertiesFile.empty()) return true;
    const std::string text = FormatGraphProperties(settings_, curves_, rangeColor_);
    std::string error;
    // The saved name is the property plus ".prs". Settings, curves and range colour go into one
    // text, written atomically.
    if (!WriteFileAtomic(settings_.PropertiesFile + ".prs", text, &error)) {
        lastPropertiesError_ = error;
        return false;
    }
    return true;
}

bool BodeGraph::LoadProperties() {
    lastPropertiesError_.clear();
    if (settings_.PropertiesFile.empty()) return true;
    const std::string path = settings_.PropertiesFile + ".prs";
    std::string text;
    std::string error;
    if (!ReadTextFile(path, text, &error)) {
        lastPropertiesError_ = error;
        return false;
    }
    // Everything is read into copies and applied only when the whole file is good.
    GraphSettings settings = settings_;
    std::array<GraphCurve, kGraphCurves> curves = curves_;
    std::int32_t rangeColor = rangeColor_;
    if (!ParseGraphProperties(text, settings, curves, rangeColor, error)) {
        lastPropertiesError_ = path + ": " + error;
        return false;
    }
    settings_ = std::move(settings);
    curves_ = std::move(curves);
    rangeColor_ = rangeColor;
    // The axis may have changed: the pen limits are clamped to it again.
    ImpostaPenna(static_cast<std::int32_t>(RoundHalfEven(settings_.PenDown)),
                 static_cast<std::int32_t>(RoundHalfEven(settings_.PenUp)));
    // Loaded values may change the cursor colour, so the widget is told to update it.
    ViewChanged(GraphPart::CursorLine);
    // Marks the curves as changed, so the next redraw takes a trace of each drawn permanent curve.
    settings_.CurvesChangedFlag = true;
    return true;
}

// ---------------------------------------------------------------------------
// Property bag

namespace {

// Default curve colours, picked by DefaultsOf through (i + 1) % 9: curve 0 takes entry 1, curve 8
// entry 0, curve 9 entry 1 again.
constexpr std::int32_t kBagPalette[9] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                         0x800080, 0x008080, 0xC0C0C0, 0x808080};

// Defaults of one curve's properties, used both as the write defaults and as the read defaults, so
// both sides agree on them.
struct CurveDefaults {
    std::int32_t color;
    std::int16_t style;
    const char* unit;
    float yMin;
    float yRange;
    bool emptyScaleMode;  // the "dB" group stores its scale mode with an empty default
};

// Curves 0 and 4 get "dB" with YMin 50 and YRange 50. Curves 2 and 6 get "ohm" with 0 and 100. All
// others keep "deg" with -180 and 180. Style is 0 up to index 9 and 2 above it.
CurveDefaults DefaultsOf(int i) {
    CurveDefaults d{kBagPalette[(i + 1) % 9], static_cast<std::int16_t>(i <= 9 ? 0 : 2), "deg", -180, 180, false};
    if (i == 0 || i == 4) {
        d.unit = "dB";
        d.yMin = 50;
        d.yRange = 50;
        d.emptyScaleMode = true;
    } else if (i == 2 || i == 6) {
        d.unit = "ohm";
        d.yMin = 0;
        d.yRange = 100;
    }
    return d;
}

// Key("CurveColor(", 3) gives "CurveColor(3)".
std::string Key(const char* prefix, int i) { return std::string(prefix) + std::to_string(i) + ")"; }

// Writes a 32-bit property as an int Variant, in the same form as the reader's defaults.
Variant Long(std::int32_t v) { return Variant(static_cast<int>(v)); }

// Readers that convert a stored value to the field's type; a value that the
// field cannot hold gives the default.
class BagReader {
public:
    explicit BagReader(const PropertyBag& bag) : bag_(bag) {}
    bool Bool(std::string_view key, bool def) const { return bag_.ReadProperty(key, Variant(def)).toBool(); }
    // Accepts only a finite value that lies within half a unit of the int32 range. For example,
    // 3e9 or NaN gives def instead of overflowing.
    std::int32_t Long(std::string_view key, std::int32_t def) const {
        const Variant v = bag_.ReadProperty(key, Variant(static_cast<int>(def)));
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < std::numeric_limits<std::int32_t>::min() - 0.5 ||
            d >= std::numeric_limits<std::int32_t>::max() + 0.5)
            return def;
        return v.toInteger();
    }
    // Narrows the Long result: 40000 falls outside -32768..32767 and gives def.
    std::int16_t Integer(std::string_view key, std::int16_t def) const {
        const std::int32_t v = Long(key, def);
        return v < -32768 || v > 32767 ? def : static_cast<std::int16_t>(v);
    }
    // A non-finite value, or one beyond the largest float (such as 1e39), gives def, so the cast
    // never overflows.
    float Single(std::string_view key, float def) const {
        const double d = bag_.ReadProperty(key, Variant(def)).toDouble();
        return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : def;
    }
    // Any stored value is taken as text. There is no range to check.
    std::string Text(std::string_view key, const std::string& def) const {
        return bag_.ReadProperty(key, Variant(def)).toText();
    }

private:
    const PropertyBag& bag_;
};

}  // namespace

// Each property is written with its stored value and a default. The defaults match those
// ReadProperties uses, except where the call gives an empty Variant.
void BodeGraph::WriteProperties(PropertyBag& bag) const {
    const GraphSettings& s = settings_;
    bag.WriteProperty("GradientBackGround", Variant(s.GradientBackground), Variant(false));
    bag.WriteProperty("BackColor", Long(s.BackColor), Long(16777215));
    bag.WriteProperty("GraphBackColor", Long(s.GraphBackColor), Long(16777215));
    bag.WriteProperty("GridColor", Long(s.GridColor), Long(0));
    bag.WriteProperty("GridFineColor", Long(s.GridFineColor), Long(11184810));
    bag.WriteProperty("GridStyle", Long(s.GridStyle), Variant());
    bag.WriteProperty("ScaleVisible", Variant(s.ScaleVisible), Variant(true));
    bag.WriteProperty("Title", Variant(s.Title), Variant(name_));
    bag.WriteProperty("PrintTitle", Variant(s.PrintTitle), Variant(name_));
    bag.WriteProperty("TitleColor", Long(s.TitleColor), Long(14483456));
    bag.WriteProperty("TitleVisible", Long(s.TitleVisible), Variant(true));
    bag.WriteProperty("xMin", Variant(s.xMin), Variant(20.0f));
    bag.WriteProperty("xRange", Variant(s.xRange), Variant(3.0f));
    bag.WriteProperty("CursorColor", Long(s.CursorColor), Long(204));
    bag.WriteProperty("PropertiesFile", Variant(s.PropertiesFile), Variant(std::string()));
    bag.WriteProperty("Transparent", Variant(s.Transparent), Variant(std::string()));
    bag.WriteProperty("Picture", Variant(picture_), Variant());
    bag.WriteProperty("xAxisCaption", Variant(s.xAxisCaption), Variant(std::string("Freq.")));
    bag.WriteProperty("EnableSmoothing", Variant(s.EnableSmoothing), Variant(false));
    bag.WriteProperty("EnableGradient", Variant(s.EnableGradient), Variant(false));
    bag.WriteProperty("Smoothing", Long(s.Smoothing), Long(3));
    bag.WriteProperty("EnableCursor", Variant(s.EnableCursor), Variant(false));
    bag.WriteProperty("EnableCurvesPermanent", Variant(s.EnableCurvesPermanent), Variant(false));
    bag.WriteProperty("EnableCurvesCaptionChange", Variant(s.EnableCurvesCaptionChange), Variant(false));
    bag.WriteProperty("EnableCurvesColorChange", Variant(s.EnableCurvesColorChange), Variant(false));
    bag.WriteProperty("EnablePenUp", Variant(s.EnablePenUp), Variant(false));
    bag.WriteProperty("EnablePenDown", Variant(s.EnablePenDown), Variant(false));
    bag.WriteProperty("EnableScaleChange", Variant(s.EnableScaleChange), Variant(false));
    bag.WriteProperty("EnableColorsChange", Variant(s.EnableColorsChange), Variant(false));
    bag.WriteProperty("EnableTitleChange", Variant(s.EnableTitleChange), Variant(false));
    bag.WriteProperty("ToolBox", Variant(s.ToolBox), Variant(true));
    bag.WriteProperty("RangeColor", Long(rangeColor_), Long(65280));
    // The top of the frequency axis, xMin times 10 to the xRange: with the defaults 20 and 3 it is
    // 20000, which is PenUp's default.
    const float axisTop = static_cast<float>(static_cast<double>(s.xMin) * std::pow(10.0, s.xRange));
    bag.WriteProperty("PenUp", Variant(s.PenUp), Variant(axisTop));
    bag.WriteProperty("PenDown", Variant(s.PenDown), Variant(s.xMin));
    for (int i = 0; i < kGraphCurves; ++i) {
        const GraphCurve& c = curves_[static_cast<unsigned>(i)];
        const CurveDefaults d = DefaultsOf(i);
        bag.WriteProperty(Key("CurveColor(", i), Long(c.Color), Long(d.color));
        bag.WriteProperty(Key("CurveStyle(", i), Long(c.Style), Long(d.style));
        bag.WriteProperty(Key("CurveEnabled(", i), Variant(c.Enabled), Variant(false));
        bag.WriteProperty(Key("CurveAutoscale(", i), Variant(c.Autoscale), Variant(false));
        bag.WriteProperty(Key("CurveVisible(", i), Variant(c.Visible), Variant(false));
        // Curves 0 and 4 store their scale mode against an empty default rather than 0.
        bag.WriteProperty(Key("CurveScaleMode(", i), Long(c.ScaleMode), d.emptyScaleMode ? Variant() : Long(0));
        bag.WriteProperty(Key("CurveYRange(", i), Variant(c.YRange), Variant(d.yRange));
        bag.WriteProperty(Key("CurveYMin(", i), Variant(c.YMin), Variant(d.yMin));
        bag.WriteProperty(Key("CurveUDM(", i), Variant(c.UDM), Variant(std::string(d.unit)));
        bag.WriteProperty(Key("CurveCaption(", i), Variant(c.Caption), Variant("Curva-" + std::to_string(i)));
        bag.WriteProperty(Key("CurveWidth(", i), Long(c.Width), Long(1));
        bag.WriteProperty(Key("EnableScale(", i), Variant(c.EnableScale), Variant(false));
        bag.WriteProperty(Key("EnableSmoothing(", i), Variant(c.EnableSmoothing), Variant(false));
        bag.WriteProperty(Key("Smooted(", i), Variant(c.Smoothed), Variant(false));
        bag.WriteProperty(Key("EnablePenUp(", i), Variant(c.EnablePenUp), Variant(false));
        bag.WriteProperty(Key("EnablePenDown(", i), Variant(c.EnablePenDown), Variant(false));
        bag.WriteProperty(Key("PenUp(", i), Variant(c.PenUp), Variant(false));
        bag.WriteProperty(Key("PenDown(", i), Variant(c.PenDown), Variant(false));
    }
}

// Reads straight into the live settings and curves, unlike LoadProperties, which works on copies.
// At the end the named properties file, if any, is loaded over what the bag gave.
void BodeGraph::ReadProperties(const PropertyBag& bag) {
    const BagReader r(bag);
    GraphSettings& s = settings_;
    s.GradientBackground = r.Bool("GradientBackGround", false);
    s.BackColor = r.Long("BackColor", 16777215);
    s.GraphBackColor = r.Long("GraphBackColor", 16777215);
    s.GridStyle = r.Long("GridStyle", 0);
    // A value that fails validation falls back to its default, here grid style 0.
    if (!ValidGraphGridStyle(s.GridStyle)) s.GridStyle = 0;
    s.GridColor = r.Long("GridColor", 0);
    s.GridFineColor = r.Long("GridFineColor", 11184810);
    s.ScaleVisible = r.Bool("ScaleVisible", true);
    s.Title = r.Text("Title", name_);
    s.PrintTitle = r.Text("PrintTitle", name_);
    s.TitleColor = r.Long("TitleColor", 14483456);
    s.TitleVisible = r.Integer("TitleVisible", -1);
    s.xMin = r.Single("xMin", 20);
    // xMin is validated before xRange is read, because ValidGraphXRange checks xRange against it.
    if (!ValidGraphXMin(s.xMin)) s.xMin = 20;
    s.xRange = r.Single("xRange", 3);
    if (!ValidGraphXRange(s.xMin, s.xRange)) s.xRange = 3;
    s.CursorColor = r.Long("CursorColor", 204);
    s.PropertiesFile = r.Text("PropertiesFile", std::string());
    s.Transparent = r.Bool("Transparent", false);
    s.xAxisCaption = r.Text("xAxisCaption", "Freq.");
    s.EnableSmoothing = r.Bool("EnableSmoothing", false);
    s.EnableGradient = r.Bool("EnableGradient", false);
    s.Smoothing = r.Long("Smoothing", 3);
    if (!ValidGraphSmoothing(s.Smoothing)) s.Smoothing = 3;
    s.EnableCursor = r.Bool("EnableCursor", false);
    s.EnableCurvesPermanent = r.Bool("EnableCurvesPermanent", false);
    s.EnableCurvesCaptionChange = r.Bool("EnableCurvesCaptionChange", false);
    s.EnableCurvesColorChange = r.Bool("EnableCurvesColorChange", false);
    s.EnablePenUp = r.Bool("EnablePenUp", false);
    s.EnablePenDown = r.Bool("EnablePenDown", false);
    s.EnableScaleChange = r.Bool("EnableScaleChange", false);
    s.EnableColorsChange = r.Bool("EnableColorsChange", false);
    s.EnableTitleChange = r.Bool("EnableTitleChange", false);
    s.ToolBox = r.Bool("ToolBox", true);
    // The tool box visibility may have changed, so the widget is told.
    ViewChanged(GraphPart::ToolBox);
    rangeColor_ = r.Long("RangeColor", 65280);
    // The pen defaults come from the validated xMin and xRange, so they must be read after them.
    const float penDown = r.Single("PenDown", s.xMin);
    const float penUp =
        r.Single("PenUp", static_cast<float>(static_cast<double>(s.xMin) * std::pow(10.0, s.xRange)));
    s.PenDown = penDown;
    s.PenUp = penUp;
    // Rounds half to even (20.5 becomes 20, 21.5 becomes 22). The result is clamped to ±2e9 before
    // the int32 cast, so that a huge float cannot overflow it. ImpostaPenna then fits the limits
    // to the axis.
    ImpostaPenna(static_cast<std::int32_t>(std::clamp(RoundHalfEven(penDown), -2e9, 2e9)),
                 static_cast<std::int32_t>(std::clamp(RoundHalfEven(penUp), -2e9, 2e9)));
    ViewChanged(GraphPart::CursorLine);
    for (int i = 0; i < kGraphCurves; ++i) {
        GraphCurve& c = curves_[static_cast<unsigned>(i)];
        const CurveDefaults d = DefaultsOf(i);
        c.Color = r.Long(Key("CurveColor(", i), d.color);
        c.Style = r.Integer(Key("CurveStyle(", i), d.style);
        c.Enabled = r.Bool(Key("CurveEnabled(", i), false);
        c.Autoscale = r.Bool(Key("CurveAutoscale(", i), false);
        c.Visible = r.Bool(Key("CurveVisible(", i), false);
        c.ScaleMode = r.Long(Key("CurveScaleMode(", i), 0);
        c.YRange = r.Single(Key("CurveYRange(", i), d.yRange);
        c.YMin = r.Single(Key("CurveYMin(", i), d.yMin);
        c.UDM = r.Text(Key("CurveUDM(", i), d.unit);
        c.Caption = r.Text(Key("CurveCaption(", i), "Curva-" + std::to_string(i));
        c.Width = r.Integer(Key("CurveWidth(", i), 1);
        // A stored width below 1 is raised to 1.
        if (c.Width < 1) c.Width = 1;
        c.EnableScale = r.Bool(Key("EnableScale(", i), false);
        c.EnableSmoothing = r.Bool(Key("EnableSmoothing(", i), false);
        c.Smoothed = r.Bool(Key("Smooted(", i), false);
        c.EnablePenUp = r.Bool(Key("EnablePenUp(", i), false);
        c.EnablePenDown = r.Bool(Key("EnablePenDown(", i), false);
        c.PenUp = r.Bool(Key("PenUp(", i), false);
        c.PenDown = r.Bool(Key("PenDown(", i), false);
        // Each curve's fixed Y cursor may have a new colour or value, so the widget is told for
        // that index.
        ViewChanged(GraphPart::FixedYCursor, i);
    }
    // The properties file overrides the bag. If the load fails, the bag's values stay and the
    // error is kept in lastPropertiesError_.
    LoadProperties();
}

}  // namespace zeph
