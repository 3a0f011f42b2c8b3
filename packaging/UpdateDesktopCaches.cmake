# Runs at install time, after the desktop entry and the MIME type are in
# place: rebuilds the prefix's MIME database and the desktop entries' MIME
# cache, so the desktop knows .zobrin files and opens them with Zobrin without
# a new login. Skipped where the tools are not installed, and for a staged
# install (DESTDIR), whose caches are the business of whoever deploys it.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

function(zobrin_update_cache tool folder)
  find_program(program "${tool}" NO_CACHE)
  if(NOT program)
    return()
  endif()
  message(STATUS "Updating: ${folder}")
  execute_process(COMMAND "${program}" "${folder}" RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(WARNING "${tool} ${folder} failed (${result}); the desktop may not know .zobrin files until it runs")
  endif()
endfunction()

zobrin_update_cache(update-mime-database "${CMAKE_INSTALL_PREFIX}/share/mime")
zobrin_update_cache(update-desktop-database "${CMAKE_INSTALL_PREFIX}/share/applications")
