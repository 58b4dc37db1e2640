#pragma once

// The customer-notice panel of the incident screen: a drafted title and message the user may edit, the channel to
// send them by (the app's status page, a status-banner file, the clipboard), the action for that channel and one
// line on what the last action did. It drafts when first given an incident and again, replacing any edits, when
// the incident resolves or reopens while it is shown; other refreshes leave the user's text alone.
//
// Posting goes through the model's notice poster, which outlives the panel: a post still under way when the
// panel is shown again shows "Posting…", and an answer that comes after the panel is gone is recorded all the
// same and touches no panel.

#include <optional>
#include <string>

#include <QWidget>

#include "app/screens/incident/notice_content.hpp"
#include "core/watch/lines/notice.hpp"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillmere {

class FileChooser;
class NoticePoster;
class SegmentedControl;

struct NoticePanelInputs {
    std::string appId;
    std::string appName;
    std::string incidentId;
    bool resolved = false;
    bool isDemo = false;
    // The app has a status page stored.
    bool connected = false;
    // The notice drafted for the incident as it stands now.
    Notice draft;
};

class NoticePanel : public QWidget {
    Q_OBJECT

public:
    // `poster` sends to status pages (none: the status-page button does nothing but with sample data); `chooser`
    // asks where to save the banner file. Both must outlive the panel.
    NoticePanel(NoticePoster* poster, FileChooser* chooser, QWidget* parent = nullptr);

    void setInputs(const NoticePanelInputs& inputs);

    const NoticePanelContent& content() const { return content_; }
    Notice notice() const;
    const std::optional<std::string>& posted() const { return posted_; }

    QLabel* heading() const { return heading_; }
    QLineEdit* titleField() const { return title_; }
    QPlainTextEdit* messageField() const { return message_; }
    QPushButton* channelButton(NoticeChannel channel) const;
    // The action's button; hidden while the hint is shown.
    QPushButton* actionButton() const { return action_; }
    QLabel* hint() const { return hint_; }
    // The outcome line (hidden when there is none) and the banner file's failure line.
    QLabel* outcome() const { return outcome_; }
    QLabel* bannerProblem() const { return bannerProblem_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw();
    void act();
    void post();
    void saveBanner();
    void copy();

    NoticePoster* poster_;
    FileChooser* chooser_;
    NoticePanelInputs inputs_;
    std::optional<bool> draftedResolved_;
    NoticeChannel channel_ = NoticeChannel::statusPage;
    std::optional<std::string> posted_;
    std::optional<std::string> bannerFailure_;
    bool copied_ = false;
    NoticePanelContent content_;

    QLabel* heading_;
    QLineEdit* title_;
    QPlainTextEdit* message_;
    SegmentedControl* channels_;
    QPushButton* action_;
    QLabel* hint_;
    QLabel* outcome_;
    QLabel* bannerProblem_;
};

}  // namespace quillmere
