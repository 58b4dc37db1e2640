/*
 * Builds the three-step add-app dialog and drives it from one AddAppState. Every signal from the
 * step pages, every button and every key writes into state_, and redraw() then repaints the
 * header, bottom bar, problem line and current page from that state alone. At step 1 the right
 * button calls read(), which cleans the domain and hands a ReadingRequest to the model; the reply
 * is folded back into state_ on the main thread. Step 2 moves on only while a service is ticked.
 * At step 3 the right button calls finish(), which checks the domain, the secrets and the model's
 * refusal before it adds the app and accepts the dialog.
 */
#include "app/screens/manage/add_app_sheet.hpp"

#include <algorithm>
#include <filesystem>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/screens/manage/adding_apps.hpp"
#include "app/screens/manage/check_step.hpp"
#include "app/screens/manage/choose_step.hpp"
#include "app/screens/manage/connect_step.hpp"
#include "app/screens/manage/found_services.hpp"
#include "app/screens/pieces/outside_link.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/prominent_button.hpp"
#include "app/screens/theme/themed.hpp"
#include "app/screens/pieces/file_chooser.hpp"

Q_LOGGING_CATEGORY(addingApps, "quillmere.adding")

namespace quillmere {
namespace {

// A one-pixel line whose colour is the theme's hairline, painted as the widget's own background.
QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    Theme::followBackground(*line, Theme::Colour::hairline);
    return line;
}

// Gives a step page 28-pixel margins on every side, the same inset the header and bottom bar use.
QWidget* padded(QWidget* content, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->addWidget(content);
    return holder;
}

}  // namespace

// Lays the fixed-size sheet out top to bottom: the header labels, the stacked pages (index 0, 1
// and 2 for steps 1, 2 and 3), the problem line and the button bar. It then wires each step's
// signals into state_ and calls redraw() once, so the first frame already shows the initial state.
AddAppSheet::AddAppSheet(AddingApps& model, FileChooser& chooser, std::string home, QWidget* parent)
    : QDialog(parent), model_(model), chooser_(chooser), home_(std::move(home)), steps_(new QStackedWidget(this)),
      choose_(new ChooseStep), check_(new CheckStep(model.catalogue())), connect_(new ConnectStep),
      problem_(new QLabel(this)), left_(new QPushButton(this)), right_(new QPushButton(this)) {
    setWindowTitle(QStringLiteral("Add an App"));
    setFixedSize(720, 620);
    setAutoFillBackground(true);
    Theme::followBackground(*this, Theme::Colour::window);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(28, 22, 28, 16);
    header->setSpacing(18);
    // The labels take plain text only; their wording, weight and colour are set in redraw().
    for (QLabel*& label : labels_) {
        label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        header->addWidget(label, 0, Qt::AlignVCenter);
    }
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(divider(this));

    steps_->addWidget(padded(choose_, steps_));
    steps_->addWidget(padded(check_, steps_));
    // The third step scrolls: its padding lies inside the scrolled page, so the scroll bar runs along the sheet's
    // edge beside the page, never over its text or cards, and the page is cut only at the dividers.
    connect_->layout()->setContentsMargins(28, 28, 28, 28);
    QScrollArea* scroll = pageScroll(connect_, steps_);
    scroll->setObjectName(QStringLiteral("connectScroll"));
    steps_->addWidget(scroll);
    column->addWidget(steps_, 1);
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->setFont(Theme::font(Theme::Font::small));
    Theme::followText(*problem_, Theme::Colour::amberText);
    problem_->setContentsMargins(28, 0, 28, 12);
    column->addWidget(problem_);
    column->addWidget(divider(this));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(28, 16, 28, 16);
    // Neither button becomes default by taking focus. keyPressEvent sends Return to the right
    // button, and only while that button is enabled.
    left_->setAutoDefault(false);
    right_->setAutoDefault(false);
    right_->setDefault(true);
    right_->setMinimumWidth(120);
    prominentStyle(*right_);
    bar->addWidget(left_);
    bar->addStretch(1);
    bar->addWidget(right_);
    column->addLayout(bar);

    connect(left_, &QPushButton::clicked, this, &AddAppSheet::leftPressed);
    connect(right_, &QPushButton::clicked, this, &AddAppSheet::rightPressed);
    // Marking the name as typed makes a folder chosen afterwards keep it (see nameAfterChoosing).
    connect(choose_, &ChooseStep::nameEdited, this, [this](const QString& name) {
        state_.name = name.toStdString();
        state_.nameTyped = true;
        redraw();
    });
    connect(choose_, &ChooseStep::domainEdited, this, [this](const QString& domain) {
        state_.domain = domain.toStdString();
        redraw();
    });
    connect(choose_, &ChooseStep::pickAsked, this, &AddAppSheet::pick);
    // The tick is stored as an explicit entry; a service with no entry counts as ticked.
    connect(check_, &CheckStep::tickChanged, this, [this](const ServiceRef& service, bool ticked) {
        state_.chosen[service] = ticked;
        redraw();
    });
    connect(check_, &CheckStep::addAsked, this, [this](const ServiceRef& service) {
        addByHand(state_, service);
        redraw();
    });
    // Token and key are only stored here, with no redraw; the step-3 bottom bar does not depend on
    // them.
    connect(connect_, &ConnectStep::tokenEdited, this, [this](const QString& token) {
        state_.githubToken = token.toStdString();
    });
    connect(connect_, &ConnectStep::keyEdited, this, [this](const QString& key) { state_.stripeKey = key.toStdString(); });
    connect(connect_, &ConnectStep::pageAsked, this, [this](const QUrl& page) {
        if (isOpenableWebAddress(page)) model_.openWebPage(page);
    });
    redraw();
}

