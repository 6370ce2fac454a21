// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/browser/accessibility_tree.h"

namespace newcomer::testing {

// Copies the driver's JSON into a tree of nodes held by value, then answers searches by recursing
// depth first in the order of the JSON. A node without role, name or children makes at() throw.
AxNode AxNode::from_json(const nlohmann::json& node) {
    AxNode out;
    out.role = node.at("role");
    out.name = node.at("name");
    for (auto [key, field] :
         {std::pair{"selected", &AxNode::selected}, std::pair{"focused", &AxNode::focused},
          std::pair{"checked", &AxNode::checked}}) {
        // An absent key leaves the optional empty, so a state that was not given stays distinct
        // from false.
        if (node.contains(key)) out.*field = node.at(key).get<bool>();
    }
    for (const nlohmann::json& child : node.at("children"))
        out.children.push_back(from_json(child));
    return out;
}

// The result points into this tree, so it must not outlive it.
const AxNode* AxNode::find(std::string_view wanted_role, std::string_view wanted_name) const {
    if (role == wanted_role && (wanted_name.empty() || name == wanted_name)) return this;
    for (const AxNode& child : children) {
        if (const AxNode* found = child.find(wanted_role, wanted_name)) return found;
    }
    return nullptr;
}

std::vector<std::string> AxNode::texts() const {
    // The descent stops here: anything below a StaticText node is left out.
    if (role == "StaticText") return {name};
    std::vector<std::string> out;
    for (const AxNode& child : children) {
        std::vector<std::string> more = child.texts();
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace newcomer::testing
