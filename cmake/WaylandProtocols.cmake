# Client code for Wayland protocols, made by wayland-scanner at build time.
#
# veltrane_wayland_protocol(<target> <xml> <basename>): adds to <target> the
# interface code of <xml> (wayland-scanner private-code) and its client
# header <basename>-client-protocol.h, which code includes by that name: the
# folder it is made in is a public include folder of <target>. Several
# protocols may go into one target; a protocol that names another one's
# interfaces (the layer shell's popups are xdg_popup) needs that one in the
# same target, or in one it links.
#
# The headers are C, and C++ code includes them too: an argument named like
# a C++ keyword (the layer shell's "namespace") is renamed in the header,
# which changes nothing for C callers. That is done by this file run as a
# script: cmake -DHEADER=<file> -P WaylandProtocols.cmake.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${HEADER}" text)
  string(REGEX REPLACE "([*, ])namespace([),])" "\\1name_space\\2" text "${text}")
  file(WRITE "${HEADER}" "${text}")
  return()
endif()

find_program(VELTRANE_WAYLAND_SCANNER wayland-scanner)

function(veltrane_wayland_protocol target xml basename)
  if(NOT VELTRANE_WAYLAND_SCANNER)
    message(FATAL_ERROR "wayland-scanner not found: run scripts/install-deps.sh")
  endif()
  set(include_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-include)
  set(code_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-code)
  set(header ${include_dir}/${basename}-client-protocol.h)
  set(code ${code_dir}/${basename}-protocol.c)
  add_custom_command(
    OUTPUT ${header} ${code}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${include_dir} ${code_dir}
    COMMAND ${VELTRANE_WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${CMAKE_COMMAND} -DHEADER=${header} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMAND ${VELTRANE_WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml} ${VELTRANE_WAYLAND_SCANNER} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "wayland-scanner ${basename}"
    VERBATIM)
  target_sources(${target} PRIVATE ${code} ${header})
  target_include_directories(${target} SYSTEM PUBLIC ${include_dir})
endfunction()
