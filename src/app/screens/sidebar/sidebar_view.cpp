/*
 * Lays out the sidebar's fixed screen rows, the "Apps" header, the app rows, the "Add an app"
 * button and a wrapping footer, and keeps them matching the last `SidebarContent` given to
 * `setContent`. Screen rows are made once and only updated; app rows are updated in place while
 * the list of app ids is unchanged and rebuilt when it changes. Every row's signals pass through
 * `follow`, so clicks, removals and the Up and Down keys all reach the view, which moves the
 * keyboard focus along the combined row order.
 */
#include "app/screens/sidebar/sidebar_view.hpp"

#include <algorithm>

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/pieces/link_button.hpp"
#include "app/screens/sidebar/sidebar_row.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// The footer breaks only after a separator, so that a narrow sidebar shows "Watching 6 services ·" over
// "4 unchecked · 14:05": no part is cut in two and no dot or dash stands alone on a line.
QString breakingBetweenParts(const std::string& footer) {
    // Example: "Watching 6 services · 4 unchecked · 14:05" splits into three parts, each part's
    // spaces become no-break spaces, and joining with a no-break space before each dot leaves the
    // space after each dot as the only places a line can break.
    const QChar noBreak(0x00A0);
    QStringList parts = QString::fromStdString(footer).split(QStringLiteral(" · "));
    for (QString& part : parts) part.replace(QLatin1Char(' '), noBreak);
    return parts.join(QString(noBreak) + QStringLiteral("· "));
}

// Compares ids in order only; names and days may differ and the rows are then updated in place
// rather than rebuilt.
bool sameApps(const std::vector<AppRow>& shown, const std::vector<AppRow>& next) {
    return std::equal(shown.begin(), shown.end(), next.begin(), next.end(),
                      [](const AppRow& a, const AppRow& b) { return a.id == b.id; });
}

}  // namespace

SidebarView::SidebarView(QWidget* parent)
    : QWidget(parent), appList_(new QVBoxLayout), add_(new LinkButton), footer_(new QLabel) {
    Theme::followBackground(*this, Theme::Colour::sidebar);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 10, 0, 10);
    rows->setSpacing(0);

    // The screen rows are made once with zero counts, so their number is fixed here; later content
    // only relabels them.
    for (const ScreenRow& row : screenRows(0, 0)) {
        auto* shown = new SidebarRow(row, list);
        follow(shown);
        rows->addWidget(shown);
        screenRows_.push_back(shown);
    }

    rows->addSpacing(16);
    auto* header = new QLabel(QStringLiteral("Apps"), list);
    header->setTextFormat(Qt::PlainText);
    header->setFont(Theme::font(Theme::Font::section));
    Theme::followText(*header, Theme::Colour::secondary);
    header->setContentsMargins(Theme::sidebarEdge, 0, Theme::sidebarEdge, 4);
    rows->addWidget(header);

    appList_->setContentsMargins(0, 0, 0, 0);
    appList_->setSpacing(0);
    rows->addLayout(appList_);

    // Created without a parent in the member initialisers, so it is given the list as its parent
    // here.
    add_->setParent(list);
    add_->setText(QStringLiteral("Add an app"));
    add_->setFont(Theme::font(Theme::Font::body));
    add_->setIconSize(QSize(14, 14));
    // The button's pointer is captured by value, since the recolour hook may run long after the
    // constructor's locals are gone.
    Theme::whenRecoloured(*add_, [add = add_] {
        add->setIcon(Symbols::icon(QStringLiteral("plus"), Theme::colour(Theme::Colour::link, *add), 14));
    });
    auto* addLine = new QHBoxLayout;
    addLine->setContentsMargins(Theme::sidebarEdge, 8, Theme::sidebarEdge, 8);
    addLine->addWidget(add_);
    addLine->addStretch(1);
    rows->addLayout(addLine);
    connect(add_, &QPushButton::clicked, this, &SidebarView::addAsked);
    rows->addStretch(1);

    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    footer_->setParent(this);
    footer_->setTextFormat(Qt::PlainText);
    footer_->setFont(Theme::font(Theme::Font::small));
    Theme::followText(*footer_, Theme::Colour::secondary);
    footer_->setContentsMargins(20, 10, 20, 10);
    footer_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A narrow window's footer goes on over a second line rather than lose its end (the time of the last read).
    // The separators keep each part whole (see breakingBetweenParts).
    footer_->setWordWrap(true);
    column->addWidget(footer_);

    // Fills the view from the default content: default screen rows, no apps, no selection and an
    // empty footer.
    setContent(content_);
}

