# libjpeg: for Windows the static libjpeg-turbo that scripts/bootstrap builds from Debian's
# source package, for Windows x86; natively Debian's libjpeg62-turbo-dev.
if(WIN32)
  set(HALVEX_JPEG_PREFIX ${CMAKE_SOURCE_DIR}/.deps/libjpeg-turbo-mingw-i686 CACHE PATH
      "libjpeg-turbo built for this Windows target")
  find_package(libjpeg-turbo CONFIG REQUIRED PATHS ${HALVEX_JPEG_PREFIX}
               NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  add_library(halvex_jpeg ALIAS libjpeg-turbo::jpeg-static)
else()
  find_package(JPEG REQUIRED)
  add_library(halvex_jpeg ALIAS JPEG::JPEG)
endif()

# GoogleTest: for Windows built from Debian's sources; natively Debian's libgtest-dev, the same
# version already built.
if(HALVEX_TESTS AND WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
elseif(HALVEX_TESTS)
  find_package(GTest REQUIRED)
endif()
