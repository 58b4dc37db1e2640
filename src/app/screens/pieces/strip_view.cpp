/*
 * Draws an app's strip of day cells. cellLook turns a day's state into a fill, an optional lower
 * half and an optional border. For a dimmed strip it takes its colours from muted, which mixes
 * toward grey in linear light using the sRGB transfer pair linear and encoded. StripView lays
 * StripCells in a horizontal row spaced by the geometry's gap and rebuilds them only when the
 * sequence of days changes. It pushes each day and the dimmed flag to its cell, and each cell
 * repaints itself from cellLook.
 */
#include "app/screens/pieces/strip_view.hpp"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/screens/pieces/plain_tool_tip.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"
#include "core/watch/overview/strip.hpp"

namespace quillmere {

namespace {

Theme::Colour fillOf(DayState state) {
    switch (state) {
    case DayState::normal: return Theme::Colour::normal;
    case DayState::needsYou: return Theme::Colour::needsYou;
    case DayState::mightHave: return Theme::Colour::mightHave;
    case DayState::off: return Theme::Colour::off;
    // A partly read day is filled with the off colour; cellLook then paints its lower half in the
    // normal colour.
    case DayState::partial: return Theme::Colour::off;
    case DayState::notCounted: return Theme::Colour::notCounted;
    }
    // Reached only for a value outside the listed enumerators.
    return Theme::Colour::off;
}

// The sRGB transfer function, from an encoded channel in 0..1 to linear light: 0.5 gives ((0.5 +
// 0.055) / 1.055)^2.4, about 0.214.
double linear(double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); }

// The inverse of linear: linear light back to an encoded channel, so 0.214 gives about 0.5 again.
double encoded(double value) {
    return value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
}

}  // namespace

