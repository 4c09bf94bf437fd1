# The browser program: roadwrath.js and roadwrath.wasm beside the page of our own (emcc's .html
# output step fails in Debian's Emscripten 3.1.6), with the interface fonts cut down to the
# characters the atlas bakes and built into the module.
find_program(RW_PYFTSUBSET pyftsubset REQUIRED)
set(RW_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set(RW_FONT_DIR /usr/share/fonts/truetype/dejavu)
# Latin-1 plus the punctuation, currency and arrow blocks: every character the font atlas bakes.
set(RW_FONT_UNICODES "U+0020-007E,U+00A0-00FF,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+FFFD")
set(RW_WEB_FONTS)
foreach(face DejaVuSans DejaVuSans-Bold)
  set(out ${CMAKE_BINARY_DIR}/fonts/${face}.ttf)
  add_custom_command(OUTPUT ${out}
      COMMAND ${RW_PYFTSUBSET} ${RW_FONT_DIR}/${face}.ttf --unicodes=${RW_FONT_UNICODES}
              --layout-features=kern --no-hinting --desubroutinize --output-file=${out}
      DEPENDS ${RW_FONT_DIR}/${face}.ttf VERBATIM)
  list(APPEND RW_WEB_FONTS ${out})
  string(APPEND RW_EMBED_FONTS " --embed-file ${out}@${RW_FONT_DIR}/${face}.ttf")
endforeach()
add_custom_target(rw_web_fonts DEPENDS ${RW_WEB_FONTS})
add_dependencies(roadwrath rw_web_fonts)

set_target_properties(roadwrath PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RW_WEB_OUT} SUFFIX ".js")
target_link_options(roadwrath PRIVATE
    "SHELL:-s USE_WEBGL2=1" "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s ENVIRONMENT=web" "SHELL:-s EXIT_RUNTIME=0" "SHELL:-s INVOKE_RUN=1"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,callMain,addRunDependency,removeRunDependency]" "SHELL:-s FORCE_FILESYSTEM=1"
    "SHELL:${RW_EMBED_FONTS}" -lidbfs.js)

foreach(file index.html page.js page.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${RW_WEB_OUT}/${file} COPYONLY)
endforeach()

# The browser build compiles the sources in batches (the web preset's unity build): on two cores it
# takes a third of the time, since each batch reads the standard and library headers once. A file
# whose file-local names clash with another's in a batch is compiled on its own; list it here.
set_source_files_properties(
    platform/log/Log.cpp platform/app/ScreenCapture.cpp runui/Kel_IngameUiControl.cpp runui/GameEnd.cpp
    frontend/Playerselection.cpp enemies/SmartZombieController.cpp content/gameplay/TestDrive.cpp
    content/scenes/showroom/ShowroomStage.cpp
    ads/AdCallScriptsInterstitialAll.cpp ads/AdmobRewardedAdScriptLegacy.cpp ads/AppLovinRewardedAdScript.cpp
    ads/ChartboostRewadedAdScript.cpp ads/VelmoRewardedAdScript.cpp ads/InterfaceInstersialAdsButtonScript.cpp
    content/scenes/ads/AdTestScene.cpp platform/ads/SimAppLovin.cpp platform/physics/bullet/BulletVehicles.cpp
    frontend/SpalshScreen.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
