#include "app/screens/incident/notice_panel.hpp"

#include <chrono>

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/qt_text.hpp"
#include "app/model/notice_poster.hpp"
#include "app/screens/incident/banner_file.hpp"
#include "app/screens/pieces/card_shape.hpp"
#include "app/screens/pieces/file_chooser.hpp"
#include "app/screens/pieces/prominent_button.hpp"
#include "app/screens/pieces/segmented_control.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"
#include "core/watch/lines/notice_out.hpp"

namespace quillmere {

namespace {

// The local time of day in the user's locale and time zone.
std::string timeNow() {
    return QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("HH:mm")).toStdString();
}

Date systemNow() { return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

// The message editor on a soft rounded fill, padded 8 pixels, outlined as the title's field is: in the secondary
// colour, and in the tint, twice as thick, while the editor has the keyboard.
class MessageBox : public QWidget {
public:
    explicit MessageBox(QPlainTextEdit* editor) : editor_(editor) {
        setObjectName(QStringLiteral("messageBox"));
        auto* inside = new QVBoxLayout(this);
        inside->setContentsMargins(8, 8, 8, 8);
        inside->addWidget(editor);
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::colour(Theme::Colour::fill, *this);
        fill.setAlphaF(0.6F);
        const bool focused = editor_->hasFocus();
        const QColor line = focused ? palette().color(QPalette::Active, QPalette::Highlight)
                                    : Theme::colour(Theme::Colour::secondary, *this);
        const double width = focused ? 2.0 : 1.0;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8.0, 8.0);
        painter.fillPath(shape, fill);
        const double inset = width / 2.0;
        painter.setPen(QPen(line, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 8.0 - inset, 8.0 - inset);
    }

private:
    QPlainTextEdit* editor_;
};

}  // namespace

NoticePanel::NoticePanel(NoticePoster* poster, FileChooser* chooser, QWidget* parent)
    : QWidget(parent), poster_(poster), chooser_(chooser),
      heading_(plainLabel(nullptr, Theme::textFont(17, QFont::DemiBold), Theme::Colour::label)),
      title_(new QLineEdit), message_(new QPlainTextEdit),
      channels_(new SegmentedControl(QStringLiteral("Where to post"))),
      action_(new QPushButton), hint_(plainLabel(nullptr, Theme::font(Theme::Font::small), Theme::Colour::secondary)),
      outcome_(plainLabel(nullptr, Theme::font(Theme::Font::small), Theme::Colour::secondary)),
      bannerProblem_(plainLabel(nullptr, Theme::font(Theme::Font::small), Theme::Colour::amberText)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->addWidget(heading_);
    top->addStretch(1);
    auto* drafted = plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    drafted->setText(qt(NoticeTexts::drafted));
    top->addWidget(drafted);
    column->addLayout(top);

    title_->setPlaceholderText(QStringLiteral("Title"));
    title_->setFont(Theme::textFont(14, QFont::DemiBold));
    title_->setAccessibleName(QStringLiteral("Title"));
    column->addWidget(title_);

    message_->setFont(Theme::textFont(14));
    // A few lines tall; a longer message scrolls inside it.
    message_->setFixedHeight(90);
    message_->setFrameShape(QFrame::NoFrame);
    message_->viewport()->setAutoFillBackground(false);
    message_->setAutoFillBackground(false);
    message_->setAccessibleName(QStringLiteral("Message"));
    column->addWidget(new MessageBox(message_));

    for (int i = 0; i < 3; ++i) channels_->addChoice(qt(NoticeTexts::channelLabels[i]), i);
    connect(channels_, &SegmentedControl::picked, this, [this](int id) {
        channel_ = static_cast<NoticeChannel>(id);
        draw();
    });
    column->addWidget(channels_);

    auto* caption = plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    caption->setWordWrap(true);
    caption->setText(qt(NoticeTexts::caption));
    column->addWidget(caption);

    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    prominentStyle(*action_);
    row->addWidget(action_, 0, Qt::AlignVCenter);
    hint_->setText(qt(NoticeTexts::connectHint));
    hint_->setWordWrap(true);
    // The texts beside the button take the rest of the row and wrap only when it is full; with none shown, the
    // button keeps its own width at the leading edge.
    row->addWidget(hint_, 1, Qt::AlignVCenter);
    outcome_->setWordWrap(true);
    row->addWidget(outcome_, 1, Qt::AlignVCenter);
    bannerProblem_->setWordWrap(true);
    row->addWidget(bannerProblem_, 1, Qt::AlignVCenter);
    row->addStretch(0);
    column->addLayout(row);
    connect(action_, &QPushButton::clicked, this, &NoticePanel::act);

    if (poster_) {
        // Only this panel's own incident, and only while the panel lives (the connection ends with it).
        connect(poster_, &NoticePoster::postingChanged, this,
                [this](const std::string& app, const std::string& incident) {
                    if (app == inputs_.appId && incident == inputs_.incidentId) draw();
                });
        connect(poster_, &NoticePoster::answered, this,
                [this](const std::string& app, const std::string& incident,
                       const std::optional<NoticeOutcome>& outcome) {
                    if (app != inputs_.appId || incident != inputs_.incidentId) return;
                    if (outcome) posted_ = NoticeTexts::outcomeLine(*outcome, timeNow());
                    draw();
                });
    }
    draw();
}

void NoticePanel::setInputs(const NoticePanelInputs& inputs) {
    inputs_ = inputs;
    if (draftedResolved_ != inputs.resolved) {
        // First shown, or the incident resolved (or reopened): the draft replaces what was typed, and the last
        // outcome no longer holds.
        if (draftedResolved_) posted_.reset();
        draftedResolved_ = inputs.resolved;
        title_->setText(qt(inputs.draft.title));
        message_->setPlainText(qt(inputs.draft.message));
    }
    draw();
}

Notice NoticePanel::notice() const { return {title_->text().toStdString(), message_->toPlainText().toStdString()}; }

QPushButton* NoticePanel::channelButton(NoticeChannel channel) const {
    return channels_->choice(static_cast<int>(channel));
}

void NoticePanel::draw() {
    NoticeState state;
    state.resolved = inputs_.resolved;
    state.channel = channel_;
    state.isDemo = inputs_.isDemo;
    state.connected = inputs_.connected;
    if (poster_ && !inputs_.appId.empty()) {
        const auto stored = poster_->postedID(inputs_.appId, inputs_.incidentId);
        state.stored = stored.has_value();
        state.storedWithoutID = stored && stored->empty();
        state.allClearSent = poster_->allClearSent(inputs_.appId, inputs_.incidentId);
        state.posting = poster_->posting(inputs_.appId, inputs_.incidentId);
    }
    state.posted = posted_;
    state.copied = copied_;
    content_ = noticePanelContent(state);

    heading_->setText(qt(content_.heading));
    channels_->choose(static_cast<int>(channel_));
    const bool hinted = content_.action == NoticeAction::connectHint;
    hint_->setVisible(hinted);
    action_->setVisible(!hinted);
    action_->setText(qt(content_.button));
    action_->setEnabled(content_.enabled);
    // Without a line of its own, a notice that can no longer be updated from here says why.
    const bool stuck = !posted_ && state.storedWithoutID && channel_ == NoticeChannel::statusPage && !inputs_.isDemo;
    const std::optional<std::string> line = stuck ? std::optional(std::string(NoticeTexts::withoutID)) : posted_;
    outcome_->setVisible(line.has_value());
    outcome_->setText(line ? qt(*line) : QString());
    const bool bannerFailed = bannerFailure_ && channel_ == NoticeChannel::banner;
    bannerProblem_->setVisible(bannerFailed);
    bannerProblem_->setText(bannerFailed ? qt(*bannerFailure_) : QString());
}

void NoticePanel::act() {
    switch (content_.action) {
    case NoticeAction::samplePost:
        posted_ = std::string(NoticeTexts::sampleOutcome);
        draw();
        return;
    case NoticeAction::statusPage: post(); return;
    case NoticeAction::saveBanner: saveBanner(); return;
    case NoticeAction::copy: copy(); return;
    case NoticeAction::connectHint: return;
    }
}

void NoticePanel::post() {
    if (!poster_ || !content_.enabled) return;
    poster_->post(inputs_.appId, inputs_.incidentId, notice(), inputs_.resolved);
}

void NoticePanel::saveBanner() {
    if (!chooser_) return;
    const auto path = chooser_->chooseSaveFile(window(), QStringLiteral("Save the banner file"),
                                               qt(NoticeOut::bannerFileName), QStringLiteral("JSON (*.json)"));
    if (!path || path->isEmpty()) return;
    const std::string bytes = NoticeOut::banner(notice(), inputs_.appName, inputs_.resolved, systemNow());
    const auto failure = writeBannerFile(*path, bytes);
    bannerFailure_ = failure ? std::optional(NoticeTexts::bannerFailure(*failure)) : std::nullopt;
    draw();
}

void NoticePanel::copy() {
    const Notice now = notice();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(qt(now.title + "\n\n" + now.message));
    copied_ = true;
    draw();
}

void NoticePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCard(painter, QRectF(rect()), *this);
}

}  // namespace quillmere
