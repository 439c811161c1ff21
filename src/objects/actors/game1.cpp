/*
 * Builds the instances of one game from option objects: boat, letters, curve, lines, word cards,
 * stars and explosions. makeGame1List gathers one prototype per name for a scene, and
 * registerGame1List files that maker under kGame1ListName. Each make here creates an instance from
 * its seed, gives it something to show and hands it to a display level; except for the boat, it
 * also adds it to bins itself. A curve finds its points through those bins, so its pieces must be
 * made before it. Letters and explosions change later in their logic() steps, which reach the
 * scene through a weak pointer.
 */
#include "objects/actors/game1.hpp"

#include <algorithm>
#include <random>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/director_object.hpp"
#include "logic/spine.hpp"
#include "logic/transforms.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_burst.hpp"
#include "platform/core/log.hpp"
#include "platform/display/text.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr platform::Color kLetterGrey{210.0f / 255, 210.0f / 255, 210.0f / 255, 1};
constexpr platform::Color kLineRed{1, 0, 0, 1};
constexpr float kLineWidth = 15;
constexpr const char* kStarImage = "images/stars/superstarbig.png";

// The member of the id in any of the bins the game files things in, or null.
InstancePtr findById(SceneContext& scene, const std::string& id) {
    // The first match wins, in this order. A tappable or intro letter sits in both "actors" and
    // "letter", so either bin leads to the same instance.
    for (const char* bin : {"path", "background", "actors", "letter"}) {
        const Bins::Bin& members = scene.bins().bin(bin);
        const auto found = members.find(id);
        if (found != members.end()) {
            return found->second;
        }
    }
    return nullptr;
}

// Accepts an id written as text or as an integer, so 12 and "12" name the same instance. A missing
// key or a value of another type gives an empty id.
std::string idOption(const Options& options, const char* key) {
    if (!options.is_object() || !options.contains(key)) {
        return {};
    }
    const auto& value = options.at(key);
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<long long>());
    }
    return {};
}

std::vector<platform::Point> toPoints(const std::vector<float>& flat) {
    std::vector<platform::Point> points;
    // Comparing i + 1 with the size keeps an empty list from wrapping below zero and drops an
    // unpaired last number: {1, 2, 3} gives the single point (1, 2).
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
        points.push_back({flat[i], flat[i + 1]});
    }
    return points;
}

std::shared_ptr<platform::Line> redLine(SceneContext& scene, const std::vector<float>& flat) {
    auto line = engineOf(scene).display().newLine(nullptr, toPoints(flat));
    line->strokeColor = kLineRed;
    line->strokeWidth = kLineWidth;
    return line;
}

// ---- playbutton ----

class BoatPrototype : public Prototype {
  public:
    BoatPrototype() : Prototype("playbutton") { displaylevel = "displaylevel5"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        platform::Engine& engine = engineOf(scene);
        auto boat = std::make_shared<Game1Boat>(seed, name);
        // A config that is missing or not an object becomes an empty object, so the reads below
        // fall back to their defaults.
        const Options config =
            options.is_object() && options.contains("config") && options["config"].is_object()
                ? options["config"]
                : Options::object();
        SpineConfig spine{.skeleton = option<std::string>(config, "skeleton", ""),
                          .atlaspath = option<std::string>(config, "atlas", ""),
                          .imagepath = option<std::string>(config, "image", ""),
                          .x = static_cast<float>(seed.startx),
                          .y = static_cast<float>(seed.starty)};
        boat->figure = std::make_shared<Spine>(engine.files(), engine.display().pictures(), spine);
        // The four mixes close a cycle: forward, roddown, rodup, leave and forward again. Other
        // pairs of animations get no mix here.
        boat->figure->setMix("forward", "roddown", 0.1f);
        boat->figure->setMix("roddown", "rodup", 0.1f);
        boat->figure->setMix("rodup", "leave", 0.1f);
        boat->figure->setMix("leave", "forward", 0.1f);
        adoptFigure(boat, boat->figure, scene.bins());
        scene.bins().addToDisplayLevel(displaylevel, *boat);
        return boat;
    }
};

