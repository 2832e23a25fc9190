// The graph widget under QTest: mouse, keys, the frequency box, the read-out
// panel, the tool box, the pop-up menu and the image the redraw paints.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QToolTip>

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "platform/number_box.h"
#include "common/numbers.h"
#include "graph/model/bode_graph.h"
#include "graph/model/graph_drawing.h"
#include "graph/model/property_bag.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/qpainter_surface.h"

using namespace zeph;

namespace {

struct Click {
    std::int32_t x, y;
    int cursorX, cursorY;
};

struct RecordingListener : GraphListener {
    std::vector<Click> clicks;
    std::vector<Click> doubleClicks;
    int resizes = 0;
    int historyCleared = 0;
    void MouseClick(std::int32_t x, std::int32_t y, int cx, int cy) override { clicks.push_back({x, y, cx, cy}); }
    void MouseDblClick(std::int32_t x, std::int32_t y, int cx, int cy) override {
        doubleClicks.push_back({x, y, cx, cy});
    }
    void Resize() override { ++resizes; }
    void HistoryCleared() override { ++historyCleared; }
};

GraphSetup WidgetSetup() {
    GraphSetup setup;
    setup.Name = "BodeGraph1";
    setup.LanguageString = [](int n) {
        switch (n) {
            case 404: return std::string("Frequency");
            case 405: return std::string("Curve");
            default: return "text" + std::to_string(n);
        }
    };
    return setup;
}

class Widget : public ::testing::Test {
protected:
    Widget() {
        SetLocaleDecimalSeparator('.');
        BodeGraphWidget::SetSlideDuration(0);
        graph.SetListener(&listener);
        graph.GridStyle(2);
        graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 5, "Level", 0x0000C0);
        for (int i = 0; i <= kGridLast; ++i) graph.Curves(0, i, 75);
        graph.CurveEnabled(0, true);
        graph.CurveVisible(0, true);
        widget = std::make_unique<BodeGraphWidget>(graph);
        widget->resize(600, 360);
        widget->show();
        graph.CurvesChanged(true);
    }
    ~Widget() override {
        widget.reset();
        SetLocaleDecimalSeparator(',');
    }

    // The widget pixel of a grid point's x.
    int PixelOfPoint(int point) const {
        return static_cast<int>(std::lround(graph.XCoordTable()[static_cast<unsigned>(point)] / widget->TwipsPerPixelX()));
    }
    int PlotMiddleY() const {
        return static_cast<int>(std::lround((graph.GraphY1() + graph.GraphY2()) / 2.0 / widget->TwipsPerPixelY()));
    }
    void Press(int x, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(widget.get(), button, Qt::NoModifier, QPoint(x, PlotMiddleY()));
    }
    void Drag(int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, PlotMiddleY()), widget->mapToGlobal(QPointF(x, PlotMiddleY())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget.get(), &move);
    }
    void EnterFrequency(const char* text) {
        widget->FrequencyBox()->setText(QString::fromUtf8(text));
        QTest::keyClick(widget->FrequencyBox(), Qt::Key_Return);
    }

    RecordingListener listener;
    BodeGraph graph{WidgetSetup(), PropertyBag()};
    std::unique_ptr<BodeGraphWidget> widget;
};

}  // namespace

TEST_F(Widget, FirstPressShowsThePanelAndTheNextMovesTheCursor) {
    EXPECT_FALSE(graph.CursorVisible());
    Press(PixelOfPoint(300));
    EXPECT_TRUE(graph.CursorVisible());
    EXPECT_TRUE(widget->CursorPanel()->isVisible());
    EXPECT_EQ(graph.CursorX(), 250);  // the cursor stays where it was
    ASSERT_EQ(listener.clicks.size(), 1u);
    EXPECT_EQ(listener.clicks[0].cursorX, 250);

    Press(PixelOfPoint(300));
    EXPECT_EQ(graph.CursorX(), 300);
    EXPECT_EQ(widget->FrequencyBox()->text(), QString("2000.0 Hz"));
    ASSERT_EQ(listener.clicks.size(), 2u);
    EXPECT_EQ(listener.clicks[1].cursorX, 300);
    EXPECT_EQ(listener.clicks[1].cursorY, 0);
    EXPECT_EQ(listener.clicks[1].x, graph.MouseX());
    EXPECT_NEAR(graph.MouseX(), PixelOfPoint(300) * widget->TwipsPerPixelX(), 1);
}

