#pragma once

#include <QMainWindow>

namespace quillmere {

class Defaults;

// The main window: "Quillmere", at least 1000 x 640, first shown at 1280 x 800 and centred. Its size and place
// are remembered under "Quillmere main window" unless screenshots are taken, so a shot always opens at the first
// size; a remembered place that lies off every screen is centred instead. Closing only hides it: the same window, with the same view state, comes back when shown again.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 1000;
    static constexpr int minimumHeight = 640;
    static constexpr int firstWidth = 1280;
    static constexpr int firstHeight = 800;

    // `remember`: where the size is kept; none for screenshots.
    explicit MainWindow(Defaults* remember, QWidget* parent = nullptr);

    // Brings the window to the front as the active window, showing it first when it is hidden or minimised.
    void bringToFront();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void centre();

    Defaults* remember_;
};

}  // namespace quillmere
