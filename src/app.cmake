# The app layer: everything above src/platform except main.cpp, as one module.
file(GLOB_RECURSE app_sources CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/logic/*.cpp ${CMAKE_CURRENT_LIST_DIR}/objects/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/scenes/*.cpp ${CMAKE_CURRENT_LIST_DIR}/library/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/images/*.cpp)
file(GLOB app_top_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(APPEND app_sources ${app_top_sources})
list(FILTER app_sources EXCLUDE REGEX "/src/main\\.cpp$")
get_property(platform_modules GLOBAL PROPERTY TM_LAYER_platform)
tamberlo_module(app LAYER app EXPLICIT DEPS ${platform_modules} LIBS PkgConfig::SQLITE3 nlohmann_json::nlohmann_json
                SOURCES ${app_sources})
# Only start-up names the pack's default place, so a build tree elsewhere recompiles it alone.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/startup.cpp PROPERTIES
                            COMPILE_DEFINITIONS TAMBERLO_DEFAULT_ASSET_DIR="${TAMBERLO_ASSET_DIR}")
