# Fails unless every tree in TREES has been configured with its tests.
foreach(tree IN LISTS TREES)
  if(NOT EXISTS "${tree}/CTestTestfile.cmake")
    message(FATAL_ERROR "${tree} holds no tests: configure and build its preset first")
  endif()
endforeach()
