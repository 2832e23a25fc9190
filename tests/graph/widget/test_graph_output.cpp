// Taking a shown graph out: pictures and the data table on the clipboard,
// saving a picture, and the properties dialog driven as a user would.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>


#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/modal_answer.h"
#include "support/scripted_ui.h"
#include "common/numbers.h"
#include "graph/model/property_bag.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/graph_output.h"
#include "graph/widget/graph_preferences_dialog.h"
#include "platform/qt_ui_services.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"

using namespace zeph;
using zeph::testing::WhenModal;

namespace {

// Counts each notification the graph sends its host, so tests can check that copying a picture
// reports no resize, that OK reports one properties change and one visibility change, and that
// Cancel reports neither.
struct Listener : GraphListener {
    int resizes = 0;
    int propertiesChanged = 0;
    int visibilityChanged = 0;
    void Resize() override { ++resizes; }
    void PropertiesChanged() override { ++propertiesChanged; }
    void CurveVisibleChanged() override { ++visibilityChanged; }
};

// The lookup answers only the strings whose text the tests check; any other number gives "text"
// plus the number, so the dialog title expected as "text410 - Screen title" means string 410 was
// asked for. The save filter test expects word 408 with a capital first letter.
GraphSetup OutputSetup() {
    GraphSetup setup;
    setup.Name = "BodeGraph1";
    // Numbers 255 and 256 make the replace question, 404 heads the data table's first column, and
    // 499 starts every error box about a picture that was not written.
    setup.LanguageString = [](int n) {
        switch (n) {
            case 255: return std::string("This file already exists.");
            case 256: return std::string("Do you want to replace it?");
            case 404: return std::string("Frequency");
            case 408: return std::string("immagine");
            case 438: return std::string("OK");
            case 439: return std::string("Cancel");
            case 499: return std::string("The picture could not be written to this file.");
            default: return "text" + std::to_string(n);
        }
    };
    return setup;
}

using zeph::testing::ScriptedUi;
using zeph::testing::TempFolder;

class Output : public ::testing::Test {
protected:
    // Builds a two-curve graph before the widget exists, then shows the widget, reports the curves
    // changed and only then builds the output on the widget, so every test starts from a drawn 600
    // by 360 window.
    Output() {
        // A slide duration of zero makes widget changes take effect at once instead of animating
        // during the test.
        BodeGraphWidget::SetSlideDuration(0);
        context.Ui = &ui;
        context.VersioneProgramma = "v5.0.0";
        graph.SetListener(&listener);
        graph.Title("Screen title");
        graph.PrintTitle("Printed title");
        graph.xMin(20);
        graph.xRange(3);
        graph.EnablePenUp(true);
        graph.EnablePenDown(true);
        graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 5, "Level", 0x0000C0);
        graph.CurveSet(1, "ohm", 0, Variant(false), 0, 50, 1, 5, "Impedance", 0xC00000);
        // Every grid point from 0 to kGridLast gets 75 on curve 0 and 8 on curve 1, which is why
        // each data table row reads like "20\t75\t8".
        for (int i = 0; i <= kGridLast; ++i) {
            graph.Curves(0, i, 75);
            graph.Curves(1, i, 8);
        }
        for (int c = 0; c < 2; ++c) {
            graph.CurveEnabled(c, true);
            graph.CurveVisible(c, true);
            graph.EnableCurveScale(c, true);
        }
        widget = std::make_unique<BodeGraphWidget>(graph);
        widget->resize(600, 360);
        widget->show();
        graph.CurvesChanged(true);
        output = std::make_unique<GraphOutput>(*widget, context);
        // The colour chooser is replaced by one that returns the initial colour with every bit of
        // its 24-bit value flipped, so a clicked swatch has a known result: 0x0000C0 would come
        // back as 0xFFFF3F.
        output->SetColorChooser([](std::int32_t initial, QWidget*) { return initial ^ 0xFFFFFF; });
    }
    // The output is built on the widget, so it is released first and the widget outlives it.
    ~Output() override {
        output.reset();
        widget.reset();
    }