TEST_F(Widget, PressAndDragBeyondThePlotStopAtThePenRange) {
    Press(10);
    Press(2);  // left of the plot
    EXPECT_EQ(graph.CursorX(), 100);
    Drag(599);  // right of it
    EXPECT_EQ(graph.CursorX(), 400);
    Drag(PixelOfPoint(200));
    EXPECT_EQ(graph.CursorX(), 200);
    EXPECT_EQ(listener.clicks.back().cursorX, 200);
}

TEST_F(Widget, EnterInTheFrequencyBoxMovesTheCursor) {
    graph.CursorVisible(true);
    EnterFrequency("2000");
    EXPECT_EQ(graph.CursorX(), 300);
    EXPECT_EQ(widget->FrequencyBox()->text(), QString("2000.0 Hz"));
    EnterFrequency("1000 Hz");
    EXPECT_EQ(graph.CursorX(), 270);
    // Beyond the drawn range: refused with a message naming the range; the
    // cursor stays where it was.
    EnterFrequency("300000");
    EXPECT_EQ(graph.CursorX(), 270);
    EXPECT_EQ(widget->FrequencyBox()->text().toStdString(), CursorFrequencyText(graph, 270));
    EXPECT_TRUE(widget->FrequencyBox()->findChild<QWidget*>(kRefusalMarkName));
    EXPECT_EQ(DrawnRangeMessage(graph), "The value must lie between " + FormatSingle(graph.Frequency(graph.Settings().PenDownIndex), 1) +
                                            " Hz and " + FormatSingle(graph.Frequency(graph.Settings().PenUpIndex), 1) + " Hz.");
    EnterFrequency("1");
    EXPECT_EQ(graph.CursorX(), 270);
}

// In the read-out panel each value stands clear of its caption, the longest
// caption included, in whatever face the program's texts take:
// "Impedance phase:" once touched its value.
TEST_F(Widget, ReadOutValuesStandClearOfTheirCaptions) {
    graph.CurveSet(1, "deg", 0, Variant(false), -180, 360, 45, 5, "Impedance phase", 0x800000);
    for (int i = 0; i <= kGridLast; ++i) graph.Curves(1, i, -1.76f);
    graph.CurveEnabled(1, true);
    graph.CurveVisible(1, true);
    graph.CursorVisible(true);
    QCoreApplication::processEvents();
    std::vector<QLabel*> labels;
    for (QLabel* label : widget->CursorPanel()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->isVisibleTo(widget->CursorPanel())) labels.push_back(label);
    int checked = 0;
    for (QLabel* caption : labels) {
        if (!caption->text().endsWith(':')) continue;
        const int inkEnd = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
        for (QLabel* value : labels) {
            const bool sameRow = value != caption && std::abs(value->y() - caption->y()) < 3 && value->x() > caption->x();
            if (!sameRow) continue;
            ++checked;
            EXPECT_GE(value->x() - inkEnd, 6) << caption->text().toStdString() << " touches its value";
        }
    }
    EXPECT_GE(checked, 2);
}

