#pragma once
// The place of every control of a window, one line each, compared with the
// places recorded in a file: a change of layout code that moves, sizes,
// shows or hides any control by as much as a pixel shows as the lines that
// differ. Controls are named by their class and their place among their
// parent's children, so the record does not depend on object names. The
// insides of Qt's composite controls (combo boxes, scrolled views, spin
// boxes, tab bars) are Qt's own and are left out, as are separate windows.
//
// Where a text decides a control's size (a caption sized to its text, a
// row as high as its face's line), the places differ from face to face, so
// each face the window tests run in keeps its own record (PlacesFolder):
// a control that moves shows in every face, and none is compared with
// another face's metrics.
//
// To record the places anew after a deliberate change of layout, run the
// test with ZEPH_RECORD_PLACES=1 in each face and look at the difference of
// the files:
//   for f in "DejaVu Sans" "Liberation Sans" "Noto Sans"; do
//     ZEPH_RECORD_PLACES=1 ZEPH_TEST_FONT="$f" build-test/bin/test_apps --gtest_filter='*Places*'; done
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace zeph::testing {

namespace child_places_detail {

inline bool HasQtInsides(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

inline void Describe(const QWidget* w, const std::string& path, std::ostringstream& out) {
    const QRect g = w->geometry();
    out << path << ' ' << w->metaObject()->className() << ' ' << g.x() << ',' << g.y() << ' ' << g.width() << 'x'
        << g.height() << (w->isVisibleTo(w->window()) || w->isWindow() ? "" : " hidden") << '\n';
    if (HasQtInsides(w)) return;
    int index = 0;
    for (const QObject* child : w->children()) {
        const auto* cw = qobject_cast<const QWidget*>(child);
        if (!cw || cw->isWindow()) continue;
        Describe(cw, path + '.' + std::to_string(index++), out);
    }
}

}  // namespace child_places_detail

// The folder of the face the tests lay texts out in, under `records`:
// "dejavu-sans" for DejaVu Sans.
inline std::string PlacesFolder(const std::string& records) {
    std::string face = QFontInfo(QApplication::font()).family().toLower().toStdString();
    for (char& c : face)
        if (c == ' ') c = '-';
    return records + "/" + face;
}

// The window and its controls, one line each: place among the parent's
// children, class, left,top and width x height in pixels, and "hidden"
// when the control is not shown with its window.
inline std::string ChildPlaces(const QWidget* window) {
    std::ostringstream out;
    child_places_detail::Describe(window, "0", out);
    return out.str();
}

// Expects the places of the window's controls to be those recorded in
// `file`, or records them there when ZEPH_RECORD_PLACES is set.
inline void ExpectRecordedPlaces(const QWidget* window, const std::string& file) {
    const std::string now = ChildPlaces(window);
    if (std::getenv("ZEPH_RECORD_PLACES")) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << now;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file << " is missing: run with ZEPH_RECORD_PLACES=1 in this face to record it";
    std::ostringstream recorded;
    recorded << in.rdbuf();
    const auto want = Lines(recorded.str(), "\n");
    const auto got = Lines(now, "\n");
    int shown = 0;
    for (std::size_t i = 0; i < std::max(want.size(), got.size()) && shown < 20; ++i) {
        const std::string w = i < want.size() ? want[i] : "(none)";
        const std::string g = i < got.size() ? got[i] : "(none)";
        if (w == g) continue;
        ADD_FAILURE() << file << " line " << i + 1 << ":\n  recorded " << w << "\n  now      " << g;
        ++shown;
    }
}

}  // namespace zeph::testing
