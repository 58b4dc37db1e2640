/*
 * Hand-written JSON coding and hashing for ChangeAssessment under the four keys its fields tuple
 * names. decodeValue reads each key through required, encodeValue writes the same keys in the same
 * order, and the hash combines those same four members, so assessments equal under operator== hash
 * alike.
 */
#include "core/model/verdicts/change_assessment.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, ChangeAssessment& out) {
    const auto object = node.object();
    object.required("change", out.change);
    object.required("app", out.app);
    object.required("verdict", out.verdict);
    object.required("quotes", out.quotes);
}

json::Json encodeValue(const ChangeAssessment& assessment) {
    json::ObjectWriter writer;
    writer.put("change", assessment.change);
    writer.put("app", assessment.app);
    writer.put("verdict", assessment.verdict);
    writer.put("quotes", assessment.quotes);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::ChangeAssessment>::operator()(const quillmere::ChangeAssessment& assessment) const noexcept {
    return quillmere::hashFields(assessment.change, assessment.app, assessment.verdict, assessment.quotes);
}