// ---- letter / topletter / introletter ----

enum class LetterKind { Tappable, Top, Intro };

// One class serves three names, and the kind decides the rest. Tappable and top letters are grey,
// sized 0.34 of the height and shrunk to fit; an intro letter is blue-green, sized 0.3 and not
// fitted. Only the tappable kind gets a touch handler, and only the top kind goes into "path" in
// place of "actors" and "letter".
class LetterPrototype : public Prototype {
  public:
    LetterPrototype(std::string name, LetterKind kind) : Prototype(std::move(name)), kind_(kind) {
        displaylevel = "displaylevel3";
    }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        // The letter gets the scene as a weak pointer because the scene's bins own the letter; a
        // strong one would keep both alive in a cycle.
        auto letter = std::make_shared<Game1Letter>(seed, name, scene.weak_from_this());
        letter->text = option<std::string>(options, "text", "a");
        letter->toucheffect = option<std::string>(options, "toucheffect", "");
        if (options.is_object() && options.contains("movex") && options["movex"].is_array()) {
            for (const auto& value : options["movex"]) {
                // Entries that are not numbers are skipped, so the later ones move up: ["a", 100,
                // 500, 800] is stored as 100, 500, 800.
                if (value.is_number()) {
                    letter->movex.push_back(value.get<double>());
                }
            }
        }
        // A missing or negative timer leaves removetimer unset, and the letter is then not removed
        // by time. Zero is a real value and removes it on its first step.
        if (const int timer = option<int>(options, "removetimer", -1); timer >= 0) {
            letter->removetimer = timer;
        }
        const bool intro = kind_ == LetterKind::Intro;
        auto object =
            letterText(scene, seed, letter->text, intro ? 0.3 : 0.34,
                       intro ? platform::Color{0.5f, 0.8f, 0.8f, 1} : kLetterGrey, !intro);
        letter->image = object;
        Bins& bins = scene.bins();
        if (kind_ == LetterKind::Top) {
            bins.addToBin("path", letter);
        } else {
            if (kind_ == LetterKind::Tappable) {
                object->onTouch = touchOf(scene, letter, object);
            }
            bins.addToBin("actors", letter);
            bins.addToBin("letter", letter);
        }
        bins.addToDisplayLevel(displaylevel, *letter);
        return letter;
    }

  private:
    static platform::TouchHandler touchOf(SceneContext& scene,
                                          const std::shared_ptr<Game1Letter>& letter,
                                          const platform::DisplayObjectPtr& object) {
        // The handler is stored on the display object, which the letter holds as its image. Strong
        // captures would close a ring of object, handler and letter that could not be freed.
        const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
        const std::weak_ptr<Game1Letter> weakLetter = letter;
        const platform::DisplayObjectWeak weakObject = object;
        return [weakScene, weakLetter, weakObject](const platform::TouchEvent& event) {
            const auto context = weakScene.lock();
            const auto self = weakLetter.lock();
            const auto shown = weakObject.lock();
            if (!context || context->cleaned() || !self || !shown) {
                return true;
            }
            platform::Stage& stage = engineOf(*context).stage();
            switch (event.phase) {
                case platform::TouchPhase::Began:
                    // Focus is taken for this touch id and given back under the same id when the
                    // touch ends or is cancelled.
                    stage.setFocus(shown, event.id);
                    shown->alpha = 0.8f;
                    break;
                case platform::TouchPhase::Moved:
                    break;
                case platform::TouchPhase::Ended:
                // A cancelled touch takes the same path as a lifted finger: it reports the press,
                // may set touched, plays the effect and restores the alpha.
                case platform::TouchPhase::Cancelled:
                    context->bins().reportToObserver(
                        "pressed", {.ref = self, .message = self->text + " Pushed"});
                    // Tested before touchEffect, because that call can itself start an animation.
                    // A press during a running animation is still reported but does not set
                    // touched.
                    if (!self->isAnimating()) {
                        self->touched = true;
                    }
                    touchEffect(engineOf(*context).transitions(), self->toucheffect, self->movex,
                                self->tweenTarget());
                    shown->alpha = 1;
                    stage.clearFocus(event.id);
                    break;
            }
            return true;
        };
    }

    LetterKind kind_;
};

