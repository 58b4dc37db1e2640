#include "app/screens/main/main_toolbar.hpp"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/platform/qt_text.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int pickerWidth = 220;


// One choice of the range picker: its words on the window, the chosen one on a soft fill, so the choice reads in
// every appearance (the style's own pressed look barely differs from the button in the dark ones). A click does
// not take the focus; the keyboard's focus is outlined in the link colour.
class RangeSegment : public QPushButton {
public:
    RangeSegment(const QString& text, QWidget* parent) : QPushButton(text, parent) {
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::colour(Theme::Colour::fill, *this));
            painter.drawRoundedRect(box, 6, 6);
        }
        if (hasFocus()) {
            painter.setPen(QPen(Theme::colour(Theme::Colour::link, *this), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        }
        painter.setPen(Theme::colour(isChecked() ? Theme::Colour::label : Theme::Colour::secondary, *this));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

MainToolbar::MainToolbar(QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)), subtitle_(new QLabel(this)),
      leave_(new QPushButton(QStringLiteral("Leave sample data"), this)), picker_(new QWidget(this)),
      choices_(new QButtonGroup(this)) {
    auto* bar = new QHBoxLayout(this);
    // The title's text starts on the detail column's left edge, with the title item's own 8 pixels inside it.
    bar->setContentsMargins(Theme::detailEdge - 8, 8, 16, 8);
    bar->setSpacing(10);

    auto* titleItem = new QHBoxLayout;
    titleItem->setContentsMargins(8, 0, 8, 0);
    titleItem->setSpacing(10);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(Theme::textFont(15, QFont::Bold));
    Theme::followText(*title_, Theme::Colour::label);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setFont(Theme::font(Theme::Font::small));
    Theme::followText(*subtitle_, Theme::Colour::secondary);
    titleItem->addWidget(title_, 0, Qt::AlignVCenter);
    titleItem->addWidget(subtitle_, 0, Qt::AlignVCenter);
    bar->addLayout(titleItem);
    bar->addStretch(1);

    leave_->setFont(Theme::font(Theme::Font::body));
    bar->addWidget(leave_, 0, Qt::AlignVCenter);
    connect(leave_, &QPushButton::clicked, this, &MainToolbar::leaveSampleAsked);

    auto* segments = new QHBoxLayout(picker_);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    picker_->setFixedWidth(pickerWidth);
    picker_->setAccessibleName(QStringLiteral("Range"));
    for (const int days : rangeChoices) {
        auto* choice = new RangeSegment(QString::number(days) + QStringLiteral(" days"), picker_);
        choice->setFont(Theme::font(Theme::Font::body));
        choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        choices_->addButton(choice, days);
        segments->addWidget(choice);
    }
    choices_->setExclusive(true);
    bar->addWidget(picker_, 0, Qt::AlignVCenter);
    connect(choices_, &QButtonGroup::idClicked, this, &MainToolbar::rangePicked);
    // As tall with the picker and the sample button as without them, so the page below never moves.
    setFixedHeight(sizeHint().height());
}

void MainToolbar::setContent(const ToolbarContent& content, int range) {
    title_->setText(qt(content.title));
    subtitle_->setText(qt(content.subtitle));
    subtitle_->setVisible(!content.subtitle.empty());
    leave_->setVisible(content.leaveSample);
    picker_->setVisible(content.range);
    if (QPushButton* shown = rangeButton(range)) shown->setChecked(true);
}

QPushButton* MainToolbar::rangeButton(int days) const { return qobject_cast<QPushButton*>(choices_->button(days)); }

void MainToolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::colour(Theme::Colour::window, *this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::colour(Theme::Colour::hairline, *this));
}

}  // namespace quillmere
