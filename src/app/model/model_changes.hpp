#pragma once

#include <functional>

#include <QFlags>

class QObject;

namespace quillmere {

// The kinds of change the views hear of, each a signal of the model.
enum class ModelChange : unsigned {
    // The screen, the sheets, the welcome screen, the banner, whether notifications can be shown, the range and
    // the rating moment.
    navigation = 1U << 0U,
    // The watched apps and whether they are the sample's.
    apps = 1U << 1U,
    // The overview, the side signals, the last pass, the summaries and the catalogue.
    overview = 1U << 2U,
};
Q_DECLARE_FLAGS(ModelChanges, ModelChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(ModelChanges)

// Merges the changes noted during one turn of the event loop into one call of `tell`, made on a later turn
// while `context` lives. A change noted while `tell` runs is told on the turn after.
//
//     note(navigation); note(apps); note(navigation);  -> next turn: tell(navigation | apps), once
class ChangeBatch {
public:
    ChangeBatch(QObject* context, std::function<void(ModelChanges)> tell);

    void note(ModelChanges changes);
    // The changes noted and not told yet.
    ModelChanges pending() const { return pending_; }

private:
    void flush();

    QObject* context_;
    std::function<void(ModelChanges)> tell_;
    ModelChanges pending_;
    bool queued_ = false;
};

}  // namespace quillmere
