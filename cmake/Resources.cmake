# Copies resources/ into the build tree's share/wordscout/ (pictures, icons,
# desktop entry), and compiles the translation catalogs there. The window
# icon's PNG renditions were rendered once from wordscout.svg and are kept
# beside it; render them again when the SVG changes.
set(wordscout_resource_files
  ${CMAKE_SOURCE_DIR}/resources/AboutWindowMetalPicture.png
  ${CMAKE_SOURCE_DIR}/resources/wordscout.desktop
  ${CMAKE_SOURCE_DIR}/resources/wordscout.svg
  ${CMAKE_SOURCE_DIR}/resources/wordscout-16.png
  ${CMAKE_SOURCE_DIR}/resources/wordscout-24.png
  ${CMAKE_SOURCE_DIR}/resources/wordscout-32.png
  ${CMAKE_SOURCE_DIR}/resources/wordscout-48.png
  ${CMAKE_SOURCE_DIR}/resources/wordscout-64.png
  ${CMAKE_SOURCE_DIR}/resources/wordscout-128.png)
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

# Translation catalogs, keyed by text id, compiled into share/wordscout/translations/.
set(wordscout_catalogs
  ${CMAKE_SOURCE_DIR}/resources/translations/wordscout_de.ts
  ${CMAKE_SOURCE_DIR}/resources/translations/wordscout_fr.ts)
set_source_files_properties(${wordscout_catalogs} PROPERTIES OUTPUT_LOCATION ${WORDSCOUT_SHARE_DIR}/translations)
qt_add_lrelease(wordscout TS_FILES ${wordscout_catalogs} OPTIONS -idbased -silent NO_GLOBAL_TARGET)

# The desktop entry and icon also go where desktops look for them.
install(FILES ${CMAKE_SOURCE_DIR}/resources/wordscout.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/wordscout.svg DESTINATION share/icons/hicolor/scalable/apps)