// After a refused frequency a good one is taken, and the refusal's message
// goes with it: it stood over the read-out panel for about ten seconds.
TEST_F(Widget, AGoodFrequencyAfterARefusedOneTakesItsMessageAway) {
    widget->show();
    graph.CursorVisible(true);
    EnterFrequency("300000");
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_EQ(QToolTip::text().toStdString(), DrawnRangeMessage(graph));
    EnterFrequency("1000");
    EXPECT_EQ(graph.CursorX(), 270);
    QElapsedTimer waited;
    waited.start();
    while (QToolTip::isVisible() && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_LT(waited.elapsed(), 2000);
}

// The frequency box shows the highest frequency the cursor can reach whole,
// inside its frame and margins, with either decimal separator: 20000,0 Hz
// on the usual 20 Hz to 20 kHz axis and 200000.0 Hz on the widest.
TEST_F(Widget, TheFrequencyBoxShowsTheHighestCursorFrequencyWhole) {
    struct Case {
        std::int32_t xMin, decades, penUp;
        char separator;
    };
    for (const Case c : {Case{20, 3, 20000, ','}, Case{20, 3, 20000, '.'}, Case{2, 5, 200000, ','}}) {
        SetLocaleDecimalSeparator(c.separator);
        graph.xMin(c.xMin);
        graph.xRange(c.decades);
        graph.PenDown(c.xMin);
        graph.PenUp(c.penUp);
        graph.CurvesChanged(true);
        graph.CursorVisible(true);
        QLineEdit* box = widget->FrequencyBox();
        EnterFrequency(std::to_string(c.penUp).c_str());
        ASSERT_EQ(graph.CursorX(), graph.Settings().PenUpIndex);
        const QMargins margins = box->textMargins();
        const int room = box->contentsRect().width() - margins.left() - margins.right() - 4;
        EXPECT_GE(room, box->fontMetrics().horizontalAdvance(box->text()))
            << box->text().toStdString() << " in a box " << box->width() << " pixels wide";
        graph.CursorVisible(false);
    }
}

TEST_F(Widget, TheFrequencyBoxTakesEitherSeparatorKeyOverItsShownFrequency) {
    Press(PixelOfPoint(300));
    Press(PixelOfPoint(300));
    QLineEdit* box = widget->FrequencyBox();
    box->setFocus();
    box->selectAll();
    const QString shown = box->text().section(' ', 0, 0);
    QTest::keyClicks(box, "1000,5");
    EXPECT_EQ(box->text(), "1000.5");
    // A second separator takes back the typing it ends: the box shows the
    // frequency it showed.
    QTest::keyClicks(box, ".");
    EXPECT_EQ(box->text(), shown);
    // Typing after the shown unit starts from the number alone.
    box->setText("2000.0 Hz");
    box->setCursorPosition(static_cast<int>(box->text().size()));
    QTest::keyClicks(box, "1");
    EXPECT_EQ(box->text(), "2000.01");
}

TEST_F(Widget, ArrowKeysMoveTheCursorOnlyWhileThePanelIsShown) {
    QTest::keyClick(widget.get(), Qt::Key_Left);
    EXPECT_EQ(graph.CursorX(), 250);
    graph.CursorVisible(true);
    QTest::keyClick(widget.get(), Qt::Key_Left);
    EXPECT_EQ(graph.CursorX(), 249);
    QTest::keyClick(widget.get(), Qt::Key_Up);
    QTest::keyClick(widget.get(), Qt::Key_Up);
    EXPECT_EQ(graph.CursorX(), 251);
    QTest::keyClick(widget.get(), Qt::Key_Down);
    EXPECT_EQ(graph.CursorX(), 250);
    // The keys reach the cursor through the frequency box too.
    QTest::keyClick(widget->FrequencyBox(), Qt::Key_Right);
    EXPECT_EQ(graph.CursorX(), 251);
    graph.SetCursorIndex(400);
    QTest::keyClick(widget.get(), Qt::Key_Right);
    EXPECT_EQ(graph.CursorX(), 400);
}

TEST_F(Widget, PanelListsEveryShownCurveWithItsValue) {
    graph.CurveSet(2, "ohm", 0, Variant(false), 0, 100, 10, 5, "Impedance", 0x008000);
    for (int i = 0; i <= kGridLast; ++i) graph.Curves(2, i, static_cast<float>(i) / 10);
    graph.CurveEnabled(2, true);
    graph.CurveVisible(2, true);
    graph.CurveEnabled(3, true);  // enabled but hidden: no row
    graph.CursorVisible(true);
    const auto captions = widget->CaptionLabels();
    const auto values = widget->ValueLabels();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(captions[0]->text(), QString("Level:"));
    EXPECT_EQ(captions[1]->text(), QString("Impedance:"));
    EXPECT_EQ(values[0]->text(), QString("75.00 dB"));
    EXPECT_EQ(values[1]->text(), QString("25.00 ohm"));
    QTest::keyClick(widget.get(), Qt::Key_Right);
    EXPECT_EQ(values[1]->text(), QString("25.10 ohm"));
    // The panel's right edge stands one pixel right of the plot's.
    const QRect panel = widget->CursorPanel()->geometry();
    EXPECT_EQ(panel.top(), static_cast<int>(std::lround(graph.GraphY1() / widget->TwipsPerPixelY())));
    EXPECT_NEAR(panel.left() + panel.width(), graph.GraphX2() / widget->TwipsPerPixelX() + 1, 1);
    // Clicking the bar hides it again.
    QTest::mouseClick(widget->PanelHandle(), Qt::LeftButton);
    EXPECT_FALSE(graph.CursorVisible());
    EXPECT_FALSE(widget->CursorPanel()->isVisible());
}

TEST_F(Widget, PopupMenuItemsFollowTheCopySwitch) {
    graph.EnableCurvesCopy(Variant(false));
    QMenu* menu = widget->BuildMenu();
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    EXPECT_EQ(texts, (QStringList{"text406", "text407 text408 text411", "text400...", "text410..."}));

    graph.EnableCurvesCopy(Variant(true));
    menu = widget->BuildMenu();
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions()[2]->text(), QString("text407 text409 text411"));

    std::vector<GraphMenuCommand> run;
    widget->SetCommandHandler([&](GraphMenuCommand c) { run.push_back(c); });
    menu->actions()[2]->trigger();
    menu->actions()[0]->trigger();  // clearing the history is the graph's own
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0], GraphMenuCommand::CopyCurves);
    EXPECT_EQ(listener.historyCleared, 1);
}

