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

#include "common/recording_print_canvas.h"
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

}  // namespace zeph::testing
