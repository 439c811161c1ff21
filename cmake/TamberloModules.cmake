# Modules are object libraries, one per source folder. A test or benchmark links the closure of
# the modules it names, so a module can be built and tested while its neighbours are in progress.
# The two static libraries of the layers are made of all their modules' objects. The tests of the
# app's folders link into one program, test_app: a change to the app then relinks one test program
# instead of one per folder.

# tamberlo_module(NAME LAYER platform|app [EXPLICIT] [DEPS module...] [LIBS target...] [SOURCES file...])
# Without SOURCES and without EXPLICIT, every .cpp under the calling folder is compiled.
function(tamberlo_module name)
  cmake_parse_arguments(M "EXPLICIT" "LAYER" "DEPS;LIBS;SOURCES" ${ARGN})
  if(NOT M_SOURCES AND NOT M_EXPLICIT)
    file(GLOB_RECURSE M_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(target tm_${name})
  if(M_SOURCES)
    add_library(${target} OBJECT ${M_SOURCES})
    if(M_LAYER STREQUAL "platform")
      tamberlo_use_pch(${target} std)
    else()
      tamberlo_use_pch(${target} app)
    endif()
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} ${scope} tamberlo_flags ${M_LIBS})
  foreach(dep ${M_DEPS})
    # Usage requirements only: an object library's objects go to the targets that link it directly
    # (the layer library, or a test through tamberlo_link_modules).
    target_link_libraries(${target} ${scope} tm_${dep})
  endforeach()
  set_property(GLOBAL PROPERTY TM_DEPS_${name} ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY TM_LAYER_${M_LAYER} ${name})
endfunction()

function(tamberlo_module_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue m)
    if(NOT m IN_LIST result)
      list(APPEND result ${m})
      get_property(deps GLOBAL PROPERTY TM_DEPS_${m})
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links the objects of the named modules and of everything they depend on.
function(tamberlo_link_modules target)
  tamberlo_module_closure(mods ${ARGN})
  foreach(m ${mods})
    target_link_libraries(${target} PRIVATE tm_${m})
  endforeach()
endfunction()

function(tamberlo_layer_library name layer)
  get_property(mods GLOBAL PROPERTY TM_LAYER_${layer})
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  foreach(m ${mods})
    target_link_libraries(${name} PUBLIC tm_${m})
  endforeach()
endfunction()

# Test code is compiled without optimisation in release builds: most of a test file's compile
# time goes to optimising fixtures and assertions, while the code under test keeps the build's -O2.
function(tamberlo_test_optimization target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O0>)
endfunction()

# tamberlo_test(NAME MODULES module... [SOURCES file...] [SEPARATE file...])
# Without SOURCES, every .cpp under the calling folder is compiled. The files are compiled a few
# at a time as one unit (TAMBERLO_UNITY_TESTS): a file whose file-local names clash with a
# neighbour's is named in SEPARATE and compiled on its own.
function(tamberlo_test name)
  cmake_parse_arguments(T "" "" "MODULES;SOURCES;LIBS;SEPARATE" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB_RECURSE T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  # A folder of the app's tests is compiled on its own, so that units never mix two folders' files,
  # and linked into test_app by tamberlo_app_tests.
  tamberlo_module_closure(closure ${T_MODULES})
  if("app" IN_LIST closure)
    add_library(test_${name} OBJECT ${T_SOURCES})
    set_property(GLOBAL APPEND PROPERTY TAMBERLO_APP_TESTS test_${name})
    set_property(GLOBAL APPEND PROPERTY TAMBERLO_APP_TEST_LIBS ${T_LIBS})
  else()
    add_executable(test_${name} ${T_SOURCES})
  endif()
  tamberlo_use_pch(test_${name} test)
  # A test folder's files share their fixture, the framework and JSON: compiled a few at a time in
  # one unit, what they instantiate in common is instantiated and compiled once. Where the
  # precompiled header already holds its instances, units take two files and stay short enough
  # that the last of a build does not run on alone; elsewhere every unit instantiates it again and
  # takes eight.
  list(LENGTH T_SOURCES count)
  if(TAMBERLO_UNITY_TESTS AND count GREATER 1)
    set(batch 8)
    if(TAMBERLO_PCH_INSTANTIATES)
      set(batch 2)
    endif()
    set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    foreach(file ${T_SEPARATE})
      set_source_files_properties(${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # In a unit the files are included ones, where GCC takes a fixture of the file's anonymous
      # namespace for one that a header would share.
      target_compile_options(test_${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  tamberlo_test_optimization(test_${name})
  tamberlo_link_modules(test_${name} ${T_MODULES})
  target_link_libraries(test_${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${T_LIBS})
  target_compile_definitions(test_${name} PRIVATE TAMBERLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                   TAMBERLO_BINARY_DIR="${PROJECT_BINARY_DIR}"
                          TAMBERLO_DEFAULT_ASSET_DIR="${TAMBERLO_ASSET_DIR}")
  if(NOT "app" IN_LIST closure)
    tamberlo_discover_tests(test_${name})
  endif()
endfunction()

function(tamberlo_discover_tests target)
  include(GoogleTest)
  # The headless environment (SDL's dummy drivers, OpenAL's null output) is set by the callers of
  # ctest: the Makefile and .ci/run.
  # Tests are listed when ctest runs, not after every link: a one-file change relinks many binaries.
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       DISCOVERY_MODE PRE_TEST)
endfunction()

# test_app: the objects of every test folder of the app, over the app's modules. Called once, after
# the last test folder.
function(tamberlo_app_tests)
  get_property(parts GLOBAL PROPERTY TAMBERLO_APP_TESTS)
  if(NOT parts)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY TAMBERLO_APP_TEST_LIBS)
  add_executable(test_app ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  if(TAMBERLO_PCH)
    target_sources(test_app PRIVATE $<TARGET_OBJECTS:tamberlo_json_instances>)
  endif()
  foreach(part ${parts})
    target_sources(test_app PRIVATE $<TARGET_OBJECTS:${part}>)
  endforeach()
  tamberlo_link_modules(test_app app)
  list(REMOVE_DUPLICATES libs)
  target_link_libraries(test_app PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${libs})
  tamberlo_discover_tests(test_app)
endfunction()

# tamberlo_bench(NAME MODULES module... [SOURCES file...])
function(tamberlo_bench name)
  cmake_parse_arguments(B "" "" "MODULES;SOURCES;LIBS" ${ARGN})
  if(NOT B_SOURCES)
    file(GLOB_RECURSE B_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(bench_${name} ${B_SOURCES})
  tamberlo_use_pch(bench_${name} app)
  tamberlo_link_modules(bench_${name} ${B_MODULES})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark benchmark::benchmark_main ${B_LIBS})
  target_compile_definitions(bench_${name} PRIVATE TAMBERLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                    TAMBERLO_BINARY_DIR="${PROJECT_BINARY_DIR}"
                          TAMBERLO_DEFAULT_ASSET_DIR="${TAMBERLO_ASSET_DIR}")
endfunction()
