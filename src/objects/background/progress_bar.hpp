// The progress badge: a countdown of the steps left, shown as a number on a rounded badge in the
// top right corner, coloured from red through yellow, green and blue to white as the count
// falls. nextStep flashes a star over it with five expanding rings and counts down by one.
#pragma once

#include <memory>

#include "logic/instance.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"

namespace app {

class ProgressBar : public Instance {
  public:
    ProgressBar(const InstanceSeed& seed, std::string name, std::weak_ptr<SceneContext> scene)
        : Instance(seed, std::move(name)), scene_(std::move(scene)) {}
    void nextStep();

    int steps = 2;  // steps left
    float width = 0;
    float height = 0;
    std::shared_ptr<platform::Text> number;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// The number's colour for a count: 13 colours for 1 to 13, the first below, white above.
platform::Color progressColor(int steps);

// Options: steps (2), width and height (_Height / 10 each). Built at (0, 0) it stands at
// (_Width - width, height). Bin "background", "displaylevel1".
class ProgressBarPrototype : public Prototype {
  public:
    ProgressBarPrototype() : Prototype("progressbar") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