TEST_F(Widget, RightPressHidesThePanelAtOnceAndOpensTheMenu) {
    BodeGraphWidget::SetSlideDuration(500);
    graph.CursorVisible(true);
    listener.clicks.clear();
    Press(PixelOfPoint(300), Qt::RightButton);
    EXPECT_TRUE(widget->RightButtonDown());
    EXPECT_TRUE(widget->MenuOpen());
    EXPECT_FALSE(graph.CursorVisible());
    EXPECT_FALSE(widget->CursorPanel()->isVisible());  // no slide
    EXPECT_TRUE(listener.clicks.empty());
    widget->Menu()->hide();

    // While the menu flag stands a left press does nothing; a move clears it.
    Press(PixelOfPoint(300));
    EXPECT_FALSE(graph.CursorVisible());
    QTest::mouseMove(widget.get(), QPoint(PixelOfPoint(310), PlotMiddleY()));
    EXPECT_FALSE(widget->MenuOpen());
    Press(PixelOfPoint(300));
    EXPECT_TRUE(graph.CursorVisible());
}

TEST_F(Widget, ToolBoxImagesRunTheirActions) {
    graph.ToolBox(true);
    EXPECT_TRUE(widget->ToolBoxWidget()->isVisible());
    QWidget* cursor = widget->ToolImageWidget(ToolImage::Cursor);
    const QPoint before = cursor->pos();
    QTest::mousePress(cursor, Qt::LeftButton);
    EXPECT_EQ(cursor->pos(), before + QPoint(1, 1));
    QTest::mouseRelease(cursor, Qt::LeftButton);
    EXPECT_EQ(cursor->pos(), before);
    EXPECT_TRUE(graph.CursorVisible());
    QTest::mouseClick(cursor, Qt::LeftButton);
    EXPECT_FALSE(graph.CursorVisible());

    QTest::mouseClick(widget->ToolImageWidget(ToolImage::Refresh), Qt::LeftButton);
    EXPECT_EQ(listener.historyCleared, 1);
    EXPECT_EQ(widget->ToolImageWidget(ToolImage::Cursor)->toolTip(), QString("text403"));
    EXPECT_EQ(widget->ToolImageWidget(ToolImage::Properties)->toolTip(), QString("text410..."));

    graph.ToolBox(false);
    EXPECT_FALSE(widget->ToolBoxWidget()->isVisible());
}

TEST_F(Widget, ResizeHidesTheCursorRedrawsAndTellsTheHost) {
    graph.CursorVisible(true);
    const std::int32_t oldRight = graph.GraphX2();
    listener.resizes = 0;
    widget->resize(800, 480);
    EXPECT_FALSE(graph.CursorVisible());
    EXPECT_EQ(listener.resizes, 1);
    EXPECT_GT(graph.GraphX2(), oldRight);
    EXPECT_EQ(widget->Image().size(), QSize(800, 480));
}

