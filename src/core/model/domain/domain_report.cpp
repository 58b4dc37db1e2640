#include "core/model/domain/domain_report.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, DomainReport& out) {
    const auto object = node.object();
    object.required("host", out.host);
    object.required("apex", out.apex);
    object.required("findings", out.findings);
    object.optional("certificateIssuer", out.certificateIssuer);
    object.optional("certificateExpires", out.certificateExpires);
    object.optional("registrar", out.registrar);
    object.optional("registrationExpires", out.registrationExpires);
    object.optional("spf", out.spf);
    object.optional("dmarcPolicy", out.dmarcPolicy);
    object.optional("httpsStatus", out.httpsStatus);
    object.required("problems", out.problems);
    object.optional("readAt", out.readAt);
}

json::Json encodeValue(const DomainReport& report) {
    json::ObjectWriter writer;
    writer.put("host", report.host);
    writer.put("apex", report.apex);
    writer.put("findings", report.findings);
    writer.put("certificateIssuer", report.certificateIssuer);
    writer.put("certificateExpires", report.certificateExpires);
    writer.put("registrar", report.registrar);
    writer.put("registrationExpires", report.registrationExpires);
    writer.put("spf", report.spf);
    writer.put("dmarcPolicy", report.dmarcPolicy);
    writer.put("httpsStatus", report.httpsStatus);
    writer.put("problems", report.problems);
    writer.put("readAt", report.readAt);
    return writer.done();
}

}  // namespace quillmere
