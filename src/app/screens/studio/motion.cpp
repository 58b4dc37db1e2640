/*
 * Computes each animation's state directly from elapsed seconds: a damped spring, two easing
 * curves, piece and mark arrivals, the glow's breathing, and a retargetable spring value. Nothing
 * advances by frames, so any moment can be evaluated on its own and the result depends only on the
 * time given.
 */
#include "app/screens/studio/motion.hpp"

#include <cmath>
#include <numbers>

namespace quillmere {

namespace {

constexpr double settledWithin = 1e-3;

double angularFrequency(const Spring& spring) { return 2 * std::numbers::pi / spring.response; }

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

double Spring::settleTime() const {
    // The envelope e^(-ζωt) bounds the distance from the end (times a factor that a margin of ten covers).
    const double decay = std::max(dampingFraction, 0.05) * angularFrequency(*this);
    return std::log(10 / settledWithin) / decay;
}

double Spring::progress(double seconds) const {
    if (seconds <= 0) return 0;
    // Past the settle time the answer is exactly 1, so every animation ends on its true resting
    // value.
    if (seconds >= settleTime()) return 1;
    const double omega = angularFrequency(*this);
    const double zeta = dampingFraction;
    if (zeta < 1) {
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        const double envelope = std::exp(-zeta * omega * seconds);
        return 1 - envelope * (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
    }
    // Critically (or over-) damped: the critical form, which never overshoots.
    return 1 - std::exp(-omega * seconds) * (1 + omega * seconds);
}

double easeOut(double fraction) {
    const double rest = 1 - clamp01(fraction);
    return 1 - rest * rest * rest;
}

double easeInOut(double fraction) { return (1 - std::cos(std::numbers::pi * clamp01(fraction))) / 2; }

Arrival Arrive::at(double sinceShown, bool reduceMotion) const {
    if (reduceMotion) return {easeOut((sinceShown - delay / 2) / fadeSeconds), 0};
    const double progress = arrivalSpring.progress(sinceShown - delay);
    // Opacity is clamped but the offset is not, so on overshoot the piece briefly rises above its
    // place before settling.
    return {clamp01(progress), rise * (1 - progress)};
}

double Arrive::endsAt(bool reduceMotion) const {
    return reduceMotion ? delay / 2 + fadeSeconds : delay + arrivalSpring.settleTime();
}

MarkArrival markAt(double sinceShown, bool reduceMotion) {
    if (reduceMotion) {
        const double shown = easeOut(sinceShown / fadeSeconds);
        return {shown, 1, 0, 0.55 * shown};
    }
    const double progress = markSpring.progress(sinceShown);
    return {clamp01(progress), 0.82 + 0.18 * progress, -8 * (1 - progress), 0.55 * clamp01(progress)};
}

Glow glowAt(double sinceShown, bool breathing) {
    // Not breathing, or before it starts, the glow rests at its defaults.
    if (!breathing || sinceShown <= 0) return {};
    const double cycle = std::fmod(sinceShown, 2 * breathSeconds);
    // A triangle wave over 14 seconds: 0 to 1 during the first breath and back to 0 in the second;
    // at 7 seconds it peaks, giving radius 420 and opacity 1.
    const double out = cycle < breathSeconds ? cycle / breathSeconds : (2 * breathSeconds - cycle) / breathSeconds;
    const double eased = easeInOut(out);
    return {360 + 60 * eased, 0.82 + 0.18 * eased};
}

void SpringValue::setTarget(double target, double now) {
    // An unchanged target is ignored so a repeated call does not restart a movement in progress.
    if (target == to_) return;
    // Read before `to_` changes, so the new movement starts from where the value is now.
    from_ = at(now);
    to_ = target;
    startedAt_ = now;
}

void SpringValue::set(double value) {
    from_ = value;
    // `startedAt_` is left alone; `settled` still answers true because the ends are equal.
    to_ = value;
}

double SpringValue::at(double now) const { return from_ + (to_ - from_) * spring_.progress(now - startedAt_); }

}  // namespace quillmere
