#pragma once
// The three tabs of the driver program's input panel: the clickable tab
// image, the label on it, and the white page framed onto its open tab.
#include <QLabel>
#include <QWidget>
#include <functional>

namespace zeph {

// The pixels by which a tab's sides lean in from its foot to its top.
inline constexpr int kTabSlant = 8;

// The clickable image of one tab.
class KelvraTabImage : public QWidget {
public:
    KelvraTabImage(int index, std::function<void(int)> onClick, QWidget* parent);
    void SetUp(bool up);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    int index_;
    bool up_ = false;
    std::function<void(int)> onClick_;
};

// A tab's white page with the frame joining it to its open tab.
class KelvraTabPanel : public QWidget {
public:
    KelvraTabPanel(int index, std::function<const KelvraTabImage*(int)> tab, QWidget* parent);
    // Shows `page` (null: none) in place of the page shown so far.
    void SetPage(QWidget* page);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int index_;
    std::function<const KelvraTabImage*(int)> tab_;
};

// A label that opens its tab when clicked.
class KelvraTabLabelWidget : public QLabel {
public:
    KelvraTabLabelWidget(int index, std::function<void(int)> onClick, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent*) override;

private:
    int index_;
    std::function<void(int)> onClick_;
};

}  // namespace zeph
