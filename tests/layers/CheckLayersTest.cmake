# Runs CheckLayers.cmake on small made trees: one that holds its layers and
# one per way of breaking them, each with the message it must give.
#   cmake -DCHECKER=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(table "platform:\nplatform/qt: platform\nmap: platform\napp: map platform\napp/qt: app map platform platform/qt\n")

# case name | files as path=text pairs separated by ^ | table | expected regex ("" = passes)
set(cases
  "holds|map/MapFile.cpp=#include \"map/MapFile.h\"\n#include \"platform/Files.h\"^app/qt/W.cpp=#include \"platform/qt/QtHost.h\"\n#include \"app/Program.h\"^app/A.cpp=#include <GL/gl.h>\n#include \"GL/glu.h\"\n#include \"Local.h\"^build/CMakeCache.txt=^build/gen/X.cpp=#include \"app/qt/W.h\"|${table}|"
  "upward include|map/MapFile.cpp=#include \"map/MapFile.h\"\n  #  include \"app/Program.h\"|${table}|map/MapFile.cpp: includes \"app/Program.h\", but map may not include app"
  "core includes a Qt host|app/StartUp.cpp=#include \"platform/qt/QtHost.h\"|${table}|app/StartUp.cpp: includes \"platform/qt/QtHost.h\", but app may not include platform/qt"
  "folder without a line|views/Plan.h=#include \"map/MapFile.h\"|${table}|views/Plan.h: folder views has no line in the table"
  "circle in the table|map/M.cpp=|platform: map\nmap: platform\napp: map platform\n|table: a circle among platform map"
  "kept header not reached|map/M.cpp=#include \"platform/Files.h\"^platform/Files.h=#include \"platform/Result.h\"^platform/Result.h=^platform/Host.h=|platform:\nmap: platform !platform/Host.h\n|"
  "kept header included|map/M.cpp=#include \"platform/Host.h\"^platform/Host.h=|platform:\nmap: platform !platform/Host.h\n|map/M.cpp: reaches \"platform/Host.h\", but map is kept from it"
  "kept header reached through others|map/M.h=#include \"map/N.h\"^map/N.h=#include \"platform/Dialog.h\"^platform/Dialog.h=#include \"platform/Host.h\"^platform/Host.h=|platform:\nmap: platform !platform/Host.h\n|map/M.h: reaches \"platform/Host.h\" (through map/N.h, platform/Dialog.h), but map is kept from it"
  "kept header that is no file|map/M.cpp=|platform:\nmap: platform !platform/Gone.h\n|table: map is kept from platform/Gone.h, which is no file of the tree"
  "allowed folder without a line|map/M.cpp=|platform:\nmap: platform gl\n|table: map may include gl, which has no line"
)

set(failures "")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 files)
  list(GET fields 2 case_table)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 3)
    list(GET fields 3 expected)
  endif()
  math(EXPR n "${n} + 1")
  set(tree "${WORK}/case${n}")
  file(REMOVE_RECURSE "${tree}")
  string(REPLACE "^" ";" files "${files}")
  foreach(entry IN LISTS files)
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} path)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${entry}" ${start} -1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${tree}/${path}" "${text}\n")
  endforeach()
  string(REPLACE "\\n" "\n" case_table "${case_table}")
  file(WRITE "${tree}.txt" "${case_table}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DTABLE=${tree}.txt -P ${CHECKER}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" " " said "${out}${err}")
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      string(APPEND failures "${name}: refused a tree that holds its layers: ${said}\n")
    endif()
  else()
    if(rc EQUAL 0)
      string(APPEND failures "${name}: passed, expected a refusal\n")
    else()
      string(FIND "${out}${err}" "${expected}" at)
      if(at EQUAL -1)
        string(APPEND failures "${name}: refused without saying \"${expected}\": ${said}\n")
      endif()
    endif()
  endif()
endforeach()

if(failures)
  message(NOTICE "${failures}")
  message(FATAL_ERROR "The layer check gave wrong answers")
endif()
message(STATUS "${n} cases")
