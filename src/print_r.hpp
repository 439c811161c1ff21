// print_r: a readable, nested and indented dump of a record to the console, one log line per
// field. A record (an instance) met a second time while it is dumped is marked as a self
// reference instead of being walked again. A development aid; no screen calls it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "logic/instance.hpp"

namespace app {

// JSON values: objects by key, arrays by position from 1, scalars as they are written.
void print_r(const nlohmann::ordered_json& value, const std::string& name = "",
             const std::string& indent = "");
// An instance: its common fields, its display objects, its attached instances and its shadow.
void print_r(const Instance& instance, const std::string& name = "",
             const std::string& indent = "");

}  // namespace app
