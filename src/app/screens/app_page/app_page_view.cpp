/*
 * Builds one app's page as a scrolling column beside a fixed-width inspector, separated by a
 * one-pixel divider. The column holds a header (headline, subline and day strip), a two-column
 * grid of layer columns of service cards, and a list of incident rows. Each refresh pulls fresh
 * inputs through the source function and turns them into content using the current selection. It
 * then updates only what changed: cards are refreshed in place when the same services sit in the
 * same columns, and otherwise the grid is rebuilt; incident rows are rebuilt only when the
 * incidents or the app name change. Pressing a card stores its service as the selection and
 * refreshes.
 */
#include "app/screens/app_page/app_page_view.hpp"

#include <algorithm>

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/app_page/service_card.hpp"
#include "app/screens/app_page/service_details_panel.hpp"
#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/keyboard_focus.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// Fixed width of the inspector column; the scrolling page takes all the rest of the row.
constexpr int inspectorWidth = 300;
// Side in pixels of both the chevron label and the pixmap drawn into it, so the symbol fills the
// label exactly.
constexpr int chevronSize = 11;

// A one-pixel upright line in the hairline colour between the page and its inspector.
QWidget* divider() {
    auto* line = new QWidget;
    line->setFixedWidth(1);
    // Fixed width with expanding height makes the line run the full height of the row between page
    // and inspector.
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Theme::followBackground(*line, Theme::Colour::hairline);
    return line;
}

// Whether two maps hold the same services in the same columns, so the cards can be kept and refreshed.
bool sameCards(const std::vector<LayerColumn>& a, const std::vector<LayerColumn>& b) {
    // Position matters as well as membership, because refresh hands contents to the existing cards
    // by walking both maps in the same order. Example: a column holding [A, B] against one holding
    // [B, A] differs at j = 0, so the grid is rebuilt.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].layer != b[i].layer || a[i].cards.size() != b[i].cards.size()) return false;
        for (std::size_t j = 0; j < a[i].cards.size(); ++j)
            if (a[i].cards[j].service != b[i].cards[j].service) return false;
    }
    return true;
}

// Later: the card or row that was pressed may be the one asking for this redraw.
void discard(QLayout& layout, QWidget* widget) {
    // Taking it out of the layout first stops the layout from placing it again, and hiding it
    // keeps it off screen until the deferred deletion.
    layout.removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

}  // namespace

// The headline and its line with the strip beside them at the bottom, or, on a page too narrow for both (a long
// range at the window's smallest), the strip under them, so nothing is cut off.
class PageHeader : public QWidget {
public:
    // The words get stretch 1 so they take whatever width the strip leaves; the strip is added
    // later by setStrip with stretch 0.
    PageHeader(QLayout* words, QLabel* headline)
        : row_(new QBoxLayout(QBoxLayout::LeftToRight, this)), headline_(headline) {
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(24);
        row_->addLayout(words, 1);
        // Kept so minimumSizeHint can ask the words for their own minimum.
        words_ = words;
    }

    void setStrip(StripView* strip) {
        // A replaced strip is deleted at once. AppPageView::placeStrip already holds the pointer
        // to the new strip, so no pointer to the old one is left.
        if (strip_) {
            row_->removeWidget(strip_);
            delete strip_;
        }
        strip_ = strip;
        strip_->setParent(this);
        row_->addWidget(strip_, 0);
        strip_->show();
        // Arranging straight away places the new strip by its own width, without waiting for the
        // next resize.
        arrange();
    }

    // Again after the strip's days changed: more days make a wider strip.
    void arrange() { arrange(width()); }

    bool stacked() const { return row_->direction() == QBoxLayout::TopToBottom; }

    QSize minimumSizeHint() const override {
        // The wider of the two parts, not their sum: below their joint width, arrange stacks them.
        // With no strip, only the words count.
        const int strip = strip_ ? strip_->minimumSizeHint().width() : 0;
        return {std::max(words_->minimumSize().width(), strip), row_->minimumSize().height()};
    }

protected:
    // The direction is chosen from the new width before the base class handles the event, so the
    // layout uses the new direction.
    void resizeEvent(QResizeEvent* event) override {
        arrange(event->size().width());
        QWidget::resizeEvent(event);
    }

private:
    // The narrowest the headline's column gets beside the strip, and the widest it asks for: a short headline
    // keeps its one line, a long one wraps into a column this wide rather than into a word a line.
    static constexpr int wordsRoom = 180;
    static constexpr int headlineRoom = 360;

    int wordsNeed() const {
        if (!headline_) return wordsRoom;
        const int oneLine = QFontMetrics(headline_->font()).horizontalAdvance(headline_->text()) + 2;
        // Example: a headline 250 wide on one line needs 252. A 500-wide headline is held to 360
        // and wraps, and a 100-wide one is raised to 180.
        return std::max(wordsRoom, std::min(oneLine, headlineRoom));
    }

