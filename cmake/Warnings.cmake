# The warnings our own sources are held to, set per target. Sources that the
# build generates (moc, rcc, uic) get none: they are not ours to fix. Qt's and
# the connector's headers come in as system headers and stay quiet.
option(FAXORDERS_WERROR "Treat warnings in our own sources as errors" OFF)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(FAXORDERS_WARNING_OPTIONS
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-qual -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations
    -Wno-missing-field-initializers)
  if(FAXORDERS_WERROR)
    list(APPEND FAXORDERS_WARNING_OPTIONS -Werror)
  endif()
elseif(MSVC)
  set(FAXORDERS_WARNING_OPTIONS /W4 /permissive-)
  if(FAXORDERS_WERROR)
    list(APPEND FAXORDERS_WARNING_OPTIONS /WX)
  endif()
endif()

# faxorders_warnings(target): the warning options on each C/C++ source the
# target lists (not on what the build generates for it).
function(faxorders_warnings target)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported OR NOT type MATCHES "EXECUTABLE|LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(ours)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(c|cc|cpp|cxx)$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE full)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${full} NORMALIZE generated)
    if(NOT generated)
      list(APPEND ours ${full})
    endif()
  endforeach()
  foreach(source IN LISTS ours)
    # A source shared by several targets of one folder gets the options once.
    get_property(options SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY COMPILE_OPTIONS)
    if(NOT options MATCHES "^[-/]W")
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${FAXORDERS_WARNING_OPTIONS})
    endif()
  endforeach()
endfunction()

# faxorders_warnings_below(dir): faxorders_warnings on every target defined in
# dir and the folders below it, so a new target is covered without a line of its own.
function(faxorders_warnings_below dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    faxorders_warnings(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    faxorders_warnings_below(${subdir})
  endforeach()
endfunction()
