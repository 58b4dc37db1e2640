#pragma once

#include <string>

namespace quillmere {

// Where the main window is: one of the five lists, one app's page or one incident of one app.
struct Screen {
    enum class Kind {
        overview,
        needs,
        changes,
        calendar,
        history,
        app,
        incident,
    };

    Kind kind = Kind::overview;
    // `app`: the app's id. `incident`: the app's name, as the incident assessments name it.
    std::string app;
    // `incident`: the incident's id.
    std::string incident;

    static Screen of(Kind kind) { return Screen{kind, {}, {}}; }
    static Screen appPage(std::string appId) { return Screen{Kind::app, std::move(appId), {}}; }
    static Screen incidentOf(std::string appName, std::string incidentId) {
        return Screen{Kind::incident, std::move(appName), std::move(incidentId)};
    }

    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace quillmere
