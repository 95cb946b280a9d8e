# Traps that drive level objects (bricks, bridge pieces) sit above those
# objects, which in turn pull the trigger framework's zones.
set(SNW_NESTED_MODULES traps/level)

# Engine: game code sees only these headers, never SDL or Box2D.
snw_module(platform_core     platform/core     nlohmann_json::nlohmann_json)
snw_module(platform_audio    platform/audio    platform_core PRIVATE SDL2::SDL2)
snw_module(platform_render   platform/render   platform_core PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
snw_module(platform_physics  platform/physics  platform_core PRIVATE box2d::box2d)
snw_module(platform_input    platform/input    platform_core)
snw_module(platform_ui       platform/ui       platform_core platform_render platform_input)
snw_module(platform_storage  platform/storage  platform_core PRIVATE SDL2::SDL2)
add_library(platform INTERFACE)
target_link_libraries(platform INTERFACE platform_core platform_audio platform_render
  platform_physics platform_input platform_ui platform_storage)
snw_module(game_state game platform)
snw_module(game_audio audio game_state)
# The HUD sits below every level object that reaches it through its instance.
snw_module(ui ui game_audio)
# Camera below the player, which reads it; the camera's zone scripts sit in traps.
snw_module(camera camera platform)
snw_module(traps traps camera game_state game_audio motion ui)
snw_module(motion motion camera ui)
snw_module(objects objects motion game_state game_audio ui)
# Enemies sit above the player and the zones; level objects reach them (falling bricks kill them).
snw_module(enemies enemies motion traps game_audio)
target_link_libraries(objects PUBLIC enemies traps)
snw_module(level_traps traps/level objects)

snw_tests(test_platform_core    platform/core    platform)
snw_tests(test_platform_audio   platform/audio   platform)
snw_tests(test_platform_render  platform/render  platform SDL2::SDL2)
snw_tests(test_platform_physics platform/physics platform)
snw_tests(test_platform_ui      platform/ui      platform_ui)
snw_tests(test_platform_storage platform/storage platform)
snw_tests(test_platform_input   platform/input   platform)
snw_tests(test_game game game_state)
snw_tests(test_audio audio game_audio)
snw_tests(test_ui ui ui motion app)
snw_tests(test_camera camera traps)
snw_tests(test_traps traps traps app)
snw_tests(test_objects objects objects app)
snw_tests(test_motion motion motion app)
snw_tests(test_enemies enemies enemies app)

add_executable(bench_render ${CMAKE_SOURCE_DIR}/bench/RenderBench.cpp)
target_link_libraries(bench_render PRIVATE platform_render benchmark::benchmark)
add_executable(bench_controller ${CMAKE_SOURCE_DIR}/bench/ControllerBench.cpp)
target_link_libraries(bench_controller PRIVATE motion benchmark::benchmark)
add_executable(bench_physics ${CMAKE_SOURCE_DIR}/bench/PhysicsBench.cpp)
target_link_libraries(bench_physics PRIVATE platform benchmark::benchmark)
add_executable(bench_enemies ${CMAKE_SOURCE_DIR}/bench/EnemiesBench.cpp)
target_link_libraries(bench_enemies PRIVATE app benchmark::benchmark)
