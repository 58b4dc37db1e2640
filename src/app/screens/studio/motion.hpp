#pragma once

// The studio window's movements as plain functions of time, so that a frame is drawn from "seconds since" alone
// and a test can run every animation to its end by moving a clock.
//
//     Spring{0.6, 0.86}.progress(0)    -> 0       (then past 1 and back, settling at 1)
//     Arrive{0.28, 16}.at(0, false)    -> opacity 0, offset 16
//     glowAt(3.5, true)                -> radius 390, opacity 0.91 (half way through the first breath)

#include <algorithm>

namespace quillmere {

// A spring from 0 to 1 given as its response (the period of the undamped motion, in seconds) and its damping
// fraction (1 is critically damped; below 1 it overshoots). Unit mass, starting at rest.
struct Spring {
    double response = 0.5;
    double dampingFraction = 0.825;

    // Where the spring is `seconds` after it starts: 0 before, exactly 1 once it has settled.
    double progress(double seconds) const;
    // When the spring is within a thousandth of its end and stays there.
    double settleTime() const;
};

// The window's easing curves over 0..1.
double easeOut(double fraction);
double easeInOut(double fraction);

// The reduce-motion fade: a 0.3-second ease-out.
inline constexpr double fadeSeconds = 0.3;

// One piece's arrival: it fades in and rises by `rise` pixels into place, with a spring of response 0.6 and
// damping 0.86 after `delay` seconds; with reduce motion, only fades, with a 0.3-second ease-out after half the
// delay.
struct Arrival {
    double opacity = 0;
    double offset = 0;  // pixels down from its place

    friend bool operator==(const Arrival&, const Arrival&) = default;
};

struct Arrive {
    double delay = 0;
    double rise = 0;

    Arrival at(double sinceShown, bool reduceMotion) const;
    // When the arrival has ended.
    double endsAt(bool reduceMotion) const;
};

inline constexpr Spring arrivalSpring{0.6, 0.86};
inline constexpr Spring markSpring{0.7, 0.62};
inline constexpr Spring hoverSpring{0.35, 0.8};
inline constexpr Spring pressSpring{0.25, 0.7};

// The delays of the header's pieces, and of the cards and the footer, which follow the products' order.
inline constexpr double kickerDelay = 0.06;
inline constexpr double titleDelay = 0.12;
inline constexpr double taglineDelay = 0.2;
inline constexpr double cardDelay(int index) { return 0.28 + 0.08 * index; }
inline constexpr double footerDelay(int products) { return 0.28 + 0.08 * products; }

// The mark's arrival: it fades in, grows from 0.82 and turns from -8 degrees about its bottom-left corner (with
// reduce motion it only fades in), and its amber shadow comes with it.
struct MarkArrival {
    double opacity = 0;
    double scale = 1;
    double degrees = 0;
    double shadowOpacity = 0;

    friend bool operator==(const MarkArrival&, const MarkArrival&) = default;
};
MarkArrival markAt(double sinceShown, bool reduceMotion);

// The warm glow of the ground: radius 360 and opacity 0.82 at rest; breathing, it eases out to 420 and 1 over
// 7 seconds and back over the next 7, for ever.
struct Glow {
    double radius = 360;
    double opacity = 0.82;

    friend bool operator==(const Glow&, const Glow&) = default;
};
inline constexpr double breathSeconds = 7;
Glow glowAt(double sinceShown, bool breathing);

// A value that follows a target with a spring: retargeted from wherever it is.
class SpringValue {
public:
    explicit SpringValue(Spring spring, double value = 0) : spring_(spring), from_(value), to_(value) {}

    void setTarget(double target, double now);
    // Jumps to `value` with no movement.
    void set(double value);
    double at(double now) const;
    double target() const { return to_; }
    bool settled(double now) const { return now - startedAt_ >= spring_.settleTime() || from_ == to_; }

private:
    Spring spring_;
    double from_;
    double to_;
    double startedAt_ = 0;
};

}  // namespace quillmere
