/*
 * Builds the connections tab as a column of sections derived from the model's apps and connection
 * state. refresh rebuilds only when the derived sections differ from shown_, while remake rebuilds
 * every time, around each save or removal. Every button goes through change, which marks the
 * account busy, rebuilds so its controls show disabled, and hands the model a callback. That
 * callback clears busy, records the outcome in refused_ through kept, runs the success hook and
 * rebuilds again. Typed text lives in github_, stripe_, page_ and pageKey_, so each rebuild
 * refills the new fields from it.
 */
#include "app/screens/settings/connection_settings.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/connections/connection_read.hpp"
#include "app/screens/manage/connect_step.hpp"
#include "app/screens/pieces/link_style.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/settings/settings_form.hpp"
#include "app/screens/settings/settings_model.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString text(const std::string& value) { return QString::fromStdString(value); }

// The field is made without a parent and is taken over by the section it is added to; `typed`
// refills text kept from before a rebuild, and the title becomes the accessible name.
QLineEdit* entryField(const QString& title, const QString& prompt, bool secret, const QString& typed) {
    auto* field = new QLineEdit;
    if (secret) field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(prompt);
    field->setAccessibleName(title);
    field->setText(typed);
    return field;
}

QPushButton* button(const QString& title) {
    auto* made = new QPushButton(title);
    // Auto-default off keeps the button from turning into the one Enter presses when it takes
    // focus in a dialog.
    made->setAutoDefault(false);
    return made;
}

// The symbol and sentence of a failing connection, in amber.
QWidget* problemLine(const QString& sentence) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("problem"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* symbol = new QLabel(line);
    symbol->setFixedSize(14, 14);
    // The pixmap is drawn again whenever the theme recolours, and at the label's device pixel
    // ratio, so the amber symbol stays in the current colour and sharp.
    Theme::whenRecoloured(*symbol, [symbol] {
        symbol->setPixmap(Symbols::pixmap(QStringLiteral("exclamationmark.circle"),
                                          Theme::colour(Theme::Colour::amberText, *symbol), 14,
                                          symbol->devicePixelRatioF()));
    });
    // Top alignment keeps the symbol beside the first line when the sentence wraps.
    row->addWidget(symbol, 0, Qt::AlignTop);
    QLabel* words = plainLabel(line, Theme::font(Theme::Font::body), Theme::Colour::amberText);
    words->setWordWrap(true);
    words->setText(sentence);
    // Stretch 1 gives the sentence all the width the symbol leaves.
    row->addWidget(words, 1);
    return line;
}

// A row with flexible space and the button on the right, `lead` (if any) on the left.
QWidget* buttonRow(QWidget* lead, QPushButton* save) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    if (lead) row->addWidget(lead);
    row->addStretch(1);
    row->addWidget(save);
    return line;
}

// The small amber line telling why the last save or removal of an account did not take effect;
// made without a parent and taken over by the section.
QLabel* refusedLine(const std::string& sentence) {
    QLabel* line = plainLabel(nullptr, Theme::font(Theme::Font::small), Theme::Colour::amberText);
    line->setObjectName(QStringLiteral("refused"));
    line->setWordWrap(true);
    line->setText(text(sentence));
    return line;
}

// What the typed text of `account` cannot be, in a sentence.
std::string unusableSentence(const std::string& account) {
    // A starts-with test on the Stripe prefix (the account of an empty app id) catches every
    // "stripe:" account; anything else here is a status page account.
    if (account == ConnectionAccounts::github) return ConnectionProblems::tokenUnusable;
    if (account.rfind(ConnectionAccounts::stripe({}), 0) == 0) return ConnectionProblems::keyUnusable;
    return ConnectionProblems::statuspageUnusable;
}

}  // namespace

// refresh builds the first sections, since sections_ is still null at this point.
ConnectionSettings::ConnectionSettings(SettingsModel& model, QWidget* parent)
    : QWidget(parent), model_(model), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    refresh();
}

void ConnectionSettings::refresh() {
    auto sections = connectionSections(model_.apps(), model_.connections());
    // The null check makes the first call always build; after that an unchanged model leaves the
    // widgets, and with them the focus, where they are.
    if (sections_ && sections == shown_) return;
    shown_ = std::move(sections);
    rebuild();
}

// Busy and refused states are not part of ConnectionSection, so the comparison in refresh would
// see no change and skip the rebuild that shows them.
void ConnectionSettings::remake() {
    shown_ = connectionSections(model_.apps(), model_.connections());
    rebuild();
}

