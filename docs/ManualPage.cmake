# Builds a manual page from its source docs/<page>.1.in, at build time:
#   @OPTIONS@       alone on a line: the OPTIONS entries that COMMAND writes
#                   from its option table (COMMAND --manual-options)
#   @INCLUDE name@  alone on a line: the file docs/<name>, a section that
#                   two pages share
#   @VERSION@       the project's version
#   @EXAMPLES@      the folder where the package installs the examples
# Writes OUTPUT, and OUTPUT.gz compressed as Debian has manual pages
# (gzip -9n: the same bytes for the same page).
#
#   cmake -DSOURCE=docs/p.1.in -DOUTPUT=build/docs/p.1 -DVERSION=1.0 -DEXAMPLES=/usr/...
#         -DGZIP=/usr/bin/gzip [-DCOMMAND=build/p] -P docs/ManualPage.cmake

cmake_minimum_required(VERSION 3.20)

foreach(variable SOURCE OUTPUT VERSION EXAMPLES GZIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ManualPage.cmake needs -D${variable}=...")
  endif()
endforeach()

file(READ "${SOURCE}" page)
if(DEFINED COMMAND)
  execute_process(COMMAND "${COMMAND}" --manual-options
                  OUTPUT_VARIABLE options RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR options STREQUAL "")
    message(FATAL_ERROR "${COMMAND} --manual-options ended with ${status}")
  endif()
  string(REPLACE "@OPTIONS@\n" "${options}" page "${page}")
endif()

get_filename_component(folder "${SOURCE}" DIRECTORY)
while(page MATCHES "@INCLUDE ([A-Za-z]+\\.roff)@\n")
  set(name "${CMAKE_MATCH_1}")
  file(READ "${folder}/${name}" shared)
  string(REPLACE "@INCLUDE ${name}@\n" "${shared}" page "${page}")
endwhile()
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@EXAMPLES@" "${EXAMPLES}" page "${page}")
if(page MATCHES "@[A-Z]+[ @]")
  message(FATAL_ERROR "${SOURCE}: a mark left unreplaced: ${CMAKE_MATCH_0}")
endif()

file(WRITE "${OUTPUT}" "${page}")
execute_process(COMMAND "${GZIP}" -9nc "${OUTPUT}" OUTPUT_FILE "${OUTPUT}.gz"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GZIP} could not compress ${OUTPUT}")
endif()
