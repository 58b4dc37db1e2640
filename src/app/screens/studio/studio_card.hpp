#pragma once

// One product of the studio window: a button over a rounded card that the window paints (the card's shadows,
// hover gradient, borders and arrival are all drawn by hand in one pass, never stacked as effects). Under the
// pointer the card lifts 2 pixels and lights up in the product's accent; pressed, it shrinks to 0.985; clicked,
// it opens the product's page in the browser. With reduce motion its colours still change, but it neither lifts,
// nor moves its arrow, nor shrinks.
//
//     accessible name "Larkspindle, A quiet notebook...", description "Opens its page in your browser"

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include "app/screens/studio/motion.hpp"
#include "core/model/studio/studio_list.hpp"

namespace quillmere {

class ShadowCache;

// The card's colours and movements with the pointer over it (hover 1) or not (0), and pressed or not.
struct CardLook {
    double hover = 0;  // 0..1, how far the colours have turned to the accent
    double lift = 0;   // pixels up
    double arrowShift = 0;
    double scale = 1;
};

class StudioCard final : public QAbstractButton {
    Q_OBJECT

public:
    struct Setup {
        StudioList::Product product;
        std::optional<QImage> icon;
        bool reduceMotion = false;
        std::function<double()> clock;
        ShadowCache* shadows = nullptr;
    };

    StudioCard(Setup setup, QWidget* parent);

    const StudioList::Product& product() const { return setup_.product; }
    // The product's accent, amber without a usable one.
    QColor accent() const { return accent_; }
    static QColor accentOf(const StudioList::Product& product);

    // The card's height at a width, from its texts.
    static int heightFor(const StudioList::Product& product, int width);

    CardLook look(double now) const;
    bool settled(double now) const;

    // Paints the card at its geometry in the parent's coordinates, moved and faded by its arrival.
    void paintCard(QPainter& painter, double now, Arrival arrival);

Q_SIGNALS:
    // The card started a movement; the window draws frames until it settles.
    void moving();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    void pressChanged();

    Setup setup_;
    QColor accent_;
    SpringValue hover_{hoverSpring};
    SpringValue press_{pressSpring};
};

// a + (b - a) x t in each channel, alpha included.
QColor mixColours(const QColor& a, const QColor& b, double t);

}  // namespace quillmere
