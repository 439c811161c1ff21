/*
 * Turns a letter or a word into a display object of the right size and wraps it in an item that
 * the intro's animations can move. The make methods share one path: read the options with their
 * defaults, fetch a text, picture or sheet frame, scale it relative to the screen height, then
 * join the bins through place. When a sheet has no matching frame the item is still returned and
 * binned, just without that picture, so code that uses an item has to allow for an empty image.
 */
#include "objects/actors/letterintro.hpp"

#include <algorithm>

#include "globals.hpp"
#include "helpers.hpp"
#include "images/sheet_registry.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// Gives every factory the same item type, so the items all carry tween flags.
std::shared_ptr<IntroItem> newItem(const InstanceSeed& seed, const std::string& name) {
    return std::make_shared<IntroItem>(seed, name);
}

// Joins the bins every item of the list joins.
void place(SceneContext& scene, const std::shared_ptr<IntroItem>& item, const std::string& level,
           bool subimages = false) {
    Bins& bins = scene.bins();
    bins.addToBin("actors", item);
    // An item with nothing to show joins the bin but no display level. The subimages are tested
    // too, because a top line may have its capital and no main image.
    if (item->image || !item->subimages.empty()) {
        bins.addToDisplayLevel(level, *item, subimages);
    }
}

// The uniform scale that fits a size into a box: the smaller of the two ratios, each rounded to
// 6 decimals. A size of nothing keeps scale 1.
float fitScale(double boxWidth, double boxHeight, double width, double height) {
    // Guards both divisions. For a box of 400 by 400 and a picture of 800 by 500 the ratios are
    // 0.8 and 0.5; the smaller wins and the picture is drawn 400 by 250, inside the box on both
    // axes.
    if (width <= 0 || height <= 0) {
        return 1;
    }
    return static_cast<float>(
        std::min(app::round(boxHeight / height, 6), app::round(boxWidth / width, 6)));
}

// Scales the object uniformly to the height.
void scaleToHeight(platform::DisplayObject& object, double height) {
    // An object without height keeps its scale, since the ratio would divide by zero.
    if (object.height() > 0) {
        const auto s = static_cast<float>(app::round(height / object.height(), 6));
        object.xScale = object.yScale = s;
    }
}

}  // namespace

InstancePtr IntroLetterPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                       const Options& options) const {
    // Not const, unlike in the other factories here, because g is handed to randFont.
    Globals& g = globalsOf(scene);
    const std::string text = option<std::string>(options, "text", "a");
    const double size = 0.39 * g.Height_;
    auto item = newItem(seed, name);
    auto object = engineOf(scene).display().newText(nullptr, text, static_cast<float>(seed.startx),
                                                    static_cast<float>(seed.starty), randFont(g),
                                                    static_cast<float>(size));
    object->setFillColor(1, 1, 1);
    // A text too wide for its half of the screen is brought down to the height of one letter.
    const double limit = 0.351 * g.Height_;
    // The width decides whether to shrink and the height decides how far. At _Height 1000 the
    // limit is 351: a text 500 wide counts as 475 and is shrunk, and if it is 468 high its scale
    // becomes 0.75.
    if (0.95 * object->width() > limit && object->height() > 0) {
        const auto s = static_cast<float>(app::round(limit / object->height(), 6));
        object->xScale = object->yScale = s;
    }
    item->image = object;
    place(scene, item, displaylevel);
    return item;
}

InstancePtr MnemonicPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                    const Options& options) const {
    const Globals& g = globalsOf(scene);
    const std::string letter = option<std::string>(options, "letter", "a");
    // The defaults depend on the screen, so a layout that passes its own box must give it in
    // display units, not as a share of _Height.
    const double maxwidth = option<double>(options, "maxwidth", 0.4 * g.Height_);
    const double maxhieght = option<double>(options, "maxhieght", 0.4 * g.Height_);
    auto item = newItem(seed, name);
    if (auto object = sheetFrame(scene, kMnemonicSheet, letter)) {
        object->x = static_cast<float>(seed.startx);
        object->y = static_cast<float>(seed.starty);
        // The frame's size is read before the scale is assigned, so the ratios refer to the
        // unscaled frame.
        object->xScale = object->yScale =
            fitScale(maxwidth, maxhieght, object->width(), object->height());
        item->image = object;
    }
    place(scene, item, displaylevel);
    return item;
}

InstancePtr PictureWordPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                       const Options& options) const {
    const Globals& g = globalsOf(scene);
    const std::string word = option<std::string>(options, "name", "apple");
    const double maxwidth = option<double>(options, "maxwidth", 0.4 * g.Height_);
    const double maxhieght = option<double>(options, "maxhieght", 0.4 * g.Height_);
    // Named after the word and not after the prototype, so code that knows the word can tell the
    // items apart by name.
    auto item = newItem(seed, word);
    // The display confines the path to the pack; a missing picture is an empty image.
    auto object = engineOf(scene).display().newImage(
        nullptr, "images/imagelearning/" + word + ".png", static_cast<float>(seed.startx),
        static_cast<float>(seed.starty));
    // A missing picture only produces a log line. fitScale then answers 1 for the empty size, and
    // the item still gets an image object and a display level, unlike an item whose sheet frame is
    // missing.
    if (object->width() <= 0 || object->height() <= 0) {
        platform::logLine("No picture for the word " + word);
    }
    object->xScale = object->yScale =
        fitScale(maxwidth, maxhieght, object->width(), object->height());
    item->image = object;
    place(scene, item, displaylevel);
    return item;
}

