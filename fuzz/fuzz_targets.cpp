// libFuzzer entry points, one per parser of the app's files; FUZZ_<NAME> picks the one built.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "images/sheet_descriptor.hpp"
#include "logic/director_stage.hpp"
#include "logic/letter_paths.hpp"
#include "platform/core/json_text.hpp"
#include "platform/core/log.hpp"
#include "platform/display/picture.hpp"
#include "platform/display/picture_header.hpp"
#include "platform/display/text.hpp"
#include "platform/skeletal/atlas.hpp"
#include "platform/skeletal/skeleton_data.hpp"
#include "word_data.hpp"

namespace {

// The log would only slow the fuzzer down. SDL's error buffer, made once for the thread at its
// first error, is made here rather than inside a run, where it would count as a leak.
const bool quiet = [] {
    SDL_SetError("none");
    platform::setLogSink([](std::string_view) {});
    return std::freopen("/dev/null", "w", stdout) != nullptr;
}();

[[maybe_unused]] std::optional<nlohmann::ordered_json> json(std::string_view text) {
    std::string error;
    return platform::parseJson(text, error);
}

}  // namespace

// The preprocessor leaves one parser in the body, and its results are discarded: a run counts as
// failed only when it crashes, trips a sanitizer or exceeds a libFuzzer limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)quiet;
    // The bytes carry no terminating zero, so the length held in the view is the only end a parser
    // may rely on.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
#if defined(FUZZ_JSON)
    (void)json(text);
#elif defined(FUZZ_WORDS)
    if (const auto doc = json(text)) {
        (void)app::parseWordData(*doc);
    }
#elif defined(FUZZ_STAGE)
    if (const auto doc = json(text); doc && doc->is_object()) {
        // One input feeds four record parsers: in {"a":{},"b":3} the value of a goes through each
        // of them, while b is skipped as no object.
        for (const auto& [key, value] : doc->items()) {
            if (!value.is_object()) {
                continue;
            }
            (void)app::StageSetup::fromJson(value).toJson();
            (void)app::StageEvent::fromJson(value).toJson();
            (void)app::SheetRecord::fromJson(value);
            (void)app::EffectDetails::fromJson(value).tint();
        }
    }
#elif defined(FUZZ_SKELETON) || defined(FUZZ_ATLAS)
    static platform::PictureStore pictures("/nonexistent");
#if defined(FUZZ_ATLAS)
    (void)platform::skeletal::Atlas::load(text, pictures, "");
#else
    static const auto atlas = platform::skeletal::Atlas::load("", pictures, "");
    (void)platform::skeletal::SkeletonData::load(text, *atlas, 1.0f, "fuzz");
#endif
#elif defined(FUZZ_SHEET)
    if (const auto doc = json(text)) {
        std::string error;
        (void)app::SheetDescriptor::fromJson(*doc, error);
    }
#elif defined(FUZZ_LETTERPATHS)
    (void)app::LetterPaths::parse(text);
#elif defined(FUZZ_FONTMAP)
    // loadMap takes a path, so the input goes through a file; the process id keeps parallel
    // fuzzers off each other's file.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-fontmap-" + std::to_string(getpid()));
    // The unnamed stream dies at the end of this statement, which flushes and closes the file
    // before loadMap is called.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    platform::FontStore fonts(file.parent_path());
    (void)fonts.loadMap(file);
#elif defined(FUZZ_PICTURE)
    // The size is read from the header before decoding, so a few bytes that declare a huge picture
    // are dropped without allocating its pixels.
    if (const auto picture = platform::pictureHeaderSize(text);
        picture && picture->width >= 1 && picture->height >= 1 &&
        picture->width <= platform::kMaxPictureSide &&
        picture->height <= platform::kMaxPictureSide) {
        // The final 1 makes IMG_Load_RW close the stream even on failure, and SDL_FreeSurface
        // accepts the null that a failed decode returns.
        SDL_FreeSurface(IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1));
    }
#endif
    return 0;
}
