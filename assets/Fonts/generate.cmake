# The CJK-capable font comes from Debian's fonts-wqy-microhei package; it is copied, never downloaded.
set(MIRELO_SYSTEM_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "CJK font copied into the assets")
if(NOT EXISTS ${MIRELO_SYSTEM_FONT})
  message(FATAL_ERROR "Font ${MIRELO_SYSTEM_FONT} is missing: run scripts/install-deps.sh (package fonts-wqy-microhei)")
endif()
add_custom_command(
  OUTPUT ${MIRELO_BUILD_ASSETS_DIR}/Fonts/wqy-microhei.ttc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIRELO_BUILD_ASSETS_DIR}/Fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MIRELO_SYSTEM_FONT} ${MIRELO_BUILD_ASSETS_DIR}/Fonts/wqy-microhei.ttc
  DEPENDS ${MIRELO_SYSTEM_FONT}
  VERBATIM)
add_custom_target(mirelo_font DEPENDS ${MIRELO_BUILD_ASSETS_DIR}/Fonts/wqy-microhei.ttc)
add_dependencies(mirelo_assets mirelo_font)
