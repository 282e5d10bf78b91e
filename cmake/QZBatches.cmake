# Sources compiled in batches, several files one translation unit: the standard library, the
# toolkit's own headers and (for tests) GoogleTest cost most of a small source's compile time, and a
# batch parses and instantiates them once. The library and the test programs both build this way.
#
# A batch file includes its sources by their path relative to the repository root, never by
# absolute path, which would keep the compiler cache from serving another clone. Unchanged content
# leaves the file and its object alone.
#
# Names a source keeps to itself (an unnamed namespace, a static function, a macro, a using
# directive at namespace scope) are seen by the sources after it in its batch: the test sources keep
# theirs in a namespace named after the file (scripts/check-test-namespaces), the library's batches
# are checked for clashes by scripts/check-batch-names.

# Writes one batch file that includes prelude_includes, then the given sources (relative paths).
function(qz_write_batch batch_file prelude_includes relative_sources)
  set(content "// Written by the build (cmake/QZBatches.cmake): one translation unit of sources.\n")
  foreach(relative IN LISTS prelude_includes relative_sources)
    string(APPEND content "#include \"${relative}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}")
endfunction()

# Cuts sources (absolute paths, in the order given) into batches of at most batch_size, written as
# <folder>/<stem>_<n>.cpp; the batch files are returned in out_var. Extra arguments are headers every
# batch includes first.
function(qz_batch_sources folder stem batch_size sources out_var)
  set(batches)
  set(pending)
  set(count 0)
  list(LENGTH sources remaining)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
    list(APPEND pending "${relative}")
    list(LENGTH pending size)
    math(EXPR remaining "${remaining} - 1")
    if(size EQUAL batch_size OR remaining EQUAL 0)
      set(batch_file "${folder}/${stem}_${count}.cpp")
      qz_write_batch("${batch_file}" "${ARGN}" "${pending}")
      list(APPEND batches "${batch_file}")
      set(pending)
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(${out_var} "${batches}" PARENT_SCOPE)
endfunction()

# Keeps the batched sources in target, not compiled themselves, so that an edit rebuilds their batch.
function(qz_keep_batched_sources target sources)
  target_sources(${target} PRIVATE ${sources})
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()
