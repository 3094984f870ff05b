# Resources that are built rather than kept in the tree: the Roboto faces from
# the system's font package and the compiled translation catalogues.

set(VELASCA_GENERATED_QRC)

# Writes `content` to `path` only when it differs from what is there, so that
# an unchanged file (and so rcc, and every link after it) is left alone by the
# next configure. Not through configure_file: its input would become a file
# every automoc step depends on, and rewriting that input would wake them all.
function(velasca_write_if_changed path content)
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${path}" "${content}")
  endif()
endfunction()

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
velasca_write_if_changed(${CMAKE_BINARY_DIR}/fonts.qrc
  "<RCC>\n  <qresource prefix=\"/Font/release/font\">\n${_font_entries}  </qresource>\n</RCC>\n")
list(APPEND VELASCA_GENERATED_QRC ${CMAKE_BINARY_DIR}/fonts.qrc)

# Translations: each language has a folder resources/Translate/release/trans/<Language>/
# holding one .ts catalogue per translation context (so that work on different
# forms never edits the same file); lrelease joins a folder into <Language>.qm.
find_program(VELASCA_LRELEASE NAMES lrelease-qt5 lrelease PATHS /usr/lib/qt5/bin REQUIRED)
set(VELASCA_LANGUAGES English Chinese_Traditional Chinese_Simplified Japanese Korean Spanish German
    Portuguese French Italian Russian)
set(_qm_entries "")
set(VELASCA_QM_FILES)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/trans)
foreach(lang ${VELASCA_LANGUAGES})
  file(GLOB _ts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Translate/release/trans/${lang}/*.ts)
  set(_qm ${CMAKE_BINARY_DIR}/trans/${lang}.qm)
  add_custom_command(OUTPUT ${_qm}
    COMMAND ${VELASCA_LRELEASE} -silent ${_ts} -qm ${_qm}
    DEPENDS ${_ts}
    COMMENT "Compiling ${lang} catalogue")
  list(APPEND VELASCA_QM_FILES ${_qm})
  string(APPEND _qm_entries "    <file alias=\"${lang}.qm\">${_qm}</file>\n")
endforeach()
velasca_write_if_changed(${CMAKE_BINARY_DIR}/translations.qrc
  "<RCC>\n  <qresource prefix=\"/Translate/release/trans\">\n${_qm_entries}  </qresource>\n</RCC>\n")
list(APPEND VELASCA_GENERATED_QRC ${CMAKE_BINARY_DIR}/translations.qrc)
set_source_files_properties(${CMAKE_BINARY_DIR}/translations.qrc PROPERTIES OBJECT_DEPENDS "${VELASCA_QM_FILES}")
add_custom_target(velasca_generated_resources DEPENDS ${VELASCA_QM_FILES})

# Deployment settings (USB identifiers) live beside the executables.
configure_file(${CMAKE_SOURCE_DIR}/resources/deploy/usbids.ini ${CMAKE_BINARY_DIR}/bin/usbids.ini COPYONLY)
