# Sources are compiled sixteen to a file: most of a file's compile goes to the headers and templates it
# shares with its neighbours, which a batch reads and instantiates once (sixteen optimised sources cost
# two thirds of the same in two batches of eight). A batch includes its sources by
# their path from the checkout's top, so that the compiler cache sees the same text in every checkout,
# and is rewritten only when its list changes. The cost: names in unnamed namespaces must differ
# between the files of one library or test binary.
set(VANTOR_BATCH_SIZE 16 CACHE STRING "The sources compiled as one file; 1 compiles each alone")
# Test files, compiled without optimisation, spend most of their compile on the headers and templates
# they share: 36 of them in one batch cost less than half of the same in batches of 8. Every build of
# tools/test compiles them cold, three times over; a developer's change rebuilds a larger batch.
set(VANTOR_TEST_BATCH_SIZE 32 CACHE STRING "The test sources compiled as one file; 1 compiles each alone")
# A source that leans on what its batch's other sources include or initialise first shows only when it
# is compiled alone: CI compiles these targets so, and the rest batched, as the compiler cache has them.
set(VANTOR_UNBATCHED "" CACHE STRING "The targets whose sources compile each alone, whatever the batch size")

# Sets out to the batch files of the target's sources, or to the sources when batches are off.
function(vantor_batch_sources out target)
  if(VANTOR_BATCH_SIZE LESS_EQUAL 1 OR target IN_LIST VANTOR_UNBATCHED)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  list(LENGTH ARGN count)
  set(batches "")
  set(text "")
  set(index 0)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR index "${index} + 1")
    math(EXPR filled "${index} % ${VANTOR_BATCH_SIZE}")
    if(filled EQUAL 0 OR index EQUAL count)
      list(LENGTH batches number)
      set(batch "${CMAKE_CURRENT_BINARY_DIR}/batches/${target}-${number}.cpp")
      file(CONFIGURE OUTPUT "${batch}" CONTENT "${text}" @ONLY)
      list(APPEND batches "${batch}")
      set(text "")
    endif()
  endforeach()
  set(${out} ${batches} PARENT_SCOPE)
endfunction()

# GCC takes an included source for a header and warns of every test class whose fixture lies in its
# unnamed namespace, which is where a source's fixture belongs.
function(vantor_batch_options target)
  if(VANTOR_BATCH_SIZE GREATER 1 AND NOT target IN_LIST VANTOR_UNBATCHED AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
