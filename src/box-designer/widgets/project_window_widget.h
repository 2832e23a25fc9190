#pragma once
// The project window's widget: shows the state of ProjectWindow (the box
// type, alignment and absorbent lists, the twenty panel rows, the drive-level
// boxes, the OK image and the focus frame) and forwards the user's events to
// the window's procedures. It mirrors the state with its signals blocked
// after every event it forwards and after every event the program handled,
// so that changes made by the models or other windows show as well.
#include <QWidget>
#include <array>
#include <string>

#include "platform/caption_drag.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zeph {

struct ProjectSession;
struct KeyOutcome;
class ImageButton;
class FocusFrameOverlay;
class SystemPicture;
class WheelCatcher;

class ProjectWindowWidget : public QWidget {
    Q_OBJECT
public:
    ProjectWindowWidget(ProjectSession& session, QWidget* parent = nullptr);

    // Shows the state as it stands.
    void Sync();

    // For tests and tools: the controls.
    QLineEdit* ValueBox(int field) const { return txtValue_[static_cast<std::size_t>(field)]; }
    QLabel* RowCaption(int field) const { return lblVar_[static_cast<std::size_t>(field)]; }
    QWidget* PlusButton(int field) const;
    QWidget* MinusButton(int field) const;
    QWidget* OkButton() const;
    QComboBox* TypeList() const { return cmbFunzionamento_; }
    QComboBox* AlignmentList() const { return cmbAllineamento_; }
    // The absorbent list of chamber or box 1 or 2.
    QComboBox* AbsorbentList(int chamber) const { return chamber == 1 ? cmbAssorbente1_ : cmbAssorbente2_; }
    QRadioButton* EmptyOption() const { return optVuota_; }
    QRadioButton* FullOption() const { return optPiena_; }
    QLineEdit* PowerBox() const { return txtPg_; }
    QLineEdit* LowerLimitBox() const { return txtFlm_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int FieldOf(const QObject* object) const;
    void PlaceGraphOptions();

    bool ValueBoxKey(int field, QKeyEvent* key);
    bool DriveBoxKey(QLineEdit* box, QKeyEvent* key);
    // A number key or a paste the rules let through goes in by the number
    // rules; a refused character is shown as refused.
    void TypeOrPaste(QLineEdit* box, char32_t key, const KeyOutcome& outcome);
    void After();  // mirrors the state after a forwarded event

    ProjectSession& s_;
    std::array<QLabel*, 20> lblVar_{};
    std::array<QLineEdit*, 20> txtValue_{};
    std::array<ImageButton*, 20> imgPlus_{};
    std::array<ImageButton*, 20> imgMinus_{};
    std::array<ImageButton*, 2> imgCallVent_{};
    ImageButton* imgOk_ = nullptr;
    QLabel* lblCaption_ = nullptr;
    QLabel* lblAggiorna_ = nullptr;
    QLabel* lblCaptionSistema_ = nullptr;
    QLabel* lblCaption1_ = nullptr;
    QLabel* lblCaption2_ = nullptr;
    QLabel* lblAllineamento_ = nullptr;
    QLabel* lblAssorbente_ = nullptr;
    QComboBox* cmbFunzionamento_ = nullptr;
    QComboBox* cmbAllineamento_ = nullptr;
    QComboBox* cmbAssorbente1_ = nullptr;
    QComboBox* cmbAssorbente2_ = nullptr;
    QRadioButton* optVuota_ = nullptr;
    QRadioButton* optPiena_ = nullptr;
    QLineEdit* txtPg_ = nullptr;
    QLineEdit* txtFlm_ = nullptr;
    QLineEdit* txtVg_ = nullptr;
    SystemPicture* imgSistema_ = nullptr;
    FocusFrameOverlay* shape1_ = nullptr;
    WheelCatcher* wheel_ = nullptr;
    bool mirroring_ = false;
    int mirroredFocus_ = -2;
    int mirroredDriveFocus_ = -1;
    CaptionDrag drag_;
    std::string shownOk_;  // the OK picture last shown
};

}  // namespace zeph
