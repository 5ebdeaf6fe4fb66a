# One static library per core folder. Each library gets an include root of its own that holds
# only its own folder, and passes it on to whatever links it: a file can include a header only
# from its own folder and from the folders its library links, so an include that runs the wrong
# way fails to compile.
#
#   lab_core_library(<target> <folder> SOURCES <files...> [LINKS <core libraries...>])
function(lab_core_library target folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  lab_include_root(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# Gives a target the include root that holds its folder alone, under the folder's own name (a
# room of the Qt layer, app/desktop, is included as "desktop/..."), and passes it on.
function(lab_include_root target folder)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${folder}")
  get_filename_component(name "${folder}" NAME)
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${name}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
