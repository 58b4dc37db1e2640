/*
 * Builds the words for stopping watching an app and asks them in a window-modal warning box.
 * stopWatchingQuestion gathers what goes, in order (the app, its history, then any stored keys),
 * and hands that list to Phrases::list. askToStopWatching shows the result, makes Cancel both the
 * default and the Escape button, and runs the given callback only for the destructive button.
 */
#include "app/screens/pieces/stop_watching.hpp"

#include <vector>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "core/model/phrases.hpp"

namespace quillmere {

StopWatchingQuestion stopWatchingQuestion(const std::string& app, bool stripeKey, bool statusPage) {
    // The app and its history are always named; each key is added only when its flag is set, so
    // with both flags false the list has two items.
    std::vector<std::string> gone{app, "its history"};
    if (stripeKey) gone.emplace_back("its stored Stripe key");
    if (statusPage) gone.emplace_back("its stored status page key");
    return {"Stop watching " + app + "?", "Quillmere will remove " + Phrases::list(gone) + ". This can't be undone."};
}

QMessageBox* askToStopWatching(QWidget* parent, const StopWatchingQuestion& question, std::function<void()> stop) {
    auto* box = new QMessageBox(parent);
    // The box deletes itself once closed, so the caller owns nothing, and the returned pointer
    // lasts only until the box is answered.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(QString::fromUtf8(stopWatchingButton));
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(question.title));
    box->setInformativeText(QString::fromStdString(question.text));
    // The app's name is the user's own text: every line of the box shows it as typed.
    for (QLabel* label : box->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    QPushButton* confirm = box->addButton(QString::fromUtf8(stopWatchingButton), QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    // With Cancel as both default and escape, neither Return nor Escape can trigger the
    // destructive action.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QMessageBox::buttonClicked, box, [confirm, stop = std::move(stop)](QAbstractButton* clicked) {
        // Any other button, Cancel included, does nothing, and an empty `stop` is skipped.
        if (clicked == confirm && stop) stop();
    });
    // open() returns at once instead of running a loop like exec(); the answer arrives later
    // through buttonClicked.
    box->open();
    return box;
}

}  // namespace quillmere
