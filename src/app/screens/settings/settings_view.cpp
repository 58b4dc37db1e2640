#include "app/screens/settings/settings_view.hpp"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/screens/settings/appearance_settings.hpp"
#include "app/screens/settings/connection_settings.hpp"
#include "app/screens/settings/general_settings.hpp"
#include "app/screens/settings/notification_settings.hpp"
#include "app/screens/settings/settings_model.hpp"
#include "app/screens/settings/watching_settings.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// Tabs sized by the selected page alone: a plain tab widget is as large as its largest page.
class FittingTabs : public QTabWidget {
public:
    explicit FittingTabs(QWidget* parent) : QTabWidget(parent) {}

    QSize sizeHint() const override { return around(current() ? current()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override { return around(current() ? current()->minimumSizeHint() : QSize()); }
    // Wrapped text makes pages taller when narrower; only the selected page's height counts here too.
    int heightForWidth(int width) const override {
        QWidget* page = current();
        if (!page || !page->hasHeightForWidth()) return sizeHint().height();
        const QSize chrome = around(QSize(wide, 0)) - QSize(wide, 0);
        return page->heightForWidth(width - chrome.width()) + chrome.height();
    }

private:
    // A page width that no tab bar exceeds, to tell the frame's width from the bar's.
    static constexpr int wide = 100000;

    QWidget* current() const { return currentWidget(); }

    // The size of the tab widget whose page is `page` large, with the tab bar above it and the pane's frame.
    QSize around(QSize page) const {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        const QSize bar = tabBar()->sizeHint();
        const QSize content(qMax(page.width(), bar.width()), page.height() + bar.height());
        return style()->sizeFromContents(QStyle::CT_TabWidget, &option, content, this);
    }
};

// A page that scrolls once its content is taller than `tallest`: the connections grow with every app, and the
// window must still fit a small screen. Until then it is exactly as tall as its content.
class CappedScrollPage : public QScrollArea {
public:
    CappedScrollPage(QWidget* content, int tallest, QWidget* parent = nullptr) : QScrollArea(parent), tallest_(tallest) {
        setWidget(content);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
    }

    QSize sizeHint() const override { return capped(widget()->sizeHint()); }
    QSize minimumSizeHint() const override { return capped(widget()->minimumSizeHint()); }
    bool hasHeightForWidth() const override { return widget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return qMin(widget()->heightForWidth(width), tallest_); }

private:
    QSize capped(QSize content) const {
        if (content.height() <= tallest_) return content;
        // Room for the scroll bar beside the content, which keeps its width.
        return {content.width() + verticalScrollBar()->sizeHint().width(), tallest_};
    }

    int tallest_;
};

}  // namespace

SettingsView::SettingsView(SettingsModel& model, QWidget* parent)
    : QWidget(parent), tabs_(new FittingTabs(this)), general_(new GeneralSettings(model)),
      connections_(new ConnectionSettings(model)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSizeConstraint(QLayout::SetFixedSize);
    tabs_->setFixedWidth(tabWidth);
    tabs_->setDocumentMode(false);
    tabs_->addTab(general_, QStringLiteral("General"));
    tabs_->addTab(new WatchingSettings(model), QStringLiteral("Watching"));
    tabs_->addTab(new NotificationSettings(model.defaults()), QStringLiteral("Notifications"));
    tabs_->addTab(new CappedScrollPage(connections_, tallestPage), QStringLiteral("Connections"));
    tabs_->addTab(new AppearanceSettings(model.defaults()), QStringLiteral("Appearance"));
    column->addWidget(tabs_, 0, Qt::AlignHCenter);

    Theme::whenRecoloured(*tabs_, [this] {
        const QColor ink = Theme::colour(Theme::Colour::label, *tabs_);
        const QString symbols[] = {QStringLiteral("gearshape"), QStringLiteral("binoculars"), QStringLiteral("bell"),
                                   QStringLiteral("link"), QStringLiteral("paintpalette")};
        for (int index = 0; index < tabs_->count(); ++index) tabs_->setTabIcon(index, Symbols::icon(symbols[index], ink, 16));
    });
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { fit(); });
    for (int index = 0; index < tabs_->count(); ++index) tabs_->widget(index)->installEventFilter(this);
    // The connections page sits inside its scroll area, which does not pass its layout's requests on.
    connections_->installEventFilter(this);
    fit();
}

bool SettingsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) fitSoon();
    return QWidget::eventFilter(watched, event);
}

void SettingsView::fitSoon() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fit();
    });
}

void SettingsView::refresh() {
    general_->refresh();
    connections_->refresh();
    fit();
}

void SettingsView::fit() {
    for (int index = 0; index < tabs_->count(); ++index) {
        const bool selected = index == tabs_->currentIndex();
        tabs_->widget(index)->setSizePolicy(selected ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                            selected ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    // As tall as the selected page is at the tabs' own width: its wrapped lines are counted at the width they are
    // drawn at, so no row is left below the window's edge.
    tabs_->setFixedHeight(tabs_->heightForWidth(tabWidth));
    tabs_->updateGeometry();
    if (layout()) layout()->activate();
}

}  // namespace quillmere
