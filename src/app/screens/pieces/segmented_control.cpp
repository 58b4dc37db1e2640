/*
 * Builds a segmented picker from checkable buttons in an exclusive QButtonGroup, laid out in a row
 * inset inside the control's track. The control paints the track, and each Segment paints its own
 * pill, focus outline and elided words over it. The group's idClicked is forwarded as picked,
 * while choose checks a button directly, so no click and no picked are emitted.
 */
#include "app/screens/pieces/segmented_control.hpp"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include "app/screens/pieces/keyboard_focus.hpp"
#include "app/screens/theme/control_style.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// Between the track's edge and a pill.
constexpr int trackInset = 2;

// One choice: its words in the label colour on the track, or in the link colour on the chosen pill.
class Segment : public QPushButton {
public:
    Segment(const QString& text, QWidget* parent) : QPushButton(text, parent) {
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(Theme::font(Theme::Font::body));
    }

    // A segment wants its text width plus padding on both sides. Its height is the control height
    // less the inset above and below, so with the layout's margins the track comes out exactly
    // controlHeight tall.
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 2 * Theme::controlPadding,
                Theme::controlHeight - 2 * trackInset};
    }
    // The least width is the padding alone, so a narrow row squeezes the words and paintEvent then
    // elides them.
    QSize minimumSizeHint() const override { return {2 * Theme::controlPadding, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The pill's corner radius shrinks by the inset, so its corners run parallel to the
        // track's.
        const double radius = Theme::controlRadius - trackInset;
        if (isChecked()) {
            painter.setPen(QPen(Theme::colour(Theme::Colour::link, *this), 1));
            painter.setBrush(Theme::colour(Theme::Colour::indigoChip, *this));
            painter.drawRoundedRect(pill, radius, radius);
        }
        if (keyboardFocus(*this)) {
            painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            // The extra half-pixel inset keeps the two-pixel focus pen wholly inside the widget.
            painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
        painter.setPen(Theme::colour(isChecked() ? Theme::Colour::link : Theme::Colour::label, *this));
        painter.setFont(font());
        // The words area is the width less one padding. At the sizeHint width the text fits with
        // half a padding to spare, and it is elided only below that width.
        const QRect words = rect().adjusted(Theme::controlPadding / 2, 0, -Theme::controlPadding / 2, 0);
        painter.drawText(words, Qt::AlignCenter,
                         QFontMetrics(font()).elidedText(text(), Qt::ElideRight, words.width()));
    }
};

}  // namespace

SegmentedControl::SegmentedControl(const QString& name, QWidget* parent)
    : QWidget(parent), choices_(new QButtonGroup(this)) {
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(trackInset, trackInset, trackInset, trackInset);
    row->setSpacing(0);
    choices_->setExclusive(true);
    connect(choices_, &QButtonGroup::idClicked, this, &SegmentedControl::picked);
}

QPushButton* SegmentedControl::addChoice(const QString& text, int id) {
    auto* segment = new Segment(text, this);
    // This is checked before adding, so the first choice starts checked and chosen has an answer
    // from then on. With no choices, checkedId gives -1.
    const bool first = choices_->buttons().isEmpty();
    choices_->addButton(segment, id);
    layout()->addWidget(segment);
    if (first) segment->setChecked(true);
    return segment;
}

QPushButton* SegmentedControl::choice(int id) const { return qobject_cast<QPushButton*>(choices_->button(id)); }

int SegmentedControl::chosen() const { return choices_->checkedId(); }

void SegmentedControl::choose(int id) {
    // An unknown id is ignored. setChecked does not emit clicked, so picked stays silent.
    if (QPushButton* segment = choice(id)) segment->setChecked(true);
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::colour(Theme::Colour::cardLine, *this), 1));
    painter.setBrush(Theme::colour(Theme::Colour::fill, *this));
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(track, Theme::controlRadius, Theme::controlRadius);
}

}  // namespace quillmere
