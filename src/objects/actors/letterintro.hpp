// The letter introduction's factories (the object list "objects.actors.letterintro"): the big
// letters in random fonts, the mnemonic picture of a letter and a picture word, plus the sheet
// letters (capital, a letter on its line with its capital, the mnemonic sign) kept for layouts
// that use them. Every instance joins bin "actors" and "displaylevel3" ("bottomline" also
// "letter") and takes no touches.
#pragma once

#include <memory>

#include "logic/instance.hpp"
#include "logic/tweens.hpp"
#include "objects/list_registry.hpp"

namespace app {

inline constexpr const char* kLetterIntroListName = "objects.actors.letterintro";
inline constexpr const char* kMnemonicSheet = "images.menu.mnemonics";
inline constexpr const char* kLettersSheet = "images.letters.letters";

// An item of the introduction; it carries the flags of the sing animation.
class IntroItem : public Instance {
  public:
    using Instance::Instance;
    // What the animations move: the item's image with its flags.
    TweenTarget tweenTarget() const { return {.object = image, .flags = flags, .id = id}; }

    std::shared_ptr<TweenFlags> flags = std::make_shared<TweenFlags>();
};

// Options: text ("a"). A text in a font drawn from g_fonts at 0.39 _Height, white, shrunk when it
// is too wide for its place.
class IntroLetterPrototype : public Prototype {
  public:
    IntroLetterPrototype() : Prototype("letter") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: letter ("a"), maxwidth and maxhieght (0.4 _Height). The letter's frame of the
// mnemonic sheet, fitted into the box. A letter without a frame is logged and shows nothing.
class MnemonicPrototype : public Prototype {
  public:
    MnemonicPrototype() : Prototype("mnemonic") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: name ("apple"), maxwidth and maxhieght (0.4 _Height). The picture
// "images/imagelearning/<name>.png" fitted into the box; the instance's name is the word.
class PictureWordPrototype : public Prototype {
  public:
    PictureWordPrototype() : Prototype("image") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: text ("a"). The capital's frame "c-<text>" of the letters sheet, 0.35 _Height high.
class CapitalLetterPrototype : public Prototype {
  public:
    CapitalLetterPrototype() : Prototype("capitalletter") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: text ("a"). The letter's frame standing on the line y = starty at 0.32 _Width,
// 0.45 _Height high (0.3 for g_smallletters), and its capital beside it at 0.67 _Width.
class TopLinePrototype : public Prototype {
  public:
    TopLinePrototype() : Prototype("topline") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: text ("a"). The letter's mnemonic frame as a one-frame sprite sequence "signs",
// 0.45 _Height high; it also joins bin "letter".
class BottomLinePrototype : public Prototype {
  public:
    BottomLinePrototype() : Prototype("bottomline") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// "new" of the list: the six factories.
std::shared_ptr<ObjectList> makeLetterIntroList(Scene& scene);

// Puts the list into the registry under its module name.
void registerLetterIntroList(ObjectListRegistry& registry);

}  // namespace app
