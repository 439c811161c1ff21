// Further pieces of the earlier list that its game screens use: the countdown badge
// "progressbar", the frame-driven star burst "starexplode2" and the instruction splash
// "spash_background".
#pragma once

#include <memory>
#include <vector>

#include "logic/function_factory.hpp"
#include "objects/background/splash.hpp"
#include "objects/weapons/game_object.hpp"
#include "platform/display/text.hpp"

namespace app {

class Oldlist;

// Options: steps (2), width and height (_Height / 10); a position coordinate of 0 takes the top
// right corner's. Bin "background", "displaylevel2" (image and pieces).
class OldProgressBar : public FunctionRecord, public GameObjectFields {
  public:
    OldProgressBar();
    void loadimage(SceneContext& scene) override;
    // Flashes the star (success) or the fail mark with five rings and counts down by one.
    void nextStep(bool success = true);

    int maxsteps = 2;
    int currentstep = 2;
    float width = 0;
    float height = 0;
    std::vector<platform::Color> colormap;  // label colours by count, from 1
    std::shared_ptr<platform::Text> label;  // also the first piece

  private:
    std::weak_ptr<SceneContext> scene_;
};

// The label colour of a count in a badge of `steps` steps: 13 colours, then white.
std::vector<platform::Color> progressColormap(int steps);

// No options. Bin "actors", "displaylevel2".
class OldStarBurst : public FunctionRecord, public GameObjectFields {
  public:
    OldStarBurst();
    void loadimage(SceneContext& scene) override;
    void logic() override;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// Options: imagepath ("images/backgrounds/splash.png"), soundeffect ("stars1.mp3"), noafter
// (false). Bin "background", "displaylevel1".
class OldSplash : public FunctionRecord, public SplashState, public GameObjectFields {
  public:
    OldSplash() : FunctionRecord("background") { weaponobject = true; }
    void loadimage(SceneContext& scene) override;
};

void addOldBadges(Oldlist& list);

}  // namespace app
