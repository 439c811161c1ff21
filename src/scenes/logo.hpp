// The logo scene ("scenes.logo"), the first screen: plays the stage "logo" and, 3000 ms after
// it was loaded, changes to the intro, whatever the stage holds.
#pragma once

#include <memory>

#include "logic/director.hpp"
#include "scenes/scene.hpp"

namespace app {

class LogoScene : public Scene {
  public:
    static constexpr double kShowMs = 3000;

    explicit LogoScene(SceneContext& context);
    void load() override;
    void runGame() override;
    void clean() override;

    const std::shared_ptr<TimelinePlayer>& director() const { return director_; }

  private:
    std::shared_ptr<TimelinePlayer> director_;
};

}  // namespace app
