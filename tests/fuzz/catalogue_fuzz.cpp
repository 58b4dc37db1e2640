// The catalogue decoder, as a downloaded edition's document goes through it once its signature verified, and the
// rule book made from what it decoded.

#include "core/fetch/editions/catalogue_readers.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/catalogue_checks.hpp"
#include "core/model/catalogue/rule_book.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto catalogue = json::decodeText<Catalogue>(fuzz::text(data, size));
    if (!catalogue) return 0;
    fuzz::check(!catalogueProblem(*catalogue), "a decoded catalogue keeps the catalogue's rules");
    const auto encoded = json::encodeText(*catalogue);
    fuzz::check(static_cast<bool>(encoded), "a decoded catalogue encodes");
    const auto again = json::decodeText<Catalogue>(*encoded);
    fuzz::check(again && *again == *catalogue, "a decoded catalogue encodes and decodes to itself");
    (void)unreadableSource(*catalogue, programReaders());
    const RuleBook rules(*catalogue);
    (void)rules;
    return 0;
}
