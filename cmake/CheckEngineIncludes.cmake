# Fails when a file under Engine/ includes a header of the game, the app or
# the tests. The include roots already refuse such a header where it is
# compiled; this also catches relative paths and headers no build compiles.
#   cmake -DROOT=<repository> -P cmake/CheckEngineIncludes.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT (the repository folder) is not set")
endif()

file(GLOB_RECURSE engine_files "${ROOT}/Engine/*.h" "${ROOT}/Engine/*.hpp" "${ROOT}/Engine/*.inl" "${ROOT}/Engine/*.cpp")
set(found "")
foreach(path IN LISTS engine_files)
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./|\\./)*(Scripts|App|Tests)/")
      file(RELATIVE_PATH relative "${ROOT}" "${path}")
      string(STRIP "${line}" line)
      list(APPEND found "${relative}: ${line}")
    endif()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n  " listing)
  message(FATAL_ERROR "The engine includes headers from outside Engine/:\n  ${listing}")
endif()
list(LENGTH engine_files count)
message(STATUS "${count} engine files include only engine headers")
