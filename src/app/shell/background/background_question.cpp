/*
 * Builds the one-time dialog that asks whether to keep watching after the window closes.
 * backgroundOffer chooses the texts from two facts: whether a tray is available and whether a
 * login item can be set. The constructor lays out a heading, the body, any notes and one or two
 * buttons from that offer. Both buttons end in answer, which stores the choice in Defaults,
 * switches the login item through the given callback where allowed, and accepts the dialog.
 */
#include "app/shell/background/background_question.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/defaults.hpp"

namespace quillmere {

namespace {

// A wrapping label whose default font is resized in pixels and given the weight.
QLabel* paragraph(const QString& text, int pixels, QFont::Weight weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Four cases from the two flags. A tray without a login item gives the tray-only answer plus the
// not-installed note; with neither, keepWatching stays empty and the dialog shows a single button.
BackgroundOffer backgroundOffer(bool trayAvailable, bool loginPossible) {
    const QString tail = QStringLiteral(" It only reads, and it never runs while your computer sleeps; it catches up "
                                        "when it wakes.");
    const QString notInstalled = QStringLiteral("This copy of Quillmere runs from the folder it was built in, so it "
                                                "can't open at login from there. Install it (make install) to have it "
                                                "open when you log in.");
    BackgroundOffer offer;
    if (trayAvailable && loginPossible) {
        offer.body = QStringLiteral("Quillmere can stay in the system tray and open when you log in, so it keeps "
                                    "watching while your computer is awake.") + tail;
        offer.keepWatching = QStringLiteral("System tray and open at login");
    } else if (trayAvailable) {
        offer.body = QStringLiteral("Quillmere can stay in the system tray, so it keeps watching while your computer "
                                    "is awake.") + tail;
        offer.keepWatching = QStringLiteral("Keep watching from the system tray");
        offer.notInstalledNote = notInstalled;
    } else if (loginPossible) {
        offer.body = QStringLiteral("Quillmere can open when you log in, so it keeps watching while your computer is "
                                    "awake.") + tail;
        offer.keepWatching = QStringLiteral("Open at login");
        offer.noTrayNote = QStringLiteral("This desktop shows no tray icons: Quillmere will still open at login and "
                                          "send notifications, but closing its window quits it.");
    } else {
        // No keepWatching title is set here, so only "Watch only while open" is offered.
        offer.body = QStringLiteral("Here Quillmere watches only while its window is open.") + tail;
        offer.noTrayNote = QStringLiteral("This desktop shows no tray icons, so closing its window quits it.");
        offer.notInstalledNote = notInstalled;
    }
    return offer;
}

BackgroundQuestion::BackgroundQuestion(Defaults& defaults, std::function<bool(bool)> setLogin, bool trayAvailable,
                                       bool loginPossible, QWidget* parent)
    : QDialog(parent), defaults_(defaults), setLogin_(std::move(setLogin)), loginPossible_(loginPossible) {
    setWindowTitle(QStringLiteral("Quillmere"));
    setFixedWidth(520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(14);

    const BackgroundOffer offer = backgroundOffer(trayAvailable, loginPossible);
    column->addWidget(paragraph(QStringLiteral("Keep watching when the window is closed?"), 20, QFont::Bold, this));
    QLabel* body = paragraph(offer.body, 14, QFont::Normal, this);
    // The body is painted in the placeholder colour so it reads as secondary to the heading.
    QPalette secondary = body->palette();
    secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
    body->setPalette(secondary);
    column->addWidget(body);
    if (!offer.noTrayNote.isEmpty()) {
        QLabel* note = paragraph(offer.noTrayNote, 13, QFont::Normal, this);
        note->setObjectName(QStringLiteral("noTrayNote"));
        column->addWidget(note);
    }
    if (!offer.notInstalledNote.isEmpty()) {
        QLabel* note = paragraph(offer.notInstalledNote, 13, QFont::Normal, this);
        note->setObjectName(QStringLiteral("notInstalledNote"));
        column->addWidget(note);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    auto* onlyWhileOpen = new QPushButton(QStringLiteral("Watch only while open"), this);
    onlyWhileOpen->setObjectName(QStringLiteral("watchOnlyWhileOpen"));
    buttons->addWidget(onlyWhileOpen);
    buttons->addStretch();
    if (offer.keepWatching.isEmpty()) {
        // Nothing keeps watching here: the one answer is the default.
        onlyWhileOpen->setDefault(true);
    } else {
        // With two buttons, this one must not become the default when it gets focus, so Enter
        // keeps choosing the keep-watching answer.
        onlyWhileOpen->setAutoDefault(false);
        auto* keepWatching = new QPushButton(offer.keepWatching, this);
        // The object name stays the same whichever of the three titles the offer gives.
        keepWatching->setObjectName(QStringLiteral("menuBarAndOpenAtLogin"));
        keepWatching->setDefault(true);
        buttons->addWidget(keepWatching);
        connect(keepWatching, &QPushButton::clicked, this, &BackgroundQuestion::menuBarAndOpenAtLogin);
    }
    column->addLayout(buttons);

    // Connected after the layout is done; the keep-watching button is connected only when it
    // exists.
    connect(onlyWhileOpen, &QPushButton::clicked, this, &BackgroundQuestion::watchOnlyWhileOpen);
}

void BackgroundQuestion::watchOnlyWhileOpen() { answer(false); }

void BackgroundQuestion::menuBarAndOpenAtLogin() { answer(true); }

// Marks the question as asked and stores the choice as the menuBar default before the login item
// is touched.
void BackgroundQuestion::answer(bool keepWatching) {
    defaults_.setAskedBackground(true);
    defaults_.setMenuBar(keepWatching);
    // The login item is switched only when a callback was given and either a login item is
    // possible or the answer is no. Keeping watch where none is possible leaves an existing item
    // alone; watching only while open always asks to turn it off. The callback's result is ignored
    // and the dialog closes either way.
    if (setLogin_ && (loginPossible_ || !keepWatching)) setLogin_(keepWatching);
    accept();
}

}  // namespace quillmere
