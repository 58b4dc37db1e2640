/*
 * Builds the incident screen inside a scrolling page, in one column at most 820 pixels wide. It
 * holds the chip, title and subtitle, the reasons, a "What it touches" section, the notice panel
 * and the vendor link. Each refresh pulls IncidentInputs from `source_`, computes IncidentContent
 * with incidentContent, stores it in `content_` and updates the widgets. Reason rows are rebuilt
 * only when they differ from those last drawn. The notice panel gets inputs, with a drafted or
 * all-clear notice, only while the content shows it. The link button reads `content_` when
 * clicked, so it opens the vendor page of the last successful refresh.
 */
#include "app/screens/incident/incident_view.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/platform/qt_text.hpp"
#include "app/screens/app_page/lead_paragraph.hpp"
#include "app/screens/incident/notice_panel.hpp"
#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/link_button.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/verdict_chip.hpp"
#include "core/watch/lines/notices.hpp"

namespace quillmere {

namespace {

// The column's maximum width in pixels; wider windows leave the space after it empty.
constexpr int widest = 820;


QLabel* heading(const QString& text, QWidget* parent) {
    // Section headings use 13-point demibold text in the secondary colour.
    auto* label = plainLabel(parent, Theme::textFont(13, QFont::DemiBold), Theme::Colour::secondary);
    label->setText(text);
    return label;
}

// A reason: a dot of its colour on the first line, then the heading in bold, " · " and the text.
QWidget* reasonRow(const ReasonRow& reason, LeadParagraph*& text) {
    auto* row = new QWidget;
    auto* across = new QHBoxLayout(row);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(10);
    auto* dot = new Dot(reason.colour, false, row);
    // Stores the colour on the dot as the int dynamic property "reasonColour".
    dot->setProperty("reasonColour", static_cast<int>(reason.colour));
    // The dot sits on the first line of 14-pixel text.
    auto* dotColumn = new QVBoxLayout;
    dotColumn->setContentsMargins(0, 6, 0, 0);
    dotColumn->addWidget(dot);
    dotColumn->addStretch(1);
    across->addLayout(dotColumn);
    // Handed back through `text`, so showReasons can keep each paragraph in `reasons_` beside its
    // row.
    text = new LeadParagraph(row);
    text->setFont(Theme::textFont(14));
    text->setText(qt(reason.heading), qt(" · " + reason.text));
    across->addWidget(text, 1);
    return row;
}

}  // namespace

IncidentView::IncidentView(std::function<IncidentInputs()> source, NoticePoster* poster, FileChooser* chooser,
                           QWidget* parent)
    : ScreenPage(parent), source_(std::move(source)), chip_(new VerdictChip({}, false)), title_(new ScreenTitle),
      subtitle_(plainLabel(nullptr, Theme::textFont(15), Theme::Colour::secondary)), reasonRows_(new QVBoxLayout),
      touches_(new QWidget), touchesLine_(plainLabel(nullptr, Theme::textFont(15), Theme::Colour::label)),
      notice_(new NoticePanel(poster, chooser)), link_(new LinkButton(QStringLiteral("Read the vendor's page"))) {
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(36, 30, 36, 30);
    auto* column = new QWidget;
    column->setMaximumWidth(widest);
    // At most 820 wide, from the leading edge where every screen starts; the rest of a wide window stays empty.
    outer->addWidget(column, 1, Qt::AlignTop);
    // A zero-stretch spacer after the column, which takes all the stretch, so the column stays at
    // the leading edge.
    outer->addStretch(0);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(24);

    auto* header = new QVBoxLayout;
    header->setSpacing(10);
    header->addWidget(chip_, 0, Qt::AlignLeft);
    header->addWidget(title_);
    subtitle_->setWordWrap(true);
    header->addWidget(subtitle_);
    stack->addLayout(header);

    auto* reasons = new QVBoxLayout;
    reasons->setSpacing(10);
    reasons->addWidget(heading(QStringLiteral("Why Quillmere thinks so"), column));
    reasonRows_->setSpacing(10);
    reasons->addLayout(reasonRows_);
    stack->addLayout(reasons);

    auto* touches = new QVBoxLayout(touches_);
    touches->setContentsMargins(0, 0, 0, 0);
    touches->setSpacing(6);
    touches->addWidget(heading(QStringLiteral("What it touches"), touches_));
    touchesLine_->setWordWrap(true);
    touches->addWidget(touchesLine_);
    auto* caption = plainLabel(touches_, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    caption->setText(QStringLiteral("From the stack map"));
    touches->addWidget(caption);
    stack->addWidget(touches_);

    stack->addWidget(notice_);
    link_->setFont(Theme::font(Theme::Font::body));
    stack->addWidget(link_, 0, Qt::AlignLeft);
    stack->addStretch(1);
    connect(link_, &QPushButton::clicked, this, [this] {
        // Reads `content_` at click time, so it opens the link of the latest content; with no link
        // it does nothing.
        if (content_.link) Q_EMIT openAsked(QUrl(qt(*content_.link), QUrl::StrictMode));
    });

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(pageScroll(page, this));
    // If the first inputs lack an assessment or catalogue, the widgets stay empty and `drawn_`
    // stays false.
    refresh();
}

// Gives the reason colours in the order the rows are shown.
std::vector<Theme::Colour> IncidentView::reasonColours() const {
    std::vector<Theme::Colour> colours;
    for (const ReasonRow& row : content_.reasons) colours.push_back(row.colour);
    return colours;
}

void IncidentView::refresh() {
    const IncidentInputs inputs = source_();
    // An incident that has left the overview keeps what was last shown until the window moves on.
    if (!inputs.assessment || !inputs.catalogue) return;
    const IncidentAssessment& assessment = *inputs.assessment;
    IncidentContent content = incidentContent(assessment, inputs.app, *inputs.catalogue, inputs.now, inputs.calendar,
                                              inputs.knowledge ? &*inputs.knowledge : nullptr, inputs.incidents);
    // Compared before `content_` is replaced. `drawn_` forces the first build, because the default
    // content's empty reasons would otherwise look unchanged.
    const bool reasonsChanged = !drawn_ || content.reasons != content_.reasons;
    content_ = std::move(content);
    drawn_ = true;

    chip_->setVerdict(qt(content_.chip), content_.amber, content_.chipDot);
    title_->setText(qt(content_.title));
    subtitle_->setText(qt(content_.subtitle));
    // Skipping the rebuild keeps the existing row widgets across refreshes that change nothing in
    // the reasons.
    if (reasonsChanged) showReasons();
    // The whole section hides when the content has no touches at all.
    touches_->setVisible(content_.touches.has_value());
    touchesLine_->setText(content_.touches ? qt(*content_.touches) : QString());
    // The heading and the caption stay when none of the touched services is in the stack any more.
    touchesLine_->setVisible(content_.touches && !content_.touches->empty());
    link_->setVisible(content_.link.has_value());

    notice_->setVisible(content_.showsNotice);
    if (content_.showsNotice) {
        // Dereferencing is sound here, because showsNotice is true only when the app is present.
        const WatchedApp& app = *inputs.app;
        NoticePanelInputs panel;
        panel.appId = app.id;
        panel.appName = app.name;
        panel.incidentId = assessment.incident.id;
        panel.resolved = content_.resolved;
        panel.isDemo = inputs.isDemo;
        panel.connected = inputs.statuspageConnected;
        // A resolved incident gets the all-clear notice; an open one gets a draft, which also
        // needs the catalogue.
        panel.draft = content_.resolved
                          ? Notices::allClear(assessment, content_.decision, app.stack, content_.rest)
                          : Notices::draft(assessment, content_.decision, app.stack, *inputs.catalogue, content_.rest);
        notice_->setInputs(panel);
    }
}

void IncidentView::showReasons() {
    // Each old row leaves the layout and is hidden at once. deleteLater then frees it from the
    // event loop, not in the middle of this call.
    for (QWidget* row : reasonWidgets_) {
        reasonRows_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    reasonWidgets_.clear();
    reasons_.clear();
    for (const ReasonRow& reason : content_.reasons) {
        LeadParagraph* text = nullptr;
        QWidget* row = reasonRow(reason, text);
        // Gives the row an owner at once; adding it to the nested layout reparents it to the
        // widget that layout belongs to.
        row->setParent(this);
        reasonRows_->addWidget(row);
        reasonWidgets_.push_back(row);
        reasons_.push_back(text);
    }
}

}  // namespace quillmere
