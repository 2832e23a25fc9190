#include "graph/widget/graph_output.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "graph/model/graph_drawing.h"
#include "graph/model/graph_export.h"
#include "graph/model/graph_print.h"
#include "graph/widget/qpainter_surface.h"
#include "platform/image_file.h"

namespace zeph {

namespace {

constexpr const char* kImagePatterns = "*.jpg;*.gif;*.png;*.tif";
// The graph's word for an image (language string 408).
constexpr int kImageWordString = 408;
// The picture could not be written (the file's name comes before it).
constexpr int kImageNotWrittenString = 499;
constexpr const char* kImageExtensionsEnglish = "An image file's name must end in one of these extensions: %1.";

// The image types the save dialog offers, as patterns: "*.jpg", ...
std::vector<std::string> ImagePatterns() {
    std::vector<std::string> list;
    const std::string patterns = kImagePatterns;
    std::string::size_type start = 0;
    while (start < patterns.size()) {
        std::string::size_type end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        list.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

// The image files' lines of the save dialog, one for each type, in the
// language in use: a name typed without an extension takes the one of the
// type the dialog shows, the first unless the user picks another.
std::string ImageFilter(const BodeGraph& graph) {
    std::string word = graph.LanguageString(kImageWordString);
    if (word.empty()) word = "image";
    if (word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
    std::string filter;
    for (const std::string& pattern : ImagePatterns())
        filter += (filter.empty() ? "" : "|") + word + " (" + pattern + ")|" + pattern;
    return filter;
}

// Any plain file of that name, hidden ones included, is asked about before it is replaced.
bool ImageFileExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(name), ec);
}

// The extensions the save dialog offers that the writer takes: ".jpg, .gif, .png, .tif".
std::string OfferedExtensions(const ImageFileWriter& writer) {
    std::string list;
    for (const std::string& pattern : ImagePatterns())
        if (writer.EncoderIndex(pattern) >= 0) list += (list.empty() ? "" : ", ") + pattern.substr(1);
    return list;
}

}  // namespace

GraphOutput::GraphOutput(BodeGraphWidget& widget, ProgramContext& context) : widget_(widget), context_(context) {}

GraphOutput::~GraphOutput() = default;

QImage GraphOutput::RenderImage(int width, int height) {
    BodeGraph& graph = widget_.Graph();
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    const double tppX = widget_.TwipsPerPixelX();
    const double tppY = widget_.TwipsPerPixelY();
    {
        QPainter painter(&image);
        QPainterSurface surface(painter, widget_.font(), tppX, tppY);
        DrawingView view(&surface);
        RenderGraphAtSize(graph, view, static_cast<std::int32_t>(std::lround(width * tppX)),
                          static_cast<std::int32_t>(std::lround(height * tppY)));
    }
    // The window's own picture, laid out for its own size again.
    graph.DisegnaGrafico();
    return image;
}

void GraphOutput::CopyImageToClipboard(std::int32_t tWidth, std::int32_t tHeight) {
    const ExportSize size = ExportPictureSize(tWidth, tHeight);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(RenderImage(size.width, size.height));
}

void GraphOutput::CopyCurvesToClipboard() {
    std::string table;
    try {
        table = CurvesDataTable(widget_.Graph(), context_.VersioneProgramma);
    } catch (const std::exception&) {
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromStdString(table));
}

void GraphOutput::SaveImage(std::string& FileName) {
    UiServices& ui = *context_.Ui;
    if (FileName.empty()) {
        const std::string folder = ImageFolder ? ImageFolder() : context_.UltimaCartella;
        FileName = ui.SaveFileDialog(folder, std::string(), ImageFilter(widget_.Graph()), ImagePatterns().front());
    }
    if (FileName.empty()) return;
    const BodeGraph& graph = widget_.Graph();
    std::string notWritten = graph.LanguageString(kImageNotWrittenString);
    if (notWritten.empty()) notWritten = "The picture could not be written to this file.";
    {
        // A name no image format goes by is told at once, with the
        // extensions to choose from; no existing file is offered for
        // replacing by a picture that could not be written.
        const ImageFileWriter writer;
        if (writer.EncoderIndex("*." + ImageFileWriter::FileExtension(FileName)) < 0) {
            imageWriter_.reset();
            const std::string extensions =
                LanguageTextOr(context_, ImageExtensionsString, kImageExtensionsEnglish, {OfferedExtensions(writer)});
            ui.ShowMessage(FileName + "\n" + notWritten + "\n" + extensions, MessageIcon::Critical);
            return;
        }
    }
    if (ImageFileExists(FileName)) {
        const std::string question =
            FileName + "\n" + graph.LanguageString(kFileExistsString) + "\n" + graph.LanguageString(kReplaceFileQuestionString);
        if (!ui.AskYesNo(question, MessageIcon::Question)) return;
    }
    imageWriter_ = std::make_unique<ImageFileWriter>();
    const QImage picture = RenderImage(800, 480);
    if (imageWriter_->PictureBoxToFile(picture, FileName, 85) == -1) return;
    // Not written: the message says so, and why when the system said why.
    const std::string why = ReasonText(context_, imageWriter_->WriteFailure());
    imageWriter_.reset();
    ui.ShowMessage(FileName + "\n" + notWritten + (why.empty() ? std::string() : "\n" + why), MessageIcon::Critical);
}

bool GraphOutput::ShowProperties() {
    PropertiesServices services;
    UiServices* ui = context_.Ui;
    services.beep = [ui] { ui->Beep(); };
    services.chooseColor = chooseColor_;
    services.erroreCalcolo = &context_.ErroreCalcolo;
    return ::zeph::ShowProperties(widget_.Graph(), &widget_, services);
}

void GraphOutput::GraphPrint(PrintCanvas& printer, std::int16_t lLeft, std::int16_t lTop, std::int16_t lWidth,
                             std::int16_t lHeight, bool BorderMode, std::int32_t GridMode, bool TitleMode,
                             bool ScaleMode) {
    ::zeph::GraphPrint(widget_.Graph(), printer, lLeft, lTop, lWidth, lHeight, BorderMode, GridMode, TitleMode,
                       ScaleMode, widget_.TwipsPerPixelX());
}

void GraphOutput::ConnectCommands() {
    widget_.SetCommandHandler([this](GraphMenuCommand command) {
        const bool output = command == GraphMenuCommand::CopyImage || command == GraphMenuCommand::CopyCurves ||
                            command == GraphMenuCommand::SaveImage;
        if (output && BeforeOutput && !BeforeOutput()) return;
        switch (command) {
            case GraphMenuCommand::CopyImage: CopyImageToClipboard(800, 480); break;
            case GraphMenuCommand::CopyCurves: CopyCurvesToClipboard(); break;
            case GraphMenuCommand::SaveImage: {
                std::string name;
                SaveImage(name);
                break;
            }
            case GraphMenuCommand::Properties: ShowProperties(); break;
            case GraphMenuCommand::ClearHistory: widget_.Graph().ClearHistory(); break;
        }
    });
}

}  // namespace zeph
