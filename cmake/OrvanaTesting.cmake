# orvana_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <k=v;...>])
#
# One Qt Test executable per unit. Every test runs with the offscreen platform,
# in UTC and the C locale: the executable pins these itself before main()
# (testsupport/PinnedEnvironment.cpp), so it passes when run alone from any shell;
# CTest sets the same environment. ENV adds variables for CTest's run.
# Tests labelled `slow` (over a few seconds: the end-to-end, soak and packaging
# runs) are left out of the developer's loop, `ctest -LE slow`.
set(ORVANA_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/xdg-runtime")
file(MAKE_DIRECTORY "${ORVANA_TEST_RUNTIME_DIR}")
file(CHMOD "${ORVANA_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

if(BUILD_TESTING AND NOT TARGET orvana_test_environment)
  add_library(orvana_test_environment OBJECT "${PROJECT_SOURCE_DIR}/testsupport/PinnedEnvironment.cpp")
  target_compile_definitions(orvana_test_environment
    PRIVATE ORVANA_TEST_RUNTIME_DIR="${ORVANA_TEST_RUNTIME_DIR}")
  # The tests' shared set-up helpers (header-only).
  target_include_directories(orvana_test_environment INTERFACE "${PROJECT_SOURCE_DIR}/testsupport")
endif()

function(orvana_add_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test orvana_test_environment)
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen" "TZ=UTC" "LC_ALL=C" "LANG=C"
          "XDG_RUNTIME_DIR=${ORVANA_TEST_RUNTIME_DIR}")
  list(APPEND env ${T_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()
