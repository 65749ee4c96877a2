# The version is set once, in project() of CMakeLists.txt. From there it reaches both programs'
# version resources and manifests, HalvexCheck --version, and the release's name and checks
# (scripts/package and its tests read version.txt).
set(HALVEX_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(HALVEX_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
configure_file(${CMAKE_SOURCE_DIR}/cmake/HalvexVersion.h.in ${HALVEX_GENERATED}/HalvexVersion.h @ONLY)
# The manifest names the processor the program is built for.
set(HALVEX_MANIFEST_ARCH x86)
# The manifest the programs carry is the file in assets/ without its comments and indentation,
# which no one reads inside a program: 0.9 KB less in each.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/halvex.manifest)
file(READ ${CMAKE_SOURCE_DIR}/assets/halvex.manifest manifest)
string(REGEX REPLACE "<!--[^>]*-->" "" manifest "${manifest}")
string(REGEX REPLACE "\n[ \n]*" "\n" manifest "${manifest}")
string(CONFIGURE "${manifest}" manifest @ONLY)
file(CONFIGURE OUTPUT ${HALVEX_GENERATED}/halvex.manifest CONTENT "${manifest}")
file(WRITE ${CMAKE_BINARY_DIR}/version.txt "${PROJECT_VERSION}\n")
