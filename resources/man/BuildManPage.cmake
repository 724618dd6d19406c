# Runs at build time: the manual page of one program, made by help2man from
# the program's own --help and --version, and gzipped.
# In: PROGRAM (the built program), SUMMARY (the text of the page's NAME
# line), SEE_ALSO (pages to name, "name(1)" separated by |), HELP2MAN,
# GZIP, OUTPUT (the .1.gz to write); COMMANDS=ON when every command listed
# under "Commands:" in the help gets a section of the page holding that
# command's own --help.
get_filename_component(name "${PROGRAM}" NAME)
set(include_file "${OUTPUT}.h2m")
set(page "${OUTPUT}.1")

# Text that goes into the page as it is printed: no filling, no requests.
function(verbatim_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

set(include_text "")
if(COMMANDS)
  execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} --help failed (${status})")
  endif()
  if(NOT help MATCHES "\nCommands:\n((  [^\n]*\n)+)")
    message(FATAL_ERROR "${name} --help lists no commands")
  endif()
  string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" commands "\n${CMAKE_MATCH_1}")
  string(APPEND include_text "[COMMANDS]\nEach command answers \\fB\\-\\-help\\fR with its part of this page.\n")
  foreach(command IN LISTS commands)
    string(STRIP "${command}" command)
    execute_process(COMMAND "${PROGRAM}" ${command} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR usage STREQUAL "")
      message(FATAL_ERROR "${name} ${command} --help failed (${status})")
    endif()
    verbatim_roff("${usage}" usage)
    string(APPEND include_text ".SS \"${name} ${command}\"\n${usage}")
  endforeach()
endif()
if(SEE_ALSO)
  string(REPLACE "|" ";" pages "${SEE_ALSO}")
  set(names "")
  foreach(p IN LISTS pages)
    string(REGEX REPLACE "^(.*)\\(([0-9])\\)$" "\\\\fB\\1\\\\fR(\\2)" p "${p}")
    list(APPEND names "${p}")
  endforeach()
  list(JOIN names ", " names)
  string(APPEND include_text "[SEE ALSO]\n${names}\n")
endif()
file(WRITE "${include_file}" "${include_text}")

execute_process(
  COMMAND "${HELP2MAN}" --no-info "--name=${SUMMARY}" "--include=${include_file}" "--output=${page}" "${PROGRAM}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man could not make the page of ${name} (${status})")
endif()
# -n leaves the name and time out of the gzip header, so the same page
# gives the same bytes.
execute_process(COMMAND "${GZIP}" -9nc "${page}" OUTPUT_FILE "${OUTPUT}.part" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on the page of ${name} (${status})")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
file(REMOVE "${page}" "${include_file}")
