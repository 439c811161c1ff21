/*
 * Lays out the contact panel as a single column of texts below the bar. The addresses are fetched
 * first, because the address lines, their links and the sentences from contactTexts are all built
 * from them. Each text is then created and measured to find where the next one starts.
 */
#include "objects/actors/parents/contact_panel.hpp"

#include <nlohmann/json.hpp>

#include <array>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr float kMargin = 30;
}  // namespace

std::array<std::string, 3> contactTexts(SceneContext& scene, const MakerAddresses& addresses) {
    // These defaults stand wherever the file has no text for a slot, so the result has three
    // entries even without a file.
    std::array<std::string, 3> texts = {
        "Concept, design, development and coding: Quorvel",
        "Follow us or visit our web site " + addresses.web,
        "\nSend your comments, questions, feedback or concerns to " + addresses.mail2};
    if (const auto file = readPanelTexts(scene, "contactus")) {
        std::size_t next = 0;
        for (const std::string& text : plainTexts(*file)) {
            // The panel writes these headings itself, so they must not use up a slot.
            if (text == "Web" || text == "Email" || text == "Credits") {
                continue;
            }
            // Slots fill in file order and further texts are dropped. An object whose values are
            // "Web", "A" and "B" puts A in slot 0 and B in slot 1, while slot 2 keeps its default.
            if (next < texts.size()) {
                texts[next++] = withAddresses(text, addresses);
            }
        }
    }
    return texts;
}

platform::TouchHandler opensLink(const std::weak_ptr<SceneContext>& weakScene, std::string url) {
    // The handler owns its copy of the link, since it outlives the local table in make that the
    // link comes from.
    return [weakScene, url = std::move(url)](const platform::TouchEvent&) {
        if (const auto scene = weakScene.lock(); scene && !scene->cleaned()) {
            engineOf(*scene).system().openUrl(url);
        }
        return false;
    };
}

InstancePtr ContactPanelPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                        const Options& /*options*/) const {
    const Globals& g = globalsOf(scene);
    auto panel = std::make_shared<Instance>(seed, "contactus");
    panel->image = makePanelRect(scene);
    const MakerAddresses addresses = makerAddresses(scene);
    const std::array<std::string, 3> texts = contactTexts(scene, addresses);
    // Only the long texts wrap, at 95 percent of the screen width: 972.8 on a screen 1024 wide.
    const auto wrap = static_cast<float>(0.95 * g.Width_);
    const std::string& small = getFont(g);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();

    struct Line {
        std::string text;
        std::string font;
        float size;
        float wrap;
        std::string link;
    };
    const Line lines[] = {{"Web", kPanelFont, 80, 0, {}},
                          {addresses.web, kPanelFont, 50, 0, addresses.web},
                          {"Email", kPanelFont, 80, 0, {}},
                          {addresses.mail, kPanelFont, 50, 0, "mailto:" + addresses.mail},
                          {"Credits", kPanelFont, 80, 0, {}},
                          {texts[0], kPanelFont, 50, wrap, {}},
                          {texts[1], small, 40, wrap, {}},
                          {texts[2], small, 40, wrap, {}}};
    float cursor = kBarHeight;
    for (const Line& line : lines) {
        auto shown = panelText(scene, line.text, line.font, line.size, kMargin, cursor, line.wrap);
        // The height is known only once the text exists, wrapping included, so the cursor moves on
        // after each one.
        cursor += shown->height();
        // Headings carry an empty link and stay plain text, as does the web line when no address
        // was found.
        if (!line.link.empty() && !g.isApple_) {
            shown->onTouch = opensLink(weakScene, line.link);
        }
        panel->subimages.push_back(shown);
    }
    Bins& bins = scene.bins();
    bins.addToBin("background", panel);
    bins.addToDisplayLevel(displaylevel, *panel);
    bins.addToDisplayLevel(displaylevel, *panel, true);
    return panel;
}

}  // namespace app
