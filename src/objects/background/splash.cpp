/*
 * Covers the screen with a picture, plays a sound and then hands over to the scene. startSplash
 * sets up two ways out, a touch handler and a transition used as a timer, and both lead to finish,
 * where the shared `ended` flag lets only the first one through. The callbacks hold scene and
 * splash weakly, so a late one finds nothing to do.
 */
#include "objects/background/splash.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {
// The box to cover is 10 percent larger than the screen on both axes: 1000 by 600 becomes 1100 by
// 660.
constexpr double kCoverMargin = 1.1;
constexpr double kExtraMs = 200;

enum class SplashEnd { TimedOut, Tapped };

void finish(const std::weak_ptr<SceneContext>& weakScene, const std::weak_ptr<Instance>& weakSplash,
            SplashEnd how) {
    const auto context = weakScene.lock();
    const auto splash = weakSplash.lock();
    auto* state = dynamic_cast<SplashState*>(splash.get());
    // A null state means that the splash is gone or is not a SplashState.
    if (!context || !state || context->cleaned() || state->ended) {
        return;
    }
    // Set before the game starts or the splash is removed, so an ending triggered by either step
    // stops at the check above.
    state->ended = true;
    const auto startGame = [&context, state] {
        Scene* scene = context->scene();
        if (!state->noafter && scene && !scene->retired()) {
            // Holds the scene until afterFlash returns, even if that call makes its other owners
            // let go.
            const std::shared_ptr<Scene> keep = scene->shared_from_this();
            keep->afterFlash();
        }
    };
    if (how == SplashEnd::TimedOut) {
        context->bins().removeItem(splash);
        startGame();
        return;
    }
    startGame();
    // On a tap the game starts before the clean-up, and afterFlash may have cleaned the scene, so
    // this is asked again before the sounds and bins are touched.
    if (!context->cleaned()) {
        stopAllEffects(*context);
        // Also cancels the time-out, which is a transition on the picture.
        context->bins().removeItem(splash);
    }
}
}  // namespace

void startSplash(SceneContext& scene, const InstancePtr& splash, const Options& options,
                 const std::string& level) {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    auto* state = dynamic_cast<SplashState*>(splash.get());
    if (state == nullptr) {
        return;
    }
    state->noafter = option<bool>(options, "noafter", false);

    auto picture = engine.display().newImage(
        nullptr, option<std::string>(options, "imagepath", "images/backgrounds/splash.png"),
        static_cast<float>(splash->startx), static_cast<float>(splash->starty));
    const ScalePair s = coverScale(g.Width_ * kCoverMargin, g.Height_ * kCoverMargin,
                                   picture->width(), picture->height(), false);
    picture->xScale = static_cast<float>(s.x);
    picture->yScale = static_cast<float>(s.y);
    splash->image = picture;
    Bins& bins = scene.bins();
    bins.addToBin("background", splash);
    bins.addToDisplayLevel(level, *splash);

    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Instance> weakSplash = splash;
    picture->onTouch = tapHandler(weakScene, picture, [weakScene, weakSplash] {
        finish(weakScene, weakSplash, SplashEnd::Tapped);
    });

    // A clip of 3000 ms keeps the picture for 3200 ms; when nothing plays the length is 0 and it
    // goes after 200 ms.
    const int length = playEffect(scene, option<std::string>(options, "soundeffect", "stars1.mp3"));
    // No property is given to animate: the transition only measures time and, being tied to the
    // picture, ends with it.
    engine.transitions().to(
        picture, {.time = length + kExtraMs,
                  .onComplete = [weakScene, weakSplash](const platform::DisplayObjectPtr&) {
                      finish(weakScene, weakSplash, SplashEnd::TimedOut);
                  }});
}

InstancePtr SplashPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                  const Options& options) const {
    auto splash = std::make_shared<Splash>(seed, name);
    startSplash(scene, splash, options, displaylevel);
    return splash;
}

}  // namespace app
