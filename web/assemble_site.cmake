# Puts the page together in SITE_DIR: the page's own files, the module, the pictures (stretched to
# their elements' rectangles, as the desktop draws them), the fonts, and the cursors with a style
# sheet that gives each its hot spot, read from the drawing itself.
#   cmake -DSOURCE_DIR=<repository> -DSITE_DIR=<site> -DMODULE=<labweb.js> -P assemble_site.cmake
file(REMOVE_RECURSE "${SITE_DIR}")
file(MAKE_DIRECTORY "${SITE_DIR}/pictures" "${SITE_DIR}/cursors" "${SITE_DIR}/fonts")

foreach(page index.html page.css page.js)
  file(COPY "${SOURCE_DIR}/web/${page}" DESTINATION "${SITE_DIR}")
endforeach()
file(COPY "${MODULE}" DESTINATION "${SITE_DIR}")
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
