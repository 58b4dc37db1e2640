/*
 * Builds step 3 as one column: a title, an intro, two connection cards that each hold a masked
 * secret field (the first with a button for the token page), a "Watched without an account"
 * section of three labels, and a keyring note with a lock icon. The constructor lays everything
 * out once. setContent afterwards only fills texts and shows or hides parts from a ConnectContent,
 * a WatchedReads and the sheet's state. What the user types leaves through tokenEdited and
 * keyEdited. The link button doesn't open the page itself: it emits pageAsked with the page and
 * leaves the rest to whoever listens.
 */
#include "app/screens/manage/connect_step.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/screens/pieces/link_style.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {
namespace {

// Gives a plain label that word-wraps, so long sentences break inside the card or column instead
// of widening it.
QLabel* wrapping(QWidget* parent, const QFont& font, Theme::Colour colour, const QString& text) {
    QLabel* label = plainLabel(parent, font, colour);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

// One connection's card: a rounded rectangle in the card colours with its title, text, caption and field.
class ConnectionCard : public QWidget {
public:
    // The caller builds the field's row layout and hands it in. addLayout nests it in the card's
    // column, so the card lays it out with its title, text and caption.
    ConnectionCard(const QString& title, const QString& text, const QString& caption, QLayout* field,
                   QWidget* parent)
        : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        // The 14-pixel margins keep the content clear of the 12-pixel rounded corners painted
        // below.
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(8);
        column->addWidget(wrapping(this, Theme::textFont(15, QFont::DemiBold), Theme::Colour::label, title));
        column->addWidget(wrapping(this, Theme::font(Theme::Font::body), Theme::Colour::label, text));
        column->addWidget(wrapping(this, Theme::font(Theme::Font::small), Theme::Colour::secondary, caption));
        column->addLayout(field);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1-pixel outline on whole pixels, so it isn't blurred or
        // clipped at the widget's edges.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(area, 12, 12);
        // The colours are looked up at every paint, for this widget, instead of being stored when
        // the card is built.
        painter.fillPath(shape, Theme::colour(Theme::Colour::card, *this));
        painter.setPen(QPen(Theme::colour(Theme::Colour::cardLine, *this), 1));
        painter.drawPath(shape);
    }
};

QLineEdit* secretField(const QString& title, const QString& prompt, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    // Password echo mode masks what is typed. The placeholder shows the expected prefix, and the
    // accessible name gives screen readers the field's title, because the field has no label of
    // its own.
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(prompt);
    field->setAccessibleName(title);
    return field;
}

// Same reason as on the first step: write only on a change, so the cursor stays where the user
// left it.
void keepText(QLineEdit& field, const QString& text) {
    if (field.text() != text) field.setText(text);
}

}  // namespace

QUrl newTokenPage() { return QUrl(QStringLiteral("https://github.com/settings/personal-access-tokens/new")); }

