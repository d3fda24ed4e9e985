target_sources(game_tests PRIVATE
  data/ActScriptTest.cpp
  data/ConfigLoaderTest.cpp
  data/DataCacheTest.cpp
  data/DataCheckParityTest.cpp
  data/DataCheckShippedTest.cpp
  data/DataCheckTest.cpp
  data/ProgressFileTest.cpp
  data/ProgressLoadFaultTest.cpp
  data/SaveFailureTest.cpp
  data/SaveCoalesceTest.cpp
  data/SaveWriterTest.cpp
  data/SpriteAssetCacheTest.cpp
  data/UnplayableSavePlayTest.cpp)

# The data check run by the executable: a table fault is named with its file, row and field, and fails the run.
add_test(NAME data.check_reports_faults COMMAND mirelo --check-data --assets ${PROJECT_SOURCE_DIR}/tests/fixtures/data/assets)
set_tests_properties(data.check_reports_faults PROPERTIES
  PASS_REGULAR_EXPRESSION "Config/ConfigStage.json row 2 field Monsters: no monster has Id 99")
add_test(NAME data.check_fails_on_faults COMMAND mirelo --check-data --assets ${PROJECT_SOURCE_DIR}/tests/fixtures/data/assets)
set_tests_properties(data.check_fails_on_faults PROPERTIES WILL_FAIL TRUE)
add_test(NAME data.check_shipped COMMAND mirelo --check-data --assets ${MIRELO_BUILD_ASSETS_DIR})
set_tests_properties(data.check_shipped PROPERTIES PASS_REGULAR_EXPRESSION "data check: every table of .* is sound")
