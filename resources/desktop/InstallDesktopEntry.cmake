# Runs at install time: writes the desktop entry with the installed program's
# full path (the prefix is known only now) and installs it.
# In: TAMSORIX_DESKTOP_TEMPLATE, TAMSORIX_DESKTOP_WORK, TAMSORIX_BINDIR,
# TAMSORIX_APPLICATIONS_DIR; CMAKE_INSTALL_PREFIX from cmake --install.
if(IS_ABSOLUTE "${TAMSORIX_BINDIR}")
  set(program "${TAMSORIX_BINDIR}/tamsorix")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${TAMSORIX_BINDIR}/tamsorix")
endif()
if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "The install path of tamsorix holds a line break; a desktop entry cannot name it")
endif()

# Exec quotes the program and escapes \ " ` $ inside the quotes and % as %%;
# then, as in every string value, each backslash is doubled.
set(exec "${program}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(TAMSORIX_EXEC "\"${exec}\"")
string(REPLACE "\\" "\\\\" TAMSORIX_TRY_EXEC "${program}")

set(entry "${TAMSORIX_DESKTOP_WORK}/install/tamsorix.desktop")
configure_file("${TAMSORIX_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
if(IS_ABSOLUTE "${TAMSORIX_APPLICATIONS_DIR}")
  set(destination "${TAMSORIX_APPLICATIONS_DIR}")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${TAMSORIX_APPLICATIONS_DIR}")
endif()
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${entry}")
