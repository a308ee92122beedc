# The browser build's libraries, from the static WebAssembly prefix tools/web/build-prefix.sh makes.
# They get the same target names the desktop build finds through pkg-config and CMake packages, so
# the rest of the build does not tell the two apart. Libraries are linked by path: a bare -lSDL2_mixer
# would make emcc reach for its own download-on-demand port instead.

set(PB_WEB_PREFIX "" CACHE PATH "The static WebAssembly prefix tools/web/build-prefix.sh built")
if(NOT EXISTS "${PB_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "PB_WEB_PREFIX (${PB_WEB_PREFIX}) holds no browser libraries; `make web` builds them")
endif()

function(pb_web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 lib "" "" "LIBS;INCLUDES")
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    list(TRANSFORM lib_LIBS PREPEND "${PB_WEB_PREFIX}/lib/lib")
    list(TRANSFORM lib_LIBS APPEND ".a")
    list(TRANSFORM lib_INCLUDES PREPEND "${PB_WEB_PREFIX}/")
    target_link_libraries(${name} INTERFACE ${lib_LIBS})
    target_include_directories(${name} SYSTEM INTERFACE ${lib_INCLUDES})
endfunction()

# In link order: each library before the ones it uses.
pb_web_library(PkgConfig::SDL2
               LIBS SDL2_ttf freetype SDL2_mixer vorbisfile vorbis ogg SDL2_image z SDL2
               INCLUDES include include/SDL2)
pb_web_library(box2d::box2d LIBS box2d INCLUDES include)
pb_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES include)
pb_web_library(ZLIB::ZLIB LIBS z INCLUDES include)
pb_web_library(PkgConfig::IMAGEQUANT LIBS imagequant INCLUDES include)
pb_web_library(PkgConfig::QRENCODE LIBS qrencode INCLUDES include)
pb_web_library(nlohmann_json::nlohmann_json INCLUDES include)
pb_web_library(CLI11::CLI11 INCLUDES include)
# The game runs on the page's one thread.
pb_web_library(Threads::Threads)

# The game reports content errors by exception; the browser build keeps them on. Its clang warns
# that the experimental coroutine header will go, which is why platform/time/Coroutine.h exists.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# The browser services' inline JavaScript names its arguments $0, $1.
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)
