/*
 * Builds the first-run welcome as one centred column: the application icon, the title and
 * subtitle, a row of the three promises, an optional start notice, the prominent add button and
 * the sample-data link, with a privacy note at the bottom. Stretches above and below the middle
 * block keep it vertically centred. The icon and the promise symbols are drawn through
 * Theme::whenRecoloured, and both buttons only call into the WelcomeModel, so the view keeps no
 * state of its own beyond its widgets.
 */
#include "app/screens/manage/welcome_view.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "app/screens/manage/welcome_model.hpp"
#include "app/screens/pieces/link_style.hpp"
#include "app/screens/pieces/prominent_button.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/resources.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

// Each entry gives a symbol name, a title and a text; the view lays them out left to right in this
// order.
const std::array<Promise, 3> promises{{
    {"square.stack.3d.up", "Reads your stack for you",
     "From your repo and your domain, on this computer. Your code never leaves it."},
    {"checkmark.circle", "Tells you only what's yours",
     "Every outage and release is checked against what your app actually uses."},
    {"square.and.pencil", "Drafts, never sends on its own", "Customer notices and upgrade notes wait for your click."},
}};

namespace {

constexpr int iconSize = 112;
constexpr int promiseRowWidth = 820;

// The application's icon drawn sharp at the widget's pixel ratio.
QPixmap applicationIcon(qreal ratio) {
    // Resources are loaded first so that the renderer can resolve the resource path.
    loadScreenResources();
    QSvgRenderer renderer(QStringLiteral(":/application/quillmere.svg"));
    // The pixmap is sized in device pixels and then tagged with the ratio: at a ratio of 2 it is
    // 224 by 224 pixels and lays out as 112 logical pixels.
    const int side = qRound(iconSize * ratio);
    QPixmap pixmap(side, side);
    // A new pixmap's contents are undefined, so it is cleared first; an invalid SVG then leaves a
    // blank, transparent icon.
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QLabel* wrapping(QWidget* parent, const QFont& font, Theme::Colour colour, const QString& text) {
    QLabel* label = plainLabel(parent, font, colour);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

}  // namespace

void addFirstApp(WelcomeModel& model) {
    // Each setter is called only when the value would change, so the model sees no needless
    // change.
    if (model.showWelcome()) model.setShowWelcome(false);
    if (!model.showAddApp()) model.setShowAddApp(true);
}

WelcomeView::WelcomeView(WelcomeModel& model, QWidget* parent)
    : QWidget(parent), model_(model), icon_(new QLabel(this)), promiseRow_(new QWidget(this)),
      add_(new QPushButton(QStringLiteral("Add your first app"), this)),
      sample_(new QPushButton(QStringLiteral("Look around with sample data first"), this)),
      note_(plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary)),
      startNotice_(plainLabel(this, Theme::font(Theme::Font::body), Theme::Colour::label)) {
    // The background is filled with the theme's window colour, so the welcome covers what lies
    // behind it.
    setAutoFillBackground(true);
    Theme::followBackground(*this, Theme::Colour::window);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 28);
    column->setSpacing(0);
    column->addStretch(1);

    icon_->setFixedSize(iconSize, iconSize);
    icon_->setAccessibleName(QStringLiteral("Quillmere icon"));
    // The pixmap is set through whenRecoloured rather than once, so it is drawn again at the
    // widget's current pixel ratio when the theme recolours.
    Theme::whenRecoloured(*icon_, [this] { icon_->setPixmap(applicationIcon(devicePixelRatioF())); });
    column->addWidget(icon_, 0, Qt::AlignHCenter);

