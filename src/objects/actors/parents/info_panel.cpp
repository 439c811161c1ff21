/*
 * Fills a scroll view with the information sections, each a heading followed by its body. The
 * texts come from infoSections, are stacked by measured height and belong both to the scroll view,
 * which moves them, and to the panel's subimages.
 */
#include "objects/actors/parents/info_panel.hpp"

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "objects/background/screen_support.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {

constexpr float kHeadingSize = 80;
constexpr float kBodySize = 50;

}  // namespace

std::vector<HeadedText> infoSections(SceneContext& scene) {
    if (const auto texts = readPanelTexts(scene, "info")) {
        // A file without any usable section is treated like a missing one, so the panel is not
        // left blank.
        if (auto found = headedTexts(*texts); !found.empty()) {
            return found;
        }
    }
    std::vector<HeadedText> placeholder;
    for (const char* heading : {"Overview", "Teaching Order", "The Games", "Supporting Material"}) {
        placeholder.push_back({heading, "This text is not available.\n"});
    }
    return placeholder;
}

InstancePtr InfoPanelPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                     const Options& /*options*/) const {
    const Globals& g = globalsOf(scene);
    auto panel = std::make_shared<Instance>(seed, "credits");
    panel->image = makePanelRect(scene);
    // Made before the texts, which are inserted into it one by one. It can be null, hence the
    // checks below.
    const PanelScroll scroll = makePanelScroll(scene);
    const auto wrap = static_cast<float>(0.95 * g.Width_);
    // Positions count from the top of the scroll view's content, not from the screen, so the bar's
    // height is not added here as it is in the panels without scrolling.
    float top = 0;
    for (const HeadedText& section : infoSections(scene)) {
        for (const auto& [text, size] :
             {std::pair{&section.heading, kHeadingSize}, std::pair{&section.body, kBodySize}}) {
            auto shown = panelText(scene, *text, kPanelFont, size, 0, top, wrap);
            top += shown->height();
            if (scroll) {
                scroll->insert(shown);
            }
            panel->subimages.push_back(shown);
        }
    }
    Bins& bins = scene.bins();
    bins.addToBin("background", panel);
    bins.addToDisplayLevel(displaylevel, *panel);
    if (scroll) {
        // The scroll view leaves the screen with the panel, however the panel goes.
        panel->subimages.push_back(scroll);
        bins.addToDisplayLevel(displaylevel, scroll);
    }
    return panel;
}

}  // namespace app
