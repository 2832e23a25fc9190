#pragma once
// The input panel of the driver program's main window: the tabs (driver
// data sheet, Thiele/Small parameters, and a page for the curves view),
// the parameter boxes with their key filter and stepping, the lock images and
// the wizard's arrows and buttons. The panel is the EditorView of the
// DriverWizard it owns; the main window hands over its driver objects and
// implements WizardHost.
//
// Wiring in the main window:
//   DriverWizardPanel panel(ctx, DriverSlots{Altoparlante, AltoparlanteBackup,
//                           AltoparlantePresente, AltoparlanteConfermato}, host);
//   panel.SetCurvesPage(curveTabWidget);
//   New / Measure / Modify:  panel.Wizard().Nuovo() / Misura() / Modifica()
//   after a driver is opened: panel.Wizard().DriverLoaded()
//   paste command:            ShowPasteParametersDialog(ctx, mainWindow)
#include <QFrame>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <memory>

#include "driver-editor/procedures/driver_wizard.h"

class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace zeph {

class DriverWizardPanel : public QWidget, public EditorView {
    Q_OBJECT
public:
    DriverWizardPanel(ProgramContext& ctx, DriverSlots driverSlots, WizardHost& host, QWidget* parent = nullptr);
    ~DriverWizardPanel() override;

    DriverWizard& Wizard() { return *wizard_; }
    // The page of tab 0 or 1, handed to a window that draws the tabs itself;
    // the panel's own tab bar and button row are then left hidden and the
    // window mirrors the looks (LookShown) on its own tabs and buttons.
    QWidget* TakePage(int tab);
    // Called after every change of the looks, once the panel shows them.
    std::function<void(const WizardLook&)> LookShown;
    // The help pane is emptied (DisabilitaPagine).
    std::function<void()> HelpCleared;
    // False: the wheel over a stepping box does not step it here (the window's
    // wheel catcher decides), it is only kept from scrolling anything.
    void SetWheelSteps(bool steps) { wheelSteps_ = steps; }
    // Small type and narrow boxes, so that the two pages fit the main
    // window's input panel.
    void MakeCompact();
    // The curves tab's page (tab 2), made by the main window.
    void SetCurvesPage(QWidget* page);
    // Captions from the current language (also after a language switch).
    void InizializzaCaptions();
    // The window's off-axis angle box serves as the field kFieldOffAxisAngle:
    // what the calculator and the panels read and write there is the box on
    // screen. The window keeps its own key handling of the box.
    void AttachOffAxisBox(QLineEdit* box);

    // ---- ParameterFields over the boxes -------------------------------------------
    bool HasField(int field) const override;
    std::string Text(int field) const override;
    void SetText(int field, const std::string& text) override;
    bool IsEnabled(int field) const override;
    void SetEnabled(int field, bool enabled) override;
    int TypeIndex() const override;
    void SetTypeIndex(int index) override;
    void SetTypeListEnabled(bool enabled) override;
    int CoilIndex() const override;
    void FillCoilList(CoilList items) override;
    void SetCoilIndex(int index) override;
    void SetCoilListEnabled(bool enabled) override;
    bool SpecsPanelEnabled() const override;

    // ---- EditorView -----------------------------------------------------------------
    void ShowLook(const WizardLook& look) override;
    void SetMark(int field, FieldMark mark) override;
    void SetFocus(int field) override;
    void SetDerived(int field, bool derived) override;
    void ClearHelp() override {
        if (HelpCleared) HelpCleared();
    }

    // ---- Controls, for tests and the main window -----------------------------------------
    QLineEdit* Box(int field) const;
    FieldMark Mark(int field) const;
    // Whether the box shows its value as derived.
    bool IsShownDerived(int field) const;
    QWidget* PanelWidget(EditorPanel panel) const { return panels_[static_cast<int>(panel)]; }
    QPushButton* CalcolaButton() const { return calcola_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* AnnullaButton() const { return annulla_; }
    QToolButton* BackArrow() const { return back_; }
    QToolButton* ForwardArrow() const { return forward_; }
    QToolButton* LockImage(int i) const { return locks_[i]; }
    QToolButton* StepButton(int field, int direction) const;
    QPushButton* SdButton() const { return inputSd_; }
    QPushButton* HbHtButton() const { return inputHbHt_; }
    QComboBox* TypeList() const { return type_; }
    QComboBox* CoilListBox() const { return coils_; }
    QTabBar* Tabs() const { return tabs_; }
    QStackedWidget* Pages() const { return pages_; }
    // The box asked for the focus last (the focus itself needs an active window).
    int FocusRequest() const { return focusRequest_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddBox(QWidget* panel, QGridLayout* grid, int row, int field, const QString& caption,
                      bool steppable);
    QFrame* MakePanel(EditorPanel panel, const QString& heading, QWidget* parent);
    // Compact pages: each parameter caption wider than its room takes two lines.
    void WrapLongCaptions();
    bool FilterKey(int field, QLineEdit* box, QKeyEvent* key);
    // The box's colours: its mark, and a derived value's text colour.
    void ShowColours(int field);

    ProgramContext& ctx_;
    std::map<int, QLineEdit*> boxes_;
    QLineEdit* offAxisBox_ = nullptr;
    std::map<int, QLabel*> labels_;
    bool compact_ = false;
    // The whole text of each box that shows its value short.
    std::map<int, QString> wholeTexts_;
    std::map<int, bool> enabled_;
    std::map<int, FieldMark> marks_;
    std::set<int> derived_;
    std::map<std::pair<int, int>, QToolButton*> steps_;
    std::array<QFrame*, kPanelCount> panels_{};
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* curvesHolder_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* coils_ = nullptr;
    // What the coil list was last filled with, to fill it again in another language.
    CoilList coilItems_ = CoilList::SingleCoilOnly;
    QLabel* typeLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* text2Label_ = nullptr;
    QPushButton* inputSd_ = nullptr;
    QPushButton* inputHbHt_ = nullptr;
    std::array<QToolButton*, 2> locks_{};
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QPushButton* calcola_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    WizardLook look_;
    int focusRequest_ = -1;
    bool mirroring_ = false;
    bool wheelSteps_ = true;
    ValuePopup popup_;
    std::unique_ptr<DriverWizard> wizard_;
};

}  // namespace zeph
