/*
 * Holds three list entries that differ in who drives them. The countdown badge is driven from
 * outside through nextStep, which lays short-lived pieces over the badge and lets their
 * transitions remove them again. The star burst advances in logic, and the splash hands itself
 * over to shared code as soon as it loads. addOldBadges registers a factory for each of them.
 */
#include "objects/background/old_badges.hpp"

#include <string>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/background/oldlist.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_body.hpp"
#include "objects/background/star_burst.hpp"
#include "platform/display/shapes.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
// How long the result mark covers the count. It outlasts the rings, which are all done 1000 ms
// after the step.
constexpr double kResultMs = 1400;
constexpr int kRings = 5;
constexpr platform::Color kRed{1, 0.1f, 0.1f, 1};
constexpr platform::Color kMap[13] = {
    {1, 0.2f, 0.2f, 1}, {1, 0.6f, 0.2f, 1},    {0.8f, 0.8f, 0.2f, 1}, {0.6f, 1, 0.2f, 1},
    {0.2f, 1, 0.2f, 1}, {0.2f, 0.8f, 0.4f, 1}, {0.2f, 0.8f, 0.8f, 1}, {0.2f, 0.6f, 1, 1},
    {0.2f, 0.4f, 1, 1}, {0.2f, 0.2f, 1, 1},    {0.4f, 0.4f, 1, 1},    {0.6f, 0.6f, 1, 1},
    {1, 1, 1, 1}};

// Removes a piece from its badge when its time is up.
void dropPiece(const std::weak_ptr<Instance>& weakBadge, const platform::DisplayObjectPtr& piece) {
    // The badge's list must let go of the piece as well, or it would keep a removed object. With
    // the badge already gone the piece is still removed.
    if (const auto badge = weakBadge.lock()) {
        std::erase(badge->subimages, piece);
    }
    piece->removeSelf();
}
}  // namespace

std::vector<platform::Color> progressColormap(int steps) {
    std::vector<platform::Color> map(std::begin(kMap), std::end(kMap));
    // The map never gets shorter than the table: 2 steps give 13 entries, 15 steps give 13 and two
    // more whites. An index up to steps - 1 is therefore valid.
    while (static_cast<int>(map.size()) < steps) {
        map.push_back({1, 1, 1, 1});
    }
    return map;
}

OldProgressBar::OldProgressBar() : FunctionRecord("progressbar") {
    giveListDefaults(*this);
}

void OldProgressBar::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    scene_ = scene.weak_from_this();
    // The count starts at the full number of steps, and nextStep lowers only currentstep.
    maxsteps = currentstep = option<int>(passed, "steps", 2);
    width = static_cast<float>(option<double>(passed, "width", g.Height_ / 10));
    height = static_cast<float>(option<double>(passed, "height", g.Height_ / 10));
    colormap = progressColormap(maxsteps);
    // Each coordinate is defaulted separately. On a screen of 1024 by 768 the default size is
    // 76.8, so 0, 0 puts the centre at x = 947.2 and y = 76.8.
    const float x = startx == 0 ? static_cast<float>(g.Width_) - width : static_cast<float>(startx);
    const float y = starty == 0 ? height : static_cast<float>(starty);

    auto badge = display.newRoundedRect(nullptr, x, y, width, height, 30);
    badge->setFillColor(0.2f, 0.2f, 0.2f, 0.5f);
    badge->strokeColor = kRed;
    badge->strokeWidth = 5;
    image = badge;
    label = display.newText(nullptr, std::to_string(currentstep), x, y, g.g_menufont, height);
    // Counts start at 1 and the map at 0. A badge of 0 steps has no colour and skips the lookup,
    // which would otherwise run out of range.
    if (currentstep >= 1) {
        label->setFillColor(colormap[static_cast<std::size_t>(currentstep - 1)]);
    }
    subimages = {label};
    Bins& bins = scene.bins();
    bins.addToBin("background", shared_from_this());
    bins.addToDisplayLevel("displaylevel2", *this);
    bins.addToDisplayLevel("displaylevel2", *this, true);
}

