/*
 * Checks the text of the stop-watching confirmation. The title always names the app, and the body
 * names the app and its history. The body adds the stored Stripe key or the stored status page key
 * only when that key's flag is set.
 */
#include "app/screens/pieces/stop_watching.hpp"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(StopWatchingQuestion, NamesTheAppItsHistoryAndOnlyTheKeysThatAreStored) {
    struct Case {
        bool stripeKey;
        bool statusPage;
        std::string text;
    };
    const Case cases[] = {
        {false, false, "Quillmere will remove Shop & Co and its history. This can't be undone."},
        {true, false, "Quillmere will remove Shop & Co, its history and its stored Stripe key. This can't be undone."},
        {false, true,
         "Quillmere will remove Shop & Co, its history and its stored status page key. This can't be undone."},
    };
    for (const Case& c : cases) {
        // "Shop & Co" shows that the ampersand passes into both strings as written, with no
        // escaping.
        const StopWatchingQuestion question = stopWatchingQuestion("Shop & Co", c.stripeKey, c.statusPage);
        EXPECT_EQ(question.title, "Stop watching Shop & Co?");
        EXPECT_EQ(question.text, c.text);
    }
}

}  // namespace
}  // namespace quillmere
