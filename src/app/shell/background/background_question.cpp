#include "app/shell/background/background_question.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/defaults.hpp"

namespace quillmere {

namespace {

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

BackgroundQuestion::BackgroundQuestion(Defaults& defaults, std::function<bool(bool)> setLogin, bool trayAvailable,
                                       bool loginPossible, QWidget* parent)
    : QDialog(parent), defaults_(defaults), setLogin_(std::move(setLogin)), loginPossible_(loginPossible) {
    setWindowTitle(QStringLiteral("Quillmere"));
    setFixedWidth(520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(14);

    column->addWidget(paragraph(QStringLiteral("Keep watching when the window is closed?"), 20, QFont::Bold, this));
    QLabel* body = paragraph(
        QStringLiteral("Quillmere can stay in the system tray and open when you log in, so it keeps watching while "
                       "your computer is awake. It only reads, and it never runs while your computer sleeps; it "
                       "catches up when it wakes."),
        14, QFont::Normal, this);
    QPalette secondary = body->palette();
    secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
    body->setPalette(secondary);
    column->addWidget(body);
    if (!trayAvailable) {
        QLabel* note = paragraph(QStringLiteral("This desktop shows no tray icons: Quillmere will still open at login "
                                                "and send notifications, but closing its window quits it."),
                                 13, QFont::Normal, this);
        note->setObjectName(QStringLiteral("noTrayNote"));
        column->addWidget(note);
    }
    if (!loginPossible) {
        QLabel* note = paragraph(QStringLiteral("This copy of Quillmere runs from the folder it was built in, so it "
                                                "can't open at login from there. Install it (make install) to have "
                                                "it open when you log in."),
                                 13, QFont::Normal, this);
        note->setObjectName(QStringLiteral("notInstalledNote"));
        column->addWidget(note);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    auto* onlyWhileOpen = new QPushButton(QStringLiteral("Watch only while open"), this);
    onlyWhileOpen->setObjectName(QStringLiteral("watchOnlyWhileOpen"));
    onlyWhileOpen->setAutoDefault(false);
    auto* keepWatching = new QPushButton(QStringLiteral("System tray and open at login"), this);
    keepWatching->setObjectName(QStringLiteral("menuBarAndOpenAtLogin"));
    keepWatching->setDefault(true);
    buttons->addWidget(onlyWhileOpen);
    buttons->addStretch();
    buttons->addWidget(keepWatching);
    column->addLayout(buttons);

    connect(onlyWhileOpen, &QPushButton::clicked, this, &BackgroundQuestion::watchOnlyWhileOpen);
    connect(keepWatching, &QPushButton::clicked, this, &BackgroundQuestion::menuBarAndOpenAtLogin);
}

void BackgroundQuestion::watchOnlyWhileOpen() { answer(false); }

void BackgroundQuestion::menuBarAndOpenAtLogin() { answer(true); }

void BackgroundQuestion::answer(bool keepWatching) {
    defaults_.setAskedBackground(true);
    defaults_.setMenuBar(keepWatching);
    if (setLogin_ && (loginPossible_ || !keepWatching)) setLogin_(keepWatching);
    accept();
}

}  // namespace quillmere
