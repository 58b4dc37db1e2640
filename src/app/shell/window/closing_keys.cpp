#include "app/shell/window/closing_keys.hpp"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace quillmere {

void closeOnDesktopKeys(QWidget& window) {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto* shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, [&window] { window.close(); });
    }
}

}  // namespace quillmere
