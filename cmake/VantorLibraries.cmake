# One static library per folder of the program, linking only the libraries of the folders it may call:
#
#   vantor_library(model_dates FOLDER model/dates DEPENDS vantor_foundation_data vantor_foundation_text)
#
# makes vantor_model_dates from the sources of model/dates/ (not of its sub-folders, which have
# libraries of their own). RECURSE takes the sub-folders' sources too, for a folder that is one library
# whole. Sources are picked up by folder, so that a new file pair needs no build edit.
#
# Each library's folder and dependencies are written to the build folder's layers.txt, which the
# "layers" test (cmake/VantorCheckLayers.cmake) reads to check that no file includes a header of a folder
# its library does not depend on, and that no two libraries depend on each other.

function(vantor_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RECURSE" "FOLDER" "DEPENDS;EXCLUDE")
  if(arg_UNPARSED_ARGUMENTS OR NOT DEFINED arg_FOLDER)
    message(FATAL_ERROR "vantor_library: a name, FOLDER, and optionally RECURSE, DEPENDS and EXCLUDE: ${ARGV}")
  endif()
  set(folder "${PROJECT_SOURCE_DIR}/${arg_FOLDER}")
  if(arg_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  endif()
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources "${folder}/${excluded}")
  endforeach()

  set(target "vantor_${name}")
  if(sources)
    vantor_batch_sources(sources ${target} ${sources})
    add_library(${target} STATIC ${sources})
    vantor_batch_options(${target})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} ${scope} ${arg_DEPENDS})

  set(recurse "")
  if(arg_RECURSE)
    set(recurse " recurse")
  endif()
  # An excluded file belongs to a target of its own, such as the program that links everything.
  set(except "")
  if(arg_EXCLUDE)
    list(JOIN arg_EXCLUDE "," excluded)
    set(except " except ${excluded}")
  endif()
  list(JOIN arg_DEPENDS " " depends)
  set_property(GLOBAL APPEND_STRING PROPERTY VANTOR_LAYERS "${target} ${arg_FOLDER}${recurse}${except}: ${depends}\n")
endfunction()

# Writes layers.txt and registers the test that reads it.
function(vantor_layers_test)
  get_property(layers GLOBAL PROPERTY VANTOR_LAYERS)
  set(file "${PROJECT_BINARY_DIR}/layers.txt")
  file(WRITE "${file}.tmp" "${layers}")
  file(COPY_FILE "${file}.tmp" "${file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${file}.tmp")
  add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DLAYERS=${file} -DTOP=${PROJECT_SOURCE_DIR}
    -P ${PROJECT_SOURCE_DIR}/cmake/VantorCheckLayers.cmake)
endfunction()