    // Members are built in this order and destroyed in reverse; context.Ui points at ui, which is
    // declared before context.
    ScriptedUi ui;
    ProgramContext context;
    Listener listener;
    // The graph takes the setup above and an empty property bag.
    BodeGraph graph{OutputSetup(), PropertyBag()};
    std::unique_ptr<BodeGraphWidget> widget;
    std::unique_ptr<GraphOutput> output;
};

// ---- Pictures and the data table ------------------------------------------------------------

TEST_F(Output, ClipboardPictureHasTheAskedSizeAndTheWindowStaysAsItWas) {
    // Lets the window's pending show and resize events run now, so the counter reset next only
    // sees resizes caused by the copies.
    QApplication::processEvents();  // the window's own show and resize
    listener.resizes = 0;
    const QSize before = widget->size();
    const QImage screenBefore = widget->Image();
    struct Case {
        std::int32_t w, h;
        int width, height;
    };
    // Width 0 and height -5 fall back to 800 by 480, the same size SaveImage and the menu copy
    // produce; a valid size such as 400 by 300 is taken as given.
    for (const Case& c : {Case{0, -5, 800, 480}, Case{400, 300, 400, 300}, Case{800, 480, 800, 480}}) {
        output->CopyImageToClipboard(c.w, c.h);
        const QImage copied = QApplication::clipboard()->image();
        EXPECT_EQ(copied.width(), c.width);
        EXPECT_EQ(copied.height(), c.height);
    }
    // Copying must not leave any trace on screen: same size, still visible, screen title not
    // swapped for the printed one, no resize reported and identical pixels.
    EXPECT_EQ(widget->size(), before);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(graph.Title(), "Screen title");
    EXPECT_EQ(listener.resizes, 0);
    EXPECT_EQ(widget->Image(), screenBefore);
}

// Counts pixels in exactly 0xC00000, one of the two colours given to curves in the fixture; more
// than 300 such pixels means a curve was drawn across the picture.
TEST_F(Output, RenderedPictureShowsTheCurvesOnTheGraphBackground) {
    const QImage image = output->RenderImage(800, 480);
    ASSERT_EQ(image.size(), QSize(800, 480));
    int curvePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0xC0, 0, 0)) ++curvePixels;
    EXPECT_GT(curvePixels, 300);  // the level curve across the plot
}

TEST_F(Output, DataTableGoesToTheClipboardAsText) {
    // PenDown and PenUp bound the rows the table exports, from 20 up to 200.
    graph.PenDown(20);
    graph.PenUp(200);
    output->CopyCurvesToClipboard();
    const std::string text = QApplication::clipboard()->text().toStdString();
    // The header is a first line, then the frequency word and both curve captions tab-separated,
    // then the first row for 20; every line ends with CR LF.
    EXPECT_EQ(text.rfind("* VELMOR-PCv5.0.0, Export Graph Data Table \r\n* Frequency\tLevel\tImpedance\r\n20\t75\t8\r\n", 0),
              0u);
    // Two header lines plus 101 data rows between the two pen limits, each line counted by its
    // newline.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 101);
}

// Given a name, SaveImage writes at once, with no question and no message box, and afterwards
// ImageWriter is set.
TEST_F(Output, SaveImageWritesAnEightHundredByFourHundredEightyPicture) {
    TempFolder folder;
    std::string name = folder / "graph.png";
    output->SaveImage(name);
    ASSERT_TRUE(std::filesystem::exists(name));
    EXPECT_EQ(QImageReader(QString::fromStdString(name)).size(), QSize(800, 480));
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_NE(output->ImageWriter(), nullptr);
}

