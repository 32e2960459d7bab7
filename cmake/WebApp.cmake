# The browser build of the rearguard executable: build/web/rearguard.html
# (our own page, app/web/shell.html) with its .js, .wasm and .data (content,
# the generated content and the fonts the game uses, at the paths it reads).
# The generated content (sounds, cut font, gun pictures drawn with GL) is the
# desktop build's: scripts/build-web.sh builds its rg_generated_content first.
set(RG_DESKTOP_CONTENT "${PROJECT_SOURCE_DIR}/build/release/content" CACHE PATH
    "the desktop build's generated content folder, packed into the page")
if(NOT IS_DIRECTORY ${RG_DESKTOP_CONTENT}/Sounds)
  message(FATAL_ERROR "no generated content in ${RG_DESKTOP_CONTENT}: build the desktop's "
                      "rg_generated_content first (scripts/build-web.sh does)")
endif()
file(GLOB_RECURSE rg_desktop_content_files CONFIGURE_DEPENDS ${RG_DESKTOP_CONTENT}/*)
set(rg_web_page ${PROJECT_SOURCE_DIR}/app/web)
set(rg_fonts /usr/share/fonts/truetype)
set_target_properties(rearguard PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_link_options(rearguard PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  -sENVIRONMENT=web -sMINIFY_HTML=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${rg_web_page}/library-funcs.txt"
  "SHELL:--shell-file ${rg_web_page}/shell.html" "SHELL:--pre-js ${rg_web_page}/page.js"
  "SHELL:--js-library ${rg_web_page}/library.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${RG_DESKTOP_CONTENT}@/generated-content"
  "SHELL:--preload-file ${rg_fonts}/dejavu/DejaVuSans.ttf@${rg_fonts}/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${rg_fonts}/dejavu/DejaVuSans-Bold.ttf@${rg_fonts}/dejavu/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${rg_fonts}/dejavu/DejaVuSansMono.ttf@${rg_fonts}/dejavu/DejaVuSansMono.ttf"
  "SHELL:--preload-file ${rg_fonts}/wqy/wqy-microhei.ttc@${rg_fonts}/wqy/wqy-microhei.ttc")
# The packed files are inputs of the link: a changed one packs the page again.
set_property(TARGET rearguard APPEND PROPERTY LINK_DEPENDS
  ${rg_web_page}/shell.html ${rg_web_page}/page.js ${rg_web_page}/library.js ${rg_web_page}/library-funcs.txt
  ${rg_desktop_content_files})
