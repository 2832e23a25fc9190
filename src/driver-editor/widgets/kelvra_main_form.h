#pragma once
// The main window of the driver program: the menu bar strip with the driver's
// name plate and the two language flags, the input panel with its three
// tabs, help pane and button row (scrolled by a bar at the left edge when the
// window is too low), and the graph panel with the off-axis angle box and the
// graph. The window shows the session's state and forwards the user's
// commands to the program's procedures.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/control_place.h"
#include "driver-editor/procedures/kelvra_program.h"
#include "driver-editor/procedures/driver_wizard.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTextEdit;
class QToolButton;

namespace zeph {

class BodeGraphWidget;
class CustomMenu;
class GraphOutput;
class GraphListener;
class CurveViewPanel;
class DriverWizardPanel;
class ShellServices;
class WheelCatcher;

// The tabs' images and pages (kelvra_tabs.h).
class KelvraTabImage;
class KelvraTabPanel;

// The editor's modes as the Driver menu starts them.
enum class EditorMode { New, Measure, Modify };

// The window holds the input wizard: its two pages sit in tabs 0 and 1, its
// looks are shown on the window's own tabs, arrows and buttons, and the
// window answers what the wizard asks of it (WizardHost).
class KelvraMainForm : public QWidget, public WizardHost {
public:
    // `shell` opens the help page; it may be null (no help then).
    KelvraMainForm(KelvraSession& session, ShellServices* shell, QWidget* parent = nullptr);
    ~KelvraMainForm() override;

    KelvraSession& Session() { return session_; }

    // ---- Start-up steps of the window ------------------------------------
    // Menu bar, captions, menus idle, caption, help pane, placement, first
    // tab and graph set-up, in that order (the window is not shown yet).
    void PrepareStartUp();
    // Runs the start action (the command-line file, New, or the open dialog).
    void RunStartAction();

    // ---- Commands ----------------------------------------------------------
    void CaricaAltoparlante();
    void SalvaAltoparlante();
    void ProprietaCommand();
    // "Parameters from the impedance": the measurement wizard, with Fs, Zo,
    // Z12, F1 and F2 read from the imported impedance curve.
    void ParametriDaImpedenzaCommand();
    void PreferenzeCommand();
    void AiutoCommand();
    void InformazioniCommand();
    // The language flags: 0 English, 1 Italian.
    void FlagClicked(int index);
    // Opens tab 0, 1 or 2 (another index only brings the labels forward).
    void OpenTab(int index);
    // The help pane shown or hidden, and the button row moved with it.
    void ShowTips();
    void HideTips();
    // Writes the help text of field `index` into the pane (only while it shows).
    void ShowHelpFor(int index);
    // Shows the session's state again: menus, name plate, tabs, panels.
    void Refresh();
    // Applies the captions and tooltips of the current language.
    void InizializzaCaptions();

    // ---- The editor --------------------------------------------------------
    DriverWizardPanel& Editor() const { return *editor_; }
    // The Driver menu's New, Measure and Modify (the wizard unless replaced);
    // the pasted-parameter dialog.
    std::function<void(EditorMode)> StartWizard;
    std::function<void()> ImportaParametriDaTesto;

    // ---- WizardHost --------------------------------------------------------
    bool ShowProperties() override;
    void SetMenuBarEnabled(bool enabled) override;
    void SetMenus(const MenuStates& menus) override;
    void ImpostaMenu() override;
    void SetDriverNameCaption(const std::string& name) override;
    void ClearGraph() override;
    void RedrawCurves() override;
    void ForgetJoins() override;
    // Ok after "/c": the window closes, which saves the driver back.
    void CloseProgram() override { close(); }
    void DriverSetAside() override;
    void DriverBroughtBack() override;
    void DriverChanged() override;
    void NewDriverAccepted() override;
    bool HelpPaneOn() const override;
    void ShowFieldHelp(int field) override { ShowHelpFor(field); }
    // A wheel notch over the focused value box `field` (+1 or -1).
    std::function<void(int field, int rotation)> StepValueBox;
    // The field whose box last had the focus (set by the editor).
    int IndiceCampoAttivo = -1;

