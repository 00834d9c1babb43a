# Build helpers shared by the framework, the platform stand-ins, the products and the tests.
#
# Areas and their tests. An area is the code below one folder of Zolva/Source/Common, built as the OBJECT library
# Zolva<Name> (so that the static registration at the end of each source file reaches every binary that uses it)
# and as the shared library Zolva<Name>Library, which links the libraries of the areas it DEPENDS on and nothing
# else. Folders named "Mac" are never part of an area: code for one platform is an area of its own, named after
# the area it serves (CoreMac for Core/System/Mac), which depends on that area and on the stand-ins in Platform/.
# Each area's tests are one GoogleTest executable, built from the mirrored folder under tests/ (again without its
# "Mac" folders) and linked with the area's library only, so the build proves the layering: a test that reaches an
# area its area does not depend on fails to link. CTest runs each test executable in a few processes (shards);
# "ctest -R <Name>" picks an area's shards, and GTEST_FILTER=<Suite.Test> in the environment narrows them to
# single tests. An area may sit in a subfolder of another (Graphics/Functions inside Graphics) when it must not
# carry its parent's dependencies; it is declared before its parent, which then leaves that folder out, and so do
# the parent's tests. Adding an area takes two lines:
#   zolva_area(DSP DIR ${AREA_ROOT}/Audio/DSP DEPENDS ZolvaCore ZolvaMath)   in Zolva/CMakeLists.txt
#   zolva_tests(DSP)                                                           in tests/CMakeLists.txt
# The shared library Zolva gathers every area (the products link it).
# Headers are checked as well: scripts/check-includes (run by scripts/test and CTest) reads the zolva_area and
# zolva_tests calls and fails on an include of another area's header outside the area's DEPENDS (directly or through
# the areas it depends on), and on an include of a stand-in's header (Platform/) unless the area names that stand-in
# in its own DEPENDS: portable code does not reach the platform through the Mac layer it builds on.

set_property(GLOBAL PROPERTY ZOLVA_AREAS "")

# The .cpp/.c (and .h) files below a folder, leaving out every folder named Mac unless the folder is one.
function(zolva_collect_sources out_sources out_headers dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  get_filename_component(leaf ${dir} NAME)
  if(NOT leaf STREQUAL "Mac")
    list(FILTER sources EXCLUDE REGEX "^${dir}/(.*/)?Mac/")
    list(FILTER headers EXCLUDE REGEX "^${dir}/(.*/)?Mac/")
  endif()
  # A folder below this one that is an area (or an area's tests) of its own belongs to that area only.
  get_property(claimed GLOBAL PROPERTY ZOLVA_CLAIMED_DIRS)
  foreach(other IN LISTS claimed)
    string(FIND "${other}" "${dir}/" position)
    if(position EQUAL 0)
      list(FILTER sources EXCLUDE REGEX "^${other}/")
      list(FILTER headers EXCLUDE REGEX "^${other}/")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZOLVA_CLAIMED_DIRS ${dir})
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_headers} ${headers} PARENT_SCOPE)
endfunction()

# zolva_library(<object target> <shared target> SOURCES <sources>... [DEPENDS <targets or libraries>...])
#   The OBJECT library <object target> and the shared library <shared target> built from its objects. DEPENDS
#   names what the objects use: the OBJECT library links them as they are; the shared library links, for each
#   OBJECT library made here, its shared twin instead (the target property ZOLVA_SHARED_LIBRARY; for an area not
#   declared yet, Zolva<Name>Library by name), so the shared libraries carry each object once. Both get the framework's source root as include folder.
function(zolva_library object_target shared_target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${object_target} OBJECT ${ARG_SOURCES})
  set_target_properties(${object_target} PROPERTIES LINKER_LANGUAGE CXX ZOLVA_SHARED_LIBRARY ${shared_target})
  target_include_directories(${object_target} PUBLIC ${ZOLVA_SOURCE_ROOT})
  target_link_libraries(${object_target} PUBLIC ${ARG_DEPENDS} Threads::Threads)

  set(library_depends "")
  foreach(dependency IN LISTS ARG_DEPENDS)
    set(twin "")
    if(TARGET ${dependency})
      get_target_property(twin ${dependency} ZOLVA_SHARED_LIBRARY)
    endif()
    if(twin)
      list(APPEND library_depends ${twin})
    elseif(dependency MATCHES "^Zolva[A-Z][A-Za-z]*$")
      # An area's library; an area declared later (a sub-area is declared before its parent) is found by name.
      list(APPEND library_depends ${dependency}Library)
    else()
      list(APPEND library_depends ${dependency})
    endif()
  endforeach()
  add_library(${shared_target} SHARED $<TARGET_OBJECTS:${object_target}>)
  set_target_properties(${shared_target} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${shared_target} PUBLIC ${ZOLVA_SOURCE_ROOT})
  target_link_libraries(${shared_target} PUBLIC ${library_depends} Threads::Threads)
