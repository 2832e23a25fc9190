#include "platform/application_style.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <map>
#include <utility>

namespace zeph {

namespace {

class IconKeepingStyle final : public QProxyStyle {
public:
    explicit IconKeepingStyle(QStyle* chosen) : QProxyStyle(chosen) {}

    // Asked for without an option, a standard icon depends on nothing but
    // the style and the application's writing direction: each is read the
    // first time and shared after.
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (option != nullptr) return QProxyStyle::standardIcon(which, option, widget);
        const Key key{which, QGuiApplication::layoutDirection()};
        auto kept = kept_.find(key);
        if (kept == kept_.end()) kept = kept_.emplace(key, QProxyStyle::standardIcon(which, nullptr, widget)).first;
        return kept->second;
    }

    // A style put in place again reads its icons afresh.
    void polish(QApplication* application) override {
        kept_.clear();
        QProxyStyle::polish(application);
    }
    using QProxyStyle::polish;

private:
    using Key = std::pair<StandardPixmap, Qt::LayoutDirection>;
    mutable std::map<Key, QIcon> kept_;
};

}  // namespace

void UseApplicationStyle() {
    // A second instance of the style Qt chose (the desktop's, or "-style"),
    // so the one in use stays Qt's to delete.
    QStyle* chosen = QStyleFactory::create(QApplication::style()->name());
    if (chosen == nullptr) return;
    QApplication::setStyle(new IconKeepingStyle(chosen));
}

}  // namespace zeph
