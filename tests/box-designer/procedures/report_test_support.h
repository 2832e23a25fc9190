#pragma once
// A printer host for report tests: each job prints on a recording page of a
// chosen printable size; it can refuse to start, and it records the job
// names and the hourglass switches.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/recording_print_canvas.h"
#include "box-designer/procedures/print_helpers.h"

namespace zeph::testing {

class RecordingPrinterHost : public ReportPrinterHost {
public:
    explicit RecordingPrinterHost(double width = 203.2, double height = 287) : width_(width), height_(height) {}

    PrintCanvas& StartJob(const std::string& documentName) override {
        if (refusal) throw PrintJobNotStarted(*refusal, file);
        if (refuse) throw std::runtime_error("no printer");
        jobs.push_back(documentName);
        canvas = std::make_unique<RecordingPrintCanvas>(width_, height_);
        if (onStart) onStart(*canvas);
        return *canvas;
    }
    void ShowBusy(bool busy) override {
        busySwitches.push_back(busy);
        this->busy = busy;
    }

    std::string JobFile() const override { return file; }

    bool refuse = false;
    std::optional<PrintJobNotStarted::Reason> refusal;  // refuses with this reason
    std::string file;                                   // the job writes this file
    bool busy = false;
    std::vector<bool> busySwitches;
    std::vector<std::string> jobs;
    std::unique_ptr<RecordingPrintCanvas> canvas;
    std::function<void(RecordingPrintCanvas&)> onStart;

private:
    double width_;
    double height_;
};

// Texts of the recorded page, in order.
inline std::vector<RecordingPrintCanvas::Op> Texts(const RecordingPrintCanvas& canvas) {
    return canvas.OfKind(RecordingPrintCanvas::Kind::Text);
}

// The first text op whose text equals `text`; throws when there is none.
inline RecordingPrintCanvas::Op TextOp(const RecordingPrintCanvas& canvas, const std::string& text) {
    for (const auto& op : Texts(canvas))
        if (op.text == text) return op;
    throw std::runtime_error("no text \"" + text + "\" printed");
}

inline bool Printed(const RecordingPrintCanvas& canvas, const std::string& text) {
    for (const auto& op : Texts(canvas))
        if (op.text == text) return true;
    return false;
}

// Where a recorded text ends on the right and at its foot, by the recording
// page's character width and line height.
inline double RightOf(const RecordingPrintCanvas::Op& op) {
    return op.x1 + static_cast<double>(op.text.size()) * 0.6 * op.font.Size * 25.4 / 72;
}
inline double FootOf(const RecordingPrintCanvas::Op& op) { return op.y1 + 1.2 * op.font.Size * 25.4 / 72; }

// Each pair of texts printed one over the other, as "first" over "second",
// among the texts from the height `fromY` down.
inline std::vector<std::string> TextsOverOthers(const RecordingPrintCanvas& canvas, double fromY = 0) {
    std::vector<std::string> found;
    auto texts = Texts(canvas);
    std::erase_if(texts, [fromY](const RecordingPrintCanvas::Op& op) { return op.y1 < fromY; });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const auto &t = texts[i], &u = texts[j];
            if (t.text.empty() || u.text.empty()) continue;
            const bool apart = RightOf(t) <= u.x1 + 1e-9 || RightOf(u) <= t.x1 + 1e-9 || FootOf(t) <= u.y1 + 1e-9 ||
                               FootOf(u) <= t.y1 + 1e-9;
            if (!apart) found.push_back("\"" + t.text + "\" over \"" + u.text + "\"");
        }
    }
    return found;
}

}  // namespace zeph::testing
