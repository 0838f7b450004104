// A level file of any content: the loader reads it or refuses it with a DataFileError (the file, the place,
// the reason), and a level it accepts builds into a scene that runs a few frames. Anything else escaping is
// a fault.
#include "app/GameSetup.h"
#include "level/DataFileError.h"
#include "level/LevelTablesSystem.h"
#include "platform/core/Engine.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/level/LevelLoader.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ns::LevelData level;
    try {
        level = ns::LevelLoader::parse(text, "Fuzz.json");
    } catch (const ns::DataFileError& e) {
        if (e.file() != "Fuzz.json" || e.reason().empty()) std::abort();
        return 0;
    }
    ns::Engine engine;
    ns::app::GameSetup::install(engine, ns::app::GameSetup::defaults());
    engine.scenes().add("FuzzLevel", [&level](ns::Engine& e) { ns::LevelBuilder::build(e, level); });
    if (!engine.scenes().loadSceneNow("FuzzLevel")) std::abort();
    for (int frame = 0; frame < 3; ++frame)
        engine.frame(1.f / 60.f);
    return 0;
}
