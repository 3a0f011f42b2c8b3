# cmake -DSOURCE_DIR=<src> -DFOLDERS=<folder;folder;...> -P CheckIncludes.cmake
#
# Every file under SOURCE_DIR belongs to the longest folder of FOLDERS that
# holds it. A file may include headers of its own folder and of folders
# earlier in FOLDERS, never of a later one, so no two folders include each
# other and the order of FOLDERS is the library graph.
list(LENGTH FOLDERS folderCount)

# The index in FOLDERS of the folder that holds a path; -1 for none.
function(owning_folder path result)
  set(best -1)
  set(bestLength 0)
  set(index 0)
  foreach(folder IN LISTS FOLDERS)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER bestLength)
      set(best ${index})
      set(bestLength ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${result} ${best} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(problems "")
foreach(file IN LISTS files)
  owning_folder("${file}" own)
  if(own EQUAL -1)
    continue()  # start-up code beside the folders
  endif()
  list(GET FOLDERS ${own} ownName)
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # generated or system-style headers found on the include path
    endif()
    owning_folder("${header}" target)
    if(target EQUAL -1)
      continue()
    endif()
    if(target GREATER own)
      list(GET FOLDERS ${target} targetName)
      string(APPEND problems "  ${file} (${ownName}) includes ${header} (${targetName}, a later folder)\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the folder order:\n${problems}")
endif()
list(LENGTH files fileCount)
message(STATUS "${fileCount} files include only their own and earlier folders")
