#pragma once
// A click on a check box where a user clicks it: on its box. A check box
// takes a click only on its box and its caption, and its caption ends
// where the face makes it end, so a click in the middle of the control
// lands beside the caption in a narrower face and ticks nothing.
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace zeph::testing {

inline QPoint CheckBoxTickPoint(const QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

inline void ClickCheckBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, CheckBoxTickPoint(box));
}

}  // namespace zeph::testing
