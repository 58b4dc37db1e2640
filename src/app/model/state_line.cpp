#include "app/model/state_line.hpp"

#include <QUuid>

namespace quillmere {

StateMark lineToGoOn(StateFound found, const std::optional<StateMark>& file,
                     const std::optional<std::string>& profileLine, const KeyLedger& ledger,
                     const std::string& newLine) {
    switch (found) {
    case StateFound::whole:
        if (file) return *file;
        break;
    case StateFound::none:
        if (profileLine) return StateMark{*profileLine, highestNoted(ledger, *profileLine)};
        break;
    case StateFound::notTaken: break;
    }
    return StateMark{newLine, 0};
}

std::string newLineId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

}  // namespace quillmere
