# lld links the test and sanitizer programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MK_LINK_WITH_LLD)

# Flags every target of ours gets; kept per target, never directory-wide.
function(mk_target_flags target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
      -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
      -Wformat=2 -Wimplicit-fallthrough
      # every file compiles as part of the threaded programs it ends in, so one precompiled
      # header fits them all (the libraries found by pkg-config bring it anyway)
      -pthread)
    if(MK_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(MK_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports bounds and overflow faults inside std::string's own copy once <string>
      # comes from a precompiled header; real ones are the sanitizer tree's to catch
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
  endif()
  if(MK_LINK_WITH_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
  if(MK_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(MK_FUZZ)
    # coverage for libFuzzer in every library; only the fuzz programs link its main
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# CI compiles a library's or test module's files a few to a translation unit: test files take about
# half the compile time so; a file must then keep the names of its anonymous namespace to itself.
option(MK_UNITY "Compile the files of each library and test module a few to a translation unit" OFF)
# 0 joins all of a target's files: a tree that builds so builds at any size, whatever files come
set(MK_UNITY_BATCH 8 CACHE STRING "Files a translation unit in a unity build (0: all of a target's)")
function(mk_use_unity target)
  if(MK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MK_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # a type in a file's anonymous namespace reads to GCC as one in a header once files are joined
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# The standard headers most files include, and for tests the test framework's, parsed once a build
# instead of once a file: about half of a test file's compile time is the framework's headers.
option(MK_PCH "Precompile the common standard and test framework headers" ON)
set(mk_std_headers <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <map> <memory>
    <optional> <string> <string_view> <unordered_map> <utility> <vector>)

# mk_pch_target(name HEADERS h... DEPS target...): a target that only builds the precompiled
# header others reuse; it gets every flag ours get, so the header is valid for them.
function(mk_pch_target name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  if(NOT MK_PCH)
    return()
  endif()
  set(empty ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(WRITE ${empty} "")
  add_library(${name} OBJECT ${empty})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  mk_target_flags(${name})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

function(mk_use_pch target pch)
  if(MK_PCH AND TARGET ${pch})
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# mk_library(name DIRS dir... DEPS target...): a static library of every .cpp under the
# folders; with no sources yet it is an interface library that forwards its dependencies.
function(mk_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    mk_target_flags(${name})
    mk_use_pch(${name} mk_pch_std)
    mk_use_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test binary per module: every .cpp of tests/<module>/ plus the shared support files.
function(mk_add_test_module module)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${module}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${module}")
  add_executable(${target} ${sources})
  # tests/<area>/ links only its own engine library when there is one, so a half-built
  # neighbour does not stop it from building
  if(module STREQUAL "math" OR module STREQUAL "storage")
    set(lib mk_core)
  elseif(TARGET mk_${module})
    set(lib mk_${module})
  else()
    set(lib marksman)
    if(TARGET mk_game_test_support)
      list(APPEND lib mk_game_test_support)
    endif()
  endif()
  target_link_libraries(${target} PRIVATE ${lib} mk_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  mk_target_flags(${target})
  mk_use_pch(${target} mk_pch_tests)
  mk_use_unity(${target})
  set(extra "") # test properties of one module
  if(MK_SANITIZE AND module STREQUAL "play")
    # the window's tests load the GL driver, whose allocations are reported from a module already
    # unloaded at exit (no name to suppress by); ASan's other checks stay on
    set(extra ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
  endif()
  if(module STREQUAL "media")
    # clips play against the wall clock and a frame not drawn in time is dropped: nothing runs beside them
    list(APPEND extra RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MK_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp" ${extra})
endfunction()

# The rooms a content room may include: itself and every room its library links, directly
# or through another room, read from the targets so the rule is written down once.
function(mk_content_room_rules out)
  file(GLOB rooms RELATIVE ${CMAKE_SOURCE_DIR}/src/content ${CMAKE_SOURCE_DIR}/src/content/*)
  set(rules)
  foreach(room ${rooms})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/content/${room})
      continue()
    endif()
    set(allowed ${room})
    set(todo mk_content_${room})
    while(todo)
      list(POP_FRONT todo target)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(deps ${target} LINK_LIBRARIES)
      endif()
      foreach(dep ${deps})
        if(dep MATCHES "^mk_content_(.+)$" AND NOT CMAKE_MATCH_1 IN_LIST allowed)
          list(APPEND allowed ${CMAKE_MATCH_1})
          list(APPEND todo ${dep})
        endif()
      endforeach()
    endwhile()
    list(JOIN allowed "," allowed)
    list(APPEND rules "${room}:${allowed}")
  endforeach()
  list(JOIN rules "|" rules)
  set(${out} "${rules}" PARENT_SCOPE)
endfunction()
