/*
 * Hand-written JSON coding and hashing for IncidentAssessment. decodeValue reads each key into its
 * member through required, encodeValue writes the same keys in the same order, and the hash
 * combines those same members, so assessments equal under operator== hash alike.
 */
#include "core/model/verdicts/incident_assessment.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, IncidentAssessment& out) {
    const auto object = node.object();
    object.required("incident", out.incident);
    object.required("app", out.app);
    object.required("verdict", out.verdict);
    object.required("touched", out.touched);
    // The three flags go through required like every other key, whatever their defaults in the
    // struct.
    object.required("componentsKnown", out.componentsKnown);
    object.required("customerFacing", out.customerFacing);
    object.required("whileAsleep", out.whileAsleep);
}

json::Json encodeValue(const IncidentAssessment& assessment) {
    json::ObjectWriter writer;
    writer.put("incident", assessment.incident);
    writer.put("app", assessment.app);
    writer.put("verdict", assessment.verdict);
    writer.put("touched", assessment.touched);
    writer.put("componentsKnown", assessment.componentsKnown);
    writer.put("customerFacing", assessment.customerFacing);
    writer.put("whileAsleep", assessment.whileAsleep);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::IncidentAssessment>::operator()(
    const quillmere::IncidentAssessment& assessment) const noexcept {
    // Hashes the same seven members that the coding reads and writes, in the same order.
    return quillmere::hashFields(assessment.incident, assessment.app, assessment.verdict, assessment.touched,
                                 assessment.componentsKnown, assessment.customerFacing, assessment.whileAsleep);
}
