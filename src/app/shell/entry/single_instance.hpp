#pragma once

#include <QDBusConnection>
#include <QObject>

namespace quillmere {

// One running Quillmere per user: the first launch owns the application id's name on the session bus; a later
// launch asks the owner to show its window and then leaves.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.quillmere.Quillmere")

public:
    enum class Claim {
        // This process owns the name: it runs, and hears later launches through `showRequested`.
        first,
        // Another process owns it and was asked to show its window: this one exits, also when that one did not
        // answer in time.
        second,
        // No session bus, or the bus would not say who owns the name: this one runs alone.
        alone,
    };

    explicit SingleInstance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();

public Q_SLOTS:
    // Called over the bus by a later launch.
    Q_SCRIPTABLE void Show();

Q_SIGNALS:
    void showRequested();

private:
    QDBusConnection bus_;
    bool owner_ = false;
};

}  // namespace quillmere
