# One library per source folder: every .cpp of the folder, public includes from the
# repository root so headers are included by their path ("base/PAL/...").
function(lumora_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${LUMORA_UNITY} UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# A test program per test folder, registered with CTest. REGISTER names the class
# registration functions its main calls, in start-up order; ENVIRONMENT holds VAR=value
# settings every test of the program runs with; SERIAL is a GoogleTest filter of the tests
# that CTest runs alone (a scripted player's timed taps and snapshots miss on a loaded machine).
function(lumora_test name)
  cmake_parse_arguments(ARG "" "SERIAL" "DEPS;REGISTER;ENVIRONMENT" ${ARGN})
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
  if(ARG_SERIAL)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_SERIAL}" PROPERTIES ${properties})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_SERIAL}" TEST_LIST ${name}_SERIAL_TESTS
      PROPERTIES ${properties} RUN_SERIAL TRUE)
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
endfunction()
