/*
 * Widget finders for settings tests. Each one walks every descendant of a root with findChildren
 * and keeps only widgets visible relative to that root, so hidden leftovers of rebuilt sections
 * are skipped. settle flushes deferred deletes first, so old sections are truly gone before a
 * search.
 */
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>

namespace quillmere::testing {

// Lets sections made again replace the old ones for good.
inline void settle() {
    // Deferred deletes are run explicitly because processEvents alone does not run them outside an
    // event loop; without this, widgets scheduled with deleteLater would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The part of `root` named `name` (a connection section), or none.
inline QWidget* part(QWidget& root, const QString& name) {
    for (QWidget* widget : root.findChildren<QWidget*>(name)) {
        // Several children can share a name while an old section awaits deletion or is hidden; the
        // first one visible to root wins, otherwise null.
        if (widget->isVisibleTo(&root)) return widget;
    }
    return nullptr;
}

// Returns the first descendant of type Widget, in findChildren order, that is visible to root and
// satisfies matches, or null when none does; the three finders below wrap it.
template <typename Widget>
Widget* shownWith(QWidget& root, const std::function<bool(Widget&)>& matches) {
    for (Widget* widget : root.findChildren<Widget*>()) {
        if (widget->isVisibleTo(&root) && matches(*widget)) return widget;
    }
    return nullptr;
}

inline QAbstractButton* buttonTitled(QWidget& root, const QString& title) {
    return shownWith<QAbstractButton>(root, [&](QAbstractButton& button) { return button.text() == title; });
}

inline QLineEdit* fieldNamed(QWidget& root, const QString& name) {
    return shownWith<QLineEdit>(root, [&](QLineEdit& field) { return field.accessibleName() == name; });
}

inline QLabel* labelSaying(QWidget& root, const QString& text) {
    return shownWith<QLabel>(root, [&](QLabel& label) { return label.text() == text; });
}

// Unlike the finders, this counts every visible match, so duplicate rows left behind by a rebuild
// show up as an excess.
inline int countTitled(QWidget& root, const QString& title) {
    int count = 0;
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&root) && button->text() == title) ++count;
    }
    return count;
}

}  // namespace quillmere::testing
