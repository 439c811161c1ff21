// Precompiled for the app, its benchmarks and the fuzz targets: the standard set, JSON, and the
// headers of the runtime that nearly every source of the app includes.
#pragma once

#include "json_types.hpp"

#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/function_factory.hpp"
#include "logic/sounds.hpp"
#include "logic/spine.hpp"
#include "logic/transforms.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"
