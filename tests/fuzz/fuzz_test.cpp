// Every kind of file the app parses, mutated with a fixed seed and loaded through the app's own
// loaders on a copy of the real pack: nothing crashes or hangs, no log line floods, and a file
// that is refused is named in the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "images/sheet_registry.hpp"
#include "library/pex.hpp"
#include "logic/letter_paths.hpp"
#include "mutations.hpp"
#include "platform/core/log.hpp"
#include "platform/display/picture.hpp"
#include "platform/display/text.hpp"
#include "platform/engine/engine.hpp"
#include "platform/files/files.hpp"
#include "platform/skeletal/atlas.hpp"
#include "platform/skeletal/skeleton_data.hpp"
#include "startup.hpp"
#include "word_data.hpp"

namespace {

namespace fs = std::filesystem;
using platform::skeletal::Atlas;
using platform::skeletal::SkeletonData;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

int mutationsPerFile() {
    const char* env = std::getenv("TAMBERLO_FUZZ_COUNT");
    return env ? std::atoi(env) : 40;
}

// A copy of the pack that the mutations may change.
class FuzzTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pack_ = std::make_unique<test_support::TempDir>("fuzz");
        fs::copy(TAMBERLO_DEFAULT_ASSET_DIR, pack_->path() / "pack", fs::copy_options::recursive);
        fs::create_directories(pack_->path() / "docs");
    }
    static void TearDownTestSuite() { pack_.reset(); }

    static fs::path root() { return pack_->path() / "pack"; }

    // Loads every mutation of `file` with `load`, which says whether the file was taken.
    // `headerOnly` keeps the mutations within the first bytes (a picture's header).
    void fuzz(const std::string& file, const std::function<bool()>& load, bool headerOnly = false,
              bool refusalNamesFile = true) {
        const fs::path path = root() / file;
        const std::string original = readAll(path);
        ASSERT_FALSE(original.empty()) << file;
        fuzz::Mutator mutator(std::hash<std::string>{}(file));
        int refused = 0;
        for (int i = 0; i < mutationsPerFile(); ++i) {
            std::string bytes;
            if (headerOnly) {
                bytes = mutator.mutate(original.substr(0, 40)) + original.substr(40);
            } else {
                bytes = mutator.mutate(original);
            }
            writeAll(path, bytes);
            test_support::LogCapture log;
            const bool taken = load();
            refused += taken ? 0 : 1;
            SCOPED_TRACE(file + ", mutation " + std::to_string(i));
            EXPECT_LE(log.lines.size(), 200u);
            bool named = false;
            const std::string name = fs::path(file).filename().string();
            for (const auto& line : log.lines) {
                EXPECT_LE(line.size(), platform::kMaxLogLine + 64);
                named = named || line.find(name) != std::string::npos;
            }
            if (!taken && refusalNamesFile) {
                EXPECT_TRUE(named) << (log.lines.empty() ? "no line" : log.lines.front());
            }
        }
        writeAll(path, original);
        std::cout << file << ": " << refused << " of " << mutationsPerFile() << " refused\n";
    }

    platform::Files files{root(), pack_->path() / "docs"};
    platform::PictureStore pictures{root()};

  private:
    static inline std::unique_ptr<test_support::TempDir> pack_;
};

TEST_F(FuzzTest, WordData) {
    fuzz("data/words.json", [&] { return app::loadWordData(files).stageCount() > 0; });
}

TEST_F(FuzzTest, FontMapAndTexts) {
    fuzz("fonts/fontmap.json", [&] {
        platform::FontStore fonts(root());
        return fonts.loadMap(root() / "fonts" / "fontmap.json");
    });
    for (const char* text : {"texts/info.json", "texts/credits.json"}) {
        fuzz(text, [&] { return files.decodeJson(text).has_value(); });
    }
}

TEST_F(FuzzTest, SheetDescriptors) {
    for (const char* module : {"images.menu.signs", "images.letters.letters"}) {
        fuzz(app::SheetRegistry::descriptorPathForModule(module),
             [&] { return !app::SheetRegistry(files).descriptor(module)->empty(); });
    }
}

TEST_F(FuzzTest, AtlasesAndSkeletons) {
    const char* atlasFile = "images/spines/stella.atlas";
    const char* skeletonFile = "images/spines/stella.json";
    fuzz(atlasFile, [&] { return !Atlas::loadFile(files, atlasFile, pictures)->empty(); });
    const auto atlas = Atlas::loadFile(files, atlasFile, pictures);
    ASSERT_FALSE(atlas->empty());
    fuzz(skeletonFile, [&] {
        return !SkeletonData::loadFile(files, skeletonFile, *atlas, 1.0f)->bones().empty();
    });
}

TEST_F(FuzzTest, LetterPaths) {
    // A malformed line is skipped with a line of its own; the table is still taken.
    fuzz(std::string(app::kLetterPathsPath), [&] {
        (void)app::LetterPaths::load(files);
        return true;
    });
}

TEST_F(FuzzTest, ParticleFiles) {
    // Any bytes give a record; only a file that cannot be opened gives none.
    const char* particles = "images/particles/sparkle.pex";
    fuzz(particles, [&] { return app::pex::load(files, particles).record.has_value(); });
}

TEST_F(FuzzTest, PictureHeaders) {
    for (const char* picture : {"images/menu/bigwavetop.png", "images/imagelearning/zero.png"}) {
        fuzz(
            picture,
            [&] {
                platform::PictureStore fresh(root());
                return fresh.load(picture) != nullptr;
            },
            true);
    }
}

TEST_F(FuzzTest, StageFiles) {
    // The real app plays each stage in the scene that shows it.
    const struct {
        const char* file;
        const char* scene;
    } stages[] = {{"scenes/stages/logo.json", "scenes.logo"},
                  {"scenes/stages/phonics_landing.json", "scenes.intro"}};
    for (const auto& s : stages) {
        fuzz(
            s.file,
            [&] {
                platform::Engine engine(
                    platform::EngineConfig{.headless = true,
                                           .assets = root(),
                                           .documents = root().parent_path() / "docs"});
                app::StartOptions options;
                options.firstScene = s.scene;
                options.seed = 1;
                app::App app(engine, options);
                for (int f = 0; f < 40; ++f) {
                    engine.frame(false);
                }
                return true;
            },
            false, false);
    }
}

}  // namespace
