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
  zolva_build_speed(${object_target} AREA)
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
  zolva_build_speed(${target}Tests TESTS)
  set(environment
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
    # The leak checker leaves dynamic thread-local storage to the thread scan: tracking it itself, it read the
    # storage of libraries a bundle loaded and crashed at exit in some builds.
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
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

# Build speed: unity batches (ZOLVA_UNITY_BUILD) and precompiled headers (ZOLVA_PRECOMPILE_HEADERS).
#   zolva_build_speed(<target> AREA|TESTS) marks a target (zolva_library and zolva_tests mark theirs);
#   zolva_finish_build_speed(), called once at the end of the top-level CMakeLists.txt when every target and its
#   options exist, sets them up by rules, so that moving, adding or renaming files needs no change here:
#   - A unity build compiles up to ZOLVA_UNITY_BATCH_SIZE source files of a target as one translation unit.
#     ZolvaUnityBatches.py reads each file for the names it declares at namespace scope (unnamed namespaces,
#     statics, constants, using-declarations) and puts it in a batch where no other file declares one of them:
#     such files would clash, or one would call the other's overload. Never batched (SKIP_UNITY_BUILD_INCLUSION):
#     a file that defines a macro (it would reach the files after it), a file with compile options of its own (an
#     instruction-set variant, generated code) and a file that several targets of one folder share. The static
#     registrations at the end of the files are specialisations of a class template's member, unique per class,
#     so a batch keeps them all, and every object of an OBJECT library still reaches every binary that links it.
#     With the option on, editing a source configures again, so that the batches follow the files' names.
#   - The precompiled headers hold the standard library, and for the test executables GoogleTest. They are built
#     once for each kind of target (areas, test executables) and set of compile options, by a target of their own
#     (zolva_precompiled_headers_donor), and reused (REUSE_FROM) by every target of that kind and options: a header
#     precompiled with other options or macros would be refused. A file with compile options of its own compiles
#     without them.
function(zolva_build_speed target kind)
  set_property(GLOBAL APPEND PROPERTY ZOLVA_BUILD_SPEED_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY ZOLVA_BUILD_SPEED_KIND ${kind})
endfunction()

# zolva_build_speed_below(<folder> <kind>)
#   Marks, like zolva_build_speed, every library declared in <folder> and the folders below it (the platform
#   stand-ins), so that a stand-in or a library added to one needs no line of its own. Executables there are left
#   as they are: a precompiled header for executables of that kind would cost more than their few files.
function(zolva_build_speed_below dir kind)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      zolva_build_speed(${target} ${kind})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    zolva_build_speed_below(${subdirectory} ${kind})
  endforeach()
endfunction()

# The standard headers that most files include, directly or through ours (measured with ninja -t deps). Not
# <iostream>: it would give every file of the areas a static initialiser. Not the framework's own headers: each is a
# few kilobytes, and in every file's precompiled headers they would hide a missing include or dependency.
set(ZOLVA_PCH_STANDARD_HEADERS
  <algorithm> <array> <atomic> <bitset> <chrono> <climits> <cmath> <complex> <condition_variable> <cstddef>
  <cstdint> <cstdio> <cstdlib> <cstring> <deque> <functional> <limits> <list> <map> <memory> <mutex> <new>
  <optional> <set> <sstream> <string> <string_view> <thread> <type_traits> <unordered_map> <utility> <variant>
  <vector>)
set(ZOLVA_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# zolva_precompiled_headers_donor(<out> <kind> <target type> <compile options>)
#   A target of its own that only builds the precompiled headers for the targets of one kind (AREA or TESTS), type
#   and set of compile options; its name goes to <out>. It has the least that every such target has: no compile
#   definitions of its own (GCC refuses a precompiled header built with a macro that the user lacks, and ignores
#   the user's macros that the headers do not mention), and, for the test executables, GoogleTest's. An OBJECT
#   library for the areas (-fPIC), an executable (never built by default) for the test executables (-fPIE).
function(zolva_precompiled_headers_donor out kind type options)
  get_property(count GLOBAL PROPERTY ZOLVA_PRECOMPILED_HEADERS_DONORS)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR next "${count} + 1")
  set_property(GLOBAL PROPERTY ZOLVA_PRECOMPILED_HEADERS_DONORS ${next})
  set(donor ZolvaPrecompiledHeaders${kind}${count})
  set(source ${CMAKE_BINARY_DIR}/ZolvaPrecompiledHeaders.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Only builds the precompiled headers that the areas and the test executables share.\nint main() { return 0; }\n")
  endif()
  if(type STREQUAL "EXECUTABLE")
    add_executable(${donor} EXCLUDE_FROM_ALL ${source})
  else()
    add_library(${donor} OBJECT EXCLUDE_FROM_ALL ${source})
  endif()
  if(options)
    target_compile_options(${donor} PRIVATE ${options})
  endif()
  set(headers ${ZOLVA_PCH_STANDARD_HEADERS})
  if(kind STREQUAL "TESTS")
    list(APPEND headers ${ZOLVA_PCH_TEST_HEADERS})
    target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock Threads::Threads)
  endif()
  list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM headers APPEND ">")
  target_precompile_headers(${donor} PRIVATE ${headers})
  set(${out} ${donor} PARENT_SCOPE)
