#pragma once

namespace quillmere {

// Work the program let go of as it ended, because it did not end in time (a job on a disk that does not answer,
// a search of a large folder, the last save itself), may still be running when the process ends. Ending the
// process the usual way destroys the statics such work may be using (compiled patterns, logging categories,
// time-zone data) under it; a process with such work left ends at once instead (see `endIfRunning`).
//
// The count of that work belongs to the process, as the work does: it outlives whatever let it go.
class WorkLetGo {
public:
    // Held by a piece of work let go of, for as long as it runs.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&&) = delete;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        // The work has ended.
        void release();

    private:
        bool held_ = true;
    };

    // Whether work let go of still runs.
    static bool running();
    // While work let go of still runs, ends the process at once with `status`, what was printed written out
    // first; otherwise returns. Called where the process would end the usual way.
    static void endIfRunning(int status);
};

}  // namespace quillmere
