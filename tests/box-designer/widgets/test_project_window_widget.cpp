// The project window on screen: it shows the panel of the opened project,
// typing and Enter commit through the key rules, the +/- buttons step and
// commit, and the type list builds the chosen panel.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "common/language_support.h"
#include "common/numbers.h"

#include "box-designer/procedures/project_open_fixture.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/procedures/preferences_dialog.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/state/project_panel_layout.h"
#include "box-designer/widgets/project_window_widget.h"
#include "box-designer/widgets/project_window_factory.h"
#include "platform/number_box.h"
#include "support/number_typing_cases.h"

namespace zeph {
namespace {

class ProjectWindowWidgetTest : public zeph::testing::ProjectOpenTest {
protected:
    ProjectWindowWidgetTest() {
        RegisterProjectWindowWidgets();
        widget.reset(static_cast<ProjectWindowWidget*>(CreateChildWindow(ChildWindow::Project, *session, nullptr)));
        Open(Write("sealed.tundo", Project(0)));
        widget->Sync();
        widget->show();
        QApplication::setActiveWindow(widget.get());
    }
    std::unique_ptr<ProjectWindowWidget> widget;
};

TEST_F(ProjectWindowWidgetTest, ShowsTheOpenedProjectsPanel) {
    ASSERT_TRUE(HasChildWindow(ChildWindow::Project));
    EXPECT_TRUE(widget->ValueBox(0)->isVisible());
    EXPECT_TRUE(widget->ValueBox(0)->font().bold());
    EXPECT_FALSE(widget->ValueBox(4)->font().bold());
    EXPECT_TRUE(widget->ValueBox(4)->isReadOnly());
    EXPECT_FALSE(widget->ValueBox(1)->isVisible());
    EXPECT_TRUE(widget->PlusButton(0)->isVisible());
    EXPECT_FALSE(widget->PlusButton(4)->isVisible());
    EXPECT_EQ(widget->RowCaption(0)->text(), QString::fromUtf8("Vc (dm³):"));
    EXPECT_EQ(widget->ValueBox(0)->text(), "40.00");
    EXPECT_EQ(widget->TypeList()->currentIndex(), 0);
    EXPECT_EQ(widget->PowerBox()->text(), "100");
}

TEST_F(ProjectWindowWidgetTest, TypedValuesCommitOnEnterThroughTheKeyRules) {
    QLineEdit* box = widget->ValueBox(0);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "3.5");
    EXPECT_EQ(box->text(), "3.5");
    EXPECT_EQ(session->frmProgetto.OkPicture(), kOkRedPicture);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FLOAT_EQ(session->SlotNumber(slot::Vc), 3.5f);
    EXPECT_EQ(box->text(), "3.50");
    EXPECT_TRUE(session->records.ProgettoPrecedente == session->P());

    // A result box takes no typing.
    QTest::keyClicks(widget->ValueBox(4), "9");
    EXPECT_EQ(widget->ValueBox(4)->text().toStdString(), session->frmProgetto.Text(4));
}

// Counts the paint events each widget receives, and keeps what they painted.
class PaintCount : public QObject {
public:
    PaintCount() { QApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QApplication::instance()->removeEventFilter(this); }
    std::map<const QObject*, int> paints;
    std::map<const QObject*, QRegion> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            painted[watched] += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// An Enter repaints the boxes whose text changed, not the whole window.
TEST_F(ProjectWindowWidgetTest, EnterRepaintsOnlyTheBoxesThatChanged) {
    QLineEdit* box = widget->ValueBox(0);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "35");
    QApplication::processEvents();
    std::array<QString, ProjectWindow::kFieldCount> before;
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) before[static_cast<std::size_t>(i)] = widget->ValueBox(i)->text();

    PaintCount count;
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();

    // The window paints only under what changed on it (the boxes, the focus frame).
    const QRegion untouched = QRegion(widget->rect()) - count.painted[widget.get()];
    EXPECT_FALSE(untouched.isEmpty()) << "the whole window was repainted";
    int changed = 0;
    for (int i = 1; i < ProjectWindow::kFieldCount; ++i) {
        QLineEdit* other = widget->ValueBox(i);
        if (!other->isVisible()) continue;
        if (other->text() != before[static_cast<std::size_t>(i)]) {
            ++changed;
            continue;
        }
        EXPECT_EQ(count.paints[other], 0) << "box " << i << " kept its text and was repainted";
    }
    EXPECT_GT(changed, 0);  // the edit changed some results
}