// The title starts empty, and the watched labels start with no text. setContent fills them all.
ConnectStep::ConnectStep(QWidget* parent)
    : QWidget(parent), title_(new ScreenTitle({}, this)),
      intro_(wrapping(this, Theme::textFont(14), Theme::Colour::secondary,
                      QStringLiteral("Without them Quillmere still watches every status page and release. With them "
                                     "it can tell whether an outage reached your app."))),
      token_(secretField(QStringLiteral("Token"), QStringLiteral("github_pat_…"), this)),
      key_(secretField(QStringLiteral("Restricted key"), QStringLiteral("rk_live_…"), this)),
      tokenLink_(new QPushButton(QStringLiteral("Make a token ↗"), this)),
      watched_(wrapping(this, Theme::textFont(14), Theme::Colour::label, {})),
      from_(wrapping(this, Theme::font(Theme::Font::small), Theme::Colour::secondary, {})),
      unread_(wrapping(this, Theme::font(Theme::Font::small), Theme::Colour::secondary, {})),
      keyringNote_(plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(title_);
    column->addWidget(intro_);

    auto* tokenRow = new QHBoxLayout;
    tokenRow->addWidget(token_, 1);
    tokenLink_->setFont(Theme::font(Theme::Font::body));
    // As with the pick button on step 1, auto-default is off so that Enter in the token field
    // can't press the link.
    tokenLink_->setAutoDefault(false);
    linkStyle(*tokenLink_);
    tokenRow->addWidget(tokenLink_);
    githubCard_ = new ConnectionCard(
        QStringLiteral("GitHub"),
        QStringLiteral("Sees when your workflows run, so an Actions outage can be checked against your runs."),
        QStringLiteral("Fine-grained token · read-only · Actions, Metadata · this repo only"), tokenRow, this);
    column->addWidget(githubCard_);

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(key_, 1);
    stripeCard_ = new ConnectionCard(
        QStringLiteral("Stripe"),
        QStringLiteral("Lets Quillmere check the API itself with your key, often before the status page says anything."),
        QStringLiteral("Restricted key · Balance: Read only · no access to customers or payouts"), keyRow, this);
    column->addWidget(stripeCard_);

    auto* watchedColumn = new QVBoxLayout;
    watchedColumn->setSpacing(4);
    // This heading is fixed. The step's title is the text that changes with the content.
    watchedColumn->addWidget(new SectionLabel(QStringLiteral("Watched without an account"), this));
    watchedColumn->addWidget(watched_);
    watchedColumn->addWidget(from_);
    watchedColumn->addWidget(unread_);
    column->addLayout(watchedColumn);

    auto* noteRow = new QHBoxLayout;
    noteRow->setSpacing(6);
    auto* lock = new QLabel(this);
    lock->setFixedSize(12, 12);
    // The callback draws the lock at 12 pixels, in the current secondary colour and at the label's
    // device pixel ratio, so the icon stays sharp on high-density screens.
    Theme::whenRecoloured(*lock, [lock] {
        lock->setPixmap(Symbols::pixmap(QStringLiteral("lock"), Theme::colour(Theme::Colour::secondary, *lock), 12,
                                        lock->devicePixelRatioF()));
    });
    noteRow->addWidget(lock, 0, Qt::AlignVCenter);
    keyringNote_->setText(QStringLiteral("Tokens stay in your keyring. Quillmere only reads."));
    noteRow->addWidget(keyringNote_, 1, Qt::AlignVCenter);
    column->addLayout(noteRow);
    column->addStretch(1);

    connect(token_, &QLineEdit::textEdited, this, &ConnectStep::tokenEdited);
    connect(key_, &QLineEdit::textEdited, this, &ConnectStep::keyEdited);
    // The fixed page goes out through the signal, so the listener decides how to open it.
    connect(tokenLink_, &QPushButton::clicked, this, [this] { Q_EMIT pageAsked(newTokenPage()); });
}

QLabel* ConnectStep::title() const { return title_; }

void ConnectStep::setContent(const ConnectContent& content, const WatchedReads& reads, const AddAppState& state) {
    title_->setText(qt(content.title));
    // Each part's visibility comes straight from the flags computed in connectContent, so the
    // widget makes no decisions of its own.
    intro_->setVisible(content.intro);
    githubCard_->setVisible(content.githubCard);
    stripeCard_->setVisible(content.stripeCard);
    // The fields are written back from the state only when their text differs, which keeps typing
    // undisturbed.
    keepText(*token_, qt(state.githubToken));
    keepText(*key_, qt(state.stripeKey));
    watched_->setText(qt(reads.names));
    // Each reads label is hidden when its text is empty. A hidden widget takes no room in the
    // layout, so no blank line or extra spacing is left behind.
    watched_->setVisible(!reads.names.empty());
    from_->setText(qt(reads.from));
    from_->setVisible(!reads.from.empty());
    unread_->setText(qt(reads.unread));
    unread_->setVisible(!reads.unread.empty());
}

}  // namespace quillmere
