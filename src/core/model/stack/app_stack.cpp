#include "core/model/stack/app_stack.hpp"

#include <algorithm>
#include <iterator>

#include "core/model/hashing.hpp"

namespace quillmere {

std::vector<UsedService> AppStack::uses(std::string_view vendorID) const {
    std::vector<UsedService> chosen;
    std::copy_if(services.begin(), services.end(), std::back_inserter(chosen), [vendorID](const UsedService& used) {
        const auto vendor = used.service.vendorID();
        return vendor && *vendor == vendorID;
    });
    return chosen;
}

void decodeValue(const json::Node& node, AppStack& out) {
    const auto object = node.object();
    object.required("services", out.services);
    object.required("models", out.models);
    object.required("modelUses", out.modelUses);
    object.required("packages", out.packages);
    object.required("runtimes", out.runtimes);
}

json::Json encodeValue(const AppStack& stack) {
    json::ObjectWriter writer;
    writer.put("services", stack.services);
    writer.put("models", stack.models);
    writer.put("modelUses", stack.modelUses);
    writer.put("packages", stack.packages);
    writer.put("runtimes", stack.runtimes);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::AppStack>::operator()(const quillmere::AppStack& stack) const noexcept {
    return quillmere::hashFields(stack.services, stack.models, stack.modelUses, stack.packages, stack.runtimes);
}
