# cmake -DSOURCE_DIR=<src> -DFOLDERS=<folder;folder;...> -P CheckIncludes.cmake
#
# Every file under SOURCE_DIR belongs to the longest folder of FOLDERS that
# holds it. A file may include headers of its own folder and of folders
# earlier in FOLDERS, never of a later one, so no two folders include each
# other and the order of FOLDERS is the library graph. A folder nested in
# another follows it in the order with its siblings, so a top-level folder and
# all it holds are one stretch of the graph. And a library names in its DEPS
# every library whose headers it includes, so it links what it uses without
# leaning on what another library happens to link. Only the platform layer
# includes the operating system's own headers.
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

set(problems "")

# A nested folder comes after its parent, and nothing of another tree stands
# between them.
set(index 0)
foreach(folder IN LISTS FOLDERS)
  string(FIND "${folder}" "/" slash REVERSE)
  if(NOT slash EQUAL -1)
    string(SUBSTRING "${folder}" 0 ${slash} parent)
    list(FIND FOLDERS "${parent}" parentIndex)
    if(parentIndex EQUAL -1 OR parentIndex GREATER index)
      string(APPEND problems "  ${folder} does not follow its folder ${parent}\n")
    else()
      math(EXPR first "${parentIndex} + 1")
      foreach(between RANGE ${first} ${index})
        list(GET FOLDERS ${between} betweenName)
        string(FIND "${betweenName}/" "${parent}/" at)
        if(NOT at EQUAL 0)
          string(APPEND problems "  ${betweenName} stands between ${parent} and ${folder}\n")
        endif()
      endforeach()
    endif()
  endif()
  math(EXPR index "${index} + 1")
endforeach()

# Each folder's library (zobrin_add_library(<name>) makes zob_<name>; a
# folder that adds its sources to another folder's library names it in
# target_sources) and, by library, the libraries its DEPS name.
set(index 0)
foreach(folder IN LISTS FOLDERS)
  set(library_${index} "")
  if(EXISTS "${SOURCE_DIR}/${folder}/CMakeLists.txt")
    file(READ "${SOURCE_DIR}/${folder}/CMakeLists.txt" listing)
    string(REGEX REPLACE "#[^\n]*" "" listing "${listing}")
    if(listing MATCHES "zobrin_add_library\\([ \t\n]*([A-Za-z0-9_]+)([^)]*)\\)")
      set(library "zob_${CMAKE_MATCH_1}")
      set(library_${index} "${library}")
      set(call "${CMAKE_MATCH_2}")
      if(call MATCHES "DEPS([^)]*)$")
        string(REGEX MATCHALL "[A-Za-z0-9_:]+" deps_${library} "${CMAKE_MATCH_1}")
      endif()
    elseif(listing MATCHES "target_sources\\([ \t\n]*([A-Za-z0-9_]+)")
      set(library_${index} "${CMAKE_MATCH_1}")
    endif()
  endif()
  math(EXPR index "${index} + 1")
endforeach()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file IN LISTS files)
  owning_folder("${file}" own)
  if(own EQUAL -1)
    continue()  # start-up code beside the folders
  endif()
  list(GET FOLDERS ${own} ownName)
  # The operating system's own headers are the platform layer's alone.
  string(FIND "${ownName}/" "platform/" inPlatform)
  if(NOT inPlatform EQUAL 0)
    file(STRINGS "${SOURCE_DIR}/${file}" systemIncludes
         REGEX "^[ \t]*#[ \t]*include[ \t]+<(unistd|fcntl|csignal|signal|pwd|grp|dirent|dlfcn|poll|termios|pthread|spawn|sys/[^>]+|arpa/[^>]+|netinet/[^>]+)(\\.h)?>")
    foreach(line IN LISTS systemIncludes)
      string(STRIP "${line}" line)
      string(APPEND problems "  ${file} (${ownName}) includes a system header outside src/platform: ${line}\n")
    endforeach()
  endif()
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
    list(GET FOLDERS ${target} targetName)
    if(target GREATER own)
      string(APPEND problems "  ${file} (${ownName}) includes ${header} (${targetName}, a later folder)\n")
    elseif(library_${target} AND NOT library_${target} STREQUAL library_${own})
      list(FIND deps_${library_${own}} "${library_${target}}" named)
      if(named EQUAL -1)
        string(APPEND problems "  ${file} (${ownName}) includes ${header}: ${library_${own}} does not name ${library_${target}} in its DEPS\n")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the folder order:\n${problems}")
endif()
list(LENGTH files fileCount)
message(STATUS "${fileCount} files include only their own and earlier folders")