endfunction()

function(zolva_finish_build_speed)
  get_property(targets GLOBAL PROPERTY ZOLVA_BUILD_SPEED_TARGETS)
  set(listing "")
  set(shared "")
  set(all_sources "")
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(c|cpp|cxx|cc)$")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${target_dir})
      get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      get_source_file_property(flags ${source} TARGET_DIRECTORY ${target} COMPILE_FLAGS)
      get_source_file_property(definitions ${source} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
      if(options OR flags OR definitions)
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
        continue()
      endif()
      if(path MATCHES "\\.c$")
        continue() # C files compile on their own
      endif()
      # A source that several targets of one folder share has one set of properties for all: it stays alone.
      string(MAKE_C_IDENTIFIER "${target_dir}/${path}" key)
      if(DEFINED users_${key})
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
        list(APPEND shared "${users_${key}}\t${ZOLVA_UNITY_BATCH_SIZE}\t${path}")
        continue()
      endif()
      set(users_${key} ${target})
      list(APPEND listing "${target}\t${ZOLVA_UNITY_BATCH_SIZE}\t${path}")
      list(APPEND all_sources ${path})
    endforeach()
  endforeach()
  foreach(entry IN LISTS shared)
    list(REMOVE_ITEM listing "${entry}")
  endforeach()

  if(ZOLVA_UNITY_BUILD)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(batches_in ${CMAKE_BINARY_DIR}/ZolvaUnitySources.txt)
    set(batches_out ${CMAKE_BINARY_DIR}/ZolvaUnityBatches.cmake)
    list(JOIN listing "\n" listing_text)
    file(WRITE ${batches_in} "${listing_text}\n")
    execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/ZolvaUnityBatches.py ${batches_in}
                            ${batches_out}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "Could not put the sources into unity batches")
    endif()
    include(${batches_out})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${all_sources} ${PROJECT_SOURCE_DIR}/cmake/ZolvaUnityBatches.py)
    foreach(target IN LISTS targets)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
      # GCC takes a batched file for a header, and so warns for every test of a fixture in an unnamed namespace
      # (TEST_F's class is global); the build of every file on its own keeps the warning.
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
    endforeach()
  endif()

  if(ZOLVA_PRECOMPILE_HEADERS)
    foreach(target IN LISTS targets)
      get_target_property(kind ${target} ZOLVA_BUILD_SPEED_KIND)
      get_target_property(type ${target} TYPE)
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(NOT options)
        set(options "")
      endif()
      # Libraries of every type compile alike (position-independent code); executables do not.
      if(NOT type STREQUAL "EXECUTABLE")
        set(type LIBRARY)
      endif()
      string(MAKE_C_IDENTIFIER "${kind}_${type}_${options}" key)
      if(NOT DEFINED donor_${key})
        zolva_precompiled_headers_donor(donor_${key} ${kind} ${type} "${options}")
      endif()
      target_precompile_headers(${target} REUSE_FROM ${donor_${key}})
    endforeach()
  endif()
endfunction()
