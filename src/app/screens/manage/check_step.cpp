/*
 * Builds and refreshes step 2's page: a title, a summary, a scrolling list of found services each
 * with a tick, a certificate line, and a menu for adding services the reading missed. The sheet
 * calls setContent on every redraw. It rebuilds the rows only when the found rows differ, then
 * sets each tick from the state with signals blocked. The user's clicks and menu picks leave as
 * tickChanged and addAsked, for the sheet to apply to its state.
 */
#include "app/screens/manage/check_step.hpp"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {
namespace {

// A fixed name column keeps the evidence texts lined up across rows.
constexpr int nameWidth = 230;

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    Theme::followBackground(*line, Theme::Colour::hairline);
    return line;
}

// Menu texts are outside text: an "&" in a vendor's name stays an ampersand.
QString menuText(const std::string& text) { return qt(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// A found service's row: a click anywhere on it, its name and evidence too, ticks or unticks it, as a click on the
// box does.
class TickRow : public QWidget {
public:
    TickRow(QCheckBox* tick, QWidget* parent) : QWidget(parent), tick_(tick) { setCursor(Qt::PointingHandCursor); }

protected:
    // The left press is accepted so that the release comes here. The tick toggles only on a
    // release inside the row, so dragging off the row cancels it, as it would on a button.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            event->accept();
            return;
        }
        QWidget::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            tick_->toggle();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    QCheckBox* tick_;
};

}  // namespace

// The menu is built once, from the catalogue given here. An entry with one service becomes an
// action, and an entry with products becomes a submenu; each action emits addAsked with its
// service.
CheckStep::CheckStep(std::shared_ptr<const Catalogue> catalogue, QWidget* parent)
    : QWidget(parent), catalogue_(std::move(catalogue)), title_(new ScreenTitle({}, this)),
      summary_(plainLabel(this, Theme::textFont(14), Theme::Colour::secondary)), rowsColumn_(new QVBoxLayout),
      certificate_(plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary)),
      add_(new QPushButton(QStringLiteral("+ Add one it missed"), this)), menu_(new QMenu(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // A long app name wraps the title rather than cut it.
    column->addWidget(title_);
    summary_->setWordWrap(true);
    column->addWidget(summary_);

    auto* rows = new QWidget;
    rows->setLayout(rowsColumn_);
    // Leaves 8 pixels between the row content and the scroll bar's side.
    rowsColumn_->setContentsMargins(0, 0, 8, 0);
    rowsColumn_->setSpacing(0);
    QScrollArea* scroll = pageScroll(rows, this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(scroll, 1);

    certificate_->setWordWrap(true);
    column->addWidget(certificate_);

    add_->setAutoDefault(false);
    add_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (const MissedEntry& entry : missedMenu(*catalogue_)) {
        if (entry.service) {
            const ServiceRef service = *entry.service;
            connect(menu_->addAction(menuText(entry.title)), &QAction::triggered, this,
                    [this, service] { Q_EMIT addAsked(service); });
            continue;
        }
        QMenu* products = menu_->addMenu(menuText(entry.title));
        for (const auto& [name, service] : entry.products)
            connect(products->addAction(menuText(name)), &QAction::triggered, this,
                    [this, service = service] { Q_EMIT addAsked(service); });
    }
    add_->setMenu(menu_);
    column->addWidget(add_, 0, Qt::AlignLeft);
}

QLabel* CheckStep::title() const { return title_; }

// Empties the column with deleteLater, which defers deletion to the event loop, so a widget still
// on the call stack is not destroyed during the call. It then adds a row and a divider for each
// found row, and ends with a stretch so that a few rows sit at the top.
void CheckStep::rebuildRows(const std::vector<FoundRow>& rows) {
    while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    ticks_.clear();
    details_.clear();
    rows_ = rows;
    QWidget* holder = rowsColumn_->parentWidget();
    for (const FoundRow& row : rows) {
        auto* tick = new QCheckBox;
        auto* entry = new TickRow(tick, holder);
        // Each box is reparented into its row. ticks_[i] and details_[i] match rows_[i], which
        // setContent relies on.
        tick->setParent(entry);
        auto* line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 8, 0, 8);
        line->setSpacing(12);
        const QString name = qt(catalogue_->name(row.service));
        tick->setAccessibleName(name);
        line->addWidget(tick, 0, Qt::AlignTop);
        QLabel* title = plainLabel(entry, Theme::textFont(14, QFont::DemiBold), Theme::Colour::label);
        title->setText(name);
        title->setWordWrap(true);
        title->setFixedWidth(nameWidth);
        // With the box as its buddy, the name label hands focus to the box.
        title->setBuddy(tick);
        line->addWidget(title, 0, Qt::AlignTop);
        // Evidence marks code with backticks ("`fly deploy` in fly.toml"): shown in the monospaced face, unmarked.
        auto* detail = new WrappingText(Theme::font(Theme::Font::small), Theme::Colour::secondary, entry);
        detail->setTextWithCode(qt(row.detail));
        line->addWidget(detail, 1, Qt::AlignTop);
        const ServiceRef service = row.service;
        connect(tick, &QCheckBox::toggled, this, [this, service](bool on) { Q_EMIT tickChanged(service, on); });
        rowsColumn_->addWidget(entry);
        rowsColumn_->addWidget(divider(holder));
        ticks_.push_back(tick);
        details_.push_back(detail);
    }
    rowsColumn_->addStretch(1);
}

void CheckStep::setContent(const AddAppState& state, const std::string& home, Date now, const Calendar& calendar) {
    title_->setText(qt(checkTitle(state)));
    summary_->setText(qt(readSummary(state, home)));
    const std::vector<FoundRow> rows = foundRows(state);
    // The rows are compared by value, so an unchanged list keeps its widgets across redraws.
    if (rows != rows_) rebuildRows(rows);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The blocker stops setChecked from emitting toggled. Otherwise each redraw would store an
        // explicit tick for every row and start another redraw.
        const QSignalBlocker quiet(ticks_[i]);
        ticks_[i]->setChecked(isTicked(state, rows_[i].service));
    }
    const auto line = certificateLine(state.domainReport, now, calendar);
    certificate_->setVisible(line.has_value());
    certificate_->setText(line ? qt(*line) : QString());
}

}  // namespace quillmere
