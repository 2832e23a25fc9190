#include "platform/help_page_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "common/files.h"

namespace zeph {

bool OpenHelpPage(const std::string& path) {
    if (!FileExists(path, false)) return false;
    // A local file always goes as a file address, whatever its name holds.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace zeph
