// Precompiled with every header set that uses JSON: the standard set and the JSON library.
#pragma once

#include "std.hpp"

#include <nlohmann/json.hpp>

// The JSON type of the app's records and its writer are compiled once, in json_instances.cpp,
// instead of in every source that uses them.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;
