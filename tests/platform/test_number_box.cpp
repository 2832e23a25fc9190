// Number boxes on screen: the separator comes from Qt's locale, and the ways
// into a box other than typing (the context menu's Paste, a paste too long
// to show) follow the same rules as typing.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "platform/number_box.h"
#include "support/number_typing_cases.h"

using namespace zeph;

namespace {

class NumberBox : public ::testing::Test {
protected:
    NumberBox() : saved_(LocaleDecimalSeparator()) {
        window.resize(300, 100);
        box = new QLineEdit(&window);
        box->setGeometry(10, 10, 120, 24);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }
    ~NumberBox() override {
        QLocale::setDefault(QLocale::c());
        SetLocaleDecimalSeparator(saved_);
    }

    // Opens the box's context menu and triggers its Paste.
    void PasteThroughTheMenu() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &event);
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().endsWith(QStringLiteral("\tCtrl+V"))) paste = a;
        ASSERT_NE(paste, nullptr);
        paste->setEnabled(true);
        paste->trigger();
        menu->close();
    }

    QWidget window;
    QLineEdit* box = nullptr;
    char saved_;
};

TEST_F(NumberBox, TheSeparatorFollowsQtsLocale) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(ApplyLocaleDecimalSeparator(), ',');
    EXPECT_EQ(LocaleDecimalSeparator(), ',');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(ApplyLocaleDecimalSeparator(), '.');
    EXPECT_EQ(FormatNumber(Variant(0.32), 2), "0.32");
}

TEST_F(NumberBox, APlainNumberBoxTakesNumbersAsTyped) {
    TakeNumbersOnly(box, SignRule::None);
    zeph::testing::ExpectNumberTypingCases(box, false, [this] { box->setFocus(); });
}

TEST_F(NumberBox, TheContextMenusPasteFollowsTheNumberRules) {
    SetLocaleDecimalSeparator(',');
    GuardNumberBox(box, SignRule::None);
    box->setText("50,00");
    box->selectAll();
    QApplication::clipboard()->setText("12.5 Hz");
    PasteThroughTheMenu();
    EXPECT_EQ(box->text(), "12,5");

    // Beside a number already holding a separator: refused, with a message
    // that quotes what the box would have held (the number pasted is one).
    box->setCursorPosition(static_cast<int>(box->text().size()));
    QApplication::clipboard()->setText("7.5");
    PasteThroughTheMenu();
    EXPECT_EQ(box->text(), "12,5");
    EXPECT_TRUE(box->findChild<QWidget*>(kRefusalMarkName));
    EXPECT_TRUE(QToolTip::text().contains("\"12,57,5\"")) << QToolTip::text().toStdString();
}

// A paste beside text the box keeps (at the cursor, or over part of it) goes
// in as pasted and the whole is judged; only a paste over the whole text
// takes the form the box shows. A box that shows two decimals once refused
// "1" pasted at its cursor: the "1.00" of its form made two separators.
TEST_F(NumberBox, APasteBesideTextGoesInAtTheCursorAndTheWholeIsJudged) {
    SetLocaleDecimalSeparator('.');
    const PasteRewrite twoDecimals = [](const std::string& n) { return FormatNumber(Variant(ParseNumber(n)), 2); };
    GuardNumberBox(box, SignRule::None, twoDecimals);
    box->setText("16.01");
    box->setCursorPosition(5);
    QApplication::clipboard()->setText("1");
    PasteThroughTheMenu();
    EXPECT_EQ(box->text(), "16.011");
    EXPECT_FALSE(box->findChild<QWidget*>(kRefusalMarkName));
    box->setSelection(1, 1);
    QApplication::clipboard()->setText("2");
    PasteThroughTheMenu();
    EXPECT_EQ(box->text(), "12.011");
    box->selectAll();
    PasteThroughTheMenu();
    EXPECT_EQ(box->text(), "2.00");
    // Ctrl+V in the windows: the clipboard takes the box's form, the box
    // the number at its cursor.
    box->setCursorPosition(0);
    QApplication::clipboard()->setText("1");
    EXPECT_TRUE(PasteRewrittenClipboard(box, SignRule::None, twoDecimals));
    EXPECT_EQ(box->text(), "12.00");
    EXPECT_EQ(QApplication::clipboard()->text(), "1.00");
}

TEST_F(NumberBox, ANumberTooLongToShowIsRefusedTypedOrPasted) {
    TakeNumbersOnly(box, SignRule::None);
    box->clear();
    QTest::keyClicks(box, "100000000000000000000");  // 1e20
    EXPECT_LT(box->text().size(), 21);
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width());
    const QString typed = box->text();
    box->selectAll();
    QApplication::clipboard()->setText("100000000000000000000");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), typed);
    EXPECT_FALSE(QToolTip::text().isEmpty());
}

// A refusal's message stands over the box below the refused one for
// seconds: a click meant for that box reaches it, and the message takes no
// click. It once swallowed the click.
TEST_F(NumberBox, ARefusalsMessageLetsClicksThroughToTheBoxBelow) {
    auto* below = new QLineEdit(&window);
    below->setGeometry(box->x(), box->y() + box->height() + 2, box->width(), 40);
    below->show();
    TakeNumbersOnly(box, SignRule::None);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_X);
    ASSERT_TRUE(QToolTip::isVisible());
    QWidget* message = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) message = w;
    ASSERT_NE(message, nullptr);
    const QPoint target = below->mapToGlobal(QPoint(8, below->height() - 6));
    ASSERT_TRUE(message->geometry().contains(target)) << "the message does not stand over the box below";
    EXPECT_TRUE(message->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_NE(message->windowHandle(), nullptr);
    EXPECT_TRUE(message->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
}

}  // namespace