    void arrange(int width) {
        if (!strip_) return;
        // Example: words needing 252, spacing 24 and a strip hint of 400 put the strip beside the
        // words from a width of 676; at 675 the parts stack.
        const bool beside = width >= wordsNeed() + row_->spacing() + strip_->sizeHint().width();
        row_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // Beside the words, the strip lines up with their bottom; stacked, it sits at the left
        // under them.
        row_->setAlignment(strip_, beside ? Qt::AlignBottom : Qt::AlignLeft);
    }

    QBoxLayout* row_;
    QLayout* words_ = nullptr;
    QLabel* headline_ = nullptr;
    StripView* strip_ = nullptr;
};

// The row is a button wrapping a HairlineRow around one horizontal line: the dot, the wrapping
// text taking all spare width, and the chevron.
IncidentRow::IncidentRow(const IncidentRowContent& content, const std::string& appName, bool last, QWidget* parent)
    : QAbstractButton(parent), content_(content), last_(last),
      text_(new WrappingText(Theme::font(Theme::Font::body), Theme::Colour::label)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    auto* line = new QWidget;
    auto* across = new QHBoxLayout(line);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(8);
    // dotColour can be read here because content_ is already set in the initialiser list.
    across->addWidget(new Dot(dotColour(), false, line), 0, Qt::AlignVCenter);
    text_->setParent(line);
    // Code marked with backticks in the vendor's or the judge's words shows in the monospaced face, without marks.
    text_->setTextWithCode(qt(content.text));
    across->addWidget(text_, 1);
    auto* chevron = new QLabel(line);
    chevron->setFixedSize(chevronSize, chevronSize);
    across->addWidget(chevron, 0, Qt::AlignVCenter);
    // The pixmap is redrawn whenever the theme recolours, so the chevron follows the secondary
    // colour; the device pixel ratio keeps it sharp on dense screens.
    Theme::whenRecoloured(*chevron, [chevron] {
        chevron->setPixmap(Symbols::pixmap(QStringLiteral("chevron.right"),
                                           Theme::colour(Theme::Colour::secondary, *chevron), chevronSize,
                                           chevron->devicePixelRatioF()));
    });
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(new HairlineRow(line, last, this));
    // Taken from the text widget after setTextWithCode, so it is the text as shown rather than the
    // raw content.
    setAccessibleName(text_->text());
    // appName is captured by value because the reference argument does not outlive the
    // constructor; content_.id is read from the member at click time.
    connect(this, &QAbstractButton::clicked, this,
            [this, appName] { Q_EMIT chosen(Screen::incidentOf(appName, content_.id)); });
}

Theme::Colour IncidentRow::dotColour() const {
    return content_.mark;
}

void IncidentRow::paintEvent(QPaintEvent*) {
    // The visible parts of the row are child widgets, so the button draws nothing of its own
    // except this focus wash.
    if (!keyboardFocus(*this)) return;
    QPainter painter(this);
    QColor wash = palette().color(QPalette::Highlight);
    wash.setAlphaF(0.12F);
    // The wash is a 12% tint of the highlight colour, inset one pixel at the top and bottom.
    painter.fillRect(rect().adjusted(0, 1, 0, -1), wash);
}

// Builds the layout once, and the closing refresh fills it. The header starts without a strip; the
// first refresh supplies one through placeStrip.
AppPageView::AppPageView(std::function<AppPageInputs()> source, QWidget* parent)
    : ScreenPage(parent), source_(std::move(source)), page_(new QVBoxLayout), title_(new ScreenTitle),
      subline_(plainLabel(nullptr, Theme::textFont(15), Theme::Colour::secondary)),
      map_(new QGridLayout), incidents_(new QWidget), incidentsHeading_(new ListHeading),
      incidentList_(new QVBoxLayout), inspector_(new ServiceInspector) {
    auto* page = new QWidget;
    page->setLayout(page_);
    page_->setContentsMargins(36, 30, 36, 30);
    page_->setSpacing(26);

    auto* words = new QVBoxLayout;
    words->setSpacing(6);
    words->addWidget(title_);
    subline_->setWordWrap(true);
    words->addWidget(subline_);
    header_ = new PageHeader(words, title_);
    page_->addWidget(header_);

    map_->setHorizontalSpacing(18);
    map_->setVerticalSpacing(26);
    // Equal stretch and tiny minimum widths let the two grid columns share the width evenly and
    // shrink together.
    map_->setColumnStretch(0, 1);
    map_->setColumnStretch(1, 1);
    map_->setColumnMinimumWidth(0, 10);
    map_->setColumnMinimumWidth(1, 10);
    page_->addLayout(map_);

    auto* incidents = new QVBoxLayout(incidents_);
    incidents->setContentsMargins(0, 0, 0, 0);
    incidents->setSpacing(0);
    incidents->addWidget(incidentsHeading_);
    incidentList_->setSpacing(0);
    incidents->addLayout(incidentList_);
    page_->addWidget(incidents_);
    // The trailing stretch keeps the sections packed at the top when the page is taller than its
    // content.
    page_->addStretch(1);

    inspector_->setFixedWidth(inspectorWidth);
    connect(inspector_, &ServiceInspector::openAsked, this, &AppPageView::openAsked);

    auto* across = new QHBoxLayout(this);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(0);
    // Only the page scrolls; the divider and the inspector stay fixed at the right.
    across->addWidget(pageScroll(page, this), 1);
    across->addWidget(divider());
    across->addWidget(inspector_);
    // At this first call shown_ is false, so both the map and the incident rows are built.
    refresh();
}

