# Each folder of Engine/ is one static library, engine_<folder>, so that a
# module builds and tests without the modules it does not use.
#
# A module's include root holds only its own folders (as Engine/<Folder>,
# links into the source tree), so an engine file can reach the headers of
# its module and of the modules it depends on, and never the game's.
#
# Component and asset types register themselves from static initialisers, so
# programs link these libraries whole (teatime_link_whole), or the linker
# would drop registrations that nothing references by name.

function(teatime_engine_module name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;LIBS" ${ARGN})
  string(TOLOWER "${name}" lower)
  set(target engine_${lower})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS ${name})
  endif()
  set(sources "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
  endforeach()

  set(include_root "${PROJECT_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${include_root}/Engine")
  foreach(folder IN LISTS ARG_FOLDERS)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
      file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" "${include_root}/Engine/${folder}" SYMBOLIC)
    endif()
  endforeach()

  set(closure "")
  foreach(dep IN LISTS ARG_DEPS)
    string(TOLOWER "${dep}" dep_lower)
    get_property(dep_closure GLOBAL PROPERTY TEATIME_CLOSURE_engine_${dep_lower})
    list(APPEND closure ${dep_closure} engine_${dep_lower})
  endforeach()
  list(REMOVE_DUPLICATES closure)

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${include_root}")
    target_link_libraries(${target} PUBLIC ${closure} ${ARG_LIBS})
    set_property(GLOBAL APPEND PROPERTY TEATIME_STATIC_TARGETS ${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${include_root}")
    target_link_libraries(${target} INTERFACE ${closure} ${ARG_LIBS})
  endif()
  set_property(GLOBAL PROPERTY TEATIME_CLOSURE_${target} ${closure})
  set_property(GLOBAL APPEND PROPERTY TEATIME_ENGINE_MODULES ${target})
endfunction()

# Links `target` against `libs` and everything they need, each static one whole.
function(teatime_link_whole target)
  set(all "")
  foreach(lib IN LISTS ARGN)
    get_property(closure GLOBAL PROPERTY TEATIME_CLOSURE_${lib})
    list(APPEND all ${closure} ${lib})
  endforeach()
  list(REMOVE_DUPLICATES all)
  get_property(static_targets GLOBAL PROPERTY TEATIME_STATIC_TARGETS)
  set(whole "")
  foreach(lib IN LISTS all)
    if(lib IN_LIST static_targets)
      list(APPEND whole "$<TARGET_FILE:${lib}>")
    endif()
  endforeach()
  if(whole)
    target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${whole} "-Wl,--no-whole-archive")
  endif()
  target_link_libraries(${target} PRIVATE ${all})
endfunction()

# One GoogleTest program per test folder, linked with the given libraries.
function(teatime_test_folder dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/Tests" "${dir}")
  string(REPLACE "/" "_" exe "${rel}")
  string(TOLOWER "test_${exe}" exe)
  add_executable(${exe} ${sources})
  teatime_link_whole(${exe} ${ARG_LIBS})
  target_link_libraries(${exe} PRIVATE test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "TEATIME_CONTENT=${PROJECT_SOURCE_DIR}/Content;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()
