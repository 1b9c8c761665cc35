# The event message table, compiled from messages.mc by windmc.
#
#   include(${PROJECT_SOURCE_DIR}/resources/messages.cmake)
#   target_sources(<executable> PRIVATE ${OMBRELIS_MESSAGES_RC})
#
# Generates, in the including directory's build tree, messages/messages.rc (message table
# resource 1, language 1033) with its MSG00409.bin and messages.h, and sets OMBRELIS_MESSAGES_RC
# to the .rc. Each including directory gets its own copy.
set(_ombrelis_messages_dir ${CMAKE_CURRENT_BINARY_DIR}/messages)
# windmc copies the line ends of the source into the message texts, and each text must end in
# CR LF whatever the checkout's line ends are.
configure_file(${CMAKE_CURRENT_LIST_DIR}/messages.mc ${_ombrelis_messages_dir}/messages.mc
               @ONLY NEWLINE_STYLE CRLF)
set(OMBRELIS_MESSAGES_RC ${_ombrelis_messages_dir}/messages.rc)
add_custom_command(
  OUTPUT ${OMBRELIS_MESSAGES_RC} ${_ombrelis_messages_dir}/MSG00409.bin
         ${_ombrelis_messages_dir}/messages.h
  # -a: the source is 8-bit text; -A: the table's texts are ANSI, not UTF-16.
  COMMAND ${CMAKE_MC_COMPILER} -a -A -h ${_ombrelis_messages_dir} -r ${_ombrelis_messages_dir}
          ${_ombrelis_messages_dir}/messages.mc
  DEPENDS ${_ombrelis_messages_dir}/messages.mc
  COMMENT "Compiling the event message table"
  VERBATIM)
unset(_ombrelis_messages_dir)
