#include "app/screens/main/main_toolbar.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/platform/qt_text.hpp"
#include "app/screens/pieces/segmented_control.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int pickerWidth = 220;

}  // namespace

MainToolbar::MainToolbar(QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)), subtitle_(new QLabel(this)),
      leave_(new QPushButton(QStringLiteral("Leave sample data"), this)),
      picker_(new SegmentedControl(QStringLiteral("Range"), this)) {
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

    picker_->setFixedWidth(pickerWidth);
    for (const int days : rangeChoices) picker_->addChoice(QString::number(days) + QStringLiteral(" days"), days);
    bar->addWidget(picker_, 0, Qt::AlignVCenter);
    connect(picker_, &SegmentedControl::picked, this, &MainToolbar::rangePicked);
    // As tall with the picker and the sample button as without them, so the page below never moves.
    setFixedHeight(sizeHint().height());
}

void MainToolbar::setContent(const ToolbarContent& content, int range) {
    title_->setText(qt(content.title));
    subtitle_->setText(qt(content.subtitle));
    subtitle_->setVisible(!content.subtitle.empty());
    leave_->setVisible(content.leaveSample);
    picker_->setVisible(content.range);
    picker_->choose(range);
}

QPushButton* MainToolbar::rangeButton(int days) const { return picker_->choice(days); }

void MainToolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::colour(Theme::Colour::window, *this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::colour(Theme::Colour::hairline, *this));
}

}  // namespace quillmere
