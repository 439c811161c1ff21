// Precompiled for the app, its benchmarks and the fuzz targets: the standard set and the JSON
// library, which nearly every source of the app reaches through the object records.
#pragma once

#include "std.hpp"

#include <nlohmann/json.hpp>

// The JSON type of the app's records and its writer are compiled once, in json_instances.cpp,
// instead of in every source that uses them.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;
