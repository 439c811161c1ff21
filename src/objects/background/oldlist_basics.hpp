// The basic items of the earlier screen list, as function-style factories: mask,
// background, sidemenu, starexplode1, cross, game_back (its back slider) and game_back_old (its
// back tab). Every touch handler takes the focus when a touch begins, acts when it ends or is
// cancelled, and consumes the event.
#pragma once

#include "logic/function_factory.hpp"
#include "objects/weapons/game_object.hpp"
#include "platform/display/picture.hpp"
#include "platform/widgets/slider.hpp"

namespace app {

class Oldlist;

// Bin "background", no image: keeps the picture "images/mask/screenmask.png".
class OldMask : public FunctionRecord {
  public:
    OldMask() : FunctionRecord("mask") {}
    void loadimage(SceneContext& scene) override;
    platform::PicturePtr mask;
};

// Options: width (_Width), height (_Height), color (black), iregularscale (false), imagepath.
// Bin "background", always "displaylevel7".
class OldBackground : public FunctionRecord {
  public:
    OldBackground() : FunctionRecord("background") {}
    void loadimage(SceneContext& scene) override;
};

// Options: height (0.9 _Height). Bin "actors", "displaylevel2"; three icons that answer nothing.
class OldSideMenu : public FunctionRecord {
  public:
    OldSideMenu() : FunctionRecord("sidemenu") {}
    void loadimage(SceneContext& scene) override;
};

// Options: size (0.6), lifetime (250 ms). Bin "actors", "displaylevel1".
class OldStarSparkle : public FunctionRecord, public GameObjectFields {
  public:
    OldStarSparkle();
    void loadimage(SceneContext& scene) override;
};

// Options: size (0.05 _Height), autoremove (true). Bin "actors", "displaylevel1".
class OldCross : public FunctionRecord, public GameObjectFields {
  public:
    OldCross();
    void loadimage(SceneContext& scene) override;
    bool removetimer = false;
};

// The back slider of these screens: 150 wide; released above 95 it opens the level map, else it
// springs back. "displaylevel1", no bin.
class OldBackSlider : public FunctionRecord, public GameObjectFields {
  public:
    OldBackSlider();
    void loadimage(SceneContext& scene) override;
    bool removetimer = false;
    platform::SliderListener sliderListener;  // the slider's release rule
    platform::TouchHandler menutouch;  // changes to the level map on release; attached to nothing
};

// The back tab: a gold tab out of the left edge with the menu icon; a tap opens the level map.
// "displaylevel1", no bin.
class OldBackTab : public FunctionRecord, public GameObjectFields {
  public:
    OldBackTab();
    void loadimage(SceneContext& scene) override;
    bool removetimer = false;
    platform::TouchHandler menutouch;
};

void addOldlistPieces(Oldlist& list);

}  // namespace app
