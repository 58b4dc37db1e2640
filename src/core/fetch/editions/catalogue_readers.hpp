#pragma once

// The catalogue checked against the readers this program has: a status kind or page reader id that no
// reader handles would be fetched politely and then thrown away, so such a catalogue is refused up front.
// The built-in one stops the program; a downloaded edition is refused as unreadable (catalogue_update.hpp).

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/catalogue_checks.hpp"

namespace quillmere {

// The names of every status kind and page reader, read from their tables.
ReaderNames programReaders();

// The built-in catalogue, its sources checked once against programReaders(). Stops the program with
// "Vendors.json didn't decode: " and the reason when a source has no reader.
const Catalogue& builtInCatalogue();

}  // namespace quillmere
