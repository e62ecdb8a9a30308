# Generated art and sounds. Two host tools draw every picture (Cairo) and synthesise every
# sound; the `assets` target runs them into ${RAGBRAWL_ASSET_DIR} on every build where
# their sources or the weapon and costume catalogue changed.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

# The tools run during every build, the sanitizer build included: build them optimised and
# without the sanitizers so that generation stays quick.
function(ragbrawl_asset_tool target folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS -O2 -Wall -Wextra -Wpedantic -Werror)
  set_property(TARGET ${target} PROPERTY LINK_OPTIONS "")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
endfunction()

ragbrawl_asset_tool(ragbrawl_art tools/art)
target_link_libraries(ragbrawl_art PRIVATE PkgConfig::CAIRO nlohmann_json::nlohmann_json)
ragbrawl_asset_tool(ragbrawl_sounds tools/sounds)

file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/art/*")
file(GLOB_RECURSE sound_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/sounds/*")
# The catalogue names the weapons and costumes; it is read only when it exists.
file(GLOB art_catalogue CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/content/catalogue/weapons.json"
  "${CMAKE_SOURCE_DIR}/content/catalogue/costumes.json"
  "${CMAKE_SOURCE_DIR}/content/catalogue/wheel.json")

set(art_manifest "${RAGBRAWL_ASSET_DIR}/art/manifest.txt")
set(sound_manifest "${RAGBRAWL_ASSET_DIR}/sounds/manifest.txt")
add_custom_command(
  OUTPUT "${art_manifest}" "${RAGBRAWL_ASSET_DIR}/art/sprites.json"
  COMMAND ragbrawl_art --out "${RAGBRAWL_ASSET_DIR}/art"
          --catalogue "${CMAKE_SOURCE_DIR}/content/catalogue"
  DEPENDS ragbrawl_art ${art_sources} ${art_catalogue}
  COMMENT "Drawing the game's art"
  VERBATIM)
add_custom_command(
  OUTPUT "${sound_manifest}"
  COMMAND ragbrawl_sounds --out "${RAGBRAWL_ASSET_DIR}/sounds"
  DEPENDS ragbrawl_sounds ${sound_sources}
  COMMENT "Synthesising the game's sounds"
  VERBATIM)
add_custom_target(assets ALL DEPENDS "${art_manifest}" "${sound_manifest}")

ragbrawl_tests(test_assets tests/assets DEPS nlohmann_json::nlohmann_json PkgConfig::SDL2_IMAGE SDL2::SDL2)
if(TARGET test_assets)
  add_dependencies(test_assets assets)
  target_compile_definitions(test_assets PRIVATE RAGBRAWL_CONTENT_DIR="${RAGBRAWL_CONTENT_DIR}")
endif()
