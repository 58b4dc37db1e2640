#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include "app/model/model_changes.hpp"

namespace quillmere {
namespace {

void nextTurn() { QCoreApplication::sendPostedEvents(); }

TEST(ChangeBatch, MergesTheChangesOfOneTurnIntoOneLaterTell) {
    QObject context;
    std::vector<ModelChanges> told;
    ChangeBatch batch(&context, [&told](ModelChanges changes) { told.push_back(changes); });

    batch.note(ModelChange::navigation);
    batch.note(ModelChange::apps);
    batch.note(ModelChange::navigation);
    batch.note(ModelChanges());
    EXPECT_TRUE(told.empty()) << "nothing is told inside the call that changed the model";
    EXPECT_EQ(batch.pending(), ModelChange::navigation | ModelChange::apps);

    nextTurn();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front(), ModelChange::navigation | ModelChange::apps);
    EXPECT_EQ(batch.pending(), ModelChanges());

    nextTurn();
    EXPECT_EQ(told.size(), 1u) << "a turn without changes tells nothing";
}

TEST(ChangeBatch, AChangeNotedWhileTellingIsToldOnTheTurnAfter) {
    QObject context;
    std::vector<ModelChanges> told;
    std::unique_ptr<ChangeBatch> batch;
    batch = std::make_unique<ChangeBatch>(&context, [&](ModelChanges changes) {
        told.push_back(changes);
        if (told.size() == 1) batch->note(ModelChange::apps);
    });
    batch->note(ModelChange::overview);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], ModelChanges(ModelChange::overview));
    EXPECT_EQ(told[1], ModelChanges(ModelChange::apps));
}

TEST(ChangeBatch, TellsNothingOnceItsContextIsGone) {
    int told = 0;
    {
        QObject context;
        ChangeBatch batch(&context, [&told](ModelChanges) { ++told; });
        batch.note(ModelChange::apps);
    }
    nextTurn();
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace quillmere
