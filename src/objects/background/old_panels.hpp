// The parents' panels of the earlier screens, on the earlier list's panel frame: settings (music
// volume, play all levels, reset all scores), credits, contact and information. A panel registers
// itself as the open overlay and lowers the music while it is open; a tap on the frame outside
// its controls, or on the head icon, closes it and brings the stored music volume back.
#pragma once

#include <memory>
#include <string>

#include "logic/function_factory.hpp"
#include "objects/background/oldlist.hpp"
#include "objects/weapons/game_object.hpp"
#include "platform/display/text.hpp"

namespace app {

class OldParentsPanel : public OldPanel, public GameObjectFields {
  public:
    explicit OldParentsPanel(std::string title);

    // Frame, content, then the opening steps.
    void loadimage(SceneContext& scene) final;
    // The close path: removes the panel through its scene's bins, clears the overlay
    // registration and sets the music back to the stored volume.
    void close();

    std::weak_ptr<SceneContext> parent;
    int flipbacktimer = 0;
    bool flipped = false;
    bool flip = false;
    // Says a touched text (press dims it, release says it); no object of the panels uses it.
    TableListener touchlogic;

  protected:
    // Adds the panel's controls and texts to its subimages.
    virtual void content(SceneContext& scene) = 0;
    // Runs once the panel stands in its display level and is the open overlay.
    virtual void afterOpen(SceneContext& /*scene*/) {}
    // What the panel releases of its own before it goes.
    virtual void beforeClose(SceneContext& /*scene*/) {}
    // A text in the menu font, light blue, its top-left corner at (x, y); added to subimages.
    std::shared_ptr<platform::Text> addText(SceneContext& scene, const std::string& text,
                                            double size, double x, double y, double wrap = 0);
};

// "Game Settings".
class OldSettingsPanel : public OldParentsPanel {
  public:
    OldSettingsPanel() : OldParentsPanel("Game Settings") {}
    int pressed = 0;  // releases of the reset button
    platform::DisplayObjectPtr volumeSlider;
    platform::DisplayObjectPtr playAllButton;
    platform::DisplayObjectPtr resetButton;

  protected:
    void content(SceneContext& scene) override;
};

// "Credits": the roles and their people, stacked.
class OldCreditsPanel : public OldParentsPanel {
  public:
    OldCreditsPanel() : OldParentsPanel("Credits") {}

  protected:
    void content(SceneContext& scene) override;
};

// "Contacts": the maker's addresses (links where the build allows them) and notes.
class OldContactPanel : public OldParentsPanel {
  public:
    OldContactPanel() : OldParentsPanel("Contacts") {}

  protected:
    void content(SceneContext& scene) override;
};

// "Info": the information texts in the scroll view "TextScroll".
class OldInfoPanel : public OldParentsPanel {
  public:
    OldInfoPanel() : OldParentsPanel("Info") {}

  protected:
    void content(SceneContext& /*scene*/) override {}
    void afterOpen(SceneContext& scene) override;
    void beforeClose(SceneContext& scene) override;
};

inline constexpr const char* kTextScroll = "TextScroll";

void addOldPanels(Oldlist& list);

}  // namespace app
