// The programs' style: the style Qt chose, with each standard icon read once
// and shared, and nothing else changed: the same icons, the same palette,
// the same pixels.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "platform/application_style.h"

using namespace zeph;

namespace {

// A fresh instance of the style the programs' style stands in front of.
std::unique_ptr<QStyle> PlainStyle() {
    // The installed style counts as the programs' style only when it is a QProxyStyle. A new style
    // is made from its base style's name, so it has no shared icons. Any other style gives null,
    // which each test asserts against.
    auto* kept = qobject_cast<QProxyStyle*>(QApplication::style());
    if (kept == nullptr) return nullptr;
    return std::unique_ptr<QStyle>(QStyleFactory::create(kept->baseStyle()->name()));
}

// The icon is drawn as a square pixmap of the given side, so icons can be compared pixel for
// pixel.
QImage Pixels(const QIcon& icon, int side) { return icon.pixmap(side, side).toImage(); }

TEST(ApplicationStyle, EachStandardIconIsReadOnceAndIsTheStylesOwn) {
    const std::unique_ptr<QStyle> plain = PlainStyle();
    ASSERT_NE(plain, nullptr) << "the test main puts the programs' style in place";
    QStyle* style = QApplication::style();
    for (QStyle::StandardPixmap which :
         {QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_DialogOpenButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowBack}) {
        SCOPED_TRACE(static_cast<int>(which));
        const QIcon first = style->standardIcon(which);
        // Equal cacheKeys show that a second request returns the same shared icon data, not a
        // fresh read.
        EXPECT_EQ(first.cacheKey(), style->standardIcon(which).cacheKey());
        // Comparing at 16 and 32 pixels against the fresh base style shows that the shared icon
        // looks the same as the style's own icon.
        for (int side : {16, 32}) EXPECT_EQ(Pixels(first, side), Pixels(plain->standardIcon(which), side));
    }
}

TEST(ApplicationStyle, DocumentWindowsShareTheirSystemMenuIcons) {
    QMdiArea area;
    QMdiSubWindow* one = area.addSubWindow(new QWidget);
    QMdiSubWindow* two = area.addSubWindow(new QWidget);
    // Two separate sub-windows each build their own system menu; matching actions by position lets
    // their icons be compared one to one.
    const QList<QAction*> first = one->systemMenu()->actions();
    const QList<QAction*> second = two->systemMenu()->actions();
    ASSERT_EQ(first.size(), second.size());
    int withIcon = 0;
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (first[i]->icon().isNull()) continue;
        ++withIcon;
        EXPECT_EQ(first[i]->icon().cacheKey(), second[i]->icon().cacheKey()) << first[i]->text().toStdString();
    }
    // At least four actions with icons must be compared, so the test cannot pass on menus that
    // have no icons.
    EXPECT_GE(withIcon, 4);
}

// A panel of the controls the windows use, with a framed document window
// whose title bar draws the kept icons.
std::unique_ptr<QWidget> Panel() {
    auto panel = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(panel.get());
    layout->addWidget(new QLineEdit(QStringLiteral("123,45")));
    layout->addWidget(new QPushButton(QStringLiteral("Ok")));
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("Butterworth"), QStringLiteral("Bessel")});
    layout->addWidget(list);
    layout->addWidget(new QCheckBox(QStringLiteral("Room")));
    layout->addWidget(new QRadioButton(QStringLiteral("Sealed")));
    auto* area = new QMdiArea;
    area->setMinimumSize(260, 160);
    // The sub-window gets a fixed size and place, so its title bar, with the kept icons, lands on
    // the same pixels in both panels.
    QMdiSubWindow* sub = area->addSubWindow(new QLineEdit(QStringLiteral("Vb")));
    sub->setGeometry(10, 10, 220, 120);
    layout->addWidget(area);
    panel->resize(300, 400);
    return panel;
}

// Each panel is shown alone, as the active window, and drawn.
QImage ShownAlone(QWidget& panel) {
    panel.show();
    QApplication::processEvents();
    // Converting to RGB32 compares only pixel values, not the formats the grab happens to return.
    QImage drawn = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    panel.hide();
    return drawn;
}

TEST(ApplicationStyle, WindowsAreDrawnAsByTheChosenStyle) {
    const std::unique_ptr<QStyle> plain = PlainStyle();
    ASSERT_NE(plain, nullptr);
    const std::unique_ptr<QWidget> kept = Panel();
    const std::unique_ptr<QWidget> asChosen = Panel();
    // QWidget::setStyle does not pass the style on to child widgets, so each child built by Panel
    // has the base style set on it too.
    asChosen->setStyle(plain.get());
    for (QWidget* child : asChosen->findChildren<QWidget*>()) child->setStyle(plain.get());
    EXPECT_EQ(ShownAlone(*kept), ShownAlone(*asChosen));
}

TEST(ApplicationStyle, PuttingItInPlaceKeepsThePalette) {
    const QPalette before = QApplication::palette();
    const std::unique_ptr<QStyle> plain = PlainStyle();
    ASSERT_NE(plain, nullptr);
    // The application is first given a fresh base style, which it then owns, so the next step can
    // check that the palette stays the same.
    QApplication::setStyle(QStyleFactory::create(plain->name()));
    EXPECT_EQ(QApplication::palette(), before);
    // Putting the proxy in place must leave the palette as it was before any style was changed.
    UseApplicationStyle();
    EXPECT_NE(qobject_cast<QProxyStyle*>(QApplication::style()), nullptr);
    EXPECT_EQ(QApplication::palette(), before);
}

}  // namespace