QColor muted(const QColor& colour, double share) {
    // Mixed in linear light, where the grey of the same luminance keeps the mix's luminance whatever the share.
    const double red = linear(colour.redF());
    const double green = linear(colour.greenF());
    const double blue = linear(colour.blueF());
    // Relative luminance with the Rec. 709 weights, taken from the linear channels.
    const double grey = 0.2126 * red + 0.7152 * green + 0.0722 * blue;
    // Each channel moves `share` of the way to that grey: share 0 keeps the colour and share 1
    // gives the grey. For pure red (1, 0, 0) at 0.7, grey is 0.2126, so red becomes 1 + (0.2126 -
    // 1) * 0.7 ≈ 0.449 and green becomes 0.149 before encoding. The clamp holds the result inside
    // 0..1.
    const auto mixed = [&](double channel) { return std::clamp(encoded(channel + (grey - channel) * share), 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(mixed(red)), static_cast<float>(mixed(green)),
                            static_cast<float>(mixed(blue)));
}

CellLook cellLook(DayState state, Appearance appearance, bool dimmed) {
    const auto shown = [&](Theme::Colour colour) {
        const QColor made = Theme::colour(colour, appearance);
        return dimmed ? muted(made, dimmedHueShare) : made;
    };
    CellLook look{shown(fillOf(state)), std::nullopt, 1.0, std::nullopt};
    if (state == DayState::partial) look.lowerHalf = shown(Theme::Colour::normal);
    // A hollow colour moves into a 1.5-pixel border over a transparent fill. It returns before the
    // high-contrast step, so a hollow cell never takes the label-coloured border.
    if (Theme::isHollow(fillOf(state))) {
        look.border = look.fill;
        look.borderWidth = 1.5;
        look.fill = Qt::transparent;
        return look;
    }
    if (isHighContrast(appearance)) {
        QColor border = Theme::colour(Theme::Colour::label, appearance);
        // The high-contrast border uses the label colour, faint (35%) on normal days and almost
        // opaque (90%) on every other state.
        border.setAlphaF(state == DayState::normal ? 0.35F : 0.9F);
        look.border = border;
    }
    return look;
}

class StripCell : public QWidget {
public:
    StripCell(const StripGeometry& geometry, QWidget* parent)
        : QWidget(parent), radius_(geometry.radius), width_(geometry.width) {
        // With a set width the cell may shrink below it but never grow past it; without one, cells
        // expand to share the row.
        if (geometry.width) {
            // Its own width while there is room; narrower, down to a pixel, where the strip gets less than it asks
            // for (ninety days beside the inspector at the window's smallest), so no day is cut off.
            setFixedHeight(geometry.cell);
            setMinimumWidth(1);
            setMaximumWidth(*geometry.width);
            setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        } else {
            setFixedHeight(geometry.cell);
            setMinimumWidth(1);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }

    // Only a set width gives a hint of its own, at the fixed height; otherwise QWidget's hint
    // applies and the Expanding policy shares the width.
    QSize sizeHint() const override { return width_ ? QSize(*width_, minimumHeight()) : QWidget::sizeHint(); }

    void setDay(const StripDay& day, bool dimmed) {
        state_ = day.state;
        dimmed_ = dimmed;
        // The day's label serves as both the tooltip and the accessible name.
        setToolTip(plainToolTip(qt(day.label)));
        setAccessibleName(qt(day.label));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The look is worked out at each paint from the widget's current appearance, so an
        // appearance change shows on the next repaint without another setDay.
        const CellLook look = cellLook(state_, Theme::appearanceOf(*this), dimmed_);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect());
        QPainterPath path;
        path.addRoundedRect(shape, radius_, radius_);
        painter.fillPath(path, look.fill);
        if (look.lowerHalf) {
            painter.save();
            // Clipping to the lower half and then filling the same rounded path keeps the bottom
            // corners rounded.
            painter.setClipRect(QRectF(shape.left(), shape.center().y(), shape.width(), shape.height() / 2));
            painter.fillPath(path, *look.lowerHalf);
            painter.restore();
        }
        if (look.border) {
            // A border inside the same rounded shape.
            const double half = look.borderWidth / 2;
            QPainterPath inner;
            const QRectF inside = shape.adjusted(half, half, -half, -half);
            inner.addRoundedRect(inside, std::max(0.0, radius_ - half), std::max(0.0, radius_ - half));
            painter.setPen(QPen(*look.border, look.borderWidth));
            painter.drawPath(inner);
        }
    }

private:
    double radius_;
    std::optional<int> width_;
    DayState state_ = DayState::normal;
    bool dimmed_ = false;
};

StripView::StripView(StripGeometry geometry, QWidget* parent)
    : QWidget(parent), geometry_(geometry), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(geometry.gap);
    row_->setAlignment(Qt::AlignVCenter);
    if (geometry.width)
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // days_ is still empty here, so the strip carries the summary of no days until setDays is
    // called.
    setAccessibleName(qt(Strip::summary(days_)));
}

void StripView::setDays(const std::vector<StripDay>& days) {
    // The cells stay when the count matches and each position holds the same day. States and
    // labels may still differ and are refreshed below.
    const bool sameCells = days.size() == days_.size() &&
                           std::equal(days.begin(), days.end(), days_.begin(),
                                      [](const StripDay& a, const StripDay& b) { return a.day == b.day; });
    if (!sameCells) {
        // Otherwise every cell is deleted, which also takes it out of the layout, and one new cell
        // is built per day.
        for (StripCell* cell : cells_) delete cell;
        cells_.clear();
        for (std::size_t i = 0; i < days.size(); ++i) {
            auto* cell = new StripCell(geometry_, this);
            row_->addWidget(cell, 0, Qt::AlignVCenter);
            // show() is needed because the strip may already be visible when the cells are added.
            cell->show();
            cells_.push_back(cell);
        }
    }
    days_ = days;
    // At this point cells_ holds one cell per entry of days_, so the indices line up.
    for (std::size_t i = 0; i < days_.size(); ++i) cells_[i]->setDay(days_[i], dimmed_);
    setAccessibleName(qt(Strip::summary(days_)));
}

void StripView::setDimmed(bool dimmed) {
    dimmed_ = dimmed;
    // Relies on setDays having kept cells_ the same length as days_.
    for (std::size_t i = 0; i < days_.size(); ++i) cells_[i]->setDay(days_[i], dimmed_);
}

}  // namespace quillmere
