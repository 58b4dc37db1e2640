#pragma once

// The saved state's text, read and written without holding it all as one JSON document: the incidents,
// statuses, domain readings, sources' records and the elements of the watch state's lists (check results,
// change entries, reader entries, retirements, release cycles: nearly all of a state watched for months) are
// decoded one by one as they are read and let go, and encoded one by one as they are written. So a load's time
// and memory follow the text's length, whichever of them it is made of. A load holds the text, one of them
// as JSON and the record made so far; a save the record, the text and one of them.
//
// The text and the record are those coding the whole document at once gives, and a text is refused exactly when
// decoding it whole refuses it, in the same one pass over the text: a refused text costs no more than one that
// loads. What cannot be part of a saved state is not built at all (a document that is not an object stops the
// read at once; a list where an object belongs, a key that is not a field, a container nested deeper than any
// record nests, is read past), and the refusal names
// the first problem met on the way, which need not be the one a whole decode would name first.

#include <string>

#include "core/model/coding/json.hpp"
#include "core/model/result.hpp"
#include "core/watch/state/saved.hpp"

namespace quillmere {

// The text of the record, as json::encodeText writes it.
Result<std::string, json::EncodeError> encodeSavedText(const Saved& saved);

// The record the text holds. The text is let go once read.
Result<Saved, json::DecodeError> decodeSavedText(std::string text);

}  // namespace quillmere
