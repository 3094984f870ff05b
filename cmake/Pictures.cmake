# The pictures under ":/icon/picture/" are built from SVG sources kept in
# resources/icon/picture-src: each "<name>.svg" becomes "<name>.png"
# (rsvg-convert), each folder "<name>.frames" of numbered SVG frames becomes
# the animation "<name>.gif" (ImageMagick), looping unless the folder holds a
# file "once" (then it plays once and stops on its last frame). The results are compiled into the
# window library (velasca_ui) through a generated resource file. A picture
# that fails to render fails the build.

find_program(VELASCA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VELASCA_IM_CONVERT NAMES convert PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VELASCA_IM_CONVERT)
  find_program(VELASCA_IM_CONVERT NAMES convert REQUIRED)
endif()
get_target_property(VELASCA_RCC Qt5::rcc IMPORTED_LOCATION)

set(_pic_src ${CMAKE_SOURCE_DIR}/resources/icon/picture-src)
set(_pic_out ${CMAKE_BINARY_DIR}/pictures)
file(MAKE_DIRECTORY ${_pic_out} ${_pic_out}/frames)

set(VELASCA_PICTURES)
set(_pic_entries "")

file(GLOB _svgs CONFIGURE_DEPENDS ${_pic_src}/*.svg)
foreach(svg ${_svgs})
  get_filename_component(name ${svg} NAME)
  string(REGEX REPLACE "\\.svg$" ".png" png "${name}")
  add_custom_command(OUTPUT "${_pic_out}/${png}"
    COMMAND ${VELASCA_RSVG_CONVERT} --format=png --output "${_pic_out}/${png}" "${svg}"
    DEPENDS "${svg}"
    VERBATIM)
  list(APPEND VELASCA_PICTURES "${_pic_out}/${png}")
  string(APPEND _pic_entries "    <file alias=\"${png}\">${_pic_out}/${png}</file>\n")
endforeach()

file(GLOB _animations CONFIGURE_DEPENDS LIST_DIRECTORIES true ${_pic_src}/*.frames)
foreach(dir ${_animations})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(anim ${dir} NAME)
  string(REGEX REPLACE "\\.frames$" "" anim "${anim}")
  file(READ ${dir}/delay _delay)
  string(STRIP "${_delay}" _delay)
  # ImageMagick's loop count 1 is the GIF that plays once.
  set(_loop 0)
  if(EXISTS ${dir}/once)
    set(_loop 1)
  endif()
  file(GLOB _frame_svgs CONFIGURE_DEPENDS ${dir}/*.svg)
  list(SORT _frame_svgs)
  set(_frame_pngs)
  foreach(frame ${_frame_svgs})
    get_filename_component(fname ${frame} NAME_WE)
    set(fpng ${_pic_out}/frames/${anim}-${fname}.png)
    add_custom_command(OUTPUT ${fpng}
      COMMAND ${VELASCA_RSVG_CONVERT} --format=png --output ${fpng} ${frame}
      DEPENDS ${frame}
      VERBATIM)
    list(APPEND _frame_pngs ${fpng})
  endforeach()
  # Frames with soft edges over transparency get a hard alpha cut, as GIF
  # keeps one transparent colour only.
  add_custom_command(OUTPUT ${_pic_out}/${anim}.gif
    COMMAND ${VELASCA_IM_CONVERT} -dispose Background -delay ${_delay} -loop ${_loop} ${_frame_pngs}
            -channel A -threshold 50% +channel ${_pic_out}/${anim}.gif
    DEPENDS ${_frame_pngs} ${dir}/delay
    VERBATIM)
  list(APPEND VELASCA_PICTURES ${_pic_out}/${anim}.gif)
  string(APPEND _pic_entries "    <file alias=\"${anim}.gif\">${_pic_out}/${anim}.gif</file>\n")
endforeach()

velasca_write_if_changed(${CMAKE_BINARY_DIR}/pictures.qrc
  "<RCC>\n  <qresource prefix=\"/icon/picture\">\n${_pic_entries}  </qresource>\n</RCC>\n")

# rcc runs here rather than through AUTORCC: the pictures only exist once
# the commands above have run, and this rule depends on every one of them.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/qrc_pictures.cpp
  COMMAND ${VELASCA_RCC} --name pictures --output ${CMAKE_BINARY_DIR}/qrc_pictures.cpp
          ${CMAKE_BINARY_DIR}/pictures.qrc
  DEPENDS ${CMAKE_BINARY_DIR}/pictures.qrc ${VELASCA_PICTURES}
  VERBATIM)
set_source_files_properties(${CMAKE_BINARY_DIR}/qrc_pictures.cpp PROPERTIES
  GENERATED TRUE SKIP_AUTOGEN TRUE)
target_sources(velasca_ui PRIVATE ${CMAKE_BINARY_DIR}/qrc_pictures.cpp)