TEST_F(Widget, RedrawPaintsBackgroundAndCurvesIntoTheImage) {
    graph.BackColor(0xF0F0F0);
    graph.GraphBackColor(0xFFFFFF);
    const QImage& image = widget->Image();
    ASSERT_EQ(image.size(), QSize(600, 360));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0xF0, 0xF0, 0xF0));
    // The flat curve at 75 on a 50..100 scale runs through the middle of the plot.
    const int x = PixelOfPoint(253);
    const int y = PlotMiddleY();
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) found = found || image.pixelColor(x, y + dy) == QColor(0xC0, 0, 0);
    EXPECT_TRUE(found);
    // Half a decibel up lies between the grid lines.
    const int between = static_cast<int>(std::lround(graph.YCoord(0, 0, 75.5f) / widget->TwipsPerPixelY()));
    EXPECT_EQ(image.pixelColor(x, between), QColor(Qt::white));

    // A range box blends its colour over the plot at 20 percent.
    graph.RangeEnabled(true);
    graph.SetRange(2, 100, 1000, 0x00FF00);
    const int inside = (widget->LastRangeBox().X1 + widget->LastRangeBox().X2) / 2 / 15;
    const QColor blended = widget->Image().pixelColor(inside, between);
    EXPECT_EQ(blended, QColor(204, 255, 204));
}

