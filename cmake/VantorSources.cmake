# Sources are picked up by folder so that a new file pair needs no build edit.
function(vantor_collect_sources out)
  set(found)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND found ${folder_sources})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
