# One library per source folder: every .cpp of the folder, public includes from the
# repository root so headers are included by their path ("base/PAL/...").
function(lumora_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${LUMORA_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  lumora_record_library(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
endfunction()

# A test program per test folder, registered with CTest. REGISTER names the class
# registration functions its main calls, in start-up order; ENVIRONMENT holds VAR=value
# settings every test of the program runs with; HEAVY is a GoogleTest filter of the tests that
# each hold LUMORA_HEAVY_TEST_CORES of CTest's slots (a scripted player's timed taps and snapshots
# miss on a loaded machine): CTest starts only as many beside the rest as the slots allow, and
# with fewer slots than that runs each alone. Four: two at once on 8 cores, three on 15.
set(LUMORA_HEAVY_TEST_CORES 4 CACHE STRING "CTest slots each heavy test holds")
function(lumora_test name)
  cmake_parse_arguments(ARG "" "HEAVY" "DEPS;REGISTER;ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(LUMORA_TEST_DECLARATIONS "")
  set(LUMORA_TEST_CALLS "")
  foreach(fn registerFoundationClasses ${ARG_REGISTER})
    string(APPEND LUMORA_TEST_DECLARATIONS "void ${fn}();\n")
    string(APPEND LUMORA_TEST_CALLS "    ${fn}();\n")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp @ONLY)
  add_executable(${name} ${sources} ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  # Test files build in batches too: each parses GoogleTest and the foundation once per batch.
  # GCC then sees a fixture in a test file's anonymous namespace as if from a header.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${LUMORA_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # Sanitizer builds run several times slower: their tests take scripts/check's time limit.
  set(properties "")
  if(NOT LUMORA_SANITIZE)
    set(properties TIMEOUT 120)
  endif()
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_HEAVY)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_HEAVY}" PROPERTIES ${properties})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_HEAVY}" TEST_LIST ${name}_HEAVY_TESTS
      PROPERTIES ${properties} PROCESSORS ${LUMORA_HEAVY_TEST_CORES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()

# The generated message classes of the schemas (.proto) of one folder. protoc runs from the
# folder itself, so every schema keeps its bare file name ("CRStateGroup.proto") in the
# registered descriptors and imports its neighbours, and those of the DEPS libraries, by that
# name. Headers are included by path from the build root
# ("base/CoreRender/FileFormats/Effect/proto/CRStateGroup.pb.h").
function(lumora_proto_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(Protobuf 3.21 REQUIRED)
  file(GLOB protos CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.proto)
  set(import_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dep ${ARG_DEPS})
    get_target_property(dep_dirs ${dep} LUMORA_PROTO_DIRS)
    list(APPEND import_dirs ${dep_dirs})
  endforeach()
  list(REMOVE_DUPLICATES import_dirs)
  add_library(${name} STATIC ${protos})
  protobuf_generate(TARGET ${name} LANGUAGE cpp IMPORT_DIRS ${import_dirs})
  # Generated sources share file-scope names: no unity batches.
  set_target_properties(${name} PROPERTIES LUMORA_PROTO_DIRS "${import_dirs}" UNITY_BUILD OFF)
  # Generated code includes its imports by bare name.
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC protobuf::libprotobuf ${ARG_DEPS})
  lumora_record_library(${name} ${ARG_DEPS})
endfunction()

# A library's folder and the libraries it links, for the order check.
function(lumora_record_library name)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY LUMORA_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY LUMORA_LIBRARY_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY LUMORA_LIBRARY_DEPS_${name} ${ARGN})
endfunction()

# Fails the configuration when a library links one that does not come before it in the
# library order: the line of vannic/README.md starting "Library order", steps separated by
# "←", the folders of one step by commas. A folder is one of vannic/framework, or a path
# from the repository root (base/..., vannic/..., apps); a library belongs to the longest
# folder its own lies in, and may link the libraries of that folder and of earlier steps.
function(lumora_check_library_order)
  set(readme ${PROJECT_SOURCE_DIR}/vannic/README.md)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  file(STRINGS ${readme} order REGEX "^Library order" ENCODING UTF-8)
  list(LENGTH order lines)
  if(NOT lines EQUAL 1)
    message(FATAL_ERROR "vannic/README.md needs exactly one line starting \"Library order\"")
  endif()
  string(REGEX REPLACE "^[^:]*:" "" order "${order}")
  string(REPLACE "←" ";" steps "${order}")
  set(step 0)
  set(folders "")
  foreach(names IN LISTS steps)
    string(REPLACE "," ";" names "${names}")
    foreach(folder IN LISTS names)
      string(STRIP "${folder}" folder)
      if(NOT folder MATCHES "^(base|vannic|apps)(/|$)")
        set(folder vannic/framework/${folder})
      endif()
      list(APPEND folders ${folder})
      set(step_of_${folder} ${step})
    endforeach()
    math(EXPR step "${step} + 1")
  endforeach()

  get_property(libraries GLOBAL PROPERTY LUMORA_LIBRARIES)
  set(errors "")
  foreach(library IN LISTS libraries)
    get_property(own GLOBAL PROPERTY LUMORA_LIBRARY_FOLDER_${library})
    set(best "")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}" length)
      string(LENGTH "${best}" best_length)
      if((own STREQUAL folder OR own MATCHES "^${folder}/") AND length GREATER best_length)
        set(best ${folder})
      endif()
    endforeach()
    if(best STREQUAL "")
      list(APPEND errors "${library} (${own}) lies in no folder of the library order")
    endif()
    set(folder_of_${library} ${best})
  endforeach()
  foreach(library IN LISTS libraries)
    if(folder_of_${library} STREQUAL "")
      continue()
    endif()
    get_property(deps GLOBAL PROPERTY LUMORA_LIBRARY_DEPS_${library})
    foreach(dep IN LISTS deps)
      if(NOT dep IN_LIST libraries OR folder_of_${dep} STREQUAL "" OR folder_of_${dep} STREQUAL folder_of_${library})
        continue()
      endif()
      set(own_folder ${folder_of_${library}})
      set(dep_folder ${folder_of_${dep}})
      if(NOT step_of_${dep_folder} LESS step_of_${own_folder})
        list(APPEND errors "${library} (${own_folder}) links ${dep} (${dep_folder}), which does not come before it")
      endif()
    endforeach()
  endforeach()
  if(errors)
    list(JOIN errors "\n  " errors)
    message(FATAL_ERROR "The library order of vannic/README.md is broken:\n  ${errors}")
  endif()
endfunction()
