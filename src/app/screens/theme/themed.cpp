/*
 * Keeps widgets in theme colours as their palettes change. `RoleFollower` and `Recolourer` are
 * QObject children of the widget they watch, so they are deleted with it. Each filters the
 * widget's own events and acts on `PaletteChange`. The colour comes from the appearance that the
 * widget's palette stands for. `follow` reuses an existing follower of the same role, so one role
 * has one follower.
 */
#include "app/screens/theme/themed.hpp"

#include <QEvent>
#include <QObject>

namespace quillmere::Theme {
namespace {

// Lives as a child of the widget it watches and sets the role again after every palette change.
class RoleFollower : public QObject {
public:
    RoleFollower(QWidget& widget, QPalette::ColorRole role, Colour colour)
        : QObject(&widget), widget_(widget), role_(role), colour_(colour) {
        widget.installEventFilter(this);
        apply();
    }

    QPalette::ColorRole role() const { return role_; }

    void setColour(Colour colour) {
        colour_ = colour;
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::PaletteChange) apply();
        // Returning false lets the widget handle the event as well.
        return false;
    }

private:
    void apply() {
        const QColor wanted = Theme::colour(colour_, widget_);
        // `setPalette` sends the widget a `PaletteChange`, which calls `apply` again. This
        // equality check ends that second call.
        if (widget_.palette().color(role_) == wanted) return;
        QPalette changed = widget_.palette();
        changed.setColor(role_, wanted);
        widget_.setPalette(changed);
    }

    QWidget& widget_;
    QPalette::ColorRole role_;
    Colour colour_;
};

class Recolourer : public QObject {
public:
    Recolourer(QWidget& widget, std::function<void()> redraw) : QObject(&widget), redraw_(std::move(redraw)) {
        widget.installEventFilter(this);
        redraw_();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::PaletteChange) redraw_();
        return false;
    }

private:
    std::function<void()> redraw_;
};

}  // namespace

// The object is owned by the widget and no handle is returned. Each call adds one more filter, so
// calling twice runs both redraws.
void whenRecoloured(QWidget& widget, std::function<void()> redraw) { new Recolourer(widget, std::move(redraw)); }

Appearance appearanceOf(const QWidget& widget) { return appearanceOf(widget.palette()); }

QColor colour(Colour colour, const QWidget& widget) { return Theme::colour(colour, appearanceOf(widget)); }

void follow(QWidget& widget, QPalette::ColorRole role, Colour colour) {
    // Setting this role would change what `appearanceOf` reads back and could switch the widget's
    // appearance.
    if (role == appearanceRole) return;
    for (QObject* child : widget.children()) {
        if (auto* follower = dynamic_cast<RoleFollower*>(child); follower && follower->role() == role) {
            follower->setColour(colour);
            return;
        }
    }
    new RoleFollower(widget, role, colour);
}

void followText(QWidget& widget, Colour colour) {
    follow(widget, QPalette::WindowText, colour);
    follow(widget, QPalette::Text, colour);
    follow(widget, QPalette::ButtonText, colour);
}

void followBackground(QWidget& widget, Colour colour) {
    // Without autofill, the Window role would not be painted behind the widget.
    widget.setAutoFillBackground(true);
    follow(widget, QPalette::Window, colour);
}

}  // namespace quillmere::Theme
