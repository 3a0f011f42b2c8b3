# Runs at install time, after the bundle is in place: links <prefix>/bin/zobrin
# to the bundle's executable and installs the desktop entry naming it.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# The executable finds its folder through /proc/self/exe, which resolves the
# link, so it finds its Resources when started from <prefix>/bin too.
file(MAKE_DIRECTORY "${prefix}/bin")
message(STATUS "Installing: ${prefix}/bin/zobrin")
file(CREATE_LINK "../${ZOBRIN_INSTALL_BUNDLE}/bin/zobrin" "${prefix}/bin/zobrin" SYMBOLIC)

# The entry starts the program by its full path (no PATH needed), quoted as
# desktop entries quote an argument with reserved characters.
set(ZOBRIN_EXEC "${CMAKE_INSTALL_PREFIX}/bin/zobrin")
if(ZOBRIN_EXEC MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" ZOBRIN_EXEC "${ZOBRIN_EXEC}")
  string(REPLACE "\\" "\\\\" ZOBRIN_EXEC "${ZOBRIN_EXEC}")
  set(ZOBRIN_EXEC "\"${ZOBRIN_EXEC}\"")
endif()
string(REPLACE "%" "%%" ZOBRIN_EXEC "${ZOBRIN_EXEC}")
configure_file("${ZOBRIN_DESKTOP_TEMPLATE}" "${ZOBRIN_DESKTOP_STAGE}" @ONLY)
file(INSTALL "${ZOBRIN_DESKTOP_STAGE}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
