/*
 * Maps each incident mark to the theme colour it is drawn in, using a single switch.
 */
#include "app/screens/pieces/incident_mark.hpp"

namespace quillmere {

Theme::Colour markColour(IncidentReach::Mark mark) {
    switch (mark) {
    case IncidentReach::Mark::affected: return Theme::Colour::needsYou;
    case IncidentReach::Mark::mightHave: return Theme::Colour::mightHave;
    case IncidentReach::Mark::notCounted: return Theme::Colour::notCounted;
    case IncidentReach::Mark::notYou: return Theme::Colour::empty;
    }
    // A value outside the four enumerators, such as one made by a cast, gets the empty colour.
    return Theme::Colour::empty;
}

}  // namespace quillmere
