#include "core/fetch/editions/catalogue_readers.hpp"

#include "core/fetch/pages/page_readers.hpp"
#include "core/fetch/status/status_kinds.hpp"
#include "core/model/catalogue/bundled_catalogue.hpp"

namespace quillmere {

ReaderNames programReaders() {
    ReaderNames names;
    for (const auto& kind : StatusParser::statusKinds()) names.statusKinds.push_back(kind.name);
    for (const auto& reader : PageReaders::pageReaders()) names.pageReaders.push_back(reader.id);
    return names;
}

const Catalogue& builtInCatalogue() {
    static const Catalogue& checked = requireReadable(Catalogue::bundled(), programReaders());
    return checked;
}

}  // namespace quillmere
