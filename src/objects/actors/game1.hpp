// The letter-fishing game's factories (the object list "objects.actors.game1"): the boat, the
// tappable letters, the letter shown on landing, the fishing curve and its visible line, the
// picture card, the glowing stars and the star bursts; and, made by no screen, the intro letter
// and two explosions.
//
// Instances cannot travel in an options record, so the curve takes the ids of its picture
// ("start"), its stars ("mids") and the boat ("endpoint"), and the line takes its points
// ("points", the flat list x1, y1, x2, y2, ...).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/instance.hpp"
#include "logic/tweens.hpp"
#include "objects/list_registry.hpp"
#include "platform/core/geometry.hpp"

namespace platform {
class Text;
class Transitions;
}  // namespace platform

namespace app {

class SceneContext;
class Spine;

inline constexpr const char* kGame1ListName = "objects.actors.game1";

// A piece the fishing curve may run through: the curve sets `line` on each of its points.
class Game1Piece : public Instance {
  public:
    using Instance::Instance;
    std::weak_ptr<Instance> line;
};

// An instance the feedback animations move.
class Game1Item : public Game1Piece {
  public:
    using Game1Piece::Game1Piece;
    TweenTarget tweenTarget() const { return {.object = image, .flags = flags, .id = id}; }
    bool isAnimating() const { return flags->animating; }

    std::shared_ptr<TweenFlags> flags = std::make_shared<TweenFlags>();
    std::string text;
};

// A tappable letter (also the top letter, which has no touch and no logic).
class Game1Letter : public Game1Item {
  public:
    Game1Letter(const InstanceSeed& seed, std::string name, std::weak_ptr<SceneContext> scene)
        : Game1Item(seed, std::move(name)), scene_(std::move(scene)) {}
    // Follows with the shadow; counts down `removetimer` and removes itself below 0.
    void logic() override;

    bool touched = false;
    std::optional<int> removetimer;
    // What a release does besides reporting: "jump", or "move" between the first two values of
    // `movex` (the second when not reversed) over its third in ms; "" does nothing.
    std::string toucheffect;
    std::vector<double> movex;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// The skeletal boat.
class Game1Boat : public Game1Piece {
  public:
    using Game1Piece::Game1Piece;
    std::shared_ptr<Spine> figure;
};

// The fishing curve from the picture past the stars to the rod tip.
class Game1Curve : public Instance {
  public:
    using Instance::Instance;
    std::function<platform::Point(double)> path;
    std::vector<float> linepoints;
    std::weak_ptr<Instance> startpoint;
    std::vector<std::weak_ptr<Instance>> midpoints;
    std::weak_ptr<Instance> endpoint;
};

// An explosion whose own logic grows it while `logictimer` is above its threshold, shrinks it
// while above 0 and removes it at 0 or below, one count per frame.
class Game1Explosion : public Instance {
  public:
    Game1Explosion(const InstanceSeed& seed, std::string name, std::weak_ptr<SceneContext> scene,
                   int threshold)
        : Instance(seed, std::move(name)), threshold(threshold), scene_(std::move(scene)) {}
    void logic() override;
    int logictimer = 0;
    int threshold;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// The visible red line.
class Game1Line : public Instance {
  public:
    using Instance::Instance;
    std::vector<float> linepoints;
};

// The rod tip relative to the boat's position.
inline constexpr float kRodTipX = 420;
inline constexpr float kRodTipY = -200;

// The letter's scale that keeps it at most `maxWidth` wide: 1 when it fits.
double letterFitScale(double width, double maxWidth);

// The touch effect of a released letter: "jump", or "move" between the first two values of
// `movex` (the second when its last run did not go right) over its third in ms.
void touchEffect(platform::Transitions& transitions, const std::string& effect,
                 const std::vector<double>& movex, const TweenTarget& target);
// One frame of an explosion's life: it grows while `counter` is above `threshold`, shrinks
// while above 0 and is removed at 0; the counter falls by one.
void stepExplosion(SceneContext& scene, Instance& explosion, int& counter, int threshold);
// One frame of a letter: the shadow takes its place and turn; a set `removetimer` falls by one
// and below 0 the shadow and the letter are removed.
void stepLetter(const std::weak_ptr<SceneContext>& scene, Instance& letter,
                const InstancePtr& shadow, std::optional<int>& removetimer);

// A letter text in a random game font at `size` × _Height at the seed's position; with `fit`, at
// most 0.15 _Width wide.
std::shared_ptr<platform::Text> letterText(SceneContext& scene, const InstanceSeed& seed,
                                           const std::string& text, double size,
                                           platform::Color color, bool fit);

// "new" of the list.
std::shared_ptr<ObjectList> makeGame1List(Scene& scene);
void registerGame1List(ObjectListRegistry& registry);

}  // namespace app
