#pragma once

// The first-run welcome, shown instead of the sidebar and the screens while the model asks for it: the
// application's icon, the title, three promises and the two ways on (add the first app, or look around with the
// sample data).

#include <array>

#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class WelcomeModel;

struct Promise {
    const char* symbol;
    const char* title;
    const char* text;
};

// The three promises, left to right.
extern const std::array<Promise, 3> promises;

// "Add your first app": hides the welcome screen, then asks for the add-app sheet, each only when needed.
void addFirstApp(WelcomeModel& model);

class WelcomeView : public QWidget {
    Q_OBJECT

public:
    // `model` must outlive the view.
    explicit WelcomeView(WelcomeModel& model, QWidget* parent = nullptr);

    QLabel* icon() const { return icon_; }
    QWidget* promiseRow() const { return promiseRow_; }
    // Each promise's title and text.
    std::array<QLabel*, 2> promise(std::size_t index) const { return promiseTexts_.at(index); }
    QPushButton* addButton() const { return add_; }
    QPushButton* sampleButton() const { return sample_; }
    QLabel* note() const { return note_; }
    // Why the saved state was not taken up, when the model says so; hidden otherwise.
    QLabel* startNotice() const { return startNotice_; }

private:
    WelcomeModel& model_;
    QLabel* icon_;
    QWidget* promiseRow_;
    std::array<std::array<QLabel*, 2>, 3> promiseTexts_{};
    QPushButton* add_;
    QPushButton* sample_;
    QLabel* note_;
    QLabel* startNotice_;
};

}  // namespace quillmere