void AppPageView::refresh() {
    // The content is computed with selected_, so the inspected card and the inspector follow the
    // last pick.
    AppPageContent next = appPageContent(source_(), selected_);
    // Both comparisons read the previous content, so they must run before content_ is replaced.
    const bool cardsKept = shown_ && sameCards(next.layers, content_.layers);
    const bool rowsChanged = !shown_ || next.incidents != content_.incidents || next.appName != content_.appName;
    content_ = std::move(next);
    shown_ = true;
    title_->setText(qt(content_.headline));
    subline_->setText(qt(content_.subline));
    // placeStrip must come before setDays, because it may swap strip_ for a new view, and that new
    // view is the one that must receive the days.
    placeStrip(content_.stripGeometry);
    strip_->setDays(content_.strip);
    strip_->setDimmed(content_.stripDimmed);
    header_->arrange();
    if (cardsKept) {
        // sameCards has confirmed the same number of cards in each column in the same order, so
        // the flat index lines up with the cards returned in map order.
        const std::vector<ServiceCard*> shown = cards();
        std::size_t index = 0;
        for (const LayerColumn& column : content_.layers)
            for (const ServiceCardContent& card : column.cards) shown[index++]->setContent(card);
    } else {
        showMap();
    }
    // The rows are left alone when only the cards or the inspector changed.
    if (rowsChanged) showIncidents();
    inspector_->setContent(content_.inspector);
}

// The selection outlives refreshes: every later refresh passes it on to appPageContent.
void AppPageView::pick(const ServiceRef& service) {
    selected_ = service;
    refresh();
}

void AppPageView::placeStrip(const StripGeometry& geometry) {
    // A strip with the same geometry is kept and only its days and dimming change; a different
    // geometry needs a new view.
    if (strip_ && strip_->geometry() == geometry) return;
    strip_ = new StripView(geometry);
    header_->setStrip(strip_);
}

void AppPageView::showMap() {
    // Every column is dropped together with its cards, then each layer gets a fresh column.
    for (QWidget* column : columns_) discard(*map_, column);
    columns_.clear();
    for (std::size_t index = 0; index < content_.layers.size(); ++index) {
        const LayerColumn& layer = content_.layers[index];
        auto* column = new QWidget;
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(8);
        stack->addWidget(new SectionLabel(qt(layer.title), column));
        for (const ServiceCardContent& content : layer.cards) {
            auto* card = new ServiceCard(content, column);
            connect(card, &ServiceCard::picked, this, &AppPageView::pick);
            stack->addWidget(card);
        }
        // Layers fill the grid two to a row: index 0 goes to (0, 0), 1 to (0, 1), 2 to (1, 0) and
        // 3 to (1, 1).
        map_->addWidget(column, static_cast<int>(index / 2), static_cast<int>(index % 2), Qt::AlignTop);
        // columns_ is what layerHeadings, cards and the next rebuild read.
        columns_.push_back(column);
    }
}

void AppPageView::showIncidents() {
    for (IncidentRow* row : rows_) discard(*incidentList_, row);
    rows_.clear();
    incidentsHeading_->setText(qt("Incidents for " + content_.appName));
    for (std::size_t index = 0; index < content_.incidents.size(); ++index) {
        // Only the final row is marked last; with three incidents, that is index 2.
        auto* row = new IncidentRow(content_.incidents[index], content_.appName,
                                    index + 1 == content_.incidents.size(), incidents_);
        connect(row, &IncidentRow::chosen, this, &ScreenPage::screenChosen);
        incidentList_->addWidget(row);
        rows_.push_back(row);
    }
    // The whole section, heading included, is hidden when there are no incidents.
    incidents_->setVisible(!rows_.empty());
}

bool AppPageView::stripUnderHeadline() const { return header_->stacked(); }

std::vector<SectionLabel*> AppPageView::layerHeadings() const {
    std::vector<SectionLabel*> found;
    // Each column was built with exactly one SectionLabel, its heading.
    for (QWidget* column : columns_) found.push_back(column->findChild<SectionLabel*>());
    return found;
}

std::vector<ServiceCard*> AppPageView::cards() const {
    std::vector<ServiceCard*> found;
    for (QWidget* column : columns_)
        for (ServiceCard* card : column->findChildren<ServiceCard*>()) found.push_back(card);
    return found;
}

}  // namespace quillmere
