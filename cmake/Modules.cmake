# Engine: game code sees only these headers, never SDL or Box2D.
snw_module(platform_core     platform/core     nlohmann_json::nlohmann_json)
snw_module(platform_audio    platform/audio    platform_core SDL2::SDL2)
snw_module(platform_render   platform/render   platform_core SDL2::SDL2 SDL2_image::SDL2_image)
snw_module(platform_physics  platform/physics  platform_core box2d::box2d)
snw_module(platform_input    platform/input    platform_core)
snw_module(platform_ui       platform/ui       platform_core platform_render platform_input)
snw_module(platform_storage  platform/storage  platform_core SDL2::SDL2)
snw_module(platform_services platform/services platform_core)
add_library(platform INTERFACE)
target_link_libraries(platform INTERFACE platform_core platform_audio platform_render
  platform_physics platform_input platform_ui platform_storage platform_services)
snw_module(game_state game platform)

snw_tests(test_platform_core    platform/core    platform)
snw_tests(test_platform_audio   platform/audio   platform)
snw_tests(test_platform_render  platform/render  platform)
snw_tests(test_platform_physics platform/physics platform)
snw_tests(test_platform_ui      platform/ui      platform)
snw_tests(test_platform_storage platform/storage platform)
snw_tests(test_game game game_state)

add_executable(bench_render ${CMAKE_SOURCE_DIR}/bench/RenderBench.cpp)
target_link_libraries(bench_render PRIVATE platform_render benchmark::benchmark)
