// addImageJobs: every picture of the pack as a job: single images, picture words, sprite sheets
// with their descriptors (and atlases for figures), skeletons, and a check that everything the
// image manifest lists is made.
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "assetgen/copy_jobs.hpp"
#include "assetgen/images/art.hpp"
#include "assetgen/images/figures.hpp"
#include "assetgen/images/manifest.hpp"
#include "assetgen/images/words.hpp"
#include "assetgen/job.hpp"
#include "assetgen/log.hpp"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

using img::FontsPtr;

constexpr int kPictureSize = 400;
constexpr int kMnemonicSize = 400;

bool writeText(const fs::path& output, const std::string& text) {
    std::ofstream out(output, std::ios::binary);
    out << text;
    // Closing before the test makes the last flush count, so a full disk is reported too. A file
    // that did not open also ends up here, as its stream is already in the failed state.
    out.close();
    if (!out) {
        logLine(output.string() + ": cannot write");
        return false;
    }
    return true;
}

// A job that reports a problem; its input never exists, so it runs (and fails) on every run.
Job failingJob(const std::string& output, const std::string& why) {
    return Job{output, {fs::path("/nonexistent") / output}, [output, why](const fs::path&) {
                   logLine(output + ": " + why);
                   return false;
               }};
}

void addSingleImages(const FontsPtr& fonts, JobList& jobs) {
    std::vector<img::ImageSpec> images;
    img::addSeaImages(images);
    img::addInterfaceImages(images);
    img::addStarImages(images);
    img::addInstructionImages(images);
    for (auto& spec : images) {
        // The job runs after `images` is gone, so it keeps its own copy of the spec, and its share
        // of the fonts keeps the faces open.
        jobs.push_back(Job{spec.path, {}, [fonts, spec](const fs::path& output) {
                               if (!fonts->ok()) {
                                   return false;
                               }
                               img::Canvas canvas(spec.width, spec.height);
                               spec.paint(canvas.cr(), spec.width, spec.height, *fonts);
                               return canvas.save(output);
                           }});
    }
}

// The lesson words and their emoji, read once and shared by the picture jobs and the mnemonic
// sheets. `inputs` names the files they came from, for each job that draws from them.
struct WordSources {
    img::WordData words;
    std::map<std::string, std::string> emoji;
    std::vector<fs::path> inputs;
};

// Falls back to the sample words when the lesson data cannot be read. Both files are listed as
// inputs either way, so the jobs still name the file that would replace the samples.
std::shared_ptr<const WordSources> readWordSources(const Context& ctx) {
    auto sources = std::make_shared<WordSources>();
    const fs::path wordsFile = ctx.sources / "data" / "words.json";
    const fs::path emojiFile = ctx.sources / "images" / "emoji.json";
    if (auto words = img::readWordData(wordsFile)) {
        sources->words = std::move(*words);
    } else {
        logLine(wordsFile.string() + ": no lesson data; drawing sample pictures only");
        sources->words = img::sampleWordData();
    }
    sources->emoji = img::readEmojiTable(emojiFile);
    sources->inputs = {wordsFile, emojiFile};
    return sources;
}

// A word missing from the table gives an empty string, for which drawEmoji draws nothing and
// returns false.
std::string emojiFor(const WordSources& sources, const std::string& word) {
    const auto it = sources.emoji.find(word);
    return it == sources.emoji.end() ? std::string{} : it->second;
}

void addPictureJobs(const std::shared_ptr<const WordSources>& sources, const FontsPtr& fonts,
                    JobList& jobs) {
    for (const std::string& word : sources->words.pictureWords) {
        jobs.push_back(Job{"images/imagelearning/" + word + ".png", sources->inputs,
                           [fonts, sources, word](const fs::path& output) {
                               if (!fonts->ok()) {
                                   return false;
                               }
                               img::Canvas canvas(kPictureSize, kPictureSize);
                               img::paintWordPicture(canvas.cr(), kPictureSize, kPictureSize,
                                                     *fonts, word, emojiFor(*sources, word));
                               return canvas.save(output);
                           }});
    }
}

