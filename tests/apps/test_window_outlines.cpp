// The box designer's five picture-shaped windows on the real program: each
// is cut to its outline, its document-area frame alike, and the outline
// leaves whole every control and the caption bar, for every box type and in
// both languages.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QRegion>

#include "apps/tundo_window_fixture.h"
#include "box-designer/procedures/main_window_commands.h"

using namespace zeph;
using zeph::testing::RealWindows;
using zeph::testing::SubOf;
using zeph::testing::BoxTypeTestName;
using zeph::testing::EachBoxTypeProject;
using zeph::testing::TundoWindow;

namespace {

struct ShapedWindow {
    ChildWindow window;
    const char* name;
    bool whiteTransparent;  // else the picture's bottom-left pixel names it
};

constexpr ShapedWindow kShapedWindows[] = {
    {ChildWindow::Project, "project", false},
    {ChildWindow::Configuration, "configuration", false},
    {ChildWindow::PassiveFilter, "passive filter", false},
    {ChildWindow::ActiveFilter, "active filter", true},
    {ChildWindow::Room, "room", false},
};

// The window's background picture is as large as the window, and the
// outline is exactly its pixels that are not of the transparent colour.
void ExpectOutlineIsThePicture(const QWidget* w, const QRegion& outline, bool whiteTransparent) {
    const QImage picture = w->palette().window().texture().toImage();
    ASSERT_EQ(picture.size(), w->size()) << "the picture is not drawn at the window's size";
    const QRgb transparent = whiteTransparent ? qRgb(255, 255, 255) : picture.pixel(0, picture.height() - 1);
    QRegion opaque;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width();) {
            int end = x;
            while (end < picture.width() && (picture.pixel(end, y) & 0xFFFFFF) != (transparent & 0xFFFFFF)) ++end;
            if (end > x) opaque += QRect(x, y, end - x, 1);
            x = end + 1;
        }
    const QRegion differ = outline.xored(opaque);
    EXPECT_TRUE(differ.isEmpty()) << "the outline and the picture differ within " << differ.boundingRect().x() << ","
                                  << differ.boundingRect().y() << " " << differ.boundingRect().width() << "x"
                                  << differ.boundingRect().height();
}

// A window's caption bar runs from its first control to the right edge;
// its controls are the ones that start in the top few pixels.
QRect CaptionBar(const QWidget* window, const std::vector<QWidget*>& controls) {
    int left = window->width(), bottom = 0;
    for (const QWidget* c : controls) {
        const QRect g(c->mapTo(window, QPoint(0, 0)), c->size());
        if (g.top() >= 8) continue;
        left = std::min(left, g.left());
        bottom = std::max(bottom, g.bottom() + 1);
    }
    return QRect(QPoint(left, 0), QPoint(window->width() - 1, bottom - 1));
}

std::string Describe(const QWidget* w) {
    std::string d = w->metaObject()->className();
    if (!w->objectName().isEmpty()) d += " " + w->objectName().toStdString();
    const QString text = w->property("text").toString();
    if (!text.isEmpty()) d += " \"" + text.toStdString() + "\"";
    return d;
}

class ShapedWindows : public TundoWindow, public ::testing::WithParamInterface<const char*> {
protected:
    void ExpectOutlinesKeepEveryControl(const std::string& language) {
        for (const ShapedWindow& shaped : kShapedWindows) {
            SCOPED_TRACE(language + ", " + shaped.name + " window");
            QWidget* w = window->Host().Widget(shaped.window);
            ASSERT_NE(w, nullptr);
            const QRegion outline = w->mask();
            ASSERT_FALSE(outline.isEmpty()) << "not cut to an outline";
            EXPECT_FALSE((QRegion(w->rect()) - outline).isEmpty()) << "the outline is the whole rectangle";
            ExpectOutlineIsThePicture(w, outline, shaped.whiteTransparent);
            // The frame in the document area shows exactly the outline.
            QMdiSubWindow* frame = SubOf(*window, shaped.window);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->mask(), outline.translated(w->pos()));

            std::vector<QWidget*> controls;
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (c->isWindow() || !c->isVisibleTo(w)) continue;
                // An overlay over the whole window (the focus frame) is no
                // control of its own.
                if (c->testAttribute(Qt::WA_TransparentForMouseEvents) && c->geometry() == w->rect()) continue;
                controls.push_back(c);
            }
            ASSERT_FALSE(controls.empty());
            for (const QWidget* c : controls) {
                const QRect g(c->mapTo(w, QPoint(0, 0)), c->size());
                const QRegion cut = QRegion(g) - outline;
                EXPECT_TRUE(cut.isEmpty()) << Describe(c) << " at " << g.x() << "," << g.y() << " "
                                           << g.width() << "x" << g.height() << " loses "
                                           << cut.boundingRect().width() << "x" << cut.boundingRect().height()
                                           << " pixels to the outline";
            }
            const QRect bar = CaptionBar(w, controls);
            ASSERT_FALSE(bar.isEmpty());
            EXPECT_TRUE((QRegion(bar) - outline).isEmpty()) << "the caption bar is cut";
        }
    }
};

TEST_P(ShapedWindows, OutlineKeepsEveryControlAndTheCaptionBarInBothLanguages) {
    RealWindows real;
    LaunchWithProject(GetParam());
    window->resize(1920, 1080);
    OpenEveryToolWindow();
    for (int language : {0, 1}) {
        if (language == 1) window->FlagClicked(1);
        window->Refresh();
        QCoreApplication::processEvents();
        ExpectOutlinesKeepEveryControl(language ? "Italian" : "English");
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, ShapedWindows, EachBoxTypeProject(), BoxTypeTestName);

}  // namespace