TEST_F(ProjectWindowWidgetTest, ValueAndDriveBoxesTakeNumbersAsTyped) {
    QLineEdit* box = widget->ValueBox(0);
    zeph::testing::ExpectNumberTypingCases(box, true, [box] { box->setFocus(); });
    QLineEdit* power = widget->PowerBox();
    zeph::testing::ExpectNumberTypingCases(power, true, [power] { power->setFocus(); });
}

TEST_F(ProjectWindowWidgetTest, EnterComputesWithTheNumberTypedInEitherForm) {
    for (const char separator : {',', '.'}) {
        SetLocaleDecimalSeparator(separator);
        QLineEdit* box = widget->ValueBox(0);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "45.5");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FLOAT_EQ(session->SlotNumber(slot::Vc), 45.5f) << separator;
        EXPECT_EQ(box->text().toStdString(), std::string("45") + separator + "50");
    }
    SetLocaleDecimalSeparator('.');
}

TEST_F(ProjectWindowWidgetTest, ANumberTooLongForTheBoxIsRefusedVisibly) {
    // 1e20 typed digit by digit: the box stops taking digits once the number
    // would not show in full, and marks the refusal.
    QLineEdit* box = widget->ValueBox(0);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "100000000000000000000");
    EXPECT_LT(box->text().size(), 21);
    EXPECT_TRUE(box->findChild<QWidget*>(kRefusalMarkName));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_LT(session->SlotNumber(slot::Vc), 1e12f);
    EXPECT_LT(box->fontMetrics().horizontalAdvance(box->text()), box->width()) << box->text().toStdString();
}

TEST_F(ProjectWindowWidgetTest, APowerOutOfRangeIsRefusedWithTheRange) {
    QLineEdit* power = widget->PowerBox();
    // No power, as too much, is refused: the box says what it takes.
    for (const char* typed : {"1001", "0"}) {
        SCOPED_TRACE(typed);
        power->setFocus();
        power->selectAll();
        QTest::keyClicks(power, typed);
        QTest::keyClick(power, Qt::Key_Return);
        EXPECT_FLOAT_EQ(session->SlotNumber(slot::Pg), 100.0f);
        EXPECT_TRUE(power->findChild<QWidget*>(kRefusalMarkName));
        // The words of a power above 0 and up to the largest, as the
        // preferences refuse a new project's.
        EXPECT_EQ(QToolTip::text().toStdString(), session->LanguageString(preferences_strings::AboveZeroUpTo));
    }
    QLineEdit* lower = widget->LowerLimitBox();
    lower->setFocus();
    lower->selectAll();
    QTest::keyClicks(lower, "19.5");
    QTest::keyClick(lower, Qt::Key_Return);
    EXPECT_EQ(QToolTip::text().toStdString(), MinimumMessage("20", "Hz"));
}

TEST_F(ProjectWindowWidgetTest, PlusAndMinusStepAndCommitAndTheTypeListBuildsThePanel) {
    QTest::mouseClick(widget->PlusButton(0), Qt::LeftButton);
    EXPECT_FLOAT_EQ(session->SlotNumber(slot::Vc), 41.0f);
    EXPECT_EQ(widget->ValueBox(0)->text(), "41.00");
    QTest::mouseClick(widget->MinusButton(0), Qt::LeftButton);
    QTest::mouseClick(widget->MinusButton(0), Qt::LeftButton);
    EXPECT_FLOAT_EQ(session->SlotNumber(slot::Vc), 39.0f);
    EXPECT_EQ(widget->ValueBox(0)->text(), "39.00");

    // A choice in the list, as the user makes it.
    emit widget->TypeList()->activated(1);
    EXPECT_EQ(session->SlotInteger(slot::TipoSistema), 1);
    EXPECT_EQ(widget->RowCaption(0)->text(), QString::fromUtf8("Vb (dm³):"));
    EXPECT_FALSE(widget->ValueBox(10)->isVisible());
}

TEST_F(ProjectWindowWidgetTest, ALanguageChangeRefillsCaptionsAndTheTypeList) {
    ctx.LanguageString = [](int n) { return "neu " + std::to_string(n); };
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(widget.get(), &change);
    EXPECT_EQ(widget->TypeList()->itemText(0), "neu 148");
    EXPECT_EQ(session->frmProgetto.lblCaption.Caption, "neu 12");
}

