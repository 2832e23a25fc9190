#pragma once
// The link highlighter on a QTextEdit (the notes box of the properties
// dialog).
#include <string>

#include "common/shell.h"

class QTextEdit;

namespace zeph {

class TextEditLinkTarget : public LinkHighlightTarget {
public:
    explicit TextEditLinkTarget(QTextEdit* edit) : edit_(edit) {}
    std::string PlainText() const override;
    void ClearUnderline() override;
    void MarkLink(std::size_t start, std::size_t length) override;

private:
    QTextEdit* edit_;
};

}  // namespace zeph
