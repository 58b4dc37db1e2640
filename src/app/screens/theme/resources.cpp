#include "app/screens/theme/resources.hpp"

#include <QtGlobal>

// Outside any namespace, as the resource initialisers are.
static bool registerScreenResources() {
    Q_INIT_RESOURCE(quillmere_symbols);
    Q_INIT_RESOURCE(quillmere_fonts);
    Q_INIT_RESOURCE(quillmere_icon);
    return true;
}

namespace quillmere {

void loadScreenResources() {
    static const bool loaded = registerScreenResources();
    (void)loaded;
}

}  // namespace quillmere
