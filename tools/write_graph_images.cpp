// Writes a graph-sized picture (800 x 480) through the image-file writer in
// each of the four image formats the programs offer, to check the encoders
// on a machine: write_graph_images FOLDER, then `file FOLDER/graph.*`.
#include <QApplication>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/image_file.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: write_graph_images FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];

    QImage picture(800, 480, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(192, 192, 192));
    for (int decade = 0; decade <= 5; ++decade) {
        for (int k = 1; k < 10; ++k) {
            // Five decades are spread over 740 pixels from x = 40, so each decade is 148 pixels
            // wide; decade 2, k = 5 gives 40 + 2.699 * 148, or x = 439.
            int x = 40 + static_cast<int>((decade + std::log10(k)) * 740 / 5.0);
            // In the last decade only k = 1 lands on 780, so the lines for k = 2 to 9 are skipped.
            if (x <= 780) p.drawLine(x, 20, x, 440);
        }
    }
    // Eleven horizontal lines, 42 pixels apart, span y = 20 to 440.
    for (int y = 20; y <= 440; y += 42) p.drawLine(40, y, 780, y);
    QPolygonF response;
    // A tanh step centred at x = 260 falls from about y = 390 to 70, with y = 230 at the centre.
    for (int x = 40; x <= 780; ++x) response << QPointF(x, 230 - 160 * std::tanh((x - 260) / 60.0));
    p.setPen(QPen(QColor(208, 0, 0), 2));
    p.drawPolyline(response);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 445, 800, 30), Qt::AlignCenter, "SPL [dB] - 2 Hz .. 200 kHz");
    // Ending the painter finishes drawing before the picture is handed to the writer.
    p.end();

    zeph::ImageFileWriter writer;
    writer.Error = [](int status, const std::string& text) { std::fprintf(stderr, "error %d: %s\n", status, text.c_str()); };
    int failures = 0;
    for (const char* extension : {"png", "jpg", "tif", "gif"}) {
        const std::string path = folder + "/graph." + extension;
        // Only a return value of -1 counts as written.
        const bool written = writer.PictureBoxToFile(picture, path) == -1;
        std::printf("%s %s\n", written ? "wrote" : "FAILED", path.c_str());
        if (!written) ++failures;
    }
    // Exit status is 1 if any format failed, and 2 (above) for a missing argument.
    return failures == 0 ? 0 : 1;
}
