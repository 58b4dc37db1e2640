#pragma once

#include <optional>
#include <string_view>

namespace quillmere {

// Where a git remote's address points: its host, its port when it names one, and the path on that host.
//   https://maren@github.com/acme/app.git   -> host "github.com", path "acme/app.git"
//   ssh://git@example.com:2222/acme/app     -> host "example.com", port "2222", path "acme/app"
//   git@github.com:acme/app.git (scp form)  -> host "github.com", path "acme/app.git"
struct GitRemote {
    std::string_view host;
    std::optional<std::string_view> port;
    std::string_view path;

    // The parts of an address in the URL form (scheme "://" [user "@"] host [":" port] "/" path) or the scp form
    // ([user "@"] host ":" path, with no "/" before the ":"); nothing for any other text or an empty host.
    static std::optional<GitRemote> parse(std::string_view address);

    // Whether the remote is on `codeHost` ("host" or "host:port"): the host the same but for letter case, and the
    // port the same when `codeHost` names one.
    bool isOn(std::string_view codeHost) const;
};

}  // namespace quillmere