// Repaints from state_ alone, so it may follow any change. Only the page of the current step gets
// fresh content.
void AddAppSheet::redraw() {
    for (int number = 1; number <= 3; ++number) {
        QLabel* label = stepLabel(number);
        const bool current = number == state_.step;
        // At step 2, for example, label 1 reads "1 · Choose the repo ✓" in the secondary colour,
        // and label 2 is demi-bold in the label colour.
        label->setText(QString::fromStdString(quillmere::stepLabel(number, state_.step)));
        label->setFont(Theme::textFont(13, current ? QFont::DemiBold : QFont::Normal));
        Theme::followText(*label, current ? Theme::Colour::label : Theme::Colour::secondary);
    }
    const std::vector<ServiceRef> ticked = tickedServices(state_);
    const BottomBar buttons = bottomBar(state_, ticked.size());
    left_->setText(QString::fromStdString(buttons.left));
    right_->setText(QString::fromStdString(buttons.right));
    right_->setEnabled(buttons.rightEnabled);
    // The clamp keeps a page shown for any step value: step 0 shows the first page and step 4 the
    // third.
    steps_->setCurrentIndex(std::clamp(state_.step, 1, 3) - 1);
    problem_->setVisible(state_.problem.has_value());
    problem_->setText(state_.problem ? QString::fromStdString(*state_.problem) : QString());
    switch (state_.step) {
    case 1: choose_->setContent(state_, home_); break;
    case 2: check_->setContent(state_, home_, model_.now(), model_.calendar()); break;
    default: {
        // What finishing would add, with the domain as a reading cleans it (it may have been typed since).
        AddAppState adding = state_;
        adding.domain = cleanDomain(state_.domain);
        // The connect page gets the cards for the ticked services and what the built app would
        // watch. builtApp is given a default-constructed ID here, where finish() gives a new one.
        connect_->setContent(connectContent(ticked, model_.hasGitHub(), *model_.catalogue()),
                             watchedReads(builtApp(adding, {}, state_.name), *model_.catalogue()), state_);
        break;
    }
    }
}