// ---- lineconnect ----

class CurvePrototype : public Prototype {
  public:
    CurvePrototype() : Prototype("lineconnect") { displaylevel = "displaylevel4"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto curve = std::make_shared<Game1Curve>(seed, name);
        std::vector<float> xs;
        std::vector<float> ys;
        // Each point learns the curve that runs through it.
        const auto addPoint = [&xs, &ys, &curve](const InstancePtr& item, float dx, float dy) {
            // An item without an image adds no control point, yet a Game1Piece is still linked to
            // the curve. The offsets are zero except for the endpoint, where they move the control
            // point from the item's position to the rod tip.
            if (item && item->image) {
                xs.push_back(item->image->x + dx);
                ys.push_back(item->image->y + dy);
            }
            if (const auto piece = std::dynamic_pointer_cast<Game1Piece>(item)) {
                piece->line = curve;
            }
            return item;
        };
        // The order of these calls is the order of the control points: start, then the mids as
        // listed, then the endpoint. It makes t = 0 the start and t = 1 the rod tip.
        curve->startpoint = addPoint(findById(scene, idOption(options, "start")), 0, 0);
        std::size_t mids = 0;
        if (options.is_object() && options.contains("mids") && options["mids"].is_array()) {
            for (const auto& id : options["mids"]) {
                // Mid ids must be text, whereas start and endpoint also accept integers. An id
                // that matches nothing still stores a null in midpoints and counts in mids, so
                // users of midpoints must expect nulls.
                if (id.is_string()) {
                    curve->midpoints.push_back(
                        addPoint(findById(scene, id.get<std::string>()), 0, 0));
                    ++mids;
                }
            }
        }
        curve->endpoint =
            addPoint(findById(scene, idOption(options, "endpoint")), kRodTipX, kRodTipY);
        if (xs.empty()) {
            platform::logLine("Fishing curve without control points");
            // With nothing to connect, the seed's own position becomes the one control point, so
            // the evaluator is not given empty lists.
            xs.push_back(static_cast<float>(seed.startx));
            ys.push_back(static_cast<float>(seed.starty));
        }
        curve->path = Transforms::curve(xs, ys);
        // More mids mean finer sampling: none gives 0.07, two give 0.05, and six or more stay at
        // the floor of 0.01. At 0.07 the loop takes i from 0 to 14, up to t = 0.98, and the end
        // point makes 16 points. The 1e-9 margin stops a product that rounds to just under 1 from
        // nearly doubling the end point.
        const double step = std::max(0.07 - 0.01 * static_cast<double>(mids), 0.01);
        // Sampled by repeated addition, which never lands on 1 exactly: the end point follows.
        for (int i = 0; i * step < 1.0 - 1e-9; ++i) {
            const platform::Point p = curve->path(i * step);
            curve->linepoints.push_back(p.x);
            curve->linepoints.push_back(p.y);
        }
        const platform::Point end = curve->path(1);
        curve->linepoints.push_back(end.x);
        curve->linepoints.push_back(end.y);
        curve->image = redLine(scene, curve->linepoints);
        scene.bins().addToBin("path", curve);
        scene.bins().addToDisplayLevel(displaylevel, *curve);
        return curve;
    }
};

// ---- line ----

