/*
 * Gives a one-line box a validator, owned by the box, that refuses any input holding a refused
 * character, so Qt keeps the text as it was before that edit. The reason function is asked for its
 * text at each refusal.
 */
#include "platform/refused_characters.h"

#include <QLineEdit>
#include <QValidator>

#include "platform/number_box.h"

namespace zeph {

namespace {

class RefusingValidator : public QValidator {
public:
    RefusingValidator(QLineEdit* box, QString refused, std::function<QString()> reason)
        : QValidator(box), box_(box), refused_(std::move(refused)), reason_(std::move(reason)) {}

    // Input with none of the refused characters is Acceptable at once, never Intermediate; the
    // cursor position is not used.
    State validate(QString& input, int&) const override {
        for (const QChar c : refused_) {
            if (!input.contains(c)) continue;
            // An empty reason function gives an empty text.
            ShowRefusal(box_, reason_ ? reason_() : QString());
            return Invalid;
        }
        return Acceptable;
    }

private:
    QLineEdit* box_;
    QString refused_;
    std::function<QString()> reason_;
};

}  // namespace

void RefuseCharacters(QLineEdit* box, const QString& refused, std::function<QString()> reason) {
    box->setValidator(new RefusingValidator(box, refused, std::move(reason)));
}

}  // namespace zeph
