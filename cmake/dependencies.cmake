# Third-party code. None of it lives in the repository: the scripts in tools/ provide it.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(sqlite_dir "${PROJECT_SOURCE_DIR}/build/deps/sqlite")
add_library(sqlite STATIC "${sqlite_dir}/sqlite3.c")
target_include_directories(sqlite SYSTEM PUBLIC "${sqlite_dir}")
target_compile_definitions(sqlite PRIVATE
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_DEFAULT_WAL_SYNCHRONOUS=1
  SQLITE_DQS=0
  SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_OMIT_SHARED_CACHE
  # Each file is written under a savepoint, whose journal is not worth a temporary file. A limit
  # would not do: SQLite allocates all of it for every savepoint.
  SQLITE_STMTJRNL_SPILL=-1)
target_compile_options(sqlite PRIVATE -w)

# The cross compiler must see Boost, but not the Linux headers that lie beside it.
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/deps/boost")
file(CREATE_LINK /usr/include/boost "${PROJECT_BINARY_DIR}/deps/boost/boost" SYMBOLIC)
add_library(boost INTERFACE)
target_include_directories(boost SYSTEM INTERFACE "${PROJECT_BINARY_DIR}/deps/boost")

set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest deps/googletest EXCLUDE_FROM_ALL SYSTEM)
