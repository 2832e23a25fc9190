// The project window on screen: it shows the panel of the opened project,
// typing and Enter commit through the key rules, the +/- buttons step and
// commit, and the type list builds the chosen panel.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "../../models/project_open_fixture.h"
#include "main-window/widgets/child_windows.h"
#include "project-windows/procedures/project_window_procedures.h"
#include "project-windows/widgets/project_window_widget.h"
#include "project-windows/widgets/project_window_widgets.h"

namespace zeph {
namespace {

// Builds the project child window through the registered factory and opens a sealed project (type
// 0) before each test. It then makes the widget the active window so that key clicks reach it.
class ProjectWindowWidgetTest : public testing_support::ProjectOpenTest {
protected:
    ProjectWindowWidgetTest() {
        RegisterProjectWindowWidgets();
        // CreateChildWindow hands back a base pointer, so it is cast to reach the project window's
        // accessors, and the unique_ptr takes ownership.
        widget.reset(static_cast<ProjectWindowWidget*>(CreateChildWindow(ChildWindow::Project, *session, nullptr)));
        Open(Write("sealed.tundo", Project(0)));
        // Sync copies the opened project's state into the widgets; without it the boxes would not
        // show the project's values before the checks.
        widget->Sync();
        widget->show();
        QApplication::setActiveWindow(widget.get());
    }
    std::unique_ptr<ProjectWindowWidget> widget;
};

// In the sealed panel, row 0 is an editable, bold box with a plus button. Row 4 is a read-only
// result box with no plus button, and row 1 is hidden. The stored 40 is shown with two decimals.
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
    // The key rules drop the ".", so "3.5" arrives as "35".
    QTest::keyClicks(box, "3.5");  // "." is refused
    EXPECT_EQ(box->text(), "35");
    // An edit that is typed but not yet committed turns the Ok picture red.
    EXPECT_EQ(session->frmProgetto.imgOk.Picture, kOkRedPicture);
    // Enter commits the box: the Vc slot becomes 35, the box is reformatted to "35.00", and the
    // previous-project record matches the current project.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FLOAT_EQ(session->SlotNumber(slot::Vc), 35.0f);
    EXPECT_EQ(box->text(), "35.00");
    EXPECT_TRUE(session->records.ProgettoPrecedente == session->P());

    // A result box takes no typing.
    QTest::keyClicks(widget->ValueBox(4), "9");
    // The read-only box keeps the text the window state holds for row 4.
    EXPECT_EQ(widget->ValueBox(4)->text().toStdString(), session->frmProgetto.Text(4));
}

TEST_F(ProjectWindowWidgetTest, PlusStepsAndCommitsAndTheTypeListBuildsThePanel) {
    // One click on plus steps Vc from 40 to 41, commits it at once and reformats the box.
    QTest::mouseClick(widget->PlusButton(0), Qt::LeftButton);
    EXPECT_FLOAT_EQ(session->SlotNumber(slot::Vc), 41.0f);
    EXPECT_EQ(widget->ValueBox(0)->text(), "41.00");

    // A choice in the list, as the user makes it.
    emit widget->TypeList()->activated(1);
    // Choosing type 1 stores it in the project, renames row 0 to Vb and hides row 10.
    EXPECT_EQ(session->SlotInteger(slot::TipoSistema), 1);
    EXPECT_EQ(widget->RowCaption(0)->text(), QString::fromUtf8("Vb (dm³):"));
    EXPECT_FALSE(widget->ValueBox(10)->isVisible());
}

// A LanguageChange event refills the type list and the captions from LanguageString. Item 0 uses
// string 148 and the window caption uses string 12.
TEST_F(ProjectWindowWidgetTest, ALanguageChangeRefillsCaptionsAndTheTypeList) {
    ctx.LanguageString = [](int n) { return "neu " + std::to_string(n); };
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(widget.get(), &change);
    EXPECT_EQ(widget->TypeList()->itemText(0), "neu 148");
    EXPECT_EQ(session->frmProgetto.lblCaption.Caption, "neu 12");
}

}  // namespace
}  // namespace zeph