class LinePrototype : public Prototype {
  public:
    LinePrototype() : Prototype("line") { displaylevel = "displaylevel4"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto line = std::make_shared<Game1Line>(seed, name);
        if (options.is_object() && options.contains("points") && options["points"].is_array()) {
            for (const auto& value : options["points"]) {
                // The list is flat, x and y in turn. A skipped entry therefore shifts the pairing
                // after it: [10, "a", 20, 30] becomes the point (10, 20), and the leftover 30 is
                // not drawn.
                if (value.is_number()) {
                    line->linepoints.push_back(value.get<float>());
                }
            }
        }
        line->image = redLine(scene, line->linepoints);
        scene.bins().addToBin("path", line);
        scene.bins().addToDisplayLevel(displaylevel, *line);
        return line;
    }
};

// ---- image ----

class CardPrototype : public Prototype {
  public:
    CardPrototype() : Prototype("image") { displaylevel = "displaylevel3"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const Globals& g = globalsOf(scene);
        platform::Display& display = engineOf(scene).display();
        std::string word = option<std::string>(options, "name", "");
        const bool named = !word.empty();
        if (!named) {
            word = "star";
        }
        // Without a name option the card shows the star picture and has "star" as its text, but
        // the instance itself gets an empty name.
        auto card = std::make_shared<Game1Item>(seed, named ? word : std::string());
        card->text = word;
        // For a Height_ of 1000 the default limits are 200 by 200, which gives a plate of 240 by
        // 240 with a corner radius of 30.
        const double maxwidth = option<double>(options, "maxwidth", 0.2 * g.Height_);
        const double maxheight = option<double>(options, "maxheight", 0.2 * g.Height_);
        auto group = display.newGroup();
        // The group carries the position and its children sit at 0, 0, so moving or scaling the
        // card's image moves plate and picture together.
        group->x = static_cast<float>(seed.startx);
        group->y = static_cast<float>(seed.starty);
        auto plate = display.newRoundedRect(group.get(), 0, 0, static_cast<float>(1.2 * maxwidth),
                                            static_cast<float>(1.2 * maxheight),
                                            static_cast<float>(0.03 * g.Height_));
        plate->setFillColor(0.9f, 0.9f, 0.9f);
        plate->strokeWidth = 6;
        plate->setStrokeColor(0.2f, 0.2f, 0.2f);
        // The display confines the path to the pack; a missing picture is an empty image.
        auto picture = display.newImage(group.get(), "images/imagelearning/" + word + ".png");
        // The size test also guards the divisions below, since an empty image would divide by
        // zero.
        if (picture->width() > 0 && picture->height() > 0) {
            // The smaller ratio fits both limits and keeps the proportions. A 400 by 250 picture
            // within 200 by 200 has ratios 0.8 for height and 0.5 for width, so it is shown at 200
            // by 125. Small pictures are enlarged by the same rule.
            const auto s = static_cast<float>(std::min(app::round(maxheight / picture->height(), 6),
                                                       app::round(maxwidth / picture->width(), 6)));
            picture->xScale = picture->yScale = s;
        } else {
            platform::logLine("No picture for the word " + word);
        }
        card->image = group;
        scene.bins().addToBin("path", card);
        scene.bins().addToDisplayLevel(displaylevel, *card);
        return card;
    }
};

// ---- star ----

class StarPrototype : public Prototype {
  public:
    StarPrototype() : Prototype("star") { displaylevel = "displaylevel2"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& /*options*/) const override {
        Globals& g = globalsOf(scene);
        platform::Engine& engine = engineOf(scene);
        auto star = std::make_shared<Game1Piece>(seed, name);
        auto image = engine.display().newImage(nullptr, kStarImage, static_cast<float>(seed.startx),
                                               static_cast<float>(seed.starty));
        std::uniform_int_distribution<int> turn(0, 360);
        image->rotation = static_cast<float>(turn(g.rng));
        image->alpha = 0.6f;
        // Must be set before glow is called, because glow gives up on an image whose effect is not
        // Brightness.
        image->effect = platform::FillEffect::Brightness;
        star->image = image;
        setInstance(*image, star);
        scene.bins().addToBin("background", star);
        scene.bins().addToDisplayLevel(displaylevel, *star);
        glow(scene.weak_from_this(), image, true);
        return star;
    }

