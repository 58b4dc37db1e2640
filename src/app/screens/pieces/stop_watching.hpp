#pragma once

// The question asked before an app stops being watched, from the settings window and from the sidebar's menu:
// what goes is named, the destructive button is not the default, and Escape or Cancel keeps everything.
//
//     stopWatchingQuestion("Shop", true, false)
//         -> {"Stop watching Shop?", "Quillmere will remove Shop, its history and its stored Stripe key. This can't
//             be undone."}

#include <functional>
#include <string>

class QMessageBox;
class QWidget;

namespace quillmere {

struct StopWatchingQuestion {
    std::string title;
    std::string text;

    friend bool operator==(const StopWatchingQuestion&, const StopWatchingQuestion&) = default;
};

// The words for stopping watching the app named `app`, which has a payment-provider key stored when `stripeKey`
// and a status page's id and key when `statusPage`.
StopWatchingQuestion stopWatchingQuestion(const std::string& app, bool stripeKey, bool statusPage);

// The title of the button that stops watching.
inline constexpr const char* stopWatchingButton = "Stop Watching";

// Asks the question in a box modal to `parent`'s window and returns at once; `stop` runs only when the user
// confirms with the destructive button. The box deletes itself once answered.
QMessageBox* askToStopWatching(QWidget* parent, const StopWatchingQuestion& question, std::function<void()> stop);

}  // namespace quillmere