endfunction()

# zolva_object_closure(<out> <targets>...)
#   Every OBJECT library among the targets and the libraries they link, directly or through others. A target that
#   links an OBJECT library gets its objects only when it links it directly: a binary that must hold all of them
#   (every static registration included) links this list.
function(zolva_object_closure out)
  set(pending ${ARGN})
  set(seen "")
  set(objects "")
  while(pending)
    list(POP_FRONT pending item)
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(type ${item} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      list(APPEND objects ${item})
    endif()
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${objects} PARENT_SCOPE)
endfunction()

# zolva_area(<Name> DIR <folder> [DEPENDS <areas or libraries>...] [extra sources...])
#   Creates the OBJECT library Zolva<Name> and the shared library Zolva<Name>Library. DEPENDS names the other
#   areas (by their target names, Zolva<Name>) and the external libraries the area uses.
function(zolva_area name)
  cmake_parse_arguments(ARG "" "DIR" "DEPENDS" ${ARGN})
  zolva_collect_sources(sources headers ${ARG_DIR})
  if(NOT sources AND NOT ARG_UNPARSED_ARGUMENTS)
    # An area of interfaces only still has its two libraries, so that the areas above it name it like any other.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/Zolva${name}Interfaces.cpp)
    file(CONFIGURE OUTPUT ${sources} CONTENT "// The area ${name} holds interfaces only.\n")
  endif()
  zolva_library(Zolva${name} Zolva${name}Library SOURCES ${sources} ${headers} ${ARG_UNPARSED_ARGUMENTS}
                DEPENDS ${ARG_DEPENDS})
  file(RELATIVE_PATH mirror ${ZOLVA_SOURCE_ROOT} ${ARG_DIR})
  set_target_properties(Zolva${name} PROPERTIES ZOLVA_TESTS_DIR ${mirror})
  set_property(GLOBAL APPEND PROPERTY ZOLVA_AREAS Zolva${name})
endfunction()

# zolva_tests(<Name> [DIR <folder>] [LIBS <libraries>...] [SOURCES <more sources>...] [SHARDS <n>])
#   The GoogleTest executable <target>Tests from every .cpp below <folder>, run by CTest in <n> shards (default
#   4) named "<target>Tests/<k>". For an area, <Name> is the area's name, <target> is Zolva<Name>, the folder
#   defaults to the mirror of the area's folder under tests/ and the executable links the area's library. For
#   anything else (the platform stand-ins) <target> is <Name> and DIR and LIBS are given.
function(zolva_tests name)
  cmake_parse_arguments(ARG "" "DIR;SHARDS" "LIBS;SOURCES" ${ARGN})
  if(TARGET Zolva${name}Library)
    set(target Zolva${name})
    if(NOT ARG_DIR)
      get_target_property(mirror Zolva${name} ZOLVA_TESTS_DIR)
      set(ARG_DIR ${CMAKE_SOURCE_DIR}/tests/${mirror})
    endif()
    list(APPEND ARG_LIBS Zolva${name}Library)
  elseif(ARG_DIR)
    set(target ${name})
  else()
    return() # an area this tree leaves out (its stand-in is missing)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 4)
  endif()
  zolva_collect_sources(sources headers ${ARG_DIR})
  if(NOT sources)
    return()
  endif()
  add_executable(${target}Tests ${sources} ${ARG_SOURCES})
  target_link_libraries(${target}Tests PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${target}Tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set(environment
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1"
    "TSAN_OPTIONS=halt_on_error=1"
    "GTEST_TOTAL_SHARDS=${ARG_SHARDS}")
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}Tests/${shard} COMMAND ${target}Tests)
    set_tests_properties(${target}Tests/${shard} PROPERTIES
      ENVIRONMENT "${environment};GTEST_SHARD_INDEX=${shard}"
      LABELS "${target}")
  endforeach()
endfunction()