TEST_F(Widget, PictureShowsBehindAnUnfilledPlot) {
    QImage red(600, 360, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    graph.picture(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const int between = static_cast<int>(std::lround(graph.YCoord(0, 0, 75.5f) / widget->TwipsPerPixelY()));
    EXPECT_EQ(widget->Image().pixelColor(PixelOfPoint(253), between), QColor(255, 0, 0));
    EXPECT_EQ(widget->Image().pixelColor(1, 1), QColor(255, 0, 0));
}

TEST_F(Widget, FixedXCursorShowsInsideTheAxisOnly) {
    graph.FixedXCursorColor(0xFF0000);
    graph.FixedXCursorFreq(2000);
    graph.ShowFixedXCursor();
    auto countBlue = [&](int column) {
        const QImage shot = widget->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y) n += shot.pixelColor(column, y) == QColor(0, 0, 255) ? 1 : 0;
        return n;
    };
    EXPECT_GT(countBlue(PixelOfPoint(300)), 20);
    graph.FixedXCursorFreq(100000);  // beyond the axis end of 20 kHz: hidden
    EXPECT_EQ(countBlue(PixelOfPoint(300)), 0);
    EXPECT_TRUE(graph.FixedXCursorVisible());
}

TEST_F(Widget, DoubleClickRaisesItsOwnEvent) {
    QTest::mouseDClick(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(PixelOfPoint(200), PlotMiddleY()));
    EXPECT_EQ(listener.doubleClicks.size(), 1u);
}

namespace {

// Every layer drawn afresh into a new image, as the widget drew its image
// before it kept the background and the history.
class FullDrawing : public DrawingView {
public:
    QImage Draw(BodeGraph& graph, const BodeGraphWidget& widget) {
        QImage image(widget.Image().size(), QImage::Format_RGB32);
        {
            QPainter painter(&image);
            QPainterSurface surface(painter, widget.font(), widget.TwipsPerPixelX(), widget.TwipsPerPixelY());
            DrawLayers(graph, surface);
        }
        return image;
    }
};

// A new computation of curve 0: a sloping line `shift` decibels up.
void Recompute(BodeGraph& graph, double shift) {
    for (int i = 0; i <= kGridLast; ++i) graph.Curves(0, i, static_cast<float>(60 + shift + 30.0 * i / kGridLast));
    graph.CurvesChanged(true);
}

}  // namespace

// The widget keeps the background and the history traces as one image and
// draws the live curves over a copy; whatever changed, its image must equal
// the full drawing pixel for pixel.
TEST_F(Widget, KeptBackgroundAndHistoryDrawTheSameImageAsAFullRedraw) {
    // Clearing takes a trace of every permanent curve at once: the curve
    // becomes permanent only when the traces are wanted.
    graph.ClearHistory();
    auto clear = [&] {
        graph.CurvePermanent(0, false);
        graph.ClearHistory();
        graph.CurvePermanent(0, true);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool history;
    };
    const std::vector<Step> steps = {
        {"no history yet", [&] { Recompute(graph, 0); }, false},
        {"no history, drawn again unchanged", [&] { graph.DisegnaGrafico(); }, false},
        {"first traces",
         [&] {
             graph.CurvePermanent(0, true);
             for (int k = 1; k <= 3; ++k) Recompute(graph, 2 * k);
         },
         true},
        {"one more trace over the kept ones", [&] { Recompute(graph, 9); }, true},
        {"a redraw that takes no trace", [&] { graph.DisegnaGrafico(); }, true},
        {"a resize", [&] { widget->resize(700, 420); }, true},
        {"a trace after the resize", [&] { Recompute(graph, 11); }, true},
        {"the plot colour", [&] { graph.GraphBackColor(0xE0FFE0); }, true},
        {"the grid style", [&] { graph.GridStyle(1); }, true},
        {"the grid colour", [&] { graph.GridColor(0x808000); }, true},
        {"the background colour", [&] { graph.BackColor(0xD0D0F0); }, true},
        {"a shaded plot", [&] { graph.GradientBackground(true); }, true},
        {"smoothing", [&] { graph.Smoothing(3); graph.CurveSmoothing(0, true); graph.DisegnaGrafico(); }, true},
        {"the scale moves the traces",
         [&] { graph.CurveSet(0, "dB", 0, Variant(false), 40, 60, 1, 5); graph.DisegnaGrafico(); }, true},
        {"the history cleared", [&] { clear(); }, false},
        {"traces again after clearing", [&] { Recompute(graph, 1); Recompute(graph, 3); }, true},
        {"a plain plot with the history cleared",
         [&] {
             graph.GradientBackground(false);
             clear();
         },
         false},
        {"the plain plot drawn again unchanged", [&] { graph.DisegnaGrafico(); }, false},
        {"a trace over the plain plot", [&] { Recompute(graph, 5); }, true},
        {"cleared again, the plot unchanged", [&] { clear(); }, false},
        {"a resize with no history", [&] { widget->resize(640, 400); }, false},
        {"a trace after that resize", [&] { Recompute(graph, 7); }, true},
    };
    FullDrawing full;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(graph.HistoryPos() >= 0, step.history);
        const QImage expected = full.Draw(graph, *widget);
        ASSERT_EQ(widget->Image().size(), widget->size());
        EXPECT_TRUE(widget->Image() == expected);
    }
}

// A size change with a long history stretches the kept traces at first and
// draws them again once the size rests: then, and after anything else that
// comes meanwhile, the image is the full drawing pixel for pixel.
TEST_F(Widget, ResizeWithALongHistoryEndsInTheSameImageAsAFullRedraw) {
    graph.ClearHistory();
    graph.CurvePermanent(0, true);
    for (int k = 0; k < BodeGraphWidget::kStretchedTracesFrom + 10; ++k) Recompute(graph, k % 20);
    FullDrawing full;
    ASSERT_FALSE(widget->TracesStretched());
    ASSERT_TRUE(widget->Image() == full.Draw(graph, *widget));

    // A live resize: two steps, the traces stretched from their last exact drawing.
    widget->resize(700, 420);
    widget->resize(710, 430);
    EXPECT_TRUE(widget->TracesStretched());
    ASSERT_EQ(widget->Image().size(), QSize(710, 430));
    // The size rests: the traces are drawn afresh by the program's own timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !widget->TracesStretched(); }, 5000));
    EXPECT_TRUE(widget->Image() == full.Draw(graph, *widget));

    // A curve recomputed while the traces are stretched is drawn at once
    // over them; the trace it leaves joins the others when they are drawn
    // again.
    widget->resize(640, 380);
    ASSERT_TRUE(widget->TracesStretched());
    Recompute(graph, 25);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !widget->TracesStretched(); }, 5000));
    EXPECT_TRUE(widget->Image() == full.Draw(graph, *widget));

    // So is a change of the plot's look.
    widget->resize(660, 400);
    ASSERT_TRUE(widget->TracesStretched());
    graph.GraphBackColor(0xE0FFE0);
    EXPECT_FALSE(widget->TracesStretched());
    EXPECT_TRUE(widget->Image() == full.Draw(graph, *widget));

    // A short history is drawn exactly at every size.
    graph.CurvePermanent(0, false);
    graph.ClearHistory();
    graph.CurvePermanent(0, true);
    Recompute(graph, 1);
    widget->resize(600, 360);
    EXPECT_FALSE(widget->TracesStretched());
    EXPECT_TRUE(widget->Image() == full.Draw(graph, *widget));
}

