# Flags every target of ours gets; kept per target, never directory-wide.
function(mk_target_flags target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
      -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
      -Wformat=2 -Wimplicit-fallthrough)
    if(MK_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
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
  set(target test_${module})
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
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MK_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()
