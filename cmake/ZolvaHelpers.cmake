# Build helpers shared by the framework, the platform stand-ins, the products and the tests.
#
# Every framework area is an OBJECT library, so that the static registration at the end of each source file
# is linked into every binary that uses the area; the shared library `Zolva` gathers all areas.

set_property(GLOBAL PROPERTY ZOLVA_AREAS "")

# zolva_area(<Name> DIR <folder> [DEPENDS <areas or libraries>...])
#   Creates the OBJECT library Zolva<Name> from every .cpp below <folder>. DEPENDS names the other areas
#   (by their target names) and the external libraries the area uses; they are linked PUBLIC so the
#   dependency graph between areas is visible here.
function(zolva_area name)
  cmake_parse_arguments(ARG "" "DIR" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  add_library(Zolva${name} OBJECT ${sources} ${headers} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(Zolva${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(Zolva${name} PUBLIC ${ZOLVA_SOURCE_ROOT})
  target_link_libraries(Zolva${name} PUBLIC ${ARG_DEPENDS} Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY ZOLVA_AREAS Zolva${name})
endfunction()

# zolva_tests(<Name> DIR <folder> LIBS <libraries>...)
#   One GoogleTest executable from every .cpp below <folder>, registered with CTest test by test.
function(zolva_tests name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}Tests ${sources})
  target_link_libraries(${name}Tests PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name}Tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name}Tests
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1;TSAN_OPTIONS=halt_on_error=1"
    TEST_PREFIX "${name}.")
endfunction()
