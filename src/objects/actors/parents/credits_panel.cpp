/*
 * Shows the credits as a column of headings and bodies below the bar. creditRoles supplies the
 * pairs, from the texts file or as placeholders, and make stacks them by measured height.
 */
#include "objects/actors/parents/credits_panel.hpp"

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "objects/background/screen_support.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {

constexpr float kMargin = 30;
constexpr const char* kRoles[] = {"Design", "Art", "Programming", "Voices", "Additional Thanks"};

}  // namespace

std::vector<HeadedText> creditRoles(SceneContext& scene) {
    if (const auto texts = readPanelTexts(scene, "credits")) {
        // A file that can be read but yields no headed text falls through to the placeholders,
        // just like a missing one.
        if (auto found = headedTexts(*texts); !found.empty()) {
            const MakerAddresses addresses = makerAddresses(scene);
            for (HeadedText& role : found) {
                // Address marks are filled in only in the bodies; headings stay as the file has
                // them.
                role.body = withAddresses(role.body, addresses);
            }
            return found;
        }
    }
    std::vector<HeadedText> placeholder;
    for (const char* role : kRoles) {
        placeholder.push_back({role, "The Tamberlo team"});
    }
    return placeholder;
}

InstancePtr CreditsPanelPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                        const Options& /*options*/) const {
    const Globals& g = globalsOf(scene);
    auto panel = std::make_shared<Instance>(seed, "credits");
    panel->image = makePanelRect(scene);
    const std::string& font = getFont(g);
    const auto wrap = static_cast<float>(0.95 * g.Width_);
    float cursor = kBarHeight;
    for (const HeadedText& role : creditRoles(scene)) {
        // Heading and body share one layout step and differ only in size. The pairs point into
        // role, which outlives this inner loop.
        for (const auto& [text, size] :
             {std::pair{&role.heading, 30.0f}, std::pair{&role.body, 20.0f}}) {
            auto shown = panelText(scene, *text, font, size, kMargin, cursor, wrap);
            // A heading 36 high that starts at y 100 puts its body at y 136, and the next heading
            // starts where that body ends.
            cursor += shown->height();
            panel->subimages.push_back(shown);
        }
    }
    Bins& bins = scene.bins();
    bins.addToBin("background", panel);
    bins.addToDisplayLevel(displaylevel, *panel);
    bins.addToDisplayLevel(displaylevel, *panel, true);
    return panel;
}

}  // namespace app