bool ConnectionSettings::kept(const std::string& account, ConnectionChange change) {
    switch (change) {
    // A change that took effect clears any earlier reason for the account; a failed or refused one
    // stores the sentence that rebuild shows under the fields.
    case ConnectionChange::stored:
    case ConnectionChange::removed: refused_.erase(account); return true;
    case ConnectionChange::failed: refused_[account] = SettingsText::keyringRefused.toStdString(); return false;
    case ConnectionChange::refused: refused_[account] = unusableSentence(account); return false;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

void ConnectionSettings::change(const std::string& account, const std::function<void(ConnectionDone)>& ask,
                                std::function<void()> took) {
    // A second press while the first is unanswered is ignored, so at most one change per account
    // is in flight.
    if (busy_.contains(account)) return;
    busy_.insert(account);
    // Rebuilds so the section's fields and buttons come back disabled while the account is busy.
    remake();
    // The answer may come after the tab went away.
    ask([tab = QPointer<ConnectionSettings>(this), account, took = std::move(took)](ConnectionChange outcome) {
        // The QPointer turns null once the tab is destroyed, so a late answer then does nothing.
        if (!tab) return;
        tab->busy_.erase(account);
        // `took` runs only on success; for a save it clears the typed secret, so text that was
        // refused stays in the field.
        if (tab->kept(account, outcome) && took) took();
        // Rebuilt last, after busy_ and refused_ are updated, so the section shows both.
        tab->remake();
    });
}

void ConnectionSettings::rebuild() {
    // The old sections go by deleteLater, not delete: rebuild runs from the click handlers of
    // buttons inside them, so they are hidden at once and freed once control is back in the event
    // loop.
    if (sections_) {
        sections_->hide();
        sections_->deleteLater();
    }
    sections_ = new QWidget(this);
    auto* column = formColumn(sections_);
    for (const ConnectionSection& section : shown_) {
        switch (section.kind) {
        case ConnectionSection::Kind::github:
            column->addWidget(githubSection(section));
            break;
        case ConnectionSection::Kind::stripe:
            column->addWidget(stripeSection(section));
            break;
        case ConnectionSection::Kind::statuspage:
            column->addWidget(statuspageSection(section));
            break;
        case ConnectionSection::Kind::note:
            column->addWidget(noteSection());
            break;
        }
    }
    // The stretch keeps the sections packed at the top of the page.
    column->addStretch(1);
    column_->addWidget(sections_);
    // Shown now, not when the event loop next turns (as a widget added to a shown page would be): until then the
    // page would measure as empty.
    sections_->show();
    // Tells the enclosing layout that this tab's size hint changed with the new sections.
    updateGeometry();
}

// Connected, it offers Remove and the repository count; otherwise a masked token field, a link to
// the token page and Save, with any refused reason beneath. A problem sentence is added in both
// cases.
QWidget* ConnectionSettings::githubSection(const ConnectionSection& section) {
    auto* made = new SettingsSection(text(section.header), SettingsText::githubFooter);
    made->setObjectName(QStringLiteral("connection:github"));
    if (section.connected) {
        auto* remove = button(QStringLiteral("Remove"));
        // Disabled while a change of the account is unanswered, so it cannot be pressed twice.
        remove->setEnabled(!busy(ConnectionAccounts::github));
        connect(remove, &QPushButton::clicked, this, [this] {
            change(ConnectionAccounts::github, [this](ConnectionDone done) { model_.setGitHub(std::nullopt, done); });
        });
        made->addRow(QStringLiteral("GitHub"), remove);
        // For example, 3 repositories found reads "Read-only · in your keyring · 3 repos".
        made->addWide(footnote(repoLine(section.repos), nullptr));
    } else {
        QLineEdit* field = entryField(QStringLiteral("GitHub token"), QStringLiteral("github_pat_…"), true, github_);
        auto* link = new QPushButton(QStringLiteral("Make a token ↗"));
        link->setAutoDefault(false);
        linkStyle(*link);
        auto* save = button(QStringLiteral("Save"));
        field->setEnabled(!busy(ConnectionAccounts::github));
        // Save starts enabled only with text kept from before and a field that is not busy.
        save->setEnabled(!github_.isEmpty() && field->isEnabled());
        connect(field, &QLineEdit::textChanged, this, [this, save](const QString& typed) {
            github_ = typed;
            // Busy is not checked here, since a busy field is disabled and takes no typing.
            save->setEnabled(!typed.isEmpty());
        });
        connect(link, &QPushButton::clicked, this, [this] { model_.openWebPage(newTokenPage()); });
        connect(save, &QPushButton::clicked, this, [this] {
            // Kept typed when it was not saved, so that it can be mended.
            change(
                ConnectionAccounts::github,
                [this, token = github_.toStdString()](ConnectionDone done) { model_.setGitHub(token, done); },
                [this] { github_.clear(); });
        });
        made->addRow(QStringLiteral("GitHub token"), field);
        made->addWide(buttonRow(link, save));
        if (refused_.count(ConnectionAccounts::github))
            made->addWide(refusedLine(refused_.at(ConnectionAccounts::github)));
    }
    if (section.problem) made->addWide(problemLine(text(*section.problem)));
    return made;
}

QWidget* ConnectionSettings::stripeSection(const ConnectionSection& section) {
    auto* made = new SettingsSection(text(section.header), SettingsText::stripeFooter);
    // For app id "shop" the account is "stripe:shop", and the object name
    // "connection:stripe:shop".
    const std::string account = ConnectionAccounts::stripe(section.app);
    made->setObjectName(QStringLiteral("connection:") + text(account));
    const std::string app = section.app;
    if (section.connected) {
        auto* remove = button(QStringLiteral("Remove"));
        remove->setEnabled(!busy(account));
        connect(remove, &QPushButton::clicked, this, [this, app, account] {
            change(account, [this, app](ConnectionDone done) { model_.setStripe(std::nullopt, app, done); });
        });
        made->addRow(QStringLiteral("Stripe key"), remove);
    } else {
        // Looked up with count and at rather than operator[], so a rebuild adds no empty entries
        // to stripe_.
        const QString typed = stripe_.count(app) ? stripe_.at(app) : QString();
        QLineEdit* field = entryField(QStringLiteral("Restricted key"), QStringLiteral("rk_live_…"), true, typed);
        auto* save = button(QStringLiteral("Save"));
        field->setEnabled(!busy(account));
        save->setEnabled(!typed.isEmpty() && field->isEnabled());
        connect(field, &QLineEdit::textChanged, this, [this, save, app](const QString& now) {
            stripe_[app] = now;
            save->setEnabled(!now.isEmpty());
        });
        connect(save, &QPushButton::clicked, this, [this, app, account] {
            // Read at the press, and empty when nothing was typed for the app.
            const std::string key = stripe_.count(app) ? stripe_.at(app).toStdString() : std::string();
            change(
                account, [this, key, app](ConnectionDone done) { model_.setStripe(key, app, done); },
                [this, app] { stripe_.erase(app); });
        });
        made->addRow(QStringLiteral("Restricted key"), field);
        made->addWide(buttonRow(nullptr, save));
        if (refused_.count(account)) made->addWide(refusedLine(refused_.at(account)));
    }
    if (section.problem) made->addWide(problemLine(text(*section.problem)));
    return made;
}

QWidget* ConnectionSettings::statuspageSection(const ConnectionSection& section) {
    auto* made = new SettingsSection(text(section.header), SettingsText::statuspageFooter);
    const std::string account = ConnectionAccounts::statuspage(section.app);
    made->setObjectName(QStringLiteral("connection:") + text(account));
    const std::string app = section.app;
    // A connected status page returns early, so it shows no refused line and no problem line.
    if (section.connected) {
        auto* remove = button(QStringLiteral("Remove"));
        remove->setEnabled(!busy(account));
        connect(remove, &QPushButton::clicked, this, [this, app, account] {
            change(account,
                   [this, app](ConnectionDone done) { model_.setStatuspage(std::nullopt, std::nullopt, app, done); });
        });
        made->addRow(QStringLiteral("Statuspage"), remove);
        return made;
    }
    // Reads kept text without inserting an entry, as for the Stripe key.
    const auto typed = [](const std::map<std::string, QString>& entries, const std::string& id) {
        return entries.count(id) ? entries.at(id) : QString();
    };
    QLineEdit* page = entryField(QStringLiteral("Page ID"), {}, false, typed(page_, app));
    QLineEdit* key = entryField(QStringLiteral("API key"), {}, true, typed(pageKey_, app));
    auto* save = button(QStringLiteral("Save"));
    page->setEnabled(!busy(account));
    key->setEnabled(!busy(account));
    // Save needs both fields filled and the account free; a page id with an empty API key leaves
    // it disabled.
    const auto enable = [this, save, app, account, typed] {
        save->setEnabled(!typed(page_, app).isEmpty() && !typed(pageKey_, app).isEmpty() && !busy(account));
    };
    // Called once so the first state of Save matches the kept text.
    enable();
    connect(page, &QLineEdit::textChanged, this, [this, app, enable](const QString& now) {
        page_[app] = now;
        enable();
    });
    connect(key, &QLineEdit::textChanged, this, [this, app, enable](const QString& now) {
        pageKey_[app] = now;
        enable();
    });
    // No `took` is passed, so the typed page id and key stay in page_ and pageKey_ after a save
    // that took effect.
    connect(save, &QPushButton::clicked, this, [this, app, account, typed] {
        change(account, [this, app, pageID = typed(page_, app).toStdString(),
                         key = typed(pageKey_, app).toStdString()](ConnectionDone done) {
            model_.setStatuspage(pageID, key, app, done);
        });
    });
    made->addRow(QStringLiteral("Page ID"), page);
    made->addRow(QStringLiteral("API key"), key);
    made->addWide(buttonRow(nullptr, save));
    if (refused_.count(account)) made->addWide(refusedLine(refused_.at(account)));
    return made;
}

// The closing note: a section with neither header nor footer, holding only the footnote.
QWidget* ConnectionSettings::noteSection() {
    auto* made = new SettingsSection({}, {});
    made->setObjectName(QStringLiteral("connection:note"));
    made->addWide(footnote(SettingsText::connectionsNote, nullptr));
    return made;
}

}  // namespace quillmere
