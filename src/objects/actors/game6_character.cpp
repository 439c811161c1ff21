/*
 * Builds a sprite character for the spelling game that speaks its word and starts the sound-out of
 * the letter spaces when tapped. make loads the sheet, sizes the sprite and installs the tap
 * handler; tapped then does the work, reaching the spaces through the scene's "letterspaces" bin
 * instead of through the game scene.
 */
#include "objects/actors/game6_character.hpp"

#include "globals.hpp"
#include "images/sheet_registry.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "objects/actors/game6.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/display/sheet.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr const char* kSheet = "images.actors.stella";

// Does nothing once the scene is cleaned up or the character is gone or has no sprite. The report
// goes out first, then animation and speech begin together.
void tapped(const std::weak_ptr<SceneContext>& weakScene,
            const std::weak_ptr<Game6Character>& weak) {
    const auto scene = weakScene.lock();
    const auto self = weak.lock();
    const auto sprite = self ? std::dynamic_pointer_cast<platform::Sprite>(self->image) : nullptr;
    if (!scene || scene->cleaned() || !sprite) {
        return;
    }
    scene->bins().reportToObserver("pressed", {.ref = self, .message = self->text + " Pushed"});
    sprite->setSequence("talk");
    sprite->play();
    singAnimate(engineOf(*scene).transitions(),
                {.object = sprite, .flags = self->flags, .id = self->id});
    // If the scene's sounds are of another type the word is skipped, but the spaces still sound
    // out.
    if (auto* sounds = dynamic_cast<Sounds*>(&scene->sounds())) {
        sounds->sayWord(self->text);
    }
    // The spaces are collected first so that toggleSay runs after the walk over the bin has
    // finished. Each gets its own number as the delay, and one still in a run ignores the call.
    std::vector<LetterSpacePtr> spaces;
    scene->bins().forEach("letterspaces", [&spaces](const InstancePtr& member) {
        if (auto space = std::dynamic_pointer_cast<LetterSpace>(member)) {
            spaces.push_back(std::move(space));
        }
    });
    for (const LetterSpacePtr& space : spaces) {
        space->toggleSay(*scene, space->spacenumber);
    }
}
}  // namespace

InstancePtr Game6CharacterPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                          const Options& options) const {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    auto character = std::make_shared<Game6Character>(seed, name);
    character->text = option<std::string>(options, "text", "");
    SheetRegistry& sheets = scene.services().sheets();
    const LoadedSheet sheet = sheets.getSheet(engine.display(), kSheet);
    // Without a sheet the character is returned with no image, in no bin and with no touch
    // handler, so callers must check its image.
    if (!sheet.imageSheet) {
        platform::logLine("Game 6: no sprite sheet " + std::string(kSheet));
        return character;
    }
    auto sprite = engine.display().newSprite(
        nullptr, sheet.imageSheet,
        {{.name = "success", .start = 1, .count = 4, .time = 300, .loopCount = 1},
         {.name = "talk", .frames = {2, 3, 2}, .time = 400, .loopCount = 1}});
    // The sequence is chosen before the frame because the frame index counts within it. Talking
    // plays frames 2, 3, 2 and so ends in the resting pose.
    sprite->setSequence("talk");
    sprite->setFrame(1);
    sprite->x = static_cast<float>(seed.startx);
    sprite->y = static_cast<float>(seed.starty);
    sprite->rotation = 90;
    // With Height_ 800 the sprite becomes 208 high; a frame 416 high gets the scale 0.5.
    if (sprite->height() > 0) {
        const auto s = static_cast<float>(0.26 * g.Height_ / sprite->height());
        sprite->xScale = sprite->yScale = s;
    }
    character->image = sprite;
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Game6Character> weak = character;
    sprite->onTouch = tapHandler(weakScene, sprite, [weakScene, weak] { tapped(weakScene, weak); });
    scene.bins().addToBin("actors", character);
    scene.bins().addToDisplayLevel(displaylevel, *character);
    return character;
}

}  // namespace app
