/*
 * Builds the service inspector panel and fills it from an InspectorContent. The constructor lays
 * out one scrolling column: heading, sentence, two StatCards side by side, reason, evidence lines,
 * feature paragraph, a notes label and the status link. It then calls setContent(nullopt) so the
 * body starts hidden. setContent keeps a copy of the content and shows or hides each piece by
 * which optional fields are set. It rebuilds the evidence labels only when the lines differ from
 * the last content's. A click on the link reads the stored copy, so it always opens the latest
 * address.
 */
#include "app/screens/app_page/service_details_panel.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/app_page/lead_paragraph.hpp"
#include "app/screens/pieces/card_shape.hpp"
#include "app/screens/pieces/link_button.hpp"
#include "app/screens/pieces/outside_link.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// The panel's sidebar tone over the window's background.
constexpr double panelOpacity = 0.4;

}  // namespace

// The title is small and secondary, the count large and demibold; the width stretches and the
// height stays fixed, so the two cards share a row equally.
StatCard::StatCard(const QString& title, QWidget* parent)
    : QWidget(parent), title_(plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary)),
      count_(plainLabel(this, Theme::textFont(22, QFont::DemiBold), Theme::Colour::label)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(2);
    title_->setText(title);
    column->addWidget(title_);
    column->addWidget(count_);
    // Starting at a counted "0" gives the card an accessible name before any content arrives.
    setCount(QStringLiteral("0"), true);
}

void StatCard::setCount(const QString& words, bool counted) {
    count_->setText(words);
    // The uncounted note is only read out, never shown: words "2 seen" with counted false name the
    // card "Touched you, 2 seen, not every day read".
    setAccessibleName(title_->text() + QStringLiteral(", ") + words +
                      (counted ? QString() : QStringLiteral(", not every day read")));
}

void StatCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The card draws its own rounded rectangle, radius 10, filled with the card colour and
    // outlined with the card line.
    paintRounded(painter, QRectF(rect()), 10.0, Theme::colour(Theme::Colour::card, *this),
                 Theme::colour(Theme::Colour::cardLine, *this));
}

ServiceInspector::ServiceInspector(QWidget* parent)
    : QWidget(parent), body_(new QWidget), heading_(new SectionLabel),
      sentence_(plainLabel(nullptr, Theme::textFont(15, QFont::DemiBold), Theme::Colour::label)),
      recent_(new StatCard(QStringLiteral("Incidents, 8 days"))), touching_(new StatCard(QStringLiteral("Touched you"))),
      reason_(plainLabel(nullptr, Theme::font(Theme::Font::body), Theme::Colour::secondary)),
      evidenceList_(new QVBoxLayout), feature_(new LeadParagraph),
      noFeed_(plainLabel(nullptr, Theme::font(Theme::Font::small), Theme::Colour::secondary)),
      statusLink_(new LinkButton(QStringLiteral("Open the status page"))) {
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    heading_->setWordWrap(true);
    column->addWidget(heading_);
    sentence_->setWordWrap(true);
    column->addWidget(sentence_);
    auto* stats = new QHBoxLayout;
    stats->setSpacing(10);
    stats->addWidget(recent_, 1);
    stats->addWidget(touching_, 1);
    column->addLayout(stats);
    reason_->setWordWrap(true);
    column->addWidget(reason_);
    evidenceList_->setSpacing(4);
    column->addLayout(evidenceList_);
    column->addWidget(feature_);
    noFeed_->setWordWrap(true);
    column->addWidget(noFeed_);
    statusLink_->setFont(Theme::font(Theme::Font::body));
    column->addWidget(statusLink_, 0, Qt::AlignLeft);
    column->addStretch(1);
    // content_ is read at click time, so the link opens the current content's address; the address
    // is checked again here because setContent shows the link for any statusURL present.
    connect(statusLink_, &QPushButton::clicked, this, [this] {
        if (content_ && content_->statusURL && isOpenableWebAddress(*content_->statusURL))
            Q_EMIT openAsked(*content_->statusURL);
    });

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = pageScroll(body_, this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    whole->addWidget(scroll);
    // With no content the body is hidden, so only the painted background shows until a service is
    // set.
    setContent(std::nullopt);
}

void ServiceInspector::setContent(const std::optional<InspectorContent>& content) {
    // This must be worked out before content_ is overwritten. A change to or from no content
    // always counts as changed; equal evidence keeps the existing labels.
    const bool evidenceChanged = !content_ || !content || content_->evidence != content->evidence;
    content_ = content;
    body_->setVisible(content.has_value());
    if (!content) {
        // Only the evidence labels are deleted; the other widgets keep their old text under the
        // hidden body.
        showEvidence({});
        return;
    }
    heading_->setHeading(qt(content->heading));
    sentence_->setText(qt(content->sentence));
    recent_->setCount(qt(Inspection::countText(content->recent, content->counted)), content->counted);
    touching_->setCount(qt(Inspection::countText(content->touching, content->counted)), content->counted);
    // An absent reason clears the text as well as hiding the label.
    reason_->setText(qt(content->reason.value_or("")));
    reason_->setVisible(content->reason.has_value());
    if (evidenceChanged) showEvidence(content->evidence);
    // Without a feature the old paragraph text stays, only hidden.
    if (content->feature)
        feature_->setText(QStringLiteral("What it does for you: "), qt(*content->feature + content->ending));
    feature_->setVisible(content->feature.has_value());
    std::string notes = content->noFeed.value_or("");
    // The no-feed note comes first, then the unchecked models, joined by one space; either alone
    // is shown as it is, and the label hides when both are absent.
    if (content->modelsUnchecked) notes += (notes.empty() ? "" : " ") + *content->modelsUnchecked;
    noFeed_->setText(qt(notes));
    noFeed_->setVisible(!notes.empty());
    statusLink_->setVisible(content->statusURL.has_value());
}

void ServiceInspector::showEvidence(const std::vector<std::string>& lines) {
    // Each old label is taken out of the layout and deleted before evidence_ is cleared, so the
    // vector never holds a deleted label.
    for (QLabel* label : evidence_) {
        evidenceList_->removeWidget(label);
        delete label;
    }
    evidence_.clear();
    for (const std::string& line : lines) {
        // Each line gets its own word-wrapped mono label, parented to body_ and appended in order.
        QLabel* label = plainLabel(body_, Theme::font(Theme::Font::mono), Theme::Colour::secondary);
        label->setWordWrap(true);
        label->setText(qt(line));
        evidenceList_->addWidget(label);
        evidence_.push_back(label);
    }
}

void ServiceInspector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The window colour goes down first, so the sidebar tone at 0.4 alpha blends over it rather
    // than over whatever lies behind the widget.
    painter.fillRect(rect(), Theme::colour(Theme::Colour::window, *this));
    QColor tone = Theme::colour(Theme::Colour::sidebar, *this);
    tone.setAlphaF(panelOpacity);
    painter.fillRect(rect(), tone);
}

}  // namespace quillmere
