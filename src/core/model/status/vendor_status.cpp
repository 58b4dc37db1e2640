#include "core/model/status/vendor_status.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, VendorStatus& out) {
    const auto object = node.object();
    object.required("vendor", out.vendor);
    object.required("indicator", out.indicator);
    object.optional("description", out.description);
    object.required("components", out.components);
    object.required("incidents", out.incidents);
    object.required("understood", out.understood);
    object.required("listsIncidents", out.listsIncidents);
}

json::Json encodeValue(const VendorStatus& status) {
    json::ObjectWriter writer;
    writer.put("vendor", status.vendor);
    writer.put("indicator", status.indicator);
    writer.put("description", status.description);
    writer.put("components", status.components);
    writer.put("incidents", status.incidents);
    writer.put("understood", status.understood);
    writer.put("listsIncidents", status.listsIncidents);
    return writer.done();
}

}  // namespace quillmere