  private:
    // Up to 0.6 over 500-800 ms, down to 0.1 over 300-400 ms, for as long as the image glows.
    static void glow(const std::weak_ptr<SceneContext>& weakScene,
                     const platform::DisplayObjectWeak& weakImage, bool up) {
        // Each finished tween starts the next one in the other direction, so the chain has no
        // counter. It ends at the first turn that finds the scene gone or cleaned, the image gone,
        // or its effect changed; changing the effect is thus a way to stop the glow.
        const auto scene = weakScene.lock();
        const auto image = weakImage.lock();
        if (!scene || scene->cleaned() || !image ||
            image->effect != platform::FillEffect::Brightness) {
            return;
        }
        Globals& g = globalsOf(*scene);
        std::uniform_int_distribution<int> time = up ? std::uniform_int_distribution<int>(500, 800)
                                                     : std::uniform_int_distribution<int>(300, 400);
        engineOf(*scene).transitions().to(
            image, {.effectParam = up ? 0.6f : 0.1f,
                    .time = static_cast<double>(time(g.rng)),
                    .onComplete = [weakScene, weakImage, up](const platform::DisplayObjectPtr&) {
                        glow(weakScene, weakImage, !up);
                    }});
    }
};

// ---- starexplode1 ----

// ---- explosion1 / smallexplosion1 ----

class ExplosionPrototype : public Prototype {
  public:
    ExplosionPrototype(std::string name, std::string picture, int threshold)
        : Prototype(std::move(name)), picture_(std::move(picture)), threshold_(threshold) {
        displaylevel = "displaylevel1";
    }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        Globals& g = globalsOf(scene);
        auto blast =
            std::make_shared<Game1Explosion>(seed, name, scene.weak_from_this(), threshold_);
        // Without this option the counter starts at 0, and the first step removes the explosion
        // before it has changed size.
        blast->logictimer = option<int>(options, "logictimer", 0);
        auto image = engineOf(scene).display().newImage(
            nullptr, picture_, static_cast<float>(seed.startx), static_cast<float>(seed.starty));
        image->rotation = static_cast<float>(std::uniform_int_distribution<int>(0, 360)(g.rng));
        blast->image = image;
        scene.bins().addToBin("actors", blast);
        scene.bins().addToDisplayLevel(displaylevel, *blast);
        return blast;
    }

  private:
    std::string picture_;
    int threshold_;
};

}  // namespace

// The size is a fraction of the screen height, so 0.34 at a Height_ of 1000 asks for a font size
// of 340. Fitting is a scale applied after the text is made, because the width depends on the font
// that randFont returned.
std::shared_ptr<platform::Text> letterText(SceneContext& scene, const InstanceSeed& seed,
                                           const std::string& text, double size,
                                           platform::Color color, bool fit) {
    Globals& g = globalsOf(scene);
    auto object = engineOf(scene).display().newText(
        nullptr, text, static_cast<float>(seed.startx), static_cast<float>(seed.starty),
        randFont(g), static_cast<float>(size * g.Height_), 0, platform::TextAlign::Center);
    object->setFillColor(color);
    if (fit) {
        const auto s = static_cast<float>(letterFitScale(object->width(), 0.15 * g.Width_));
        object->xScale = object->yScale = s;
    }
    return object;
}

void touchEffect(platform::Transitions& transitions, const std::string& effect,
                 const std::vector<double>& movex, const TweenTarget& target) {
    if (effect == "jump") {
        jumpAnimate(transitions, target);
    } else if (effect == "move" && movex.size() >= 3 && target.flags) {
        const double to = target.flags->reverse ? movex[0] : movex[1];
        runStopAnimateX(transitions, target, static_cast<float>(to), movex[2]);
    }
}