// The mnemonic sheet's frames come from the lesson data: one per letter key.
void fillMnemonicFrames(img::SheetLayout& layout, const WordSources& sources) {
    // Frames are square: the layout's frameWidth serves for both sides, 400 when it is absent.
    // Frames written in the layout file itself are dropped.
    const int size = layout.source.value("frameWidth", kMnemonicSize);
    layout.frames.clear();
    std::set<std::string> seen;
    for (const auto& [letter, word] : sources.words.mnemonics) {
        // The letter becomes the frame's name, so it must be unique and the first entry wins: with
        // a/apple followed by a/ant, only apple gets a frame.
        if (!seen.insert(letter).second) {
            continue;
        }
        img::FrameSpec frame;
        frame.name = letter;
        frame.width = size;
        frame.height = size;
        frame.arg = {{"word", word}, {"emoji", emojiFor(sources, word)}};
        layout.frames.push_back(std::move(frame));
    }
}

// What the jobs of one sheet need to draw it. It is shared as const, because several jobs hold the
// same one.
struct SheetSource {
    img::SheetLayout layout;
    img::FramePainter paint;
    fs::path file;  // the layout's source
};

void addSheetJobs(const std::shared_ptr<const SheetSource>& sheet,
                  const std::vector<fs::path>& inputs, const FontsPtr& fonts, JobList& jobs) {
    // Each output gets its own job, and each job builds the whole sheet again, so none waits for
    // another's file. The texture, descriptor and atlas agree only as long as a painter gives the
    // same result for the same layout every time.
    const std::string texture = sheet->layout.texture;
    // Captures the shared pointers by value: the jobs outlive this call, and every copy of `build`
    // keeps the sheet and fonts alive.
    auto build = [sheet, fonts]() { return img::buildSheet(sheet->layout, sheet->paint, *fonts); };
    jobs.push_back(Job{texture, inputs, [build, fonts](const fs::path& output) {
                           return fonts->ok() && build().canvas.save(output);
                       }});
    jobs.push_back(
        Job{img::descriptorPath(texture), inputs, [build, texture, fonts](const fs::path& output) {
                if (!fonts->ok()) {
                    return false;
                }
                const img::BuiltSheet built = build();
                return writeText(output, img::descriptorJson(texture, built.canvas.width(),
                                                             built.canvas.height(), built.frames)
                                                 .dump(1) +
                                             "\n");
            }});
    // True only for textures whose path starts with this folder: rfind from position 0 can match
    // nowhere else.
    if (texture.rfind("images/spines/", 0) == 0) {
        // Drops the four characters of ".png", so "images/spines/cat.png" gives
        // "images/spines/cat.atlas". A texture here must therefore have a three-letter extension.
        const std::string atlas = texture.substr(0, texture.size() - 4) + ".atlas";
        // The atlas names its image without a folder, as the two files are written side by side.
        const std::string imageFile = fs::path(texture).filename().string();
        jobs.push_back(Job{atlas, inputs, [build, imageFile, fonts](const fs::path& output) {
                               if (!fonts->ok()) {
                                   return false;
                               }
                               const img::BuiltSheet built = build();
                               return writeText(
                                   output, img::atlasText(imageFile, built.canvas.width(),
                                                          built.canvas.height(), built.frames));
                           }});
    }
}

// The picture words are drawn from the colour emoji font: its images' licence (Apache 2.0) and
// the font's (SIL OFL 1.1) go with the pack.
void addEmojiLicenceJobs(JobList& jobs) {
    const fs::path folder = fs::path("images") / "LICENSES";
    const std::string package = "fonts-noto-color-emoji";
    jobs.push_back(copyJob(folder / (package + ".txt"),
                           fs::path("/usr/share/doc") / package / "copyright",
                           "the licence of the emoji pictures; install " + package));
    jobs.push_back(copyJob(folder / "Apache-2.0.txt", "/usr/share/common-licenses/Apache-2.0",
                           "the licence of the emoji pictures"));
    const std::string notice =
        "Pictures of this pack drawn from Noto Color Emoji (Debian package " + package +
        ", Copyright 2013-2017 Google Inc.):\n"
        "images/imagelearning/ and images/menu/mnemonics.png hold emoji images, some as parts of\n"
        "drawings made for this app.\n\n"
        "The emoji images are licensed under the Apache License 2.0 (Apache-2.0.txt beside this\n"
        "file); the font is licensed under the SIL Open Font License 1.1 (in " +
        package + ".txt).\n";
    // No inputs: the text is fixed in the code, and the job carries its own copy of it.
    jobs.push_back(Job{folder / "README.txt", {}, [notice](const fs::path& output) {
                           return writeText(output, notice);
                       }});
}

