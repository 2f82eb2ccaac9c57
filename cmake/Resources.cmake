# Copies resources/ into the build tree's share/wordscout/ (pictures, icons,
# desktop entry); translation catalogs are compiled there too.
file(GLOB wordscout_resource_files CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/*.png
  ${CMAKE_SOURCE_DIR}/resources/*.svg
  ${CMAKE_SOURCE_DIR}/resources/*.desktop)
set(wordscout_resource_outputs)
foreach(file ${wordscout_resource_files})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${WORDSCOUT_SHARE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${WORDSCOUT_SHARE_DIR}/${name}
    DEPENDS ${file})
  list(APPEND wordscout_resource_outputs ${WORDSCOUT_SHARE_DIR}/${name})
endforeach()
add_custom_target(wordscout_resources ALL DEPENDS ${wordscout_resource_outputs})
file(MAKE_DIRECTORY ${WORDSCOUT_SHARE_DIR})
add_dependencies(wordscout wordscout_resources)
