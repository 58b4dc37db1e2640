#pragma once

// An app's row of day cells, oldest first: one rounded cell a day, coloured by the day's state, with the day's
// sentence as its tooltip and accessible name. The whole strip is named by the sentence that sums it up.

#include <optional>
#include <vector>

#include <QColor>
#include <QWidget>

#include "app/screens/theme/appearance.hpp"
#include "core/watch/overview/strip_day.hpp"

class QHBoxLayout;

namespace quillmere {

// The size of a strip's cells, in logical pixels. Without a width the cells share the strip's width equally.
struct StripGeometry {
    int cell = 12;
    std::optional<int> width;
    int gap = 2;
    int radius = 2;

    friend bool operator==(const StripGeometry&, const StripGeometry&) = default;
};

// How one cell is drawn: its fill, and with increased contrast a one-pixel border inside it.
struct CellLook {
    // Transparent for a day drawn hollow (one an incident not counted ran on): its border is then its mark.
    QColor fill;
    std::optional<QColor> border;
    double borderWidth = 1.0;
    // For a day only partly read: the colour of the lower half of the cell, the part that was read.
    std::optional<QColor> lowerHalf;
};

// A dimmed cell (the strip of an app while offline) keeps the lightness of its state, so it reads as well against
// its ground and its neighbours as an undimmed one, and gives up this share of its hue.
CellLook cellLook(DayState state, Appearance appearance, bool dimmed = false);

inline constexpr double dimmedHueShare = 0.7;

// `colour` moved `share` of the way to the grey of the same relative luminance.
QColor muted(const QColor& colour, double share);

class StripCell;

class StripView : public QWidget {
public:
    explicit StripView(StripGeometry geometry, QWidget* parent = nullptr);

    // Cells are kept for days that stay, so a redraw with the same days keeps the same cells.
    void setDays(const std::vector<StripDay>& days);
    void setDimmed(bool dimmed);

    const StripGeometry& geometry() const { return geometry_; }
    const std::vector<StripDay>& days() const { return days_; }
    bool dimmed() const { return dimmed_; }

private:
    StripGeometry geometry_;
    QHBoxLayout* row_;
    std::vector<StripDay> days_;
    std::vector<StripCell*> cells_;
    bool dimmed_ = false;
};

}  // namespace quillmere
