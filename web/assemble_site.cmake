# Puts the page together in SITE_DIR: the page's own files, the module, the pictures (stretched to
# their elements' rectangles, as the desktop draws them), the fonts, and the cursors with a style
# sheet that gives each its hot spot, read from the drawing itself.
#   cmake -DSOURCE_DIR=<repository> -DSITE_DIR=<site> -DMODULE=<labweb.js> -DNODE=<node>
#         -DFIRST_PICTURES=<labweb_first_pictures.js> -P assemble_site.cmake
file(REMOVE_RECURSE "${SITE_DIR}")
file(MAKE_DIRECTORY "${SITE_DIR}/pictures" "${SITE_DIR}/cursors" "${SITE_DIR}/fonts")

file(GLOB scripts "${SOURCE_DIR}/web/*.js")
file(COPY "${SOURCE_DIR}/web/page.css" ${scripts} DESTINATION "${SITE_DIR}")
file(COPY "${MODULE}" DESTINATION "${SITE_DIR}")

# The drawings the bench shows when it opens are asked for by the page's head, so that they load
# and decode while the laboratory's module compiles.
execute_process(COMMAND "${NODE}" "${FIRST_PICTURES}" OUTPUT_VARIABLE first RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR first STREQUAL "")
  message(FATAL_ERROR "${FIRST_PICTURES} named no picture the bench shows (${status})")
endif()
string(STRIP "${first}" first)
string(REPLACE "\n" ";" first "${first}")
set(links "")
foreach(name ${first})
  string(APPEND links "<link rel=\"preload\" as=\"image\" href=\"pictures/${name}.svg\">\n")
endforeach()
file(READ "${SOURCE_DIR}/web/index.html" page)
string(REPLACE "<!-- the bench's first pictures -->\n" "${links}" page "${page}")
file(WRITE "${SITE_DIR}/index.html" "${page}")
# Every script the page loads is in the site, and every script of the page is loaded.
string(REGEX MATCHALL "<script src=\"[^\"]+\"" loaded "${page}")
string(REGEX REPLACE "<script src=\"([^\"]+)\"" "\\1" loaded "${loaded}")
foreach(script ${loaded})
  if(NOT EXISTS "${SITE_DIR}/${script}")
    message(FATAL_ERROR "index.html loads ${script}, which the site does not have")
  endif()
endforeach()
foreach(script ${scripts})
  get_filename_component(name "${script}" NAME)
  list(FIND loaded "${name}" at)
  if(at LESS 0)
    message(FATAL_ERROR "index.html does not load ${name}")
  endif()
endforeach()
# The bench window's own icon, as the browser's tab shows it.
configure_file("${SOURCE_DIR}/assets/icon/notebook.svg" "${SITE_DIR}/icon.svg" COPYONLY)

# A picture fills its element's rectangle whatever its own proportions.
file(GLOB pictures "${SOURCE_DIR}/assets/pictures/*.svg")
foreach(picture ${pictures})
  get_filename_component(name "${picture}" NAME)
  file(READ "${picture}" drawing)
  if(NOT drawing MATCHES "preserveAspectRatio")
    string(REGEX REPLACE "<svg " "<svg preserveAspectRatio=\"none\" " drawing "${drawing}")
  endif()
  file(WRITE "${SITE_DIR}/pictures/${name}" "${drawing}")
endforeach()

file(GLOB fonts "${SOURCE_DIR}/assets/fonts/*")
file(COPY ${fonts} DESTINATION "${SITE_DIR}/fonts")

# Each hand drawing names its hot spot in its opening comment: "hot spot 4,16".
set(css "/* The hand cursors, each with the hot spot its drawing names. */\n")
file(GLOB cursors "${SOURCE_DIR}/assets/cursors/*.svg")
foreach(cursor ${cursors})
  get_filename_component(name "${cursor}" NAME)
  get_filename_component(stem "${cursor}" NAME_WE)
  file(READ "${cursor}" drawing)
  if(NOT drawing MATCHES "hot spot ([0-9]+),([0-9]+)")
    message(FATAL_ERROR "${cursor} names no hot spot")
  endif()
  file(COPY "${cursor}" DESTINATION "${SITE_DIR}/cursors")
  string(APPEND css "[data-cursor=\"${stem}\"] { cursor: url(\"cursors/${name}\") ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}, pointer; }\n")
endforeach()
file(WRITE "${SITE_DIR}/cursors.css" "${css}")