// The captions above the panel rows (column headings, absorbent lists, the
// sealed box's graph choice) in the program's own languages: each stays
// inside the window, none runs under another control, and a caption that
// had to be cut short is whole in its tooltip.
TEST_F(ProjectWindowWidgetTest, PanelCaptionsFitTheirRoomInEveryLanguage) {
    LanguageSupport language(ctx, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5");
    language.Initialize();
    ctx.LanguageString = [&language](int n) { return language.LanguageString(n); };
    const int rowTop = widget->ValueBox(0)->y();
    const int panelLeft = widget->TypeList()->geometry().right();
    for (const char* file : {"english.lng", "italiano.lng"}) {
        language.SetLanguage(file);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(widget.get(), &change);
        for (int type = 0; type < 4; ++type) {
            SCOPED_TRACE(std::string(file) + ", box type " + std::to_string(type));
            session->frmProgetto.cmbFunzionamento.SetListIndex(type);
            widget->Sync();
            // The visible controls of the panel's header band.
            std::vector<QWidget*> band;
            for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isVisibleTo(widget.get()) || child->x() <= panelLeft || child->y() >= rowTop) continue;
                if (qobject_cast<QLabel*>(child) || qobject_cast<QRadioButton*>(child) ||
                    qobject_cast<QComboBox*>(child))
                    band.push_back(child);
            }
            for (QWidget* a : band) {
                QRect area = a->geometry();
                QString shown, tip = a->toolTip();
                if (auto* label = qobject_cast<QLabel*>(a)) {
                    shown = label->text();
                    area.setWidth(label->fontMetrics().horizontalAdvance(shown));
                } else if (auto* option = qobject_cast<QRadioButton*>(a)) {
                    shown = option->text();
                    const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
                    EXPECT_LE(indicator + option->fontMetrics().horizontalAdvance(shown), option->width())
                        << shown.toStdString();
                }
                EXPECT_LE(area.right(), widget->width()) << shown.toStdString() << " runs out of the window";
                if (shown.endsWith(QChar(0x2026))) {
                    EXPECT_TRUE(tip.startsWith(shown.chopped(1))) << shown.toStdString() << " / " << tip.toStdString();
                }
                for (QWidget* b : band) {
                    if (a == b) continue;
                    QRect other = b->geometry();
                    if (auto* label = qobject_cast<QLabel*>(b))
                        other.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
                    EXPECT_FALSE(area.intersects(other))
                        << shown.toStdString() << " overlaps " << b->metaObject()->className();
                }
            }
        }
    }
}

// Every input box of the four box types takes every everyday value whole,
// three digits and more, in both locales' forms: the key rules refuse a key
// by the text and the field's length in characters, never by how wide the
// digits are in this machine's font.
TEST_F(ProjectWindowWidgetTest, EveryInputBoxTakesEveryValueOfItsRangeWhole) {
    const char* const values[] = {"150", "102", "110", "100", "123.45", "999.99", "7935.84", "99999.99"};
    for (const char separator : {'.', ','}) {
        SetLocaleDecimalSeparator(separator);
        for (int type = 0; type < 4; ++type) {
            session->frmProgetto.cmbFunzionamento.SetListIndex(type);
            widget->Sync();
            for (const PanelRow& row : PanelLayoutOf(type).rows) {
                if (row.kind != RowKind::Input) continue;
                QLineEdit* box = widget->ValueBox(row.row);
                for (const char* value : values) {
                    std::string typed = value;
                    std::replace(typed.begin(), typed.end(), '.', separator);
                    SCOPED_TRACE("type " + std::to_string(type) + ", " + row.caption + " " + typed);
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, QString::fromStdString(typed));
                    EXPECT_EQ(box->text().toStdString(), typed);
                    EXPECT_FALSE(box->findChild<QWidget*>(kRefusalMarkName));
                    // The box shows its whole value with room to spare.
                    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 3,
                              box->contentsRect().width() - 4);
                }
            }
        }
    }
    SetLocaleDecimalSeparator('.');
}