    // ---- Parts, for the editor and tests ---------------------------------
    CustomMenu* MenuBar() const { return menuBar_; }
    QAction* Action(const std::string& name) const;
    QMenu* Menu(int index) const { return menus_[index]; }
    QLabel* NamePlate() const { return lblNomeAltoparlante_; }
    QToolButton* Flag(int index) const { return flags_[index]; }
    QScrollBar* ScrollBar() const { return vScroll_; }
    QWidget* InputPanel() const { return picImmissioni_; }
    QWidget* GraphPanel() const { return picGrafico_; }
    QWidget* TabPanel(int index) const;
    QLabel* TabLabel(int index) const { return tabLabels_[index]; }
    KelvraTabImage* TabImage(int index) const { return tabImages_[index]; }
    QTextEdit* HelpPane() const { return rtbDescrizione_; }
    QPushButton* OkButton() const { return cmdOk_; }
    QPushButton* CancelButton() const { return cmdAnnulla_; }
    QPushButton* CalculateButton() const { return cmdCalcola_; }
    QToolButton* BackArrow() const { return imgBack_; }
    QToolButton* ForwardArrow() const { return imgForward_; }
    QLineEdit* AngleBox() const { return txtAngoloFuoriAsse_; }
    BodeGraphWidget* Graph() const { return graphWidget_; }
    // The graph's pictures, data table and properties dialog, as its pop-up menu runs them.
    GraphOutput& Output() const { return *graphOutput_; }
    CurveViewPanel* CurvesPanel() const { return curvesPanel_; }
    int OpenTabIndex() const { return session_.OpenTab; }

    // One wheel notch (+1 away from the user) with `underPointer` under the
    // mouse: scrolls the panel when the bar has the focus, steps the focused
    // level, delay or stepping value box when the pointer is over it.
    void WheelScroll(int rotation, QWidget* underPointer);

    // The texts of the splash and About window.
    static struct SplashOptions SplashTexts(const KelvraSession& session);

    // The window's placement in twips as the exit stores it.
    WindowGeometryTwips GeometryForExit() const;
    // Places the window by the start-up rules from the stored record.
    void PlaceAtStartUp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenuStrip();
    void BuildInputPanel();
    void BuildGraphPanel();
    void LayoutMenuStrip();
    void LayoutGraphPanel();
    void FormResize();
    void MoveButtonRow(bool tipsShown);
    void BuildEditor();
    // The wizard's looks on the window's tabs, arrows and buttons.
    void ShowWizardLook(const WizardLook& look);
    // The angle box's text taken by `taker` (CurveView::TakeAngle), and the
    // box and the window shown after it; false when the box holds no angle
    // and the command must stop.
    bool TakeWaitingAngle(AngleTaker taker = AngleTaker::Command);
    // The import items and panels: offered with the Driver menu, not while
    // an edit is open.
    void ShowImportsOffered();
    // The title's "*": whether the driver has unsaved changes.
    void ShowModifiedMark();

    KelvraSession& session_;
    ShellServices* shell_;

    QWidget* picMenu_ = nullptr;
    CustomMenu* menuBar_ = nullptr;
    std::array<QMenu*, 3> menus_{};
    std::map<std::string, QAction*> actions_;
    QLabel* imgNomeAltoparlante_ = nullptr;
    QLabel* lblNomeAltoparlante_ = nullptr;
    std::array<QToolButton*, 2> flags_{};

    QScrollBar* vScroll_ = nullptr;
    QWidget* picImmissioni_ = nullptr;
    QLabel* lblCaptionParametri_ = nullptr;
    std::array<KelvraTabImage*, 3> tabImages_{};
    std::array<QLabel*, 3> tabLabels_{};
    std::array<KelvraTabPanel*, 3> tabPanels_{};
    DriverWizardPanel* editor_ = nullptr;
    int tabOpenings_ = 0;  // the wizard's tab openings already followed
    QTextEdit* rtbDescrizione_ = nullptr;
    std::optional<int> helpShown_;  // the field whose help the pane shows
    QPushButton* cmdAnnulla_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCalcola_ = nullptr;
    QToolButton* imgBack_ = nullptr;
    QToolButton* imgForward_ = nullptr;
    CurveViewPanel* curvesPanel_ = nullptr;

    QWidget* picGrafico_ = nullptr;
    QLabel* lblCaptionGrafico_ = nullptr;
    QLabel* lblAngoloFuoriAsse_ = nullptr;
    QLineEdit* txtAngoloFuoriAsse_ = nullptr;
    BodeGraphWidget* graphWidget_ = nullptr;
    std::unique_ptr<GraphOutput> graphOutput_;
    WheelCatcher* wheel_ = nullptr;
    std::unique_ptr<GraphListener> listener_;
    bool closing_ = false;
    // The menus as they stood when the editor started: its Cancel puts them back.
    std::optional<KelvraMenuState> menusBeforeEdit_;
};

// Rounds the window's corners on the sides given (a window region; radius
// in twips). The splash window calls it on every resize with 240 and all
// four sides.
void ArrotondaAngoli(QWidget* form, double radiusTwips, bool top, bool bottom, bool left, bool right);

}  // namespace zeph
