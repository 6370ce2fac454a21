// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page as a screen reader takes it in: Chromium's accessibility tree (the driver's "ax"),
// the nodes it does not ignore, with what the tests look for in them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace newcomer::testing {

struct AxNode {
    std::string role;  // "listbox", "option", "log", "region", "StaticText", ...
    std::string name;
    std::optional<bool> selected;
    std::optional<bool> focused;
    std::optional<bool> checked;
    std::vector<AxNode> children;

    static AxNode from_json(const nlohmann::json& node);

    // The first node, depth first, with this role, and this name unless `name` is empty;
    // nullptr when there is none.
    const AxNode* find(std::string_view wanted_role, std::string_view wanted_name = {}) const;
    // Every text under the node, depth first: the names of its StaticText nodes.
    std::vector<std::string> texts() const;
};

}  // namespace newcomer::testing
