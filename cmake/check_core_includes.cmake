# Fails when code of a core/ folder (or its tests) includes one of our headers that is
# not core. Core libraries link no widgets, so most such headers do not compile there;
# this catches the ones that would, since every folder shares the root include path.
#
# cmake -DROOT=<source folder> -P check_core_includes.cmake
file(GLOB core_dirs LIST_DIRECTORIES true ${ROOT}/*/core ${ROOT}/*/tests/core)
set(faults "")
foreach(dir IN LISTS core_dirs)
  string(FIND ${dir} "/tests/" in_tests)
  file(GLOB_RECURSE files ${dir}/*.h ${dir}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(header MATCHES "^[^/]+$" OR header MATCHES "(^|/)core/")
        continue()  # beside it, or core
      endif()
      # Core tests may also use the test support that needs no windows and a folder's
      # shared test fixtures.
      if(in_tests GREATER -1 AND header MATCHES "^(platform/testsupport/[a-z_]+\\.h|[a-z_]+/tests/[^/]+)$"
         AND NOT header MATCHES "(scripted_dialogs|recording_desktop)\\.h$")
        continue()
      endif()
      file(RELATIVE_PATH name ${ROOT} ${f})
      list(APPEND faults "${name}: ${header}")
    endforeach()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Core code includes headers that are not core:\n  ${text}")
endif()
