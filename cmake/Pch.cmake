# Precompiled headers for the heavy library headers: nlohmann-json (engine, game, server), Boost.Asio and
# Beast with SOCI (the API server), GoogleTest and GoogleMock (the test programs). Parsing those once per
# target instead of once per source file is most of what a clean build saves.
#
# The precompiled header is put in front of every source of the target, so a source that forgets an
# include of its own still compiles here: a build with -DLANEFALL_PCH=OFF shows it.
option(LANEFALL_PCH "Precompile the heavy library headers" ON)

# The standard headers nearly every source of the project includes.
set(LANEFALL_PCH_STANDARD <algorithm> <functional> <map> <memory> <optional> <stdexcept> <string>
  <string_view> <utility> <vector>)
set(LANEFALL_PCH_JSON <nlohmann/json.hpp>)
set(LANEFALL_PCH_SERVER <boost/asio.hpp> <boost/beast/core.hpp> <boost/beast/http.hpp> <soci/soci.h>)
set(LANEFALL_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# GCC 12 drops the `#pragma GCC diagnostic` states of a header read from a precompiled header, so the
# three warnings libstdc++'s char_traits.h switches off around its copies come back as false alarms on
# std::string concatenation at -O2. Off for the targets that use a precompiled header, as libstdc++ means.
set(LANEFALL_PCH_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(LANEFALL_PCH_OPTIONS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# lanefall_precompile(target HEADER_LIST_NAME...): the target precompiles the headers of those lists.
function(lanefall_precompile target)
  if(NOT LANEFALL_PCH)
    return()
  endif()
  set(headers)
  foreach(list ${ARGN})
    list(APPEND headers ${${list}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  target_compile_options(${target} PRIVATE ${LANEFALL_PCH_OPTIONS})
endfunction()

# lanefall_precompile_like(target from): the target uses the header precompiled for `from`. GCC takes it
# only if every macro defined for `from` is defined alike for the target and the code flags match
# (-Winvalid-pch makes a refusal an error under -Werror).
function(lanefall_precompile_like target from)
  if(LANEFALL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
    target_compile_options(${target} PRIVATE ${LANEFALL_PCH_OPTIONS})
  endif()
endfunction()

# The test programs' shared header comes from a target of its own with no definitions, so that programs
# defining different test macros can all use it.
if(LANEFALL_PCH AND BUILD_TESTING AND NOT LANEFALL_FUZZ)
  set(stub ${CMAKE_BINARY_DIR}/lanefall_test_pch.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// Only here to compile the test programs' precompiled header.\n")
  endif()
  add_library(lanefall_test_pch OBJECT ${stub})
  target_link_libraries(lanefall_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  lanefall_precompile(lanefall_test_pch LANEFALL_PCH_STANDARD LANEFALL_PCH_JSON LANEFALL_PCH_TESTS)
endif()
