# Libraries that show the layers: each exports only its own headers, so a target can include the
# headers of what it links and nothing else.

# qm_library(name SOURCES a.cpp ... [HEADERS h ...] [PRIVATE_HEADERS h ...] [REST] [TREE]
#            [PUBLIC libs ...] [PRIVATE libs ...])
# A static library of the current folder. Its exported headers are those named like its sources,
# the HEADERS given, with REST every header of the folder that no other library of the folder
# claims (so a new header-only file needs no listing), and with TREE the whole folder. They are
# reached by their paths from the source root ("engine/core/engine.h") through an include folder
# of the library's own in the build tree. PRIVATE_HEADERS are seen by the library's own sources
# only.
function(qm_library name)
  cmake_parse_arguments(L "REST;TREE" "" "SOURCES;HEADERS;PRIVATE_HEADERS;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(public ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${public})
  target_include_directories(${name} PUBLIC ${public})
  if(L_TREE)
    get_filename_component(parent ${public}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${public}/${folder} SYMBOLIC)
    return()
  endif()
  set(headers ${L_HEADERS})
  foreach(source ${L_SOURCES})
    get_filename_component(stem ${source} NAME_WE)
    if(NOT IS_ABSOLUTE ${source} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.h)
      list(APPEND headers ${stem}.h)
    endif()
  endforeach()
  qm_export_headers(${public}/${folder} ${headers})
  if(L_PRIVATE_HEADERS)
    set(private ${CMAKE_BINARY_DIR}/include-private/${name})
    file(REMOVE_RECURSE ${private})
    qm_export_headers(${private}/${folder} ${L_PRIVATE_HEADERS})
    target_include_directories(${name} PRIVATE ${private})
  endif()
  set_property(DIRECTORY APPEND PROPERTY QM_CLAIMED_HEADERS ${headers} ${L_PRIVATE_HEADERS})
  if(L_REST)
    # Once every library of the folder has claimed its headers.
    # (Deferred arguments are read when the call runs, so the values go in now.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL qm_export_rest [[${public}/${folder}]])")
  endif()
endfunction()

function(qm_export_headers into)
  file(MAKE_DIRECTORY ${into})
  foreach(header ${ARGN})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${into}/${header} SYMBOLIC)
  endforeach()
endfunction()

function(qm_export_rest into)
  get_property(claimed DIRECTORY PROPERTY QM_CLAIMED_HEADERS)
  file(GLOB all RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(claimed)
    list(REMOVE_ITEM all ${claimed})
  endif()
  qm_export_headers(${into} ${all})
endfunction()

# qm_forbid_links(target lib ...): stops the configuration when `target` links any of the libs,
# directly or through what it links.
function(qm_forbid_links target)
  set(todo ${target})
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t IN_LIST ARGN)
      message(FATAL_ERROR "${target} must not link ${t} (a backend), but does through what it links")
    endif()
    get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    if(links)
      foreach(l ${links})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
        list(APPEND todo ${l})
      endforeach()
    endif()
  endwhile()
endfunction()
