/*
 * Builds the tray panel's widgets from a `PanelContent`. The panel holds a header with the title
 * and last pass, an optional day strip, one flat button per attention row, a coming-up section, a
 * divider, and a footer with the open button and an optional quiet-until text. Each `setContent`
 * replaces every part. Clicks come out as `itemChosen` with a copy of the row's item, or as
 * `openRequested`.
 */
#include "app/shell/tray/menu_bar_panel.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// The width is fixed; the height follows the content through `adjustSize`.
constexpr int panelWidth = 340;
constexpr int padding = 16;
constexpr int partSpacing = 12;
// The one app's strip: cells 14 high sharing the panel's width, 3 apart, corners rounded by 3.
const StripGeometry panelStrip{14, std::nullopt, 3, 3};

QString text(const std::string& value) { return QString::fromStdString(value); }

// Fonts are sized in pixels to match the panel's pixel spacing.
QFont fontOf(int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// Plain text only: vendor and app names never become markup.
QLabel* plainLabel(const QString& value, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(value);
    label->setFont(font);
    return label;
}

// Small text in the theme's secondary colour, whatever the widget it sits in (a row's button included).
QLabel* secondaryLabel(const QString& value, QWidget* parent) {
    QLabel* label = plainLabel(value, fontOf(12), parent);
    Theme::followText(*label, Theme::Colour::secondary);
    return label;
}

QFrame* divider(QWidget* parent, const QString& name) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

}  // namespace

MenuBarPanel::MenuBarPanel(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
    setFixedWidth(panelWidth);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(partSpacing);
}

// The old parts leave the panel at once but are deleted only once control is back in the event loop: a row's
// click may be what asked for the new content, and its button must outlive its own signal.
void MenuBarPanel::clear() {
    // Taking item 0 until none is left drains the column. Deleting the layout item does not delete
    // its widget.
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden and unparented, the old part leaves the panel and its layout now, before its
            // deferred deletion.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

void MenuBarPanel::setContent(const PanelContent& content, const std::vector<StripDay>& strip) {
    clear();

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    QLabel* title = plainLabel(text(content.title), fontOf(15, QFont::DemiBold), header);
    title->setObjectName(QStringLiteral("panelTitle"));
    QLabel* lastPass = secondaryLabel(text(content.lastPass), header);
    lastPass->setObjectName(QStringLiteral("panelLastPass"));
    // Baseline alignment puts the 15-pixel title and the 12-pixel last pass on one text line.
    headerRow->addWidget(title, 0, Qt::AlignBaseline);
    headerRow->addStretch();
    headerRow->addWidget(lastPass, 0, Qt::AlignBaseline);
    column_->addWidget(header);

    // The strip is shown only when the content names an app; otherwise the `strip` argument is
    // ignored.
    if (content.stripApp) {
        auto* cells = new StripView(panelStrip, this);
        cells->setObjectName(QStringLiteral("panelStrip"));
        cells->setDays(strip);
        cells->setDimmed(content.stripDimmed);
        column_->addWidget(cells);
    }

    if (!content.rows.empty()) {
        auto* rows = new QWidget(this);
        auto* rowColumn = new QVBoxLayout(rows);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(0);
        // The index is kept so the divider goes only between rows, not after the last.
        for (std::size_t index = 0; index < content.rows.size(); ++index) {
            const PanelRow& row = content.rows[index];
            auto* button = new QPushButton(rows);
            button->setObjectName(QStringLiteral("panelRow"));
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setAccessibleName(text(row.item.title));
            // The row's dot and labels are laid out inside the button itself.
            auto* line = new QHBoxLayout(button);
            line->setContentsMargins(0, 7, 0, 7);
            line->setSpacing(10);
            line->addWidget(new Dot(Theme::Colour::needsYou, false, button), 0, Qt::AlignVCenter);
            QLabel* itemTitle = plainLabel(text(row.item.title), fontOf(13), button);
            itemTitle->setWordWrap(true);
            // Clicks on the labels pass through to the button underneath.
            itemTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(itemTitle, 1);
            line->addSpacing(6);
            QLabel* when = secondaryLabel(text(row.when), button);
            when->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(when, 0, Qt::AlignVCenter);
            // The button is made at least as tall as its row's layout asks for.
            button->setMinimumHeight(line->sizeHint().height());
            // The item is copied so the click's lambda does not refer to `content`, which may be
            // gone by then.
            const AttentionItem item = row.item;
            connect(button, &QPushButton::clicked, this, [this, item] { Q_EMIT itemChosen(item); });
            rowColumn->addWidget(button);
            if (index + 1 < content.rows.size()) rowColumn->addWidget(divider(rows, QStringLiteral("rowDivider")));
        }
        column_->addWidget(rows);
    }

    if (!content.comingUp.empty()) {
        auto* section = new QWidget(this);
        section->setObjectName(QStringLiteral("panelComingUp"));
        auto* lines = new QVBoxLayout(section);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(6);
        QLabel* heading = secondaryLabel(QStringLiteral("COMING UP"), section);
        heading->setFont(fontOf(11, QFont::DemiBold));
        lines->addWidget(heading);
        for (const ComingUpLine& coming : content.comingUp) {
            // The row layout has no parent until `addLayout` adopts it.
            auto* row = new QHBoxLayout;
            QLabel* line = plainLabel(text(coming.text), fontOf(12), section);
            line->setObjectName(QStringLiteral("comingUpLine"));
            line->setWordWrap(true);
            row->addWidget(line, 1);
            row->addWidget(secondaryLabel(text(coming.day), section), 0, Qt::AlignTop);
            lines->addLayout(row);
        }
        column_->addWidget(section);
    }

    // The footer divider and footer are present whatever the content.
    column_->addWidget(divider(this, QStringLiteral("footerDivider")));

    auto* footer = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    auto* open = new QPushButton(QStringLiteral("Open Quillmere"), footer);
    open->setObjectName(QStringLiteral("panelOpen"));
    open->setFlat(true);
    open->setFont(fontOf(13));
    open->setCursor(Qt::PointingHandCursor);
    QPalette link = open->palette();
    // The button's text takes the palette's link colour, so the flat button reads as a link.
    link.setColor(QPalette::ButtonText, link.color(QPalette::Link));
    open->setPalette(link);
    connect(open, &QPushButton::clicked, this, &MenuBarPanel::openRequested);
    footerRow->addWidget(open, 0, Qt::AlignVCenter);
    footerRow->addStretch();
    // The quiet-until text appears only when the content has one.
    if (content.quietUntil) {
        QLabel* quiet = secondaryLabel(text(*content.quietUntil), footer);
        quiet->setObjectName(QStringLiteral("panelQuiet"));
        footerRow->addWidget(quiet, 0, Qt::AlignVCenter);
    }
    column_->addWidget(footer);
    // The panel is resized to the new content's height.
    adjustSize();
}

}  // namespace quillmere
