# Settings that make a build cheaper without changing the code it makes. The test script turns on the
# unity build (CMAKE_UNITY_BUILD), which also gives the tests precompiled headers (tests/), and
# NISO_LINE_TABLES_ONLY; the linker applies to every build.

# Debug information down to line tables and function names: backtraces and sanitizer reports stay
# complete, a debugger shows no variables, and the compiler spends a third less time.
option(NISO_LINE_TABLES_ONLY "Compile with -g1 instead of the build type's full debug information" OFF)
if(NISO_LINE_TABLES_ONLY)
  add_compile_options(-g1)
endif()

# lld links the test programs, each the whole game with its debug information, several times faster
# than the default linker.
find_program(NISO_LLD ld.lld)
if(NISO_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A unity build includes each source file into another, and gcc then takes a coroutine's frame that
# holds a type of the file's anonymous namespace for a header's type with no linkage.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()
