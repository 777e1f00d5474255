# Runs one CLI test's command (every argument after this script's name) and fails unless the
# command exited with EXIT (default 0), printed something PASS matches, and no sanitizer reported
# anything. A matched line alone would pass a command that crashed or leaked after printing it.
#
#   cmake -DPASS=REGEX [-DEXIT=CODE] -P cli_check.cmake COMMAND [ARG...]
set(command)
set(take OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(take)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" MATCHES "cli_check\\.cmake$")
    set(take ON)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "cli_check: no command given")
endif()
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)

# A signal shows as text ("Segmentation fault", "Child aborted"), never as the number asked for.
if(NOT "${result}" STREQUAL "${EXIT}")
  message(FATAL_ERROR "cli_check: exited with ${result}, expected ${EXIT}")
endif()
if("${out}${err}" MATCHES "(Address|Leak|UndefinedBehavior|Memory|Thread)Sanitizer|runtime error:")
  message(FATAL_ERROR "cli_check: a sanitizer reported: ${CMAKE_MATCH_0}")
endif()
if(NOT "${out}${err}" MATCHES "${PASS}")
  message(FATAL_ERROR "cli_check: the output does not match \"${PASS}\"")
endif()