InstancePtr CapitalLetterPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                         const Options& options) const {
    const Globals& g = globalsOf(scene);
    const std::string text = option<std::string>(options, "text", "a");
    auto item = newItem(seed, name);
    // Capitals are stored in the same sheet as the other letters and differ by the prefix: text
    // "b" asks for frame "c-b".
    if (auto object = sheetFrame(scene, kLettersSheet, "c-" + text)) {
        object->x = static_cast<float>(seed.startx);
        object->y = static_cast<float>(seed.starty);
        scaleToHeight(*object, 0.35 * g.Height_);
        item->image = object;
    }
    place(scene, item, displaylevel);
    return item;
}

InstancePtr TopLinePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                   const Options& options) const {
    const Globals& g = globalsOf(scene);
    const std::string text = option<std::string>(options, "text", "a");
    // Decides the height of the left letter alone. At _Height 1000 a letter in g_smallletters is
    // drawn 300 high and others 450, while the capital is 450 in both cases.
    const bool small = in_array(text, g.g_smallletters);
    auto item = newItem(seed, name);
    // Both stand on the line: bottom anchors at starty.
    const auto line = static_cast<float>(seed.starty);
    if (auto letter = sheetFrame(scene, kLettersSheet, text)) {
        // With the anchor at the bottom edge, letters of different heights share one baseline and
        // scaling leaves their feet in place.
        letter->setAnchor(0.5f, 1);
        letter->x = static_cast<float>(0.32 * g.Width_);
        letter->y = line;
        scaleToHeight(*letter, (small ? 0.3 : 0.45) * g.Height_);
        // The letter is both the main image and the first subimage. place is called with subimages
        // set, so the list has to hold the complete pair; the image is what the item's tween
        // target moves.
        item->image = letter;
        item->subimages.push_back(letter);
    }
    // Looked up independently of the letter, so either one can appear alone.
    if (auto capital = sheetFrame(scene, kLettersSheet, "c-" + text)) {
        capital->setAnchor(0.5f, 1);
        capital->x = static_cast<float>(0.67 * g.Width_);
        capital->y = line;
        scaleToHeight(*capital, 0.45 * g.Height_);
        item->subimages.push_back(capital);
    }
    place(scene, item, displaylevel, true);
    return item;
}

InstancePtr BottomLinePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& options) const {
    const Globals& g = globalsOf(scene);
    const std::string text = option<std::string>(options, "text", "a");
    platform::Engine& engine = engineOf(scene);
    auto item = newItem(seed, name);
    SheetRegistry& sheets = scene.services().sheets();
    const LoadedSheet sheet = sheets.getSheet(engine.display(), kMnemonicSheet);
    const auto index = sheet.descriptor->getFrameIndex(text);
    // Both the image sheet and the frame index are needed; otherwise the item stays empty and the
    // text is logged.
    if (sheet.imageSheet && index) {
        // The index found by name becomes the sole frame of the sequence, so the sprite shows this
        // letter's sign and has nothing else to play.
        auto sprite = engine.display().newSprite(
            nullptr, sheet.imageSheet,
            {platform::SpriteSequence{.name = "signs", .frames = {*index}}});
        sprite->setSequence("signs");
        sprite->x = static_cast<float>(seed.startx);
        sprite->y = static_cast<float>(seed.starty);
        scaleToHeight(*sprite, 0.45 * g.Height_);
        item->image = sprite;
    } else {
        platform::logLine("Sheet " + std::string(kMnemonicSheet) + " has no frame " + text);
    }
    // Joined whether or not a sprite was made, so the bin can hold an item without an image.
    scene.bins().addToBin("letter", item);
    place(scene, item, displaylevel);
    return item;
}

// The prototypes keep no state of their own between make calls; what an item needs comes from the
// scene, the seed and the options.
std::shared_ptr<ObjectList> makeLetterIntroList(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kLetterIntroListName, scene);
    list->add(std::make_shared<IntroLetterPrototype>());
    list->add(std::make_shared<MnemonicPrototype>());
    list->add(std::make_shared<PictureWordPrototype>());
    list->add(std::make_shared<CapitalLetterPrototype>());
    list->add(std::make_shared<TopLinePrototype>());
    list->add(std::make_shared<BottomLinePrototype>());
    return list;
}

// The list is made later, when the registry runs the callback with a scene.
void registerLetterIntroList(ObjectListRegistry& registry) {
    registry.add(kLetterIntroListName, [](Scene& scene) { return makeLetterIntroList(scene); });
}

}  // namespace app
