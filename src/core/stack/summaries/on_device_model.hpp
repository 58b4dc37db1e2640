#pragma once

// Release-note lines explained in one or two plain sentences by a language model that runs on the computer:
// nothing is sent anywhere. The model is told to add no numbers and no exclamation marks, and the reply is held
// to that: a reply with a number the lines do not hold, or with "!", is thrown away.
//
// `OnDeviceModel` is the seam a platform's model fills (whether it is available, and a fresh session with fixed
// instructions); `summary` is the whole path around it and is the same for every platform:
//
//     model.summary({"Removed fetchUser() in favour of loadUser"})
//         -> "The fetchUser call is gone; use loadUser instead."      (a plain reply is kept)
//         -> nothing                                                  (unavailable, no lines, a failed reply,
//                                                                      "Since 2024 ..." or "Gone!")
//
// This platform has no such model: `UnavailableOnDeviceModel` reports unavailable and is never asked anything.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/text/regex.hpp"

namespace quillmere {

class OnDeviceModel {
public:
    // One conversation with the model, made for one summary and dropped after it.
    class Session {
    public:
        virtual ~Session() = default;
        // The model's reply to the prompt, with the platform's default generation options (no sampling mode,
        // temperature or length limit is set). Nothing when the reply fails or is cancelled.
        virtual std::optional<std::string> respond(const std::string& prompt) = 0;
    };

    // Given to every session, word for word.
    static constexpr std::string_view instructions =
        "You explain release-note lines to a developer in one or two short, plain sentences. British spelling. "
        "Use only what the lines say: no dates, numbers, versions or advice that aren't in them. No exclamation "
        "marks.";

    virtual ~OnDeviceModel() = default;

    // Whether the platform's default model reports itself available; any reason it is not gives false.
    virtual bool isAvailable() const = 0;

    // One or two sentences explaining the lines, or nothing: when the model is unavailable or there are no lines
    // (no session is made then), when the reply fails, or when the trimmed reply adds a number of its own or
    // holds "!". Each call makes a session of its own. Blocks while the model writes; call it off the main
    // thread.
    std::optional<std::string> summary(const std::vector<std::string>& lines) const;

    // "Lines:\n" and each line after "- ", joined with "\n".
    static std::string prompt(const std::vector<std::string>& lines);

    // Every number of the summary is a number of the lines (joined with " "), compared as exact texts: "2" and
    // "2.0" differ, and "20" inside "2024" is not there.
    static bool addsNoNumbers(std::string_view summary, const std::vector<std::string>& lines);

    // A number: digits, then any groups of "." or "," and more digits ("1.2.3" and "1,000" are one number each).
    static const text::Regex& numberRe();

protected:
    // A new session on the default model with no tools and these instructions; nothing when none can be made.
    virtual std::unique_ptr<Session> newSession(std::string_view instructions) const = 0;
};

// The model of a platform that has none: never available, never makes a session.
class UnavailableOnDeviceModel final : public OnDeviceModel {
public:
    bool isAvailable() const override { return false; }

protected:
    std::unique_ptr<Session> newSession(std::string_view) const override { return nullptr; }
};

}  // namespace quillmere
