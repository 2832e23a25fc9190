#pragma once
// The graph properties dialog on screen (frmBodeGraphPreferences): a modal
// QDialog laid out in twips, that shows a BodeGraphPreferences
// state and forwards every pick, tick and entry to it. ShowProperties runs
// one whole edit of a graph: fill, show, and apply on OK.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "graph/model/bode_graph.h"
#include "graph/model/graph_preferences.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zeph {

// The colour chooser: returns the chosen colour, or `initial` when cancelled.
using ColorChooser = std::function<std::int32_t(std::int32_t initial, QWidget* parent)>;
// QColorDialog, starting at the given colour.
std::int32_t ChooseColorWithDialog(std::int32_t initial, QWidget* parent);

class frmBodeGraphPreferences : public QDialog {
public:
    frmBodeGraphPreferences(BodeGraphPreferences& state, ColorChooser chooser, QWidget* parent = nullptr);

    // Shows the state: every control's items, selection, text, colours,
    // visibility and enabled state, and the window's caption and height.
    void Refresh();

    BodeGraphPreferences& State() { return state_; }

    // Controls, for tests.
    QComboBox* FreqMinList() const { return cmbFreqMin_; }
    QComboBox* FreqRangeList() const { return cmbFreqRange_; }
    QComboBox* PenDownList() const { return cmbPenDown_; }
    QComboBox* PenUpList() const { return cmbPenUp_; }
    QComboBox* SmoothingList() const { return cmbSmoothing_; }
    QRadioButton* GridOption(int i) const { return optGriglia_[static_cast<unsigned>(i)]; }
    QCheckBox* TitleCheck() const { return chkTitolo_; }
    QCheckBox* ScaleCheck() const { return chkScale_; }
    QLabel* Swatch(int swatch) const { return lblColore_[static_cast<unsigned>(swatch - kFirstSwatch)]; }
    QPushButton* OkButton() const { return command1_; }
    QPushButton* CancelButton() const { return command2_; }
    // Row controls of a curve; null when the curve has no row.
    QCheckBox* ShownCheck(int curve) const;
    QLineEdit* CaptionBox(int curve) const;
    QLineEdit* WidthBox(int curve) const;
    QComboBox* YMinList(int curve) const;
    QComboBox* YRangeList(int curve) const;
    QCheckBox* PermanentCheck(int curve) const;
    QCheckBox* SmoothedCheck(int curve) const;
    int TwipsToPixelsX(double twips) const;
    int TwipsToPixelsY(double twips) const;

    void reject() override;
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowWidgets {
        QCheckBox* shown = nullptr;
        QLineEdit* caption = nullptr;
        QLineEdit* width = nullptr;
        QCheckBox* permanent = nullptr;
        QComboBox* yMin = nullptr;
        QComboBox* yRange = nullptr;
        QCheckBox* smoothed = nullptr;
    };

    void Build();
    void BuildRow(int curve);
    void SwatchClicked(int swatch);
    QRect Twips(double x, double y, double w, double h) const;

    BodeGraphPreferences& state_;
    ColorChooser chooser_;
    double twipsPerPixelX_ = 15;
    double twipsPerPixelY_ = 15;
    bool closing_ = false;

    std::array<QRadioButton*, 3> optGriglia_{};
    std::array<QLabel*, 3> lblGriglia_{};
    QLabel* lblFrame1_ = nullptr;
    QLabel* lblFrame2_ = nullptr;
    QLabel* lblFrame3_ = nullptr;
    QCheckBox* chkTitolo_ = nullptr;
    QCheckBox* chkScale_ = nullptr;
    QCheckBox* chkGradiente_ = nullptr;
    QLabel* lblTitoloVisibile_ = nullptr;
    QLabel* lblScaleVisibile_ = nullptr;
    QLabel* lblGradienteVisibile_ = nullptr;
    QComboBox* cmbFreqMin_ = nullptr;
    QComboBox* cmbFreqRange_ = nullptr;
    QComboBox* cmbPenDown_ = nullptr;
    QComboBox* cmbPenUp_ = nullptr;
    QComboBox* cmbSmoothing_ = nullptr;
    QLabel* lblFreqMin_ = nullptr;
    QLabel* lblFreqRange_ = nullptr;
    QLabel* lblPenDown_ = nullptr;
    QLabel* lblPenUp_ = nullptr;
    QLabel* lblSmoothing_ = nullptr;
    std::array<QLabel*, kSwatchCount> lblColore_{};
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QLineEdit* txtTitle_ = nullptr;
    QLabel* lblCurva_ = nullptr;
    QLabel* lblSpessore_ = nullptr;
    QLabel* lblPermanent_ = nullptr;
    QLabel* lblYMin_ = nullptr;
    QLabel* lblYRange_ = nullptr;
    QLabel* lblSmth_ = nullptr;
    std::array<RowWidgets, kGraphCurves> rows_{};
};

// What an edit needs of the program: the beep for a corrected width, the
// colour chooser, and the shared failure flag that a confirmed edit clears.
struct PropertiesServices {
    std::function<void()> beep;
    ColorChooser chooseColor;
    bool* erroreCalcolo = nullptr;
};

// ShowProperties: fills the dialog from the graph, centres it over `over`,
// shows it modal and, when the user confirms, applies the values, marks the
// curves changed, raises PropertiesChanged and redraws. Cancel or closing
// leaves the graph as it was. True when the values were applied.
bool ShowProperties(BodeGraph& graph, QWidget* over, const PropertiesServices& services = {});

}  // namespace zeph
