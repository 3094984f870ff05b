# Resources that are built rather than kept in the tree: the Roboto faces from
# the system's font package and the compiled translation catalogues.

set(VELASCA_GENERATED_QRC)

# Fonts: the Debian package fonts-roboto ships the faces; we copy them under
# the names the application asks for.
set(VELASCA_FONT_FACES Roboto-Medium Roboto-Regular Roboto-Thin Roboto-Light)
set(_font_dirs
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
  /usr/share/fonts/truetype/roboto/unhinted
  /usr/share/fonts/truetype/roboto/hinted
  /usr/share/fonts/truetype/roboto)
set(_font_entries "")
set(_font_outputs "")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
foreach(face ${VELASCA_FONT_FACES})
  find_file(VELASCA_FONT_${face} NAMES ${face}.ttf PATHS ${_font_dirs} NO_DEFAULT_PATH)
  if(NOT VELASCA_FONT_${face})
    message(FATAL_ERROR "${face}.ttf not found: install the Debian package fonts-roboto (scripts/setup.sh does)")
  endif()
  configure_file(${VELASCA_FONT_${face}} ${CMAKE_BINARY_DIR}/fonts/${face}.ttf COPYONLY)
  string(APPEND _font_entries "    <file alias=\"${face}.ttf\">${CMAKE_BINARY_DIR}/fonts/${face}.ttf</file>\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/fonts.qrc
  "<RCC>\n  <qresource prefix=\"/Font/release/font\">\n${_font_entries}  </qresource>\n</RCC>\n")
list(APPEND VELASCA_GENERATED_QRC ${CMAKE_BINARY_DIR}/fonts.qrc)

# Translations: every .ts catalogue is compiled by lrelease at build time.
file(GLOB VELASCA_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Translate/release/trans/*.ts)
set_source_files_properties(${VELASCA_TS_FILES} PROPERTIES OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/trans)
qt5_add_translation(VELASCA_QM_FILES ${VELASCA_TS_FILES})
set(_qm_entries "")
foreach(qm ${VELASCA_QM_FILES})
  get_filename_component(_name ${qm} NAME)
  string(APPEND _qm_entries "    <file alias=\"${_name}\">${qm}</file>\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/translations.qrc
  "<RCC>\n  <qresource prefix=\"/Translate/release/trans\">\n${_qm_entries}  </qresource>\n</RCC>\n")
list(APPEND VELASCA_GENERATED_QRC ${CMAKE_BINARY_DIR}/translations.qrc)
set_source_files_properties(${CMAKE_BINARY_DIR}/translations.qrc PROPERTIES OBJECT_DEPENDS "${VELASCA_QM_FILES}")
add_custom_target(velasca_generated_resources DEPENDS ${VELASCA_QM_FILES})

# Deployment settings (USB identifiers) live beside the executables.
configure_file(${CMAKE_SOURCE_DIR}/resources/deploy/usbids.ini ${CMAKE_BINARY_DIR}/bin/usbids.ini COPYONLY)
