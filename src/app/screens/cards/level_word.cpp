/*
 * Maps each level to its row words; a value outside the switch gets the fyi words.
 */
#include "app/screens/cards/level_word.hpp"

namespace quillmere {

std::string levelWord(Level level) {
    switch (level) {
    case Level::fyi: return "When you can";
    case Level::thisWeek: return "This week";
    case Level::actNow: return "Now";
    }
    return "When you can";
}

}  // namespace quillmere
