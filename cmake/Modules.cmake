# The libraries of the game, bottom layer first. Arrows point down only:
# platform/ modules never link anything above them.

ns_module(ns_core platform/core Threads::Threads)
ns_module(ns_prefs platform/prefs ns_core SQLite::SQLite3)
ns_module(ns_tween platform/tween ns_core)
if(TARGET ns_core AND BULLET_FOUND)
  ns_module(ns_physics platform/physics ns_core)
  if(TARGET ns_physics)
    target_include_directories(ns_physics SYSTEM PUBLIC ${BULLET_INCLUDE_DIRS})
    target_link_libraries(ns_physics PUBLIC ${BULLET_LIBRARIES})
  endif()
endif()

# The game: every behaviour component, one library because the subsystems call each other.
set(_game_srcs)
foreach(d level train trackside cameras environment frontend rewards ads)
  file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${NS_SRC}/${d}/*.cpp)
  list(APPEND _game_srcs ${_s})
endforeach()
if(_game_srcs)
  get_property(_platform GLOBAL PROPERTY NS_MODULES)
  add_library(ns_game STATIC ${_game_srcs})
  target_include_directories(ns_game PUBLIC ${NS_SRC})
  target_link_libraries(ns_game PUBLIC ${_platform})
  set_property(GLOBAL APPEND PROPERTY NS_MODULES ns_game)
endif()

# The content: prefabs, track geometry, scene builders and the level file loader.
if(TARGET ns_game)
  ns_module(ns_scenes scenes ns_game)
  if(TARGET ns_scenes AND nlohmann_json_FOUND)
    target_link_libraries(ns_scenes PUBLIC nlohmann_json::nlohmann_json)
  endif()
endif()

# The app: the nextstop binary and its headless runner.
file(GLOB NS_APP_SRCS CONFIGURE_DEPENDS ${NS_SRC}/app/*.cpp)
if(NS_APP_SRCS)
  list(FILTER NS_APP_SRCS EXCLUDE REGEX ".*/main\\.cpp$")
  get_property(_mods GLOBAL PROPERTY NS_MODULES)
  add_library(ns_app STATIC ${NS_APP_SRCS})
  target_include_directories(ns_app PUBLIC ${NS_SRC})
  target_link_libraries(ns_app PUBLIC ${_mods})
  target_compile_definitions(ns_app PUBLIC NS_DATA_DIR="${NS_DATA_DIR}")
  add_executable(nextstop ${NS_SRC}/app/main.cpp)
  target_link_libraries(nextstop PRIVATE ns_app)
  set_target_properties(nextstop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
