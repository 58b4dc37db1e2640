#include "app/screens/main/main_view.hpp"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "app/screens/main/banner_view.hpp"
#include "app/screens/main/main_toolbar.hpp"
#include "app/screens/pieces/screen_page.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/sidebar/sidebar_view.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int sidebarMinimum = 220;
constexpr int sidebarIdeal = 244;
constexpr int sidebarMaximum = 300;

// The desktop's accent as the style offers it.
QColor desktopAccent() { return QApplication::style()->standardPalette().color(QPalette::Highlight); }

}  // namespace

MainView::MainView(MainViewParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)), root_(new QStackedWidget(this)),
      split_(new QSplitter(Qt::Horizontal)), sidebar_(new SidebarView), toolbar_(new MainToolbar),
      banner_(new BannerView), detailColumn_(new QVBoxLayout) {
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(root_);

    sidebar_->setMinimumWidth(sidebarMinimum);
    sidebar_->setMaximumWidth(sidebarMaximum);
    split_->addWidget(sidebar_);
    auto* detail = new QWidget;
    Theme::followBackground(*detail, Theme::Colour::window);
    detail->setLayout(detailColumn_);
    detailColumn_->setContentsMargins(0, 0, 0, 0);
    detailColumn_->setSpacing(0);
    detailColumn_->addWidget(toolbar_);
    detailColumn_->addWidget(banner_);
    split_->addWidget(detail);
    split_->setChildrenCollapsible(false);
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    split_->setHandleWidth(1);
    split_->setSizes({sidebarIdeal, 1280 - sidebarIdeal});
    Theme::followBackground(*split_->handle(1), Theme::Colour::hairline);
    root_->addWidget(split_);

    connect(sidebar_, &SidebarView::screenChosen, this, &MainView::screenChosen);
    connect(sidebar_, &SidebarView::removeAsked, this, &MainView::removeAsked);
    connect(sidebar_, &SidebarView::addAsked, this, &MainView::addAsked);
    connect(toolbar_, &MainToolbar::leaveSampleAsked, this, &MainView::leaveSampleAsked);
    connect(toolbar_, &MainToolbar::rangePicked, this, [this](int days) {
        if (const auto write = rangeToWrite(state_.range, days)) Q_EMIT rangeChanged(*write);
        Q_EMIT refreshAsked();
    });
    connect(banner_, &BannerView::dismissed, this, &MainView::bannerDismissed);

    Theme::whenRecoloured(*this, [this] { tint(); });
    setState(state_);
}

MainView::~MainView() {
    if (sheetDialog_) sheetDialog_->disconnect(this);
}

bool MainView::showsWelcome() const { return welcome_ && root_->currentWidget() == welcome_; }

void MainView::setFollowAccent(bool follow) {
    followAccent_ = follow;
    tint();
}

void MainView::tint() {
    const QColor wanted = followAccent_ ? desktopAccent() : Theme::colour(Theme::Colour::indigo, *this);
    if (palette().color(QPalette::Highlight) == wanted) return;
    QPalette tinted = palette();
    tinted.setColor(QPalette::Highlight, wanted);
    setPalette(tinted);
}

void MainView::setState(const MainState& state) {
    state_ = state;
    if (state.waiting) {
        // A page of its own, saying what is happening, while the saved state is read, so the window does not
        // flash the welcome screen or an empty overview first.
        if (!waiting_) {
            waiting_ = new QWidget;
            waiting_->setObjectName(QStringLiteral("waitingForState"));
            Theme::followBackground(*waiting_, Theme::Colour::window);
            auto* column = new QVBoxLayout(waiting_);
            QLabel* sentence =
                plainLabel(waiting_, Theme::font(Theme::Font::body), Theme::Colour::secondary, readingSentence);
            sentence->setObjectName(QStringLiteral("readingSentence"));
            sentence->setAlignment(Qt::AlignCenter);
            sentence->setWordWrap(true);
            column->addWidget(sentence, 0, Qt::AlignCenter);
            root_->addWidget(waiting_);
        }
        root_->setCurrentWidget(waiting_);
    } else if (state.welcome) {
        if (!welcome_) {
            welcome_ = parts_.welcome ? parts_.welcome() : new QWidget;
            root_->addWidget(welcome_);
        }
        root_->setCurrentWidget(welcome_);
    } else {
        root_->setCurrentWidget(split_);
    }
    sidebar_->setContent(state.sidebar);
    toolbar_->setContent(state.toolbar, state.range);
    if (state.banner) banner_->setBanner(*state.banner);
    banner_->setVisible(state.banner.has_value());
    showDetail();
    presentSheets();
}

ScreenPage* MainView::makePage(const Detail& detail) {
    if (parts_.screen)
        if (ScreenPage* made = parts_.screen(detail)) return made;
    return new TitlePage([this] { return state_.toolbar.title; });
}

void MainView::showDetail() {
    if (page_ && state_.detail == detail_) {
        page_->refresh();
        return;
    }
    if (page_) {
        detailColumn_->removeWidget(page_);
        page_->hide();
        page_->deleteLater();
    }
    detail_ = state_.detail;
    page_ = makePage(detail_);
    connect(page_, &ScreenPage::screenChosen, this, &MainView::screenChosen);
    page_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    detailColumn_->addWidget(page_, 1);
    page_->show();
}

void MainView::presentSheets() {
    // A sheet the model no longer asks for goes down.
    if (openSheet_ && sheetDialog_) {
        const bool wanted = *openSheet_ == Sheet::addApp ? state_.showAddApp : state_.askBackground;
        if (!wanted) sheetDialog_->reject();
    }
    const auto next = sheetToPresent(state_.showAddApp, state_.askBackground, openSheet_);
    if (!next || !parts_.sheet) return;
    QDialog* dialog = parts_.sheet(*next);
    if (!dialog) return;
    openSheet_ = next;
    sheetDialog_ = dialog;
    dialog->setParent(this, dialog->windowFlags() | Qt::Sheet);
    dialog->setWindowModality(Qt::WindowModal);
    const Sheet shown = *next;
    connect(dialog, &QDialog::finished, this, [this, shown] { closed(shown); });
    dialog->open();
}

void MainView::closed(Sheet sheet) {
    if (sheetDialog_) sheetDialog_->deleteLater();
    sheetDialog_ = nullptr;
    openSheet_.reset();
    // Closing a sheet is the end of asking for it, as far as this view knows.
    (sheet == Sheet::addApp ? state_.showAddApp : state_.askBackground) = false;
    // The model hears that the sheet is down; the state it sends back brings up the sheet that waited.
    Q_EMIT sheetClosed(sheet);
    presentSheets();
}

}  // namespace quillmere
