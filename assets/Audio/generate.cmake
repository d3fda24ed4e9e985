# The game's sound clips are generated at build time by our own tool (tools/sfxgen) from the recipe file:
# no audio is committed and nothing is downloaded. Every clip the recipe names lands in the build's assets/Audio.
set(MIRELO_AUDIO_RECIPES ${CMAKE_CURRENT_SOURCE_DIR}/Audio/recipes.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MIRELO_AUDIO_RECIPES})
if(NOT TARGET sfxgen)
  message(WARNING "sfxgen is not built (MIRELO_BUILD_TOOLS is OFF): the build has no sound clips")
else()
  file(READ ${MIRELO_AUDIO_RECIPES} _recipes_json)
  string(JSON _clip_count LENGTH ${_recipes_json} clips)
  math(EXPR _clip_last "${_clip_count} - 1")
  set(_clip_files "")
  foreach(i RANGE ${_clip_last})
    string(JSON _clip_name MEMBER ${_recipes_json} clips ${i})
    list(APPEND _clip_files ${MIRELO_BUILD_ASSETS_DIR}/Audio/${_clip_name}.wav)
  endforeach()
  add_custom_command(
    OUTPUT ${_clip_files}
    COMMAND sfxgen ${MIRELO_AUDIO_RECIPES} ${MIRELO_BUILD_ASSETS_DIR}/Audio
    DEPENDS sfxgen ${MIRELO_AUDIO_RECIPES}
    COMMENT "Generating ${_clip_count} sound clips"
    VERBATIM)
  add_custom_target(mirelo_audio DEPENDS ${_clip_files})
  add_dependencies(mirelo_assets mirelo_audio)
endif()
