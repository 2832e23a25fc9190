#pragma once
// The driver configuration window on screen: it shows the configuration
// window's state and hands the user's actions to its procedures.
#include <array>

#include <QPoint>
#include <QWidget>

#include "box-designer/widgets/child_windows.h"
#include "platform/caption_drag.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace zeph {

struct ProjectSession;

// Registers the configuration window's widget with the main window's host.
void RegisterConfigurationWindowWidgets();

class ConfigurationWindowWidget : public QWidget, public RetiringWindow {
public:
    ConfigurationWindowWidget(ProjectSession& session, QWidget* parent = nullptr);
    ~ConfigurationWindowWidget() override;

    // Unloads the configuration window's state (once).
    void Retire() override;

    // Mirrors the state (signals blocked).
    void Refresh();

    QComboBox* ConfigurationList() const { return list_; }
    QRadioButton* ParallelOption() const { return parallel_; }
    QRadioButton* SeriesOption() const { return series_; }
    QLineEdit* RaBox() const { return ra_; }
    QLineEdit* MaBox() const { return ma_; }
    QLineEdit* ValueBox(int parameter) const { return values_.at(static_cast<std::size_t>(parameter)); }
    QLineEdit* ConfiguredBox(int parameter) const { return configured_.at(static_cast<std::size_t>(parameter)); }
    QToolButton* OkButton() const { return ok_; }
    QLabel* Caption() const { return caption_; }
    QLabel* DriverPicture() const { return picture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The caption bar: in the floating layout a left-button drag on it moves
    // the window; in any layout a click brings the window to the front.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool AddedValueKey(QLineEdit* box, QEvent* event);
    void Edit();

    ProjectSession& s_;
    QLabel* caption_ = nullptr;
    QLabel* listLabel_ = nullptr;
    QComboBox* list_ = nullptr;
    QToolButton* load_ = nullptr;
    QLabel* coilLabel_ = nullptr;
    QRadioButton* parallel_ = nullptr;
    QRadioButton* series_ = nullptr;
    QToolButton* edit_ = nullptr;
    QLabel* picture_ = nullptr;
    // A press on the picture waits for its release.
    bool picturePressed_ = false;
    QLabel* systemHeading_ = nullptr;
    QLabel* raLabel_ = nullptr;
    QLabel* maLabel_ = nullptr;
    QLineEdit* ra_ = nullptr;
    QLineEdit* ma_ = nullptr;
    QToolButton* ok_ = nullptr;
    QLabel* okLabel_ = nullptr;
    QLabel* driverHeading_ = nullptr;
    QLabel* configuredHeading_ = nullptr;
    std::array<QLabel*, 23> rowLabels_{};
    std::array<QLineEdit*, 23> values_{};
    std::array<QLineEdit*, 23> configured_{};
    bool refreshing_ = false;
    bool retired_ = false;
    CaptionDrag drag_;
};

}  // namespace zeph
