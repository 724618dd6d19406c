# Writes the help file: the signature line, then every help source in order.
# cmake -DOUTPUT=<file> -DSOURCES=<a|b|...> -P BuildHelp.cmake
string(REPLACE "|" ";" SOURCES "${SOURCES}")
file(WRITE ${OUTPUT}.part "Tamsorix help 1\n")
foreach(source ${SOURCES})
  file(READ ${source} text)
  file(APPEND ${OUTPUT}.part "${text}\n")
endforeach()
file(RENAME ${OUTPUT}.part ${OUTPUT})
