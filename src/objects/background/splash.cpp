#include "objects/background/splash.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {
constexpr double kCoverMargin = 1.1;
constexpr double kExtraMs = 200;

enum class SplashEnd { TimedOut, Tapped };

void finish(const std::weak_ptr<SceneContext>& weakScene, const std::weak_ptr<Splash>& weakSplash,
            SplashEnd how) {
    const auto context = weakScene.lock();
    const auto splash = weakSplash.lock();
    if (!context || !splash || context->cleaned() || splash->ended) {
        return;
    }
    splash->ended = true;
    const auto startGame = [&context, &splash] {
        Scene* scene = context->scene();
        if (!splash->noafter && scene && !scene->retired()) {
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
    if (!context->cleaned()) {
        stopAllEffects(*context);
        // Also cancels the time-out, which is a transition on the picture.
        context->bins().removeItem(splash);
    }
}
}  // namespace

InstancePtr SplashPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                  const Options& options) const {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    auto splash = std::make_shared<Splash>(seed, name);
    splash->noafter = option<bool>(options, "noafter", false);

    auto picture = engine.display().newImage(
        nullptr, option<std::string>(options, "imagepath", "images/backgrounds/splash.png"),
        static_cast<float>(seed.startx), static_cast<float>(seed.starty));
    const ScalePair s = coverScale(g.Width_ * kCoverMargin, g.Height_ * kCoverMargin,
                                   picture->width(), picture->height(), false);
    picture->xScale = static_cast<float>(s.x);
    picture->yScale = static_cast<float>(s.y);
    splash->image = picture;
    Bins& bins = scene.bins();
    bins.addToBin("background", splash);
    bins.addToDisplayLevel(displaylevel, *splash);

    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Splash> weakSplash = splash;
    picture->onTouch = tapHandler(weakScene, picture, [weakScene, weakSplash] {
        finish(weakScene, weakSplash, SplashEnd::Tapped);
    });

    const int length = playEffect(scene, option<std::string>(options, "soundeffect", "stars1.mp3"));
    engine.transitions().to(
        picture, {.time = length + kExtraMs,
                  .onComplete = [weakScene, weakSplash](const platform::DisplayObjectPtr&) {
                      finish(weakScene, weakSplash, SplashEnd::TimedOut);
                  }});
    return splash;
}

}  // namespace app
