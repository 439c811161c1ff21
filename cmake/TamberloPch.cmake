# Precompiled headers, built once and reused by every target of their kind, so that the standard
# library, JSON, SDL and the test framework are not parsed again for every source:
#   std   the standard library: the platform layer and the tools;
#   app   std, JSON and the runtime's common headers: the app, the benchmarks and the fuzz targets;
#   test  app, SDL and the test framework: the tests.
# GCC instantiates the templates of a precompiled header again in every source that takes it, so
# JSON stays out of std there: every source would pay for its parser. clang instantiates them once,
# when it builds the header, and its std takes JSON too.
# GCC takes a precompiled header only when every macro it saw is defined as it was, so the
# owners are built with no macros of a library and every user defines SDL's _REENTRANT.

option(TAMBERLO_PCH "Build with precompiled headers" ON)
# Whether a precompiled header carries the template instances it made (clang), so that the
# sources taking it do not instantiate them again (GCC does).
set(TAMBERLO_PCH_INSTANTIATES OFF)
if(TAMBERLO_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TAMBERLO_PCH_INSTANTIATES ON)
endif()

# Without pch_defines and time_macros ccache compiles every user of a precompiled header itself.
if(TAMBERLO_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/|;)ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros
                                  ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

function(tamberlo_pch_owner kind)
  add_library(tamberlo_pch_${kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(tamberlo_pch_${kind} PRIVATE tamberlo_flags ${ARGN})
  target_compile_definitions(tamberlo_pch_${kind} PRIVATE _REENTRANT)
  target_precompile_headers(tamberlo_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.hpp)
endfunction()

# tamberlo_use_pch(TARGET std|app|test)
# A program whose header holds JSON is linked with the JSON instances the header declares.
function(tamberlo_use_pch target kind)
  if(TAMBERLO_PCH)
    target_compile_definitions(${target} PRIVATE _REENTRANT)
    target_precompile_headers(${target} REUSE_FROM tamberlo_pch_${kind})
    get_target_property(type ${target} TYPE)
    if((TAMBERLO_PCH_INSTANTIATES OR NOT kind STREQUAL "std") AND type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:tamberlo_json_instances>)
    endif()
  endif()
endfunction()

if(TAMBERLO_PCH)
  tamberlo_pch_owner(std)
  if(TAMBERLO_PCH_INSTANTIATES)
    target_link_libraries(tamberlo_pch_std PRIVATE nlohmann_json::nlohmann_json)
    target_precompile_headers(tamberlo_pch_std PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/json_types.hpp)
  endif()
  tamberlo_pch_owner(app nlohmann_json::nlohmann_json)
  target_include_directories(tamberlo_pch_app PRIVATE ${PROJECT_SOURCE_DIR}/src)
  add_library(tamberlo_json_instances OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/json_instances.cpp)
  target_link_libraries(tamberlo_json_instances PRIVATE tamberlo_flags nlohmann_json::nlohmann_json)
endif()