// Shows the result mark over the badge while the count changes unseen beneath it; the end of the
// mark's transition brings the label back. Both outcomes count down, and success only picks the
// picture. Nothing happens before loadimage or after the scene's cleanup.
void OldProgressBar::nextStep(bool success) {
    const auto scene = scene_.lock();
    if (!scene || scene->cleaned() || !image) {
        return;
    }
    platform::Engine& engine = engineOf(*scene);
    platform::Display& display = engine.display();
    platform::Transitions& transitions = engine.transitions();
    Bins& bins = scene->bins();
    const std::weak_ptr<Instance> weakSelf = shared_from_this();

    auto mark =
        display.newImage(nullptr, success ? "images/stars/superstar.png" : "images/stars/fail.png",
                         image->x, image->y);
    // The mark is scaled to the badge's height; a picture without height would divide by zero and
    // keeps its own scale.
    if (mark->height() > 0) {
        mark->xScale = mark->yScale = static_cast<float>(round(height / mark->height(), 6));
    }
    subimages.push_back(mark);
    bins.addToDisplayLevel("displaylevel2", mark);
    const std::weak_ptr<platform::Text> weakLabel = label;
    // No property is animated here: the transition only waits, then drops the mark and uncovers
    // the label.
    transitions.to(mark, {.time = kResultMs,
                          .onComplete = [weakSelf, weakLabel](const platform::DisplayObjectPtr& m) {
                              dropPiece(weakSelf, m);
                              if (const auto shown = weakLabel.lock()) {
                                  shown->alpha = 1;
                              }
                          }});
    // The rings start one after another and finish together: ring 1 runs from 200 to 1000 ms, ring
    // 4 from 800 to 1000, and ring 5 has a delay of 1000 ms and no running time.
    for (int i = 1; i <= kRings; ++i) {
        auto ring = display.newRoundedRect(nullptr, image->x, image->y, width, height, 30);
        ring->fill = platform::Paint::none();
        ring->strokeColor = kRed;
        ring->strokeWidth = 5;
        subimages.push_back(ring);
        bins.addToDisplayLevel("displaylevel2", ring);
        transitions.to(ring, {.xScale = 1.5f,
                              .yScale = 1.5f,
                              .time = 1000.0 - 200.0 * i,
                              .delay = 200.0 * i,
                              .onComplete = [weakSelf](const platform::DisplayObjectPtr& r) {
                                  dropPiece(weakSelf, r);
                              }});
    }
    --currentstep;
    if (label) {
        label->alpha = 0;
        label->setText(std::to_string(currentstep));
        // At 0 there is no colour to look up, so the label keeps the one it had for 1.
        if (currentstep > 0 && currentstep <= static_cast<int>(colormap.size())) {
            label->setFillColor(colormap[static_cast<std::size_t>(currentstep - 1)]);
        }
    }
}

OldStarBurst::OldStarBurst() : FunctionRecord("star1") {
    giveListDefaults(*this);
    logictimer = 25;
}

void OldStarBurst::loadimage(SceneContext& scene) {
    scene_ = scene.weak_from_this();
    // The star is built from this record's own id and start position, then serves as its image.
    auto star = makeBurstStar(scene, InstanceSeed{id, startx, starty}, 0.6f);
    image = star;
    Bins& bins = scene.bins();
    bins.addToBin("actors", shared_from_this());
    bins.addToDisplayLevel("displaylevel2", *this);
    addStarBody(engineOf(scene).physics(), star);
}

void OldStarBurst::logic() {
    // The motion itself lives in stepStarBurst; once the scene is gone a call does nothing.
    if (const auto scene = scene_.lock()) {
        stepStarBurst(*scene, *this, logictimer, 800);
    }
}

void OldSplash::loadimage(SceneContext& scene) {
    startSplash(scene, shared_from_this(), passed, "displaylevel1");
}

void addOldBadges(Oldlist& list) {
    // The lambdas make a fresh object per call. List keys and record names may differ:
    // "starexplode2" builds a record named "star1", and "spash_background" one named "background".
    list.add("progressbar", [] { return std::make_shared<OldProgressBar>(); });
    list.add("starexplode2", [] { return std::make_shared<OldStarBurst>(); });
    list.add("spash_background", [] { return std::make_shared<OldSplash>(); });
}

}  // namespace app
