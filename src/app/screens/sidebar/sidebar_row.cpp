/*
 * Builds and drives one sidebar row, in one of two forms chosen by the constructor: a screen row
 * with a symbol, title and optional badge, or an app row with a wrapping name and a day strip.
 * Whichever parts the constructor does not create stay null, and the show, badge, menu and symbol
 * methods check for them, so each call works on either form. Clicks and Return, Enter or Space
 * emit `chosen` with the row's screen, Up and Down emit `stepAsked` for the view to move focus,
 * and the selection fill and keyboard outline are drawn by hand in `paintEvent`.
 */
#include "app/screens/sidebar/sidebar_row.hpp"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/platform/qt_text.hpp"
#include "app/screens/pieces/keyboard_focus.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int symbolSize = 16;

// The sidebar strip: four narrow cells of the most recent days.
const StripGeometry sidebarStrip{12, 4, 2, 2};


QLabel* plainLabel(QWidget* parent, Theme::Font font, Theme::Colour colour) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Theme::font(font));
    Theme::followText(*label, colour);
    return label;
}

}  // namespace

// `build` runs before `showScreen`, so the focus and size policies are set before any text is
// shown; the recolour hook then redraws the symbol whenever the palette's highlight changes.
SidebarRow::SidebarRow(const ScreenRow& row, QWidget* parent) : QWidget(parent), screen_(row.screen) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(Theme::sidebarEdge, 6, Theme::sidebarEdge, 6);
    line->setSpacing(8);
    icon_ = new QLabel(this);
    icon_->setFixedSize(symbolSize, symbolSize);
    line->addWidget(icon_, 0, Qt::AlignVCenter);
    title_ = plainLabel(this, Theme::Font::body, Theme::Colour::label);
    line->addWidget(title_, 1, Qt::AlignVCenter);
    badge_ = plainLabel(this, Theme::Font::small, Theme::Colour::secondary);
    line->addWidget(badge_, 0, Qt::AlignVCenter);
    build();
    showScreen(row);
    Theme::whenRecoloured(*this, [this] { showSymbol(); });
}

// The screen is set from the id here and set again by `showApp`, so the row answers `screen()`
// correctly before and after every update.
SidebarRow::SidebarRow(const AppRow& row, bool dimmed, QWidget* parent)
    : QWidget(parent), screen_(Screen::appPage(row.id)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(Theme::sidebarEdge, 6, Theme::sidebarEdge, 6);
    line->setSpacing(10);
    title_ = plainLabel(this, Theme::Font::body, Theme::Colour::label);
    title_->setWordWrap(true);
    line->addWidget(title_, 1, Qt::AlignVCenter);
    line->addSpacing(4);
    strip_ = new StripView(sidebarStrip, this);
    line->addWidget(strip_, 0, Qt::AlignVCenter);
    build();
    showApp(row, dimmed);
}

void SidebarRow::build() {
    // Tab focus only: a click emits `chosen` without taking the focus, so the outline appears only
    // when the keyboard moves onto the row.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setAccessibleDescription(QString());
}

void SidebarRow::showScreen(const ScreenRow& row) {
    screen_ = row.screen;
    symbol_ = row.symbol;
    title_->setText(qt(row.title));
    setAccessibleName(qt(row.title));
    // The label is hidden rather than only emptied, so `badge()` can tell "no badge" from a shown
    // one.
    badge_->setText(row.badge ? QString::number(*row.badge) : QString());
    badge_->setVisible(row.badge.has_value());
    showSymbol();
}

void SidebarRow::showApp(const AppRow& row, bool dimmed) {
    screen_ = Screen::appPage(row.id);
    appName_ = row.name;
    title_->setText(qt(row.name));
    setAccessibleName(qt(row.name));
    strip_->setDays(row.days);
    strip_->setDimmed(dimmed);
}

void SidebarRow::setSelected(bool selected) {
    // Skipping an unchanged selection avoids a repaint of every row each time the sidebar's
    // content is set.
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

QString SidebarRow::title() const { return title_->text(); }

// `isVisibleTo(this)` judges the label's own visibility relative to the row, so the answer holds
// even while the row itself is not yet on screen; app rows have no badge label and answer empty.
QString SidebarRow::badge() const { return badge_ && badge_->isVisibleTo(this) ? badge_->text() : QString(); }

QMenu* SidebarRow::makeMenu() {
    if (!strip_) return nullptr;
    auto* menu = new QMenu(this);
    // The id is copied into the lambda now, so the menu asks to remove the app the row showed when
    // the menu opened, even if the row is updated meanwhile.
    const std::string id = screen_.app;
    connect(menu->addAction(QStringLiteral("Stop Watching ") + qt(appName_)), &QAction::triggered, this,
            [this, id] { Q_EMIT removeAsked(id); });
    return menu;
}

void SidebarRow::showSymbol() {
    // App rows have no icon label, so the recolour path does nothing for them.
    if (!icon_) return;
    icon_->setPixmap(
        Symbols::pixmap(qt(symbol_), palette().color(QPalette::Highlight), symbolSize, devicePixelRatioF()));
}

void SidebarRow::paintEvent(QPaintEvent*) {
    const bool focused = keyboardFocus(*this);
    // Rows that are neither selected nor focused draw nothing, leaving the sidebar's own
    // background.
    if (!selected_ && !focused) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset 8 pixels at each side and 1 at top and bottom, so neighbouring rows' fills never
    // touch.
    const QRectF shape = QRectF(rect()).adjusted(8, 1, -8, -1);
    if (selected_) {
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlphaF(0.16F);
        QPainterPath path;
        path.addRoundedRect(shape, 6, 6);
        painter.fillPath(path, fill);
    }
    if (focused) {
        // The keyboard's place: the row's outline in the accent, as on the cards.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0));
        painter.setBrush(Qt::NoBrush);
        // One pixel further in with a radius one smaller, so the 2-pixel pen sits inside the
        // fill's rounded edge.
        painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), 5, 5);
    }
}

void SidebarRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A left press chooses at once and is not passed on; other buttons go to `QWidget`, which
        // lets the right button reach `contextMenuEvent`.
        Q_EMIT chosen(screen_);
        return;
    }
    QWidget::mousePressEvent(event);
}

void SidebarRow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: Q_EMIT chosen(screen_); return;
    // The row does not move the focus itself; the view, which knows the order of all rows, answers
    // `stepAsked`.
    case Qt::Key_Up: Q_EMIT stepAsked(-1); return;
    case Qt::Key_Down: Q_EMIT stepAsked(1); return;
    default: QWidget::keyPressEvent(event);
    }
}

void SidebarRow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so the focus outline appears or goes as the focus changes.
    update();
}

void SidebarRow::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void SidebarRow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeMenu();
    if (!menu) return;
    // The menu deletes itself once closed, so a menu per right click does not pile up under the
    // row.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace quillmere
