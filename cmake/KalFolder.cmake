# One folder, two libraries: NAME_core (pure logic: Qt Core/Gui at most, no widgets)
# from core/*.cpp, and NAME (windows) from the other *.cpp, sub-folders included.
# Tests: tests/core/*.cpp run without an application object; tests/ui/*.cpp run on Qt's
# offscreen platform (1280 x 800).
#
# Headers are named from the repository root ("tour/core/x.h"); that include path comes
# with platform_core, which every library links. What a folder may use is what it links:
# a core library links no widgets, so a widget header does not compile there.
#
# kal_folder(NAME [CORE_LIBS ...] [UI_LIBS ...])
function(kal_folder name)
  cmake_parse_arguments(K "" "" "CORE_LIBS;UI_LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  file(GLOB core_src CONFIGURE_DEPENDS ${dir}/core/*.cpp ${dir}/core/*.h)
  if(core_src)
    add_library(${name}_core STATIC ${core_src})
    target_link_libraries(${name}_core PUBLIC platform_core ${K_CORE_LIBS})
    set(has_core TRUE)
  endif()

  # Windows may keep their parts in sub-folders (editor/pages/...).
  file(GLOB_RECURSE ui_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER ui_src EXCLUDE REGEX "^${dir}/(app|core|tests|fuzz)/")
  if(ui_src)
    add_library(${name} STATIC ${ui_src})
    target_link_libraries(${name} PUBLIC platform_ui ${K_UI_LIBS})
    if(has_core)
      target_link_libraries(${name} PUBLIC ${name}_core)
    endif()
    set(has_ui TRUE)
  endif()

  if(NOT BUILD_TESTING)
    return()
  endif()

  file(GLOB core_tests CONFIGURE_DEPENDS ${dir}/tests/core/*.cpp)
  if(core_tests AND has_core)
    add_executable(${name}_core_tests ${core_tests})
    target_link_libraries(${name}_core_tests PRIVATE ${name}_core kal_testsupport_core GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}_core_tests DISCOVERY_MODE PRE_TEST)
  endif()

  file(GLOB ui_tests CONFIGURE_DEPENDS ${dir}/tests/ui/*.cpp)
  if(ui_tests AND has_ui)
    add_executable(${name}_ui_tests ${ui_tests})
    target_link_libraries(${name}_ui_tests PRIVATE ${name} kal_testsupport_ui Qt6::Test Qt6::Network GTest::gmock)
    gtest_discover_tests(${name}_ui_tests DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# Links kal_warnings and kal_sanitize into every library and executable made in `dir`
# and below, so that no target of ours is built without them.
function(kal_use_build_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${t} PRIVATE kal_warnings kal_sanitize)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    kal_use_build_options(${d})
  endforeach()
endfunction()