namespace {

// What the widget shows, as a screen grab would take it.
QImage Shown(BodeGraphWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

// A redraw changes the graph at once (its traces, its texts); the picture
// it stands for is what the widget shows next, whatever came between: size
// changes, more redraws, the widget hidden and shown again.
TEST_F(Widget, WhatShowsIsTheLastRedrawWhateverCameBefore) {
    graph.ToolBox(false);
    graph.ClearHistory();
    FullDrawing full;

    // Several redraws and sizes with no paint between them.
    widget->resize(500, 300);
    Recompute(graph, 1);
    widget->resize(640, 400);
    Recompute(graph, 4);
    EXPECT_EQ(Shown(*widget), full.Draw(graph, *widget));
    EXPECT_EQ(widget->Image().size(), QSize(640, 400));

    // Redraws while hidden take their traces as they come, and the widget
    // shows them all once it is shown again.
    widget->hide();
    graph.CurvePermanent(0, true);
    for (int k = 1; k <= 3; ++k) Recompute(graph, 2 * k);
    EXPECT_EQ(graph.HistoryPos(), 2);
    widget->resize(560, 340);
    Recompute(graph, 9);
    EXPECT_EQ(graph.HistoryPos(), 3);
    widget->show();
    const QImage shown = Shown(*widget);
    EXPECT_EQ(shown, full.Draw(graph, *widget));
    EXPECT_EQ(shown.size(), QSize(560, 340));

    // A translucent box drawn over the picture stays until the next redraw.
    const QImage before = widget->Image();
    widget->DrawBox(0, 0, 3000, 3000, 0x00FF00, 50);
    EXPECT_NE(widget->Image(), before);
    EXPECT_EQ(Shown(*widget), widget->Image());
    graph.DisegnaGrafico();
    EXPECT_EQ(Shown(*widget), full.Draw(graph, *widget));
}

// A window that is maximised, restored or takes the graph from another window
// resizes the graph while it is hidden; the panel must not come back with it,
// standing where the smaller graph had it and without its cursor line.
TEST_F(Widget, AResizeWhileTheGraphIsHiddenHidesThePanelForGood) {
    for (const int slide : {0, 160}) {
        SCOPED_TRACE(slide);
        BodeGraphWidget::SetSlideDuration(slide);
        widget->resize(600, 360);
        Press(PixelOfPoint(300));
        QTest::qWait(slide + 100);
        ASSERT_TRUE(widget->CursorPanel()->isVisible());
        widget->hide();
        widget->resize(900, 500);
        widget->show();
        EXPECT_FALSE(graph.CursorVisible());
        EXPECT_FALSE(widget->CursorPanel()->isVisible());
        // The arrow keys wait for the panel again; the next press brings it
        // back at the top right corner of the larger plot.
        const int cursor = graph.CursorX();
        QTest::keyClick(widget.get(), Qt::Key_Left);
        EXPECT_EQ(graph.CursorX(), cursor);
        Press(PixelOfPoint(300));
        QTest::qWait(slide + 100);
        ASSERT_TRUE(widget->CursorPanel()->isVisible());
        const QRect panel = widget->CursorPanel()->geometry();
        EXPECT_NEAR(panel.right() + 1, std::lround(graph.GraphX2() / widget->TwipsPerPixelX()), 2);
        graph.CursorVisible(false);
        QTest::qWait(slide + 100);
    }
    BodeGraphWidget::SetSlideDuration(0);
}