// The values the user reported, typed and committed with Enter: the
// project computes with exactly that value and shows it with two decimals.
TEST_F(ProjectWindowWidgetTest, ThreeDigitValuesAreCommittedAsTyped) {
    const struct {
        int type;
        int row;
        int slot;
        const char* typed;
    } cases[] = {
        {0, 0, slot::Vc, "150"},  {1, 0, slot::Vb, "150"},   {1, 4, slot::Dt, "102"},
        {1, 2, slot::Fb, "110"},  {1, 3, slot::Ql, "100"},   {3, 0, slot::Vb1, "150"},
        {3, 4, slot::Dt1, "102"}, {3, 12, slot::Fb2, "110"}, {0, 0, slot::Vc, "123.45"},
    };
    for (const char separator : {'.', ','}) {
        SetLocaleDecimalSeparator(separator);
        for (const auto& c : cases) {
            std::string typed = c.typed;
            std::replace(typed.begin(), typed.end(), '.', separator);
            SCOPED_TRACE("type " + std::to_string(c.type) + ", row " + std::to_string(c.row) + ": " + typed);
            session->frmProgetto.cmbFunzionamento.SetListIndex(c.type);
            widget->Sync();
            QLineEdit* box = widget->ValueBox(c.row);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromStdString(typed));
            QTest::keyClick(box, Qt::Key_Return);
            widget->Sync();
            EXPECT_FLOAT_EQ(session->SlotNumber(c.slot), ParseNumber(typed));
            EXPECT_EQ(box->text().toStdString(), FormatNumber(Variant(ParseNumber(typed)), 2));
        }
    }
    SetLocaleDecimalSeparator('.');
}

// A result the box cannot show in its characters (a crafted file's 1e38)
// is shown in a short form that reads as the same value, whole in the
// tooltip; a long but valid result (a port 7935.84 mm long) shows whole.
TEST_F(ProjectWindowWidgetTest, AResultTooLongForItsBoxIsShownShortAndTrue) {
    QLineEdit* box = widget->ValueBox(4);
    session->frmProgetto.SetText(4, FormatNumber(Variant(1e38), 2));
    widget->Sync();
    EXPECT_EQ(box->text(), "1.00E+38");
    EXPECT_FLOAT_EQ(ParseNumber(box->text().toStdString()), 1e38f);
    EXPECT_EQ(box->toolTip().toStdString(), FormatNumber(Variant(1e38), 2));
    session->frmProgetto.SetText(4, "7935.84");
    widget->Sync();
    EXPECT_EQ(box->text(), "7935.84");
    EXPECT_TRUE(box->toolTip().isEmpty());
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 3, box->contentsRect().width() - 4);
}

// Every result box shows whole, with room to spare, the value each golden
// project (one of each box type, with its filters and room) computes for it,
// in both locales' forms: never the short form, never a cut digit. The
// widest of those texts, and the extremes of a valid design (a port
// 9999.99 mm long, 99999.99 as long as a result runs), show whole in every
// result box of every box type too.
TEST_F(ProjectWindowWidgetTest, EveryResultBoxFitsTheGoldenProjectsValuesWhole) {
    const std::string folder = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/";
    const auto expectWhole = [&](QLineEdit* box, const std::string& text) {
        EXPECT_EQ(box->text().toStdString(), text);
        EXPECT_TRUE(box->toolTip().isEmpty()) << "shown short";
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 3, box->contentsRect().width() - 4);
    };
    for (const char separator : {'.', ','}) {
        SetLocaleDecimalSeparator(separator);
        std::string widest;
        int shown = 0;
        for (const char* title : {"sealed", "vented", "symmetric", "double-reflex"}) {
            Open(folder + title + ".tundo");
            ASSERT_FALSE(ctx.ErroreCalcolo) << title;
            widget->Sync();
            const int type = session->frmProgetto.cmbFunzionamento.ListIndex();
            for (const PanelRow& row : PanelLayoutOf(type).rows) {
                if (row.kind != RowKind::Result) continue;
                QLineEdit* box = widget->ValueBox(row.row);
                if (!box->isVisible()) continue;
                const std::string& text = session->frmProgetto.Text(row.row);
                SCOPED_TRACE(std::string(title) + ", " + row.caption + " " + text);
                EXPECT_FALSE(text.empty());
                expectWhole(box, text);
                ++shown;
                if (box->fontMetrics().horizontalAdvance(QString::fromStdString(text)) >
                    box->fontMetrics().horizontalAdvance(QString::fromStdString(widest)))
                    widest = text;
            }
        }
        EXPECT_GE(shown, 20);
        for (int type = 0; type < 4; ++type) {
            session->frmProgetto.cmbFunzionamento.SetListIndex(type);
            widget->Sync();
            for (const PanelRow& row : PanelLayoutOf(type).rows) {
                if (row.kind != RowKind::Result) continue;
                for (std::string text : {widest, std::string("9999.99"), std::string("99999.99")}) {
                    std::replace(text.begin(), text.end(), '.', separator);
                    SCOPED_TRACE("type " + std::to_string(type) + ", " + row.caption + " " + text);
                    session->frmProgetto.SetText(row.row, text);
                    widget->Sync();
                    expectWhole(widget->ValueBox(row.row), text);
                }
            }
        }
    }
    SetLocaleDecimalSeparator('.');
}

}  // namespace
}  // namespace zeph
