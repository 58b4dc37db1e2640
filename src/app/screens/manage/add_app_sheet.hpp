#pragma once

// The add-app sheet: a window-modal dialog of three steps over the main window. Step 1 names the app and points
// at its repository folder and domain, and reads them on the engine executor; step 2 ticks the services found
// and adds missed ones; step 3 takes the optional connections and adds the app. Every way of closing it ends
// the dialog, which the main window reports to the model. It is built afresh each time it comes up.

#include <array>
#include <string>

#include <QDialog>

#include "app/screens/manage/add_app_state.hpp"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace quillmere {

class AddingApps;
class CheckStep;
class ChooseStep;
class ConnectStep;
class FileChooser;

class AddAppSheet : public QDialog {
    Q_OBJECT

public:
    // `model` and `chooser` must outlive the sheet; `home` is the folder shown as "~".
    AddAppSheet(AddingApps& model, FileChooser& chooser, std::string home, QWidget* parent = nullptr);

    const AddAppState& state() const { return state_; }

    // The header's three labels.
    QLabel* stepLabel(int number) const { return labels_.at(static_cast<std::size_t>(number - 1)); }
    QPushButton* leftButton() const { return left_; }
    QPushButton* rightButton() const { return right_; }
    ChooseStep* chooseStep() const { return choose_; }
    CheckStep* checkStep() const { return check_; }
    ConnectStep* connectStep() const { return connect_; }
    // What went wrong with the last thing asked of the sheet, over the bottom bar; hidden when nothing did.
    QLabel* problemLine() const { return problem_; }

    // The open panel for the repository folder; nothing while a reading runs.
    void pick();
    // Reads the folder and the domain on the engine executor and moves to step 2 when done.
    void read();
    // Adds the app from the sheet's state, stores the connections whose cards show, and closes the sheet.
    void finish();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void leftPressed();
    void rightPressed();
    void redraw();

    AddingApps& model_;
    FileChooser& chooser_;
    const std::string home_;
    AddAppState state_;
    std::array<QLabel*, 3> labels_{};
    QStackedWidget* steps_;
    ChooseStep* choose_;
    CheckStep* check_;
    ConnectStep* connect_;
    QLabel* problem_;
    QPushButton* left_;
    QPushButton* right_;
};

}  // namespace quillmere
