# Every library comes from Debian's packages (tools/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(glm REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)

# Stack traces with file and line come from GCC's own libbacktrace.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a
  OUTPUT_VARIABLE TEATIME_BACKTRACE_LIB OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${TEATIME_BACKTRACE_LIB}" OR NOT EXISTS "${TEATIME_BACKTRACE_LIB}")
  set(TEATIME_BACKTRACE_LIB "")
endif()

# Recast/Detour ships no CMake package on Debian.
add_library(recast INTERFACE)
target_link_libraries(recast INTERFACE Recast Detour DetourCrowd DetourTileCache)

if(TEATIME_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TEATIME_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
