#pragma once
// Taking a shown graph out of the program: a picture of it on the clipboard,
// its data table on the clipboard, a picture of it in an image file, its
// print on a page, and its properties dialog; and the pop-up menu's commands
// wired to them. Pictures are drawn off screen at their own size through the
// graph's drawing code: the window is never hidden or resized.
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/print_canvas.h"
#include "common/program_context.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/graph_preferences_dialog.h"

namespace zeph {

class ImageFileWriter;

class GraphOutput {
public:
    // Both must outlive this object. The context gives the desktop services
    // (file dialog, messages, beep), the version text of the data table and
    // the shared failure flag.
    GraphOutput(BodeGraphWidget& widget, ProgramContext& context);
    ~GraphOutput();
    GraphOutput(const GraphOutput&) = delete;
    GraphOutput& operator=(const GraphOutput&) = delete;

    // The graph drawn at width x height pixels with its print title, and the
    // window's own picture redrawn afterwards.
    QImage RenderImage(int width, int height);

    // A picture of tWidth x tHeight pixels (0 or below: 800 x 480) on the clipboard.
    void CopyImageToClipboard(std::int32_t tWidth = 800, std::int32_t tHeight = 480);
    // The data table of the shown curves on the clipboard as plain text. A
    // clipboard that cannot take it stays as it was; nothing is reported.
    void CopyCurvesToClipboard();
    // An 800 x 480 picture in an image file of the format its extension
    // names. An empty FileName asks for one (the name chosen is written
    // back); an existing file is replaced only after a Yes. A failed write
    // shows the file name in an error box, with the system's reason; a name
    // without an image extension, with the extensions to choose from,
    // before any question.
    void SaveImage(std::string& FileName);
    // The program's language string for those extensions ("%1" the list);
    // below 0, the English text.
    int ImageExtensionsString = -1;
    // The folder the image file dialog starts in (the program's documents:
    // its projects or drivers folder); unset, the last folder a file dialog
    // was in.
    std::function<std::string()> ImageFolder;
    // Asked by the menu commands before a picture or the data table leaves
    // the program (clipboard, image file): false, and nothing leaves. The
    // host takes here what its windows hold typed and not yet taken, so that
    // the graph shows it. Unset: always true.
    std::function<bool()> BeforeOutput;
    // The properties dialog over the graph; true when the user confirmed.
    bool ShowProperties();
    // The graph on the printer's current page (see GraphPrint), with lines as
    // wide on paper as on this screen.
    void GraphPrint(PrintCanvas& printer, std::int16_t lLeft, std::int16_t lTop, std::int16_t lWidth,
                    std::int16_t lHeight, bool BorderMode, std::int32_t GridMode, bool TitleMode, bool ScaleMode);

    // Sends the pop-up menu's and tool box's commands here.
    void ConnectCommands();

    // The colour chooser of the properties dialog (QColorDialog unless replaced).
    void SetColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }
    // The writer of the last SaveImage that wrote its file; null after a failed write.
    const ImageFileWriter* ImageWriter() const { return imageWriter_.get(); }

private:
    BodeGraphWidget& widget_;
    ProgramContext& context_;
    std::unique_ptr<ImageFileWriter> imageWriter_;
    ColorChooser chooseColor_;
};

}  // namespace zeph
