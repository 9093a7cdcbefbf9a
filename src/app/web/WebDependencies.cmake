# What the web build links instead of the system's packages: SDL2, SDL2_image, SDL2_ttf
# (with FreeType) and SDL2_mixer as built for the web by scripts/web-libs.sh, found through
# CMAKE_PREFIX_PATH; nlohmann-json's headers copied beside them. They take the names the
# desktop build's targets have, so the libraries above are declared once for both.
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads JPEG and PNG with its built-in stb code here, yet its package file asks
# for the system libraries all the same unless these targets exist.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static freetype)

find_path(CRUMBEAK_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CRUMBEAK_JSON_INCLUDE})

# Compiled for size, as bitcode that the link optimises whole (after the build type's -O3, so
# this level holds). The game reports bad assets and unreadable saves with exceptions: the
# browser's own (WebAssembly's, in Chrome 95, Firefox 100 and Safari 15.2 on), smaller than
# Emscripten's JavaScript-based ones.
add_compile_options(-Oz -flto -fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Debian's em++ finds its JavaScript tools (acorn and friends) only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