// An empty name opens the save dialog; the scripted empty answer stands for Cancel.
TEST_F(Output, SaveImageAsksForANameAndStopsWhenCancelled) {
    std::string name;
    ui.saveAnswers = {""};
    context.UltimaCartella = "/last/folder/";
    output->SaveImage(name);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    // The filter lists description and pattern pairs separated by bars, and the default extension
    // is the first type in it, jpg.
    EXPECT_EQ(ui.fileDialogs[0].proposed, "");
    // The file type in the language in use (the graph's word for an image);
    // the dialog starts in the program's folder for it, by default the last
    // folder a file dialog was in.
    EXPECT_EQ(ui.fileDialogs[0].filter,
              "Immagine (*.jpg)|*.jpg|Immagine (*.gif)|*.gif|Immagine (*.png)|*.png|Immagine (*.tif)|*.tif");
    // Without an ImageFolder callback the dialog starts in context.UltimaCartella; once the
    // callback is set, its answer is used instead.
    EXPECT_EQ(ui.fileDialogs[0].defaultExtension, "*.jpg");
    EXPECT_EQ(ui.fileDialogs[0].folder, "/last/folder/");
    output->ImageFolder = [] { return std::string("/projects/"); };
    ui.saveAnswers = {""};
    output->SaveImage(name);
    ASSERT_EQ(ui.fileDialogs.size(), 2u);
    EXPECT_EQ(ui.fileDialogs[1].folder, "/projects/");
    // The callback is cleared so the next dialog goes back to the context's folder.
    output->ImageFolder = nullptr;
    // After a cancel, name stays empty and no image writer remains.
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(output->ImageWriter(), nullptr);

    TempFolder folder;
    // A chosen path is written back into name and the picture is saved there.
    ui.saveAnswers = {folder / "chosen.jpg"};
    output->SaveImage(name);
    EXPECT_EQ(name, folder / "chosen.jpg");
    EXPECT_TRUE(std::filesystem::exists(name));
}

