# The browser build's libraries, in place of the host's packages: SDL2, Bullet and SQLite built for
# WebAssembly by scripts/web-deps into ROADWRATH_WEB_DEPS; OpenAL and WebGL 2 from Emscripten itself;
# the header-only libraries (GLM, nlohmann-json, stb) from the host's Debian packages.
set(ROADWRATH_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser (scripts/build-web makes it)")
if(NOT EXISTS "${ROADWRATH_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "ROADWRATH_WEB_DEPS (${ROADWRATH_WEB_DEPS}) holds no browser libraries: use scripts/build-web")
endif()

# Only these host folders: the host's /usr/include as a whole would bring the host's C library.
set(RW_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${RW_WEB_HOST_INCLUDE})
foreach(dir glm nlohmann)
  file(CREATE_LINK /usr/include/${dir} ${RW_WEB_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()

function(rw_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  if(ARGN)
    set_target_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()

rw_web_library(SQLite::SQLite3 INTERFACE_INCLUDE_DIRECTORIES ${ROADWRATH_WEB_DEPS}/include
    INTERFACE_LINK_LIBRARIES ${ROADWRATH_WEB_DEPS}/lib/libsqlite3.a)
rw_web_library(nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES ${RW_WEB_HOST_INCLUDE})
rw_web_library(Threads::Threads)
rw_web_library(PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES ${ROADWRATH_WEB_DEPS}/include/bullet)
set_property(TARGET PkgConfig::BULLET PROPERTY INTERFACE_LINK_LIBRARIES ${ROADWRATH_WEB_DEPS}/lib/libBulletDynamics.a
    ${ROADWRATH_WEB_DEPS}/lib/libBulletCollision.a ${ROADWRATH_WEB_DEPS}/lib/libLinearMath.a)
rw_web_library(PkgConfig::SDL2 INTERFACE_INCLUDE_DIRECTORIES ${ROADWRATH_WEB_DEPS}/include/SDL2
    INTERFACE_LINK_LIBRARIES ${ROADWRATH_WEB_DEPS}/lib/libSDL2.a)
# <epoxy/gl.h> and <coroutine> stand-ins, and std::bit_cast and the float forms of std::to_chars in
# every file. (And
# after the warning flags: clang counts a smart pointer's operator* inside typeid as a side effect.)
rw_web_library(PkgConfig::EPOXY INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/platform/web/compat)
set_property(TARGET PkgConfig::EPOXY PROPERTY INTERFACE_COMPILE_OPTIONS
    "SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/compat/FloatToChars.h"
    "SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/compat/BitCast.h" -Wno-potentially-evaluated-expression)
rw_web_library(PkgConfig::OPENAL INTERFACE_LINK_LIBRARIES openal)

# Exceptions are caught only where the program turns them into its one line (main): catching them
# everywhere would slow every call in the game.
add_compile_options("SHELL:-s EXCEPTION_CATCHING_ALLOWED=[main,__main_argc_argv]")
add_link_options("SHELL:-s EXCEPTION_CATCHING_ALLOWED=[main,__main_argc_argv]")
