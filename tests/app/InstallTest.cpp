// The game installed as a Linux game: cmake --install into a temporary prefix, then the installed binary run
// from there, reading its own data.
#include "NextstopProcess.h"
#include "app/DataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using nstest::runCommand;

namespace {

fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("nextstop-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(DataDir, SettingThenBesideTheBinaryThenTheSourceTree) {
    const fs::path root = freshDir("datadir");
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/nextstop/levels");
    fs::create_directories(root / "unpacked/data/levels");
    fs::create_directories(root / "own/levels");
    fs::create_directories(root / "empty");
    using ns::app::DataDir;
    EXPECT_EQ(DataDir::find(root / "prefix/bin/nextstop", nullptr), root / "prefix/share/nextstop");
    EXPECT_EQ(DataDir::find(root / "unpacked/nextstop", nullptr), root / "unpacked/data");
    EXPECT_EQ(DataDir::find(root / "prefix/bin/nextstop", (root / "own").c_str()), root / "own");
    // Nothing beside the binary: the source tree this build came from.
    EXPECT_EQ(DataDir::find(root / "empty/nextstop", nullptr), fs::path(NS_DATA_DIR).lexically_normal());
    // A setting that names no data is an error, not a quiet fall back to another copy.
    try {
        DataDir::find(root / "prefix/bin/nextstop", (root / "empty").c_str());
        ADD_FAILURE() << "found";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NEXTSTOP_DATA=" + (root / "empty").string()), std::string::npos)
            << e.what();
    }
    fs::remove_all(root);
}

TEST(Install, InstalledBinaryRunsFromItsPrefixWithItsOwnData) {
    const fs::path prefix = freshDir("install");
    auto installed = runCommand(std::string(NS_CMAKE) + " --install " NS_BUILD_DIR " --prefix " + prefix.string());
    ASSERT_EQ(installed.exitCode, 0) << installed.out;
    const fs::path bin = prefix / "bin/nextstop";
    ASSERT_TRUE(fs::exists(bin));
    EXPECT_TRUE(fs::exists(prefix / "share/nextstop/levels/Level1.json"));
    EXPECT_TRUE(fs::exists(prefix / "share/nextstop/levels/tables.json"));
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/nextstop.svg"));
    const std::string desktop = readFile(prefix / "share/applications/nextstop.desktop");
    EXPECT_NE(desktop.find("[Desktop Entry]"), std::string::npos);
    EXPECT_NE(desktop.find("\nExec=nextstop\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=nextstop\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nCategories=Game;"), std::string::npos) << desktop;

    auto version = runCommand(bin.string() + " --version");
    EXPECT_EQ(version.exitCode, 0) << version.out;
    EXPECT_EQ(version.out.rfind("nextstop ", 0), 0u) << version.out;

    const std::string store = " --prefs " + (prefix / "prefs.db").string();
    auto level = runCommand(bin.string() + " --headless --scene Level1 --max-seconds 1" + store);
    EXPECT_EQ(level.exitCode, 0) << level.out;
    EXPECT_NE(level.lastLine().find("result: scene=Level1 "), std::string::npos) << level.out;

    // The installed copy reads its own share/nextstop, not the source tree it was built from: a level taken
    // out of the installed data is gone for it, and comes back through NEXTSTOP_DATA.
    fs::remove(prefix / "share/nextstop/levels/Level2.json");
    auto missing = runCommand(bin.string() + " --headless --scene Level2 --max-seconds 1" + store);
    EXPECT_EQ(missing.exitCode, 2) << missing.out;
    EXPECT_NE(missing.out.find("unknown scene 'Level2'"), std::string::npos) << missing.out;
    auto viaSetting = runCommand("NEXTSTOP_DATA=" NS_DATA_DIR " " + bin.string() +
                                 " --headless --scene Level2 --max-seconds 1" + store);
    EXPECT_EQ(viaSetting.exitCode, 0) << viaSetting.out;
    auto badSetting = runCommand("NEXTSTOP_DATA=" + prefix.string() + " " + bin.string() + " --headless" + store);
    EXPECT_EQ(badSetting.exitCode, 1) << badSetting.out;
    EXPECT_NE(badSetting.out.find("NEXTSTOP_DATA="), std::string::npos) << badSetting.out;
    fs::remove_all(prefix);
}
