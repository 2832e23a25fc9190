#pragma once
// Typed key sequences against the text a value box ends with, shared by the
// tests of every kind of value box. Each case runs once with "," and once
// with "." as the locale's separator.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>

#include "common/numbers.h"
#include "platform/number_box.h"
#include "support/text_fit.h"

namespace zeph::testing {

struct NumberTypingCase {
    const char* name;
    // In `start` and the expected texts "#" stands for the locale's separator.
    const char* start;
    // Typed one by one over the whole text selected; "^" is Ctrl+A, "<" puts
    // the caret after the text with nothing selected, "V" Ctrl+V with
    // `clipboard` on the clipboard.
    const char* keys;
    const char* clipboard;
    const char* expected;
    // Where the box writes a pasted number with two decimals.
    const char* expectedTwoDecimals;
    // What the box refuses, as its message quotes it ("#" the separator):
    // the first key refused, whichever key it is, or the text a paste
    // would have left. The box is marked.
    const char* refusedKey = nullptr;
};

inline const NumberTypingCase kNumberTypingCases[] = {
    {"PointKey", "40#00", "45.5", "", "45#5", "45#5"},
    {"CommaKey", "40#00", "45,5", "", "45#5", "45#5"},
    // Once a key is refused, the box shows the text it had before the
    // typing and refuses the rest of it, up to a key that types nothing.
    {"SecondSeparatorRefused", "40#00", "4.5.5", "", "40#00", "40#00", "."},
    {"SecondSeparatorAtTheEndRefused", "50#00", "<.", "", "50#00", "50#00", "."},
    {"MinusRefused", "40#00", "-", "", "40#00", "40#00", "-"},
    {"ExponentRefused", "40#00", "1e308", "", "40#00", "40#00", "e"},
    {"LetterRefused", "40#00", "7x", "", "40#00", "40#00", "x"},
    {"TypingAgainAfterCtrlA", "40#00", "7x^5", "", "5", "5", "x"},
    {"PasteAfterARefusedKeyRefused", "50#00", "1xV", "12.5", "50#00", "50#00", "x"},
    {"OverTheSelectedText", "0#00", "0,32", "", "0#32", "0#32"},
    {"AfterCtrlA", "50#00", "<^6.4", "", "6#4", "6#4"},
    {"PasteWithAUnit", "50#00", "V", "12.5 Hz", "12#5", "12#50"},
    {"PasteWithAComma", "50#00", "V", "12,5", "12#5", "12#50"},
    {"PasteWithTwoSeparatorsRefused", "50#00", "V", "1.000,5", "50#00", "50#00", "1.000,5"},
    // The fault is in what the box would hold, not in the number pasted.
    {"PasteBesideANumberRefused", "50#00", "<V", "12.5 Hz", "50#00", "50#00", "50#0012#5"},
};

inline std::string WithSeparator(std::string text, char separator) {
    for (char& c : text)
        if (c == '#') c = separator;
    return text;
}

// Types the case's keys into `box` (which has the focus) and gives its text.
inline QString TypeCase(QLineEdit* box, const NumberTypingCase& c, char separator) {
    // No mark or message of an earlier case is left.
    qDeleteAll(box->findChildren<QWidget*>(QLatin1String(kRefusalMarkName)));
    QToolTip::showText(box->mapToGlobal(QPoint(0, 0)), QStringLiteral("-- before the case --"), box);
    box->setText(QString::fromStdString(WithSeparator(c.start, separator)));
    // The window's state takes the start text as if typed.
    emit box->textEdited(box->text());
    // The case's typing starts with the whole text selected by Ctrl+A, as
    // the user starts one after a refusal.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    box->selectAll();
    for (const char* k = c.keys; *k; ++k) {
        switch (*k) {
            case '^': QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); break;
            case '<': box->setCursorPosition(static_cast<int>(box->text().size())); break;
            case 'V':
                QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                break;
            default: QTest::keyClick(box, *k); break;
        }
    }
    return box->text();
}

inline const char* kSeparators = ",.";

// Every case with both separators; `twoDecimals` for boxes that write a
// pasted number with two decimals. `prepare` gives the box the focus.
template <typename Prepare>
void ExpectNumberTypingCases(QLineEdit* box, bool twoDecimals, Prepare prepare) {
    const char saved = LocaleDecimalSeparator();
    for (const char* s = kSeparators; *s; ++s) {
        SetLocaleDecimalSeparator(*s);
        for (const NumberTypingCase& c : kNumberTypingCases) {
            prepare();
            const QString text = TypeCase(box, c, *s);
            EXPECT_EQ(text.toStdString(), WithSeparator(twoDecimals ? c.expectedTwoDecimals : c.expected, *s))
                << c.name << " with \"" << *s << "\"";
            if (c.refusedKey) {
                // The refusal is marked, and says what was refused and why,
                // as an over-long number's does.
                EXPECT_TRUE(box->findChild<QWidget*>(QLatin1String(kRefusalMarkName))) << c.name;
                const std::string said = QToolTip::text().toStdString();
                const std::string quoted = "\"" + WithSeparator(c.refusedKey, *s) + "\"";
                EXPECT_NE(said.find(quoted), std::string::npos) << c.name << " with \"" << *s << "\": " << said;
            }
        }
    }
    SetLocaleDecimalSeparator(saved);
}

// Types `value` ("." standing for the separator) over the whole text of
// `box`, which has the focus, with each separator in turn, calling
// `commit(typed)` after each: the box takes every key, shows exactly the
// typed text and shows it whole with room to spare.
template <typename Commit>
void ExpectTakenWhole(QLineEdit* box, const std::string& value, Commit commit) {
    const char saved = LocaleDecimalSeparator();
    for (const char* s = kSeparators; *s; ++s) {
        SetLocaleDecimalSeparator(*s);
        std::string typed = value;
        for (char& c : typed)
            if (c == '.') c = *s;
        SCOPED_TRACE(box->objectName().toStdString() + " " + typed);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(typed));
        EXPECT_EQ(box->text().toStdString(), typed);
        EXPECT_FALSE(box->findChild<QWidget*>(kRefusalMarkName)) << "a key was refused";
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + kTextMargin,
                  text_fit_detail::TextRoom(box));
        commit(typed);
    }
    SetLocaleDecimalSeparator(saved);
}

}  // namespace zeph::testing
