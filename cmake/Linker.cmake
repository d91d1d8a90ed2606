# Links with LLVM's lld when the compiler can use it: the test programs' links, the longest ones, take a
# quarter of GNU ld's time (bin/game_tests: 1.5 s against 5.7 s). LANEFALL_LINKER=gold or bfd picks
# another, "default" leaves the compiler's choice; a linker that is not installed falls back to that.
set(LANEFALL_LINKER lld CACHE STRING "Linker passed as -fuse-ld= (lld, gold, bfd), or default")
if(NOT LANEFALL_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${LANEFALL_LINKER} LANEFALL_LINKER_WORKS_${LANEFALL_LINKER})
  if(LANEFALL_LINKER_WORKS_${LANEFALL_LINKER})
    add_link_options(-fuse-ld=${LANEFALL_LINKER})
  else()
    message(STATUS "Linker ${LANEFALL_LINKER} not usable: linking with the compiler's default")
  endif()
endif()
