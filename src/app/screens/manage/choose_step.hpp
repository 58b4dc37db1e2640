#pragma once

// Step 1 of the add-app sheet: the app's name, its repository folder and its domain, and the reading's progress.
// It shows the state it is given and reports what the user types and asks for.

#include <QWidget>

#include "app/screens/manage/add_app_state.hpp"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quillmere {

class ChooseStep : public QWidget {
    Q_OBJECT

public:
    explicit ChooseStep(QWidget* parent = nullptr);

    // `home` is the user's home folder, shown as "~".
    void setContent(const AddAppState& state, const std::string& home);

    QLabel* paragraph() const { return paragraph_; }
    QPushButton* chooseButton() const { return choose_; }
    QLabel* folderLabel() const { return folder_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* domainField() const { return domain_; }
    // The progress line while a reading runs.
    QWidget* progress() const { return progress_; }
    QLabel* progressLabel() const { return progressLabel_; }

Q_SIGNALS:
    void nameEdited(const QString& name);
    void domainEdited(const QString& domain);
    void pickAsked();

private:
    QLabel* paragraph_;
    QPushButton* choose_;
    QLabel* folder_;
    QLineEdit* name_;
    QLineEdit* domain_;
    QWidget* progress_;
    QProgressBar* bar_;
    QLabel* progressLabel_;
};

}  // namespace quillmere
