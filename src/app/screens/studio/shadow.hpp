#pragma once

// Soft shadows drawn by hand: a shape's alpha blurred with three box passes (close to a Gaussian), tinted in one
// colour. The studio window keeps each shadow it needs in a ShadowCache by its shape's size and its state, so a
// frame only paints images.

#include <compare>
#include <map>
#include <string>
#include <tuple>

#include <QColor>
#include <QImage>
#include <QPointF>

class QPainter;

namespace quillmere {

// A shape's shadow: an image larger than the shape by `margin` logical pixels on every side.
struct Shadow {
    QImage image;
    double margin = 0;
};

// `shape`'s alpha blurred by `radius` (logical pixels; the Gaussian's deviation is half of it) and filled with
// `colour` at full opacity. The shape's device pixel ratio carries over.
Shadow blurredShadow(const QImage& shape, double radius, const QColor& colour);

// Shadows by key: a shape's name and size and the shadow's state. Main thread only, owned by one window.
class ShadowCache {
public:
    struct Key {
        std::string shape;  // what is drawn, with anything its look depends on ("card", "icon:tidewell", "mark")
        int width = 0;
        int height = 0;
        double radius = 0;
        QRgb colour = 0;
        double ratio = 1;

        friend std::partial_ordering operator<=>(const Key&, const Key&) = default;
    };

    // The shadow of `key`, made with `shape` the first time it is asked for.
    template <class MakeShape>
    const Shadow& shadow(const Key& key, MakeShape makeShape) {
        auto found = shadows_.find(key);
        if (found == shadows_.end())
            found = shadows_.emplace(key, blurredShadow(makeShape(), key.radius, QColor::fromRgba(key.colour))).first;
        return found->second;
    }

    std::size_t size() const { return shadows_.size(); }

private:
    std::map<Key, Shadow> shadows_;
};

// Paints a shadow made for a shape whose top-left corner is at `shapeTopLeft`, moved by `offset`.
void paintShadow(QPainter& painter, const Shadow& shadow, QPointF shapeTopLeft, QPointF offset, double opacity);

}  // namespace quillmere
