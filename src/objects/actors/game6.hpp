// The actors of the spelling game (the object list "objects.actors.game6"): the seagull that says
// the word, the letter spaces that sound it out and wait to be filled in order, and the letter
// bubbles the child drags onto them. A bubble is judged by its collision hook against the one
// space that has a body and is not yet filled; the scene keeps the score and the words.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "logic/spine.hpp"
#include "objects/list_registry.hpp"

namespace app {

inline constexpr const char* kGame6ActorsName = "objects.actors.game6";

// Collision filter: bubbles meet letter spaces and nothing else.
inline constexpr std::uint16_t kBubbleCategory = 0x0010;
inline constexpr std::uint16_t kSpaceCategory = 0x0020;

class Seagull : public Instance {
  public:
    using Instance::Instance;
    std::string text;  // the current word
    int team = 1;
    std::shared_ptr<Spine> figure;
    platform::skeletal::Bone* head = nullptr;  // owned by the figure
};

class LetterSpace : public Instance {
  public:
    using Instance::Instance;
    // Keeps the letter on the space.
    void logic() override;
    // Drops the space in (the first time), then grows it and says its letter at 500 n ms.
    // Ignored while a sound-out runs.
    void toggleSay(SceneContext& scene, int n = 1);
    // The sensor over the rectangle that lets bubbles reach the space.
    void addSensor(SceneContext& scene);
    // The space and its letter in front of their display level.
    void toFront(SceneContext& scene);

    std::string text = "a";
    int spacenumber = 1;
    bool isAnimated = false;
    int team = 1;
    platform::DisplayObjectPtr letter;
};

class Bubble : public Instance {
  public:
    using Instance::Instance;
    // Red tint countdown after a wrong match, the pulse, and the letter following the bubble.
    void logic() override;
    bool hasCollide() const override { return true; }
    void collide(const std::shared_ptr<Instance>& other) override;

    std::string text = "no text";
    int team = 2;
    int errortimer = -1;
    int logictimer = 40;
    int currenttimer = 40;
    float originscale = 1;
    platform::DisplayObjectPtr letter;
    std::weak_ptr<SceneContext> scene;
};

using SeagullPtr = std::shared_ptr<Seagull>;
using LetterSpacePtr = std::shared_ptr<LetterSpace>;
using BubblePtr = std::shared_ptr<Bubble>;

// Options: config {skeleton, image, atlas, flipx}. Bins "actors" and "spines", "displaylevel3".
class SeagullPrototype : public Prototype {
  public:
    SeagullPrototype() : Prototype("seagull") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: text ("a"), number (1). Bins "letterspaces" and "actors", "displaylevel3".
class LetterSpacePrototype : public Prototype {
  public:
    LetterSpacePrototype() : Prototype("letterspace") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: text ("no text"), radius (0.12 _Height, at least 50), errortimer (-1).
// Bins "actors" and "bubbles", "displaylevel2".
class BubblePrototype : public Prototype {
  public:
    BubblePrototype() : Prototype("bubble") { displaylevel = "displaylevel2"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// "new" of the list.
std::shared_ptr<ObjectList> makeGame6List(Scene& scene);
void registerGame6List(ObjectListRegistry& registry);

}  // namespace app