// A name typed in the save dialog without an extension takes the type the
// dialog's filter shows: the first, or the one the user picks. It was
// refused once the dialog had closed.
TEST_F(Output, ABareNameTypedInTheDialogTakesTheTypeItsFilterShows) {
    // The save dialog on Qt, the message boxes scripted.
    struct QtSaveDialog : ScriptedUi {
        // Only the save dialog is the real Qt one; message boxes still go through the scripted
        // calls, so any error shows up in shown.
        QtUiServices qt{nullptr, "Tundo5"};
        std::string SaveFileDialog(const std::string& folder, const std::string& proposedName,
                                   const std::string& filter, const std::string& defaultExtension) override {
            return qt.SaveFileDialog(folder, proposedName, filter, defaultExtension);
        }
    } dialogs;
    // The context is pointed at the local dialogs here and back at the fixture's ui at the end,
    // before dialogs goes out of scope.
    context.Ui = &dialogs;
    TempFolder folder;
    context.UltimaCartella = folder.path();
    const struct {
        int pick;  // -1: the type the dialog opens with
        const char* written;
    } cases[] = {{-1, "graph.jpg"}, {2, "graph.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // The handler runs when SaveImage opens the modal dialog of that name and plays the user's
        // part inside it.
        zeph::testing::WhenModal(QtUiServices::kSaveDialogName, [&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            if (c.pick >= 0) {
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(types, nullptr);
                // Index 2 is png, the third type in the filter after jpg and gif.
                types->setCurrentIndex(c.pick);
                // setCurrentIndex alone does not emit the signals Qt sends for a user's choice, so
                // both are emitted as a click would.
                emit types->activated(c.pick);
                emit types->textActivated(types->itemText(c.pick));
            }
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("graph");
            static_cast<QDialog*>(dialog)->accept();
        });
        std::string name;
        output->SaveImage(name);
        // The streamed message is only evaluated when the expectation fails, and then shown has at
        // least one entry.
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text;
        EXPECT_EQ(name, folder / c.written);
        // Each bare "graph" must end up as a real 800 by 480 picture with the extension of the
        // type shown.
        EXPECT_EQ(QImageReader(QString::fromStdString(folder / c.written)).size(), QSize(800, 480));
    }
    context.Ui = &ui;
}

TEST_F(Output, ExistingFileIsReplacedOnlyAfterYes) {
    TempFolder folder;
    const std::string path = folder / "old.png";
    // "keep me" is seven bytes, so a file size of 7 proves the file was not touched.
    std::ofstream(path) << "keep me";
    std::string name = path;
    ui.answers = {false};
    output->SaveImage(name);
    ASSERT_EQ(ui.asked.size(), 1u);
    // The question is the path, then strings 255 and 256, each on its own line.
    EXPECT_EQ(ui.asked[0], path + "\nThis file already exists.\nDo you want to replace it?");
    EXPECT_EQ(std::filesystem::file_size(path), 7u);
    // After a No nothing is written and no image writer remains.
    EXPECT_EQ(output->ImageWriter(), nullptr);

    // With Yes the same name is replaced by a real 800 by 480 picture.
    ui.answers = {true};
    output->SaveImage(name);
    EXPECT_EQ(QImageReader(QString::fromStdString(path)).size(), QSize(800, 480));
}

// A name that no image format goes by (an unknown extension, or none) is
// told with the extensions to choose from, in the program's language; an
// existing file of that name is neither asked about nor touched.
TEST_F(Output, UnknownExtensionShowsTheNameInAnErrorBox) {
    TempFolder folder;
    std::ofstream(folder / "notes.txt") << "keep me";
    const std::string accepted = ".jpg, .gif, .png, .tif";
    struct Case {
        std::string name;
        int extensionsString;
        std::string extensions;
    };
    // The cases are an unknown extension, no extension, a trailing dot, an existing non-image
    // file, and a dotted folder with a bare file name.
    const Case cases[] = {
        {folder / "graph.xyz", -1, "An image file's name must end in one of these extensions: " + accepted + "."},
        {folder / "graph", 495, "Estensioni: " + accepted},
        {folder / "graph.", 495, "Estensioni: " + accepted},
        {folder / "notes.txt", 495, "Estensioni: " + accepted},
        {folder / "png.d/graph", 495, "Estensioni: " + accepted},
    };
    // String 495 is the context's own text, with %1 standing for the list of extensions; any other
    // number gives an empty string.
    context.LanguageString = [](int n) { return n == 495 ? std::string("Estensioni: %1") : std::string(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With -1 the built-in English sentence is used; with 495 the context's string is used
        // with the list put in.
        output->ImageExtensionsString = c.extensionsString;
        ui.shown.clear();
        std::string name = c.name;
        output->SaveImage(name);
        EXPECT_TRUE(ui.asked.empty());
        ASSERT_EQ(ui.shown.size(), 1u);
        // The box reads the name, then the graph's string 499, then the line of allowed
        // extensions.
        EXPECT_EQ(ui.shown[0].text, name + "\nThe picture could not be written to this file.\n" + c.extensions);
        EXPECT_EQ(ui.shown[0].icon, MessageIcon::Critical);
        EXPECT_EQ(output->ImageWriter(), nullptr);
    }
    // No file is created for any case, and the existing text file keeps its seven bytes.
    EXPECT_FALSE(std::filesystem::exists(folder / "graph.xyz"));
    EXPECT_FALSE(std::filesystem::exists(folder / "graph"));
    EXPECT_EQ(std::filesystem::file_size(folder / "notes.txt"), 7u);
}

// A picture that could not be written is not passed over in silence: the
// error box names the file, says that it was not written, and why.
TEST_F(Output, AFileThatCannotBeWrittenIsReportedWithTheReason) {
    TempFolder folder;
    // Writing into a folder that does not exist fails with ENOENT, whose system text ends the
    // message.
    std::string name = folder / "gone/graph.png";  // its folder does not exist
    output->SaveImage(name);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              name + "\nThe picture could not be written to this file.\n" + std::strerror(ENOENT));
    EXPECT_EQ(ui.shown[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(std::filesystem::exists(name));
}

// ---- The properties dialog ------------------------------------------------------------------

frmBodeGraphPreferences* AsDialog(QWidget* w) { return dynamic_cast<frmBodeGraphPreferences*>(w); }

// Snapshots the settings the properties dialog can change, so a test can compare the graph before
// and after it.
struct GraphState {
    std::int32_t gridStyle, backColor, penDown, penUp, xMin, xRange;
    float yMin0, yRange0, step0;
    bool visible1, scaleChange;
    std::string caption0;
    explicit GraphState(const BodeGraph& g)
        : gridStyle(g.GridStyle()), backColor(g.GraphBackColor()), penDown(g.PenDown()), penUp(g.PenUp()),
          xMin(g.xMin()), xRange(g.xRange()), yMin0(g.CurveYMin(0)), yRange0(g.CurveYRange(0)),
          step0(g.Curve(0).YMaxStep), visible1(g.CurveVisible(1)), scaleChange(g.EnableScaleChange()),
          caption0(g.CurveCaption(0)) {}
    // The defaulted comparison checks every member in turn, the float ones for exact equality.
    bool operator==(const GraphState&) const = default;
};

// A phase scale from -180 degrees: the Y-min and range lists show every
// value with its unit whole, the minus sign included.
TEST_F(Output, LevelListsShowTheirValuesWhole) {
    // Curve 1 gets a scale starting at -180 with a range of 360, giving the widest Y-min text,
    // "-180 deg".
    graph.CurveSet(1, "deg", 0, Variant(false), -180, 360, 45, 5, "Phase", 0xC00000);
    WhenModal("frmBodeGraphPreferences", [](QWidget* w) {
        frmBodeGraphPreferences* dialog = AsDialog(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->YMinList(1)->currentText(), QString("-180 deg"));
        for (int row : {0, 1}) {
            for (QComboBox* list : {dialog->YMinList(row), dialog->YRangeList(row)}) {
                // The room the entry shows text in: inside its frame and its
                // two-pixel margins on either side.
                QLineEdit* entry = list->lineEdit();
                // Measures the text room as the line edit's contents rectangle less two pixels on
                // each side.
                QStyleOptionFrame option;
                option.initFrom(entry);
                option.lineWidth = entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
                const int room =
                    entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry).width() - 4;
                const QFontMetrics metrics(entry->font());
                // Checks the current text as well as every item, since an edited text need not be
                // in the list.
                QStringList texts{list->currentText()};
                for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
                for (const QString& text : texts)
                    EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
            }
        }
        dialog->CancelButton()->click();
    });
    output->ShowProperties();
}

// The frequency lists offer the grid's frequencies up to its end: each shows
// whole in its list, the widest ("200000 Hz") included, on either axis that
// reaches the end, and the lists stay clear of the colour swatches beside them.
TEST_F(Output, FrequencyListsShowEachFrequencyWhole) {
    graph.EnableColorsChange(true);
    const struct {
        int xMin, xRange;
    } axes[] = {{2, 5}, {20, 4}};
    for (const auto& axis : axes) {
        SCOPED_TRACE(::testing::Message() << axis.xMin << " Hz and " << axis.xRange << " decades");
        graph.xMin(axis.xMin);
        graph.xRange(axis.xRange);
        // seen proves the handler ran, since a dialog that never opened would pass every check
        // inside it.
        bool seen = false;
        WhenModal("frmBodeGraphPreferences", [&seen](QWidget* w) {
            frmBodeGraphPreferences* dialog = AsDialog(w);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_TRUE(dialog->PenUpList()->findText("200000 Hz") >= 0);
            for (QComboBox* list :
                 {dialog->FreqMinList(), dialog->FreqRangeList(), dialog->PenDownList(), dialog->PenUpList()}) {
                ASSERT_TRUE(list->isVisibleTo(dialog));
                // TextsThatDoNotFit returns one description for each text that does not fit, and
                // each becomes a failure.
                for (const std::string& fault : zeph::testing::TextsThatDoNotFit(list)) ADD_FAILURE() << fault;
                // The list's rectangle is mapped into dialog coordinates before it is tested
                // against each swatch.
                const QRect place(list->mapTo(dialog, QPoint(0, 0)), list->size());
                for (int s = kFirstSwatch; s < kFirstSwatch + kSwatchCount; ++s) {
                    QLabel* swatch = dialog->Swatch(s);
                    ASSERT_TRUE(swatch->isVisibleTo(dialog));
                    EXPECT_FALSE(place.intersects(swatch->geometry())) << swatch->text().toStdString();
                }
            }
            dialog->CancelButton()->click();
        });
        output->ShowProperties();
        EXPECT_TRUE(seen);
    }
}

TEST_F(Output, CancelLeavesTheGraphAsItWas) {
    // Colour changes are enabled so the swatch click below goes through the colour chooser.
    graph.EnableColorsChange(true);
    const GraphState before(graph);
    WhenModal("frmBodeGraphPreferences", [](QWidget* w) {
        frmBodeGraphPreferences* dialog = AsDialog(w);
        ASSERT_NE(dialog, nullptr);
        // Edits a Y range, a grid option, curve 1's Shown box and a colour; none of them may reach
        // the graph after Cancel.
        dialog->YRangeList(0)->setEditText("56");
        dialog->GridOption(0)->click();
        dialog->ShownCheck(1)->click();
        QTest::mouseClick(dialog->Swatch(12), Qt::LeftButton);
        dialog->CancelButton()->click();
    });
    // ShowProperties returns false for a cancelled dialog, and the host hears of no change.
    EXPECT_FALSE(output->ShowProperties());
    EXPECT_TRUE(GraphState(graph) == before);
    EXPECT_EQ(listener.propertiesChanged, 0);
    EXPECT_EQ(listener.visibilityChanged, 0);
}

TEST_F(Output, EscapeCancelsAndEnterConfirms) {
    const GraphState before(graph);
    WhenModal("frmBodeGraphPreferences", [](QWidget* w) {
        AsDialog(w)->YRangeList(0)->setEditText("56");
        // Escape in the list's editor closes the dialog as Cancel, so the typed 56 is dropped.
        QTest::keyClick(AsDialog(w)->YRangeList(0), Qt::Key_Escape);
    });
    EXPECT_FALSE(output->ShowProperties());
    EXPECT_TRUE(GraphState(graph) == before);

    WhenModal("frmBodeGraphPreferences", [](QWidget* w) {
        AsDialog(w)->YRangeList(0)->setEditText("56");
        // Return confirms, so the range 56 is taken and the test expects a Y step of 10 with it.
        QTest::keyClick(AsDialog(w)->YRangeList(0), Qt::Key_Return);
    });
    EXPECT_TRUE(output->ShowProperties());
    EXPECT_EQ(graph.CurveYRange(0), 56);
    EXPECT_EQ(graph.Curve(0).YMaxStep, 10);
}

// A Y range or minimum the curve's scale cannot show (a range of 100000000
// wrote its labels into the next column) is refused on OK with a word that
// gives the limits; the dialog stays, and the value corrected is taken.
TEST_F(Output, AYEntryTheScaleCannotShowIsRefusedWithItsLimits) {
    const struct {
        const char* range;
        const char* minimum;
    } cases[] = {{"100000000", "50"}, {"0,5", "50"}, {"56", "-100000"}, {"100", "99950"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " from " + c.minimum);
        const GraphState before(graph);
        bool refused = false;
        WhenModal("frmBodeGraphPreferences", [&](QWidget* w) {
            frmBodeGraphPreferences* dialog = AsDialog(w);
            ASSERT_NE(dialog, nullptr);
            dialog->YRangeList(0)->setEditText(c.range);
            dialog->YMinList(0)->setEditText(c.minimum);
            // The tooltip is hidden first, so the text checked afterwards can only come from this
            // OK click.
            QToolTip::hideText();
            dialog->OkButton()->click();
            // A dialog still visible after OK means the value was refused.
            refused = dialog->isVisible();
            EXPECT_TRUE(QToolTip::text().contains("must lie between")) << QToolTip::text().toStdString();
            dialog->YRangeList(0)->setEditText("56");
            dialog->YMinList(0)->setEditText("40");
            dialog->OkButton()->click();
        });
        EXPECT_TRUE(output->ShowProperties());
        EXPECT_TRUE(refused) << "the dialog closed on a value the scale cannot show";
        EXPECT_EQ(graph.CurveYRange(0), 56);
        EXPECT_EQ(graph.CurveYMin(0), 40);
        // Puts the original scale back so each case starts from the same graph.
        graph.CurveYRange(0, before.yRange0);
        graph.CurveYMin(0, before.yMin0);
    }
}

// Each of the dialog's switches and lists, used as the user uses it, reaches
// the graph on OK; a close by the title bar is a Cancel.
TEST_F(Output, EachSwitchAndListReachesTheGraphOnOk) {
    // The enable switches make the smoothing, permanent, caption and per-curve smoothing controls
    // usable in the dialog.
    graph.EnableSmoothing(true);
    graph.EnableCurvesPermanent(true);
    graph.EnableCurvesCaptionChange(true);
    graph.EnableCurveSmoothing(0, true);
    struct Case {
        const char* name;
        std::function<void(frmBodeGraphPreferences&)> use;
        std::function<bool(const BodeGraph&)> changed;
    };
    // The starting values are captured so each changed check tests for a flip, whatever the
    // fixture left them at.
    const bool title = graph.TitleVisible(), scale = graph.ScaleVisible();
    const bool permanent = graph.CurvePermanent(0), smoothed = graph.CurveSmoothing(0);
    const Case cases[] = {
        {"title", [](frmBodeGraphPreferences& d) { d.TitleCheck()->click(); },
         [title](const BodeGraph& g) { return g.TitleVisible() != title; }},
        {"scale", [](frmBodeGraphPreferences& d) { d.ScaleCheck()->click(); },
         [scale](const BodeGraph& g) { return g.ScaleVisible() != scale; }},
        {"smoothing",
         [](frmBodeGraphPreferences& d) {
             // The test expects list index 2 to give the graph a smoothing of 6.
             d.SmoothingList()->setCurrentIndex(2);
             emit d.SmoothingList()->activated(2);
         },
         [](const BodeGraph& g) { return g.Smoothing() == 6; }},
        {"pen down",
         [](frmBodeGraphPreferences& d) {
             // The last pen-down entry must lie above 20, the fixture's lowest frequency.
             const int last = d.PenDownList()->count() - 1;
             ASSERT_GT(last, 0);
             d.PenDownList()->setCurrentIndex(last);
             emit d.PenDownList()->activated(last);
         },
         [](const BodeGraph& g) { return g.PenDown() > 20; }},
        {"caption",
         [](frmBodeGraphPreferences& d) {
             // Selecting all first makes the typed keys replace the caption instead of adding to
             // it.
             d.CaptionBox(0)->selectAll();
             QTest::keyClicks(d.CaptionBox(0), "Measured");
         },
         [](const BodeGraph& g) { return g.CurveCaption(0) == "Measured"; }},
        {"permanent", [](frmBodeGraphPreferences& d) { d.PermanentCheck(0)->click(); },
         [permanent](const BodeGraph& g) { return g.CurvePermanent(0) != permanent; }},
        {"smoothed", [](frmBodeGraphPreferences& d) { d.SmoothedCheck(0)->click(); },
         [smoothed](const BodeGraph& g) { return g.CurveSmoothing(0) != smoothed; }},
    };
    // Each case runs twice: closed by the title bar, where nothing may change, then used again on
    // a fresh dialog and confirmed with OK, where the change must arrive.
    for (const Case& c : cases) {
        // Closed by the title bar: nothing changes.
        WhenModal("frmBodeGraphPreferences", [&c](QWidget* w) {
            ASSERT_NE(AsDialog(w), nullptr);
            c.use(*AsDialog(w));
            w->close();
        });
        EXPECT_FALSE(output->ShowProperties()) << c.name;
        EXPECT_FALSE(c.changed(graph)) << c.name;
        WhenModal("frmBodeGraphPreferences", [&c](QWidget* w) {
            c.use(*AsDialog(w));
            AsDialog(w)->OkButton()->click();
        });
        EXPECT_TRUE(output->ShowProperties()) << c.name;
        EXPECT_TRUE(c.changed(graph)) << c.name;
    }
}

TEST_F(Output, OkAppliesTheUsersChangesAndTellsTheHost) {
    graph.EnableColorsChange(true);
    // The calculation error flag is set here and must be cleared once OK is taken.
    context.ErroreCalcolo = true;
    WhenModal("frmBodeGraphPreferences", [](QWidget* w) {
        frmBodeGraphPreferences* dialog = AsDialog(w);
        EXPECT_EQ(dialog->windowTitle(), QString("text410 - Screen title"));
        EXPECT_EQ(dialog->PenUpList()->currentText(), QString("20000 Hz"));
        // Two rows, the dialog as tall as its rows.
        ASSERT_NE(dialog->ShownCheck(1), nullptr);
        EXPECT_EQ(dialog->ShownCheck(2), nullptr);
        // With two curves there are two rows, and the dialog's height is 3075 twips converted to
        // pixels.
        EXPECT_EQ(dialog->height(), dialog->TwipsToPixelsY(3075));
        // The lowest frequency 2 Hz offers five decades.
        dialog->FreqMinList()->setCurrentIndex(0);
        emit dialog->FreqMinList()->activated(0);
        EXPECT_EQ(dialog->FreqRangeList()->count(), 5);
        dialog->FreqRangeList()->setCurrentIndex(4);
        emit dialog->FreqRangeList()->activated(4);
        // A width too large is corrected as typed.
        dialog->WidthBox(0)->selectAll();
        // Typing 9 is corrected to 4 at once, so 4 is the width the graph gets.
        QTest::keyClicks(dialog->WidthBox(0), "9");
        EXPECT_EQ(dialog->WidthBox(0)->text(), QString("4"));
        dialog->ShownCheck(1)->click();
        // Swatch 12 is the background colour: the chooser returns it with every bit flipped, and
        // the graph is expected to take that colour.
        QTest::mouseClick(dialog->Swatch(12), Qt::LeftButton);
        dialog->OkButton()->click();
    });
    const std::int32_t back = graph.GraphBackColor();
    EXPECT_TRUE(output->ShowProperties());
    EXPECT_EQ(graph.xMin(), 2);
    EXPECT_EQ(graph.xRange(), 5);
    EXPECT_EQ(graph.CurveWidth(0), 4);
    EXPECT_FALSE(graph.CurveVisible(1));
    EXPECT_EQ(graph.GraphBackColor(), back ^ 0xFFFFFF);
    // OK sends one visibility notice for curve 1 and one properties notice, and the scripted UI
    // counts exactly one beep.
    EXPECT_EQ(listener.visibilityChanged, 1);
    EXPECT_EQ(listener.propertiesChanged, 1);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_FALSE(context.ErroreCalcolo);
}

TEST_F(Output, PopUpMenuCommandsReachTheOutput) {
    // The menu commands only reach the output once ConnectCommands has been called.
    output->ConnectCommands();
    // Copying curves is enabled, and the clipboard is cleared so the text checked next can only
    // come from the command.
    graph.EnableCurvesCopy(Variant(true));
    QApplication::clipboard()->clear();
    widget->RunMenuCommand(GraphMenuCommand::CopyCurves);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("* VELMOR-PC"));
    widget->RunMenuCommand(GraphMenuCommand::CopyImage);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(800, 480));
    WhenModal("frmBodeGraphPreferences", [](QWidget* w) { AsDialog(w)->CancelButton()->click(); });
    widget->RunMenuCommand(GraphMenuCommand::Properties);
    ui.saveAnswers = {""};
    // Save Image with no name opens the file dialog, here answered as cancelled.
    widget->RunMenuCommand(GraphMenuCommand::SaveImage);
    EXPECT_EQ(ui.fileDialogs.size(), 1u);
}

}  // namespace
