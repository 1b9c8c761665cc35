# GoogleTest from the Debian source package, built with whichever toolchain is active.
set(OMBRELIS_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${OMBRELIS_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

enable_testing()

if(WIN32)
  # Windows test programs run under Wine, in a prefix that belongs to this build tree.
  set(OMBRELIS_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-exec.in ${CMAKE_BINARY_DIR}/wine-exec @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-exec)
  if(OMBRELIS_RUN_TESTS)
    add_test(NAME wine.prefix COMMAND ${CMAKE_BINARY_DIR}/wine-exec --start)
    add_test(NAME wine.stop COMMAND ${CMAKE_BINARY_DIR}/wine-exec --stop)
    set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine)
    set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
  endif()
endif()

# ombrelis_add_test(<name> SOURCES ... [LIBS ...] [WORKDIR dir] [SENDMAIL dll-target])
# One GoogleTest executable registered as one ctest test; under the Windows toolchain it runs
# through Wine and needs the prefix fixture. Windows test programs get a folder of their own
# with a SendMail_Lib.dll beside them (the real library unless SENDMAIL names a double), since
# anything that links the platform's mail seam imports it.
function(ombrelis_add_test name)
  cmake_parse_arguments(T "" "WORKDIR;SENDMAIL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  if(WIN32)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                             ${CMAKE_CURRENT_BINARY_DIR}/${name})
    if(NOT T_SENDMAIL)
      set(T_SENDMAIL SendMail_Lib)
    endif()
    if(COMMAND ombrelis_use_sendmail)
      ombrelis_use_sendmail(${name} ${T_SENDMAIL})
    endif()
  endif()
  if(NOT OMBRELIS_RUN_TESTS)
    return()
  endif()
  if(NOT T_WORKDIR)
    set(T_WORKDIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${T_WORKDIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(WIN32)
    # All Wine programs share one desktop, whose focus and foreground window each window test
    # relies on: they take turns, while the native suites run beside them.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS wine
                                            RESOURCE_LOCK wine_desktop)
  else()
    set_tests_properties(${name} PROPERTIES LABELS native)
  endif()
endfunction()