void SidebarView::setContent(const SidebarContent& content) {
    // Empty content still shows the five screen rows with no badges rather than leaving their old
    // labels.
    showScreens(content.screens.empty() ? screenRows(0, 0) : content.screens);
    // Must run before `content_` is replaced, because `showApps` compares the new apps with the
    // ones now shown.
    showApps(content.apps, content.dimmed);
    content_ = content;
    showSelection(content.selection);
    footer_->setText(breakingBetweenParts(content.footer));
}

std::vector<SidebarRow*> SidebarView::rows() const {
    std::vector<SidebarRow*> all = screenRows_;
    all.insert(all.end(), appRows_.begin(), appRows_.end());
    return all;
}

void SidebarView::showScreens(const std::vector<ScreenRow>& screens) {
    // Only as many rows as both sides have are updated; extra entries on either side are ignored.
    for (std::size_t i = 0; i < screens.size() && i < screenRows_.size(); ++i) screenRows_[i]->showScreen(screens[i]);
}

void SidebarView::showApps(const std::vector<AppRow>& apps, bool dimmed) {
    // Any change of ids or count rebuilds every app row; otherwise the existing rows keep their
    // focus and are just updated.
    if (!sameApps(content_.apps, apps) || appRows_.size() != apps.size()) {
        // Later, not now: the row may be the one whose menu asked for its app to go.
        for (SidebarRow* row : appRows_) {
            appList_->removeWidget(row);
            // Hidden at once so the row vanishes now, though it is deleted only on a later turn of
            // the event loop.
            row->hide();
            row->deleteLater();
        }
        appRows_.clear();
        for (const AppRow& app : apps) {
            // Made without a parent; adding it to the layout places it in the list widget, and
            // `show` is needed because the list may already be visible.
            auto* row = new SidebarRow(app, dimmed);
            follow(row);
            appList_->addWidget(row);
            row->show();
            appRows_.push_back(row);
        }
        return;
    }
    for (std::size_t i = 0; i < apps.size(); ++i) appRows_[i]->showApp(apps[i], dimmed);
}

void SidebarView::follow(SidebarRow* row) {
    connect(row, &SidebarRow::chosen, this, &SidebarView::screenChosen);
    connect(row, &SidebarRow::removeAsked, this, &SidebarView::removeAsked);
    // The row is captured so the step starts from the row that asked, not from whatever holds the
    // focus.
    connect(row, &SidebarRow::stepAsked, this, [this, row](int by) { step(row, by); });
}

void SidebarView::step(const SidebarRow* row, int by) {
    const std::vector<SidebarRow*> all = rows();
    const auto at = std::find(all.begin(), all.end(), row);
    if (at == all.end()) return;
    const auto index = (at - all.begin()) + by;
    // No wrap at either end: Up on the first row or Down on the last does nothing.
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(all.size())) return;
    SidebarRow* next = all[static_cast<std::size_t>(index)];
    // A move by the keyboard, so the row draws its focus.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    next->setFocus(by < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Scrolls with no margin so a row moved to off screen comes into view.
    if (auto* scroll = findChild<QScrollArea*>()) scroll->ensureWidgetVisible(next, 0, 0);
}

void SidebarView::showSelection(const std::optional<Screen>& selection) {
    // With no selection every row is cleared; otherwise only rows whose screen equals the
    // selection are marked.
    for (SidebarRow* row : rows()) row->setSelected(selection && row->screen() == *selection);
}

}  // namespace quillmere