// Counts down one per call: above the threshold the image grows, from there to 1 it shrinks, and
// at 0 it is removed. With a threshold of 25 and a counter of 50, 25 steps add 0.75 to each scale
// and 25 steps take it away again. The instance must be owned by a shared pointer, and it is not
// touched after the removal.
void stepExplosion(SceneContext& scene, Instance& explosion, int& counter, int threshold) {
    if (scene.cleaned() || !explosion.image) {
        return;
    }
    if (counter > threshold) {
        explosion.image->xScale += 0.03f;
        explosion.image->yScale += 0.03f;
    } else if (counter > 0) {
        explosion.image->xScale -= 0.03f;
        explosion.image->yScale -= 0.03f;
    } else {
        scene.bins().removeItem(explosion.shared_from_this());
        return;
    }
    --counter;
}

void Game1Explosion::logic() {
    if (const auto scene = scene_.lock()) {
        stepExplosion(*scene, *this, logictimer, threshold);
    }
}

// The shadow follows position and rotation but not scale. The timer is lowered before it is
// tested, so a value of 2 removes the letter on the third step.
void stepLetter(const std::weak_ptr<SceneContext>& scene, Instance& letter,
                const InstancePtr& shadow, std::optional<int>& removetimer) {
    if (shadow && shadow->image && letter.image) {
        shadow->image->x = letter.image->x;
        shadow->image->y = letter.image->y;
        shadow->image->rotation = letter.image->rotation;
    }
    if (!removetimer) {
        return;
    }
    --*removetimer;
    if (*removetimer < 0) {
        const auto context = scene.lock();
        if (!context || context->cleaned()) {
            return;
        }
        // Holds the letter while the bins let go of it, so it cannot be destroyed in the middle of
        // this call. The shadow goes first, as it would otherwise stay behind without anything to
        // move it.
        const InstancePtr self = letter.shared_from_this();
        if (shadow) {
            context->bins().removeItem(shadow);
        }
        context->bins().removeItem(self);
    }
}

void Game1Letter::logic() {
    // The shadow is held weakly; if it has died, lock gives null and the letter steps on alone.
    stepLetter(scene_, *this, shadow.lock(), removetimer);
}

// Only shrinks: a width of 400 against a limit of 300 gives 0.75, while a width within the limit
// gives 1. The test for a positive width protects the division.
double letterFitScale(double width, double maxWidth) {
    if (width > maxWidth && width > 0) {
        return app::round(maxWidth / width, 6);
    }
    return 1;
}

std::shared_ptr<ObjectList> makeGame1List(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kGame1ListName, scene);
    list->add(std::make_shared<BoatPrototype>());
    list->add(std::make_shared<LetterPrototype>("letter", LetterKind::Tappable));
    list->add(std::make_shared<LetterPrototype>("topletter", LetterKind::Top));
    list->add(std::make_shared<LetterPrototype>("introletter", LetterKind::Intro));
    list->add(std::make_shared<CurvePrototype>());
    list->add(std::make_shared<LinePrototype>());
    list->add(std::make_shared<CardPrototype>());
    list->add(std::make_shared<StarPrototype>());
    list->add(std::make_shared<StarBurstPrototype>("starexplode1"));
    // The last number is the threshold, which is also the count of shrinking steps at the end: 25
    // for the large explosion and 15 for the small one.
    list->add(
        std::make_shared<ExplosionPrototype>("explosion1", "images/explosion/explode1.png", 25));
    list->add(std::make_shared<ExplosionPrototype>("smallexplosion1",
                                                   "images/explosion/smallexplode1.png", 15));
    return list;
}

void registerGame1List(ObjectListRegistry& registry) {
    // A maker is registered instead of a finished list, because each list is built for the scene
    // it is given.
    registry.add(kGame1ListName, [](Scene& scene) { return makeGame1List(scene); });
}

}  // namespace app