    QFont titleFont = Theme::textFont(34, QFont::Bold);
    // A tightening of -0.68 is 2 percent of the 34-point size.
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.68);
    QLabel* title = plainLabel(this, titleFont, Theme::Colour::label);
    title->setText(QStringLiteral("Welcome to Quillmere"));
    column->addSpacing(18);
    column->addWidget(title, 0, Qt::AlignHCenter);

    QLabel* subtitle = plainLabel(this, Theme::textFont(17), Theme::Colour::secondary);
    subtitle->setText(QStringLiteral("Everything your app depends on, kept an eye on."));
    column->addSpacing(6);
    column->addWidget(subtitle, 0, Qt::AlignHCenter);

    promiseRow_->setMaximumWidth(promiseRowWidth);
    // The row expands up to 820 pixels; in a narrower window the three columns narrow and their
    // labels wrap.
    promiseRow_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(promiseRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(28);
    for (std::size_t i = 0; i < promises.size(); ++i) {
        auto* promiseColumn = new QVBoxLayout;
        promiseColumn->setSpacing(8);
        auto* symbol = new QLabel(promiseRow_);
        symbol->setFixedSize(22, 22);
        const QString name = QString::fromUtf8(promises[i].symbol);
        // The label and the symbol's name are captured by value because the callback runs after
        // the loop; the indigo is looked up against this label on each recolour.
        Theme::whenRecoloured(*symbol, [symbol, name] {
            symbol->setPixmap(Symbols::pixmap(name, Theme::colour(Theme::Colour::indigo, *symbol), 22,
                                              symbol->devicePixelRatioF()));
        });
        promiseColumn->addWidget(symbol);
        QLabel* heading = wrapping(promiseRow_, Theme::textFont(15, QFont::DemiBold), Theme::Colour::label,
                                   QString::fromUtf8(promises[i].title));
        QLabel* text = wrapping(promiseRow_, Theme::font(Theme::Font::body), Theme::Colour::secondary,
                                QString::fromUtf8(promises[i].text));
        promiseColumn->addWidget(heading);
        promiseColumn->addWidget(text);
        promiseColumn->addStretch(1);
        // Kept so that promise(index) can return the heading and text, indexed as in `promises`.
        promiseTexts_[i] = {heading, text};
        // A stretch factor of 1 for each column gives the three promises equal widths.
        row->addLayout(promiseColumn, 1);
    }
    column->addSpacing(40);
    column->addWidget(promiseRow_, 0, Qt::AlignHCenter);

    // A file path in the sentence is the user's own text: plain text only.
    startNotice_->setWordWrap(true);
    startNotice_->setAlignment(Qt::AlignHCenter);
    startNotice_->setMaximumWidth(promiseRowWidth);
    startNotice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (const auto notice = model_.startNotice()) startNotice_->setText(QString::fromStdString(*notice));
    startNotice_->setVisible(model_.startNotice().has_value());
    // In a row of its own, centred and at most as wide as the promises, so that its height is reckoned for the width
    // it is drawn at and a long reason wraps onto every line it needs. The 24 pixels above it come with the row,
    // which is hidden without a notice, so the button then keeps its own 44 below the promises.
    auto* noticeRow = new QWidget(this);
    auto* across = new QHBoxLayout(noticeRow);
    across->setContentsMargins(0, 24, 0, 0);
    across->setSpacing(0);
    across->addStretch(1);
    // Stretches of 1 on each side against 100 for the label give it nearly all the row, up to its
    // 820-pixel maximum, and keep it centred.
    across->addWidget(startNotice_, 100);
    across->addStretch(1);
    noticeRow->setVisible(model_.startNotice().has_value());
    column->addWidget(noticeRow);

    add_->setDefault(true);
    add_->setFont(Theme::textFont(15, QFont::DemiBold));
    add_->setMinimumSize(220, 38);
    prominentStyle(*add_);
    column->addSpacing(44);
    column->addWidget(add_, 0, Qt::AlignHCenter);

    sample_->setFont(Theme::font(Theme::Font::body));
    linkStyle(*sample_);
    column->addSpacing(14);
    column->addWidget(sample_, 0, Qt::AlignHCenter);

    // This stretch matches the one at the top, keeping the middle block centred and the note at
    // the bottom.
    column->addStretch(1);
    note_->setText(QStringLiteral("Your code and tokens stay on this computer. Nothing is collected. Quillmere only "
                                  "reads."));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignHCenter);
    column->addWidget(note_);

    // The add button goes through addFirstApp, so the welcome is hidden before the sheet is asked
    // for.
    connect(add_, &QPushButton::clicked, this, [this] { addFirstApp(model_); });
    connect(sample_, &QPushButton::clicked, this, [this] { model_.startDemo(); });
}

}  // namespace quillmere
