#pragma once

// An 8-pixel state dot: a filled circle, or with `ring` (or in a colour drawn hollow, Theme::isHollow) a circle
// outline 1.5 pixels wide. With increased contrast a filled dot also carries a one-pixel border in the label colour;
// a ring never does. Hidden from accessibility.

#include <optional>

#include <QColor>
#include <QWidget>

#include "app/screens/theme/appearance.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere {

struct DotLook {
    QColor colour;
    bool ring = false;
    std::optional<QColor> border;
};

DotLook dotLook(Theme::Colour colour, bool ring, Appearance appearance);

inline constexpr int dotSize = 8;

class Dot : public QWidget {
public:
    Dot(Theme::Colour colour, bool ring, QWidget* parent = nullptr);
    void setColour(Theme::Colour colour);
    void setRing(bool ring);
    bool ring() const { return ring_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Theme::Colour colour_;
    bool ring_;
};

}  // namespace quillmere
