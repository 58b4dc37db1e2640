#pragma once

namespace quillmere {

// The system's request for a rating of the application. This desktop has no such request, so it does nothing;
// the rating bookkeeping around it runs all the same.
class ReviewPrompt {
public:
    void request() {}
};

}  // namespace quillmere