std::vector<fs::path> jsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Looks at the folder itself, not its subfolders. A missing folder sets `ec` and gives an
    // empty list, so a pack without sheets or skeletons is no error here.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting gives the same job order on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Only plans: the pictures are drawn later, when the jobs run. The order matters, since the
// mnemonic sheets need the words, the skeletons look up sheets gathered before them, and the
// manifest check needs the finished list. A problem with one file becomes a failing job, so the
// rest of the pack is still planned.
void addImageJobs(const Context& ctx, JobList& jobs) {
    const FontsPtr fonts = img::Fonts::open();
    // The list may already hold jobs from elsewhere; the manifest check looks only at those added
    // from here on.
    const std::size_t first = jobs.size();
    addSingleImages(fonts, jobs);

    const auto words = readWordSources(ctx);
    addPictureJobs(words, fonts, jobs);
    addEmojiLicenceJobs(jobs);

    // Sheets, by the texture they make (figures look their parts up by texture).
    std::map<std::string, std::shared_ptr<const SheetSource>> sheets;
    for (const fs::path& file : jsonFiles(ctx.sources / "sheets")) {
        auto layout = img::readLayout(file);
        if (!layout) {
            jobs.push_back(failingJob("sheets/" + file.filename().string(), "unusable layout"));
            continue;
        }
        std::vector<fs::path> inputs = {file};
        // Such a sheet also depends on the word files, as its frames are made from them. This
        // comes before the test for empty frames, because the layout file need not list any.
        if (layout->source.value("framesFrom", std::string{}) == "mnemonics") {
            fillMnemonicFrames(*layout, *words);
            inputs.insert(inputs.end(), words->inputs.begin(), words->inputs.end());
        }
        img::FramePainter paint = img::framePainter(layout->drawer);
        if (!paint || layout->frames.empty()) {
            jobs.push_back(failingJob(
                layout->texture, paint ? "the sheet has no frames"
                                       : "no painter \"" + layout->drawer + "\" for its frames"));
            continue;
        }
        // The layout is moved from here on, so the lines below read it through `sheet`.
        auto sheet = std::make_shared<SheetSource>(SheetSource{std::move(*layout), paint, file});
        addSheetJobs(sheet, inputs, fonts, jobs);
        sheets[sheet->layout.texture] = sheet;
    }

    // Skeletons: the authored file with its attachments sized from the parts' frames.
    for (const fs::path& file : jsonFiles(ctx.sources / "spines")) {
        const std::string name = file.stem().string();
        // A skeleton and its sheet are paired by name alone: spines/cat.json needs a layout whose
        // texture is exactly images/spines/cat.png.
        const std::string texture = "images/spines/" + name + ".png";
        const auto sheet = sheets.find(texture);
        if (sheet == sheets.end()) {
            jobs.push_back(
                failingJob("images/spines/" + name + ".json", "no sheet layout makes " + texture));
            continue;
        }
        auto layout = sheet->second;
        jobs.push_back(Job{"images/spines/" + name + ".json",
                           {file, layout->file},
                           [file, layout](const fs::path& output) {
                               const auto skeleton = img::completeSkeleton(file, layout->layout);
                               // An unusable skeleton fails the job before anything is written.
                               return skeleton && writeText(output, skeleton->dump(1) + "\n");
                           }});
    }

    // Everything the manifest lists must have a maker.
    std::set<std::string> made;
    // Failing jobs count as makers, so a texture whose sheet has no painter is reported once, not
    // again by the manifest check. Generic strings use "/" on every platform, as the paths built
    // here do.
    for (std::size_t i = first; i < jobs.size(); ++i) {
        made.insert(jobs[i].output.generic_string());
    }
    const fs::path manifest = ctx.sources / "manifest" / "images.txt";
    for (const std::string& path : img::readManifest(manifest)) {
        if (made.count(path) == 0) {
            jobs.push_back(failingJob(path, "listed in the image manifest but nothing makes it"));
        }
    }
}

}  // namespace assetgen