void AddAppSheet::keyPressEvent(QKeyEvent* event) {
    // Escape closes the sheet at every step, as Cancel does at the first; Return is the right button while it is
    // enabled.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    // Keypad modifiers are masked out, so keypad Enter behaves like Return. A key with any other
    // modifier goes on to QDialog.
    if (event->key() == Qt::Key_Escape && modifiers == Qt::KeyboardModifiers()) {
        reject();
        return;
    }
    // Return and Enter are consumed even while the right button is disabled, so QDialog's
    // default-button handling never runs.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::KeyboardModifiers()) {
        if (right_->isEnabled()) rightPressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The problem is cleared first, so a message never outlives the action it was about. At step 1 the
// left button is Cancel.
void AddAppSheet::leftPressed() {
    state_.problem.reset();
    if (state_.step <= 1) {
        reject();
        return;
    }
    state_.step -= 1;
    redraw();
}

void AddAppSheet::rightPressed() {
    state_.problem.reset();
    switch (state_.step) {
    case 1: read(); break;
    case 2:
        if (!tickedServices(state_).empty()) {
            state_.step = 3;
            redraw();
        }
        break;
    default: finish(); break;
    }
}

void AddAppSheet::pick() {
    // Another folder picked while one is read would be stored with the first one's services.
    if (state_.reading) return;
    const auto chosen = chooser_.chooseFolder(this, QStringLiteral("Choose the app's repo folder. Quillmere only reads it."),
                                              QStringLiteral("Choose"));
    if (!chosen) return;
    const std::string path = chosen->toStdString();
    state_.folder = path;
    // A bookmark may fail to be made; the path is still kept, and the reading uses the path.
    state_.bookmark = bookmarkFolder(std::filesystem::path(path));
    if (!state_.bookmark) qCInfo(addingApps) << "No bookmark could be made of the chosen folder";
    state_.name = nameAfterChoosing(state_, path);
    redraw();
}

// Ignores a call while a reading runs, or while the step-1 button would be disabled (no name, or
// neither a folder nor a domain). The domain is cleaned before anything is read.
void AddAppSheet::read() {
    if (state_.reading || !bottomBar(state_, 0).rightEnabled) return;
    // What cannot be a domain is said, and stays typed to be mended; nothing is read.
    const CleanedDomain domain = cleanedDomain(state_.domain);
    if (domain.problem) {
        state_.problem = domain.problem;
        redraw();
        return;
    }
    state_.problem.reset();
    state_.reading = true;
    state_.domain = domain.host;
    ReadingRequest request;
    if (state_.folder) request.folder = std::filesystem::path(*state_.folder);
    request.domain = state_.domain;
    request.catalogue = model_.catalogue();
    // Redrawing before the request is sent shows the disabled button while the reading runs.
    redraw();
    // The sheet is the reading's context: once it is gone, what comes back touches nothing.
    model_.read(this, std::move(request), [this](std::optional<AppReading> reading) {
        // On success, takeReading folds the reading into state_. On failure, only the reading flag
        // is cleared here, so the sheet stays on step 1 and shows readingFailed()'s sentence.
        if (reading) {
            takeReading(state_, std::move(*reading));
        } else {
            state_.reading = false;
            state_.problem = readingFailed();
        }
        redraw();
    });
}

// The checks run in order, and each stops with a problem line and nothing written: a ticked
// service, a usable domain, usable secrets, then the model's refusal. Only after all of them is
// the cleaned host stored and the app added.
void AddAppSheet::finish() {
    const std::vector<ServiceRef> ticked = tickedServices(state_);
    if (ticked.empty()) return;
    // A domain typed while the reading ran is cleaned as a reading would have cleaned it.
    const CleanedDomain domain = cleanedDomain(state_.domain);
    if (domain.problem) {
        state_.problem = *domain.problem + " Go back to change it.";
        redraw();
        return;
    }
    const ConnectContent shown = connectContent(ticked, model_.hasGitHub(), *model_.catalogue());
    // Secrets are taken only for the cards the connect page shows, built from the same
    // connectContent that redraw() uses.
    const SecretsToStore secrets = secretsToStore(state_, shown);
    if (auto unusable = unusableSecret(secrets)) {
        state_.problem = std::move(unusable);
        redraw();
        return;
    }
    // The unique name is made before the refusal check, so the refusal sentence names the app as
    // it would have been added.
    const std::string name = model_.uniqueName(state_.name);
    if (const auto refusal = model_.addRefusal()) {
        state_.problem = name + " was not added. " + *refusal + " Nothing was stored, token and key included.";
        redraw();
        return;
    }
    state_.domain = domain.host;
    // The model stores the secrets off the main thread, so accept() does not wait for that.
    model_.add(builtApp(state_, WatchedApp::newID(), name), state_.bookmark, secrets);
    accept();
}

}  // namespace quillmere
