#include "app/platform/desktop/clock_set_notice.hpp"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <QSocketNotifier>

#include "app/platform/logging.hpp"

namespace quillmere {
namespace {

// When the timer would go off, were the clock never set: the year 2200.
constexpr time_t farAhead = 7'258'118'400;

}  // namespace

ClockSetNotice::ClockSetNotice(QObject* parent) : QObject(parent) {
    timer_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer_ < 0 || !arm()) {
        qCInfo(quillmerePlatform) << "The clock being set is not told: the system gave no timer for it, errno"
                                  << errno;
        return;
    }
    notifier_ = new QSocketNotifier(timer_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ClockSetNotice::readable);
}

ClockSetNotice::~ClockSetNotice() {
    delete notifier_;
    if (timer_ >= 0) ::close(timer_);
}

bool ClockSetNotice::arm() {
    itimerspec when{};
    when.it_value.tv_sec = farAhead;
    return timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
}

void ClockSetNotice::readable() {
    std::uint64_t expirations = 0;
    const ssize_t read = ::read(timer_, &expirations, sizeof expirations);
    // A cancelled timer reads as ECANCELED, once; it is set again for the next jump.
    const bool clockSet = read < 0 && errno == ECANCELED;
    if (!arm()) {
        qCWarning(quillmerePlatform) << "The clock being set is no longer told: the timer could not be set again";
        notifier_->setEnabled(false);
    }
    if (clockSet) Q_EMIT set();
}

}  // namespace quillmere
