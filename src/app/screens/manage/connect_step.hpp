#pragma once

// Step 3 of the add-app sheet: the optional connections (a source-hosting token, a payment-provider key), each
// on its card while it applies, and the services watched without any account. It shows what it is given and
// reports what the user types.

#include <QUrl>
#include <QWidget>

#include "app/screens/manage/connect_content.hpp"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

class ScreenTitle;

// The page on which a new fine-grained token is made.
QUrl newTokenPage();

class ConnectStep : public QWidget {
    Q_OBJECT

public:
    explicit ConnectStep(QWidget* parent = nullptr);

    void setContent(const ConnectContent& content, const WatchedReads& reads, const AddAppState& state);

    QLabel* title() const;
    QLabel* intro() const { return intro_; }
    QWidget* githubCard() const { return githubCard_; }
    QWidget* stripeCard() const { return stripeCard_; }
    QLineEdit* tokenField() const { return token_; }
    QLineEdit* keyField() const { return key_; }
    QPushButton* tokenLink() const { return tokenLink_; }
    QLabel* watched() const { return watched_; }
    // What is read for them, and the services nothing is read for.
    QLabel* watchedFrom() const { return from_; }
    QLabel* unread() const { return unread_; }
    QLabel* keyringNote() const { return keyringNote_; }

Q_SIGNALS:
    void tokenEdited(const QString& token);
    void keyEdited(const QString& key);
    void pageAsked(const QUrl& page);

private:
    ScreenTitle* title_;
    QLabel* intro_;
    QWidget* githubCard_;
    QWidget* stripeCard_;
    QLineEdit* token_;
    QLineEdit* key_;
    QPushButton* tokenLink_;
    QLabel* watched_;
    QLabel* from_;
    QLabel* unread_;
    QLabel* keyringNote_;
};

}  // namespace quillmere
