# The layers as the compiler sees them. Every target that owns a folder of src/ publishes, as
# its include folder, a folder of its own in the build tree that holds links to that folder
# alone (layers/<target>/discovery -> src/discovery). A target thus finds its own headers and
# those of what it links, and an include of any other layer is "file not found".
#
# tarnlight_layer_headers(<target> <folder> [EXCEPT <subfolder>...])
#   <folder> as the includes spell it (discovery, ui/qt). EXCEPT names subfolders that are
#   targets of their own (ui: qt, win32): the folder is then built of a link to each header
#   and to each other subfolder (ui/icons), so that those subfolders stay out.
function(tarnlight_layer_headers target folder)
  cmake_parse_arguments(L "" "" "EXCEPT" ${ARGN})
  set(source ${PROJECT_SOURCE_DIR}/src/${folder})
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  set(links ${root}/${folder})
  if(L_EXCEPT)
    # A real folder: drop what an earlier run linked (links only, never what they point to).
    if(IS_SYMLINK ${links})
      file(REMOVE ${links})
    endif()
    file(GLOB old LIST_DIRECTORIES true ${links}/*)
    foreach(entry ${old})
      if(IS_SYMLINK ${entry})
        file(REMOVE ${entry})
      endif()
    endforeach()
    file(MAKE_DIRECTORY ${links})
    # A header added later re-runs CMake, which links it.
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${source}/*)
    foreach(entry ${entries})
      get_filename_component(name ${entry} NAME)
      if(IS_DIRECTORY ${entry})
        if(name IN_LIST L_EXCEPT)
          continue()
        endif()
      elseif(NOT name MATCHES "\\.h$")
        continue()
      endif()
      file(CREATE_LINK ${entry} ${links}/${name} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${links} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(IS_SYMLINK ${links})
      file(REMOVE ${links})
    endif()
    file(CREATE_LINK ${source} ${links} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
