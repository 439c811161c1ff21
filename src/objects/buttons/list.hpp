// The button list ("objects.buttons.list"), held by every objects record as `buttons`: the
// developer menus' `vectorbutton`, a function-style factory, and `gradientVectorButton`, an older
// record that makes a group and places nothing, which no screen creates.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "logic/function_factory.hpp"
#include "objects/list_registry.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

namespace app {

struct Globals;

inline constexpr const char* kButtonListName = "objects.buttons.list";

// A grey rectangle with a black label that opens a scene. Options under passed: width (160),
// height (60), scene ("scenes.menu"), wordset (the current word set), text ("Click").
class VectorButton : public FunctionRecord {
  public:
    VectorButton() : FunctionRecord("vectorbutton") {}
    void loadimage(SceneContext& scene) override;

    double width = 160;
    double height = 60;
    std::string scenechange = "scenes.menu";
    int wordset = 1;
    std::string text = "Click";
    std::shared_ptr<platform::Text> label;
};

// The scale that keeps a label of that width 5 px clear on each side of the button: 1 while it
// fits, else (width - 10) / labelWidth rounded half up to six decimals.
double vectorButtonLabelScale(double buttonWidth, double labelWidth);

// Makes the word set current when it differs; then, when the current letters are not letters of
// that word set (the start-up default before the level map chose any), makes its letters current
// so that the game opened next has a selection it can play.
void takeMenuWordSet(Globals& globals, int wordset);

// Reads width (500) and height (90) from itself; loadimage returns a group anchored on its
// children (a gradient rectangle and a light-grey bar 20 below its top edge) that it neither
// places nor registers. Pressed, the bar turns orange; released, it opens `scenechange`.
class GradientVectorButton {
  public:
    std::shared_ptr<platform::Group> loadimage(SceneContext& scene);
    double width = 500;
    double height = 90;
    std::string scenechange = "scenes.debugmenu";
    std::shared_ptr<platform::RectShape> bar;
};

class ButtonList : public ObjectList {
  public:
    explicit ButtonList(Scene& scene);
    // A fresh record of the gradient button; it does not go through loadInstance.
    std::function<std::shared_ptr<GradientVectorButton>()> gradientVectorButton;
};

std::shared_ptr<ObjectList> makeButtonList(Scene& scene);
void registerButtonList(ObjectListRegistry& registry);

}  // namespace app
