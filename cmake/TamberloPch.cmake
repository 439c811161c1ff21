# Precompiled headers. Two are built: one for the app, the platform layer, the tools and the
# benchmarks, one for the tests; every other target reuses one of them, so the standard library,
# JSON, SDL and the test framework are parsed twice per build instead of once per source.
# GCC takes a precompiled header only when every macro it saw is defined as it was, so the
# owners are built with no macros of a library and every user defines SDL's _REENTRANT.

option(TAMBERLO_PCH "Build with precompiled headers" ON)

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

# tamberlo_use_pch(TARGET app|test)
function(tamberlo_use_pch target kind)
  if(TAMBERLO_PCH)
    target_compile_definitions(${target} PRIVATE _REENTRANT)
    target_precompile_headers(${target} REUSE_FROM tamberlo_pch_${kind})
  endif()
endfunction()

if(TAMBERLO_PCH)
  tamberlo_pch_owner(app nlohmann_json::nlohmann_json)
endif()
