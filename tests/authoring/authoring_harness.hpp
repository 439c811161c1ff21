// Test helper: the real start-up over the asset pack with the developer menus, the trace builder
// and a tracing game that plays a letter-path table the test gives it; the game scenes the menus
// open besides stand empty. Touches go through the engine as a finger's would.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../support/game_harness.hpp"
#include "logic/letter_paths.hpp"
#include "objects/actors/game3builder.hpp"
#include "scenes/debugmenu.hpp"
#include "scenes/game3.hpp"
#include "scenes/game3builder.hpp"
#include "scenes/submenu.hpp"

namespace app::test {

class AuthoringHarness : public test_support::GameHarness<Game3BuilderScene> {
  public:
    explicit AuthoringHarness(const std::string& label)
        : AuthoringHarness(label, std::make_shared<LetterPaths>()) {}

    Game3BuilderScene& openBuilder() {
        app->director().changeScene("scenes.game3builder");
        frames(1);
        return *game();
    }

    void touch(platform::TouchPhase phase, platform::Point at) {
        engine->touch(phase, at.x, at.y, 1);
    }
    void tap(platform::Point at) {
        touch(platform::TouchPhase::Began, at);
        touch(platform::TouchPhase::Ended, at);
    }
    // One move a frame from `from` to `to`, then the release.
    void drag(platform::Point from, platform::Point to, int steps = 3) {
        touch(platform::TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            touch(platform::TouchPhase::Moved,
                  {from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)});
            frames(1);
        }
        touch(platform::TouchPhase::Ended, to);
        frames(1);
    }
    // A tap on the middle of what the instance shows.
    void press(const InstancePtr& piece) {
        const platform::Bounds b = piece->image->contentBounds();
        tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    }
    static platform::Point at(const InstancePtr& piece) {
        return {piece->image->x, piece->image->y};
    }

    // The builder's button of that kind (and step), or null.
    std::shared_ptr<BuilderButton> button(BuilderButton::Kind kind, int step = 0) const {
        for (const auto& [id, member] : bins().bin("actors")) {
            auto b = std::dynamic_pointer_cast<BuilderButton>(member);
            if (b && b->kind == kind && (step == 0 || b->step == step)) {
                return b;
            }
        }
        return nullptr;
    }
    void pressPlus(int step) {
        const auto b = button(BuilderButton::Kind::Step, step);
        const platform::Bounds r = b->subimages.front()->contentBounds();
        tap({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
    }

    // The text of a document, or "(missing)".
    std::string document(const std::string& name) const {
        std::ifstream in(dir.path() / name, std::ios::binary);
        if (!in) {
            return "(missing)";
        }
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Starts the tracing game on the table, with its instructions ended.
    Game3Scene& playTracing(std::vector<std::string> letters) {
        globals().g_currentwordset = 3;
        globals().g_currentletters = std::move(letters);
        app->director().changeScene("scenes.game3");
        frames(2);
        tap({960, 540});
        frames(2);
        return *tracing();
    }
    Game3Scene* tracing() const {
        return dynamic_cast<Game3Scene*>(app->director().module()->scene());
    }
    // Drags each ball along its checkpoints until the game ends; the strokes traced.
    int traceToTheEnd() {
        int traced = 0;
        for (int guard = 0; guard < 5000; ++guard) {
            Game3Scene* g = tracing();
            if (!g || g->gameover >= 1) {
                break;
            }
            const auto stroke = g->lettersteps.find(g->currentstep);
            if (g->stage != 1 || stroke == g->lettersteps.end() ||
                stroke->second->startpoint->notouch) {
                frames(1);
                continue;
            }
            const auto level = bins().display("displaylevel2");
            const auto content = [&level](TracePoint p) {
                return level->contentTransform().apply(
                    {static_cast<float>(p.x), static_cast<float>(p.y)});
            };
            const std::vector<TracePoint> points = stroke->second->linepoints;
            touch(platform::TouchPhase::Began, content(points.front()));
            frames(1);
            for (std::size_t i = 1; i <= points.size(); ++i) {
                touch(platform::TouchPhase::Moved, content(points[std::min(i, points.size() - 1)]));
                frames(1);
            }
            touch(platform::TouchPhase::Ended, content(points.back()));
            frames(1);
            ++traced;
        }
        frames(3);
        return traced;
    }

    std::shared_ptr<LetterPaths> table;  // what the tracing game plays

  private:
    AuthoringHarness(const std::string& label, std::shared_ptr<LetterPaths> paths)
        : GameHarness(setupFor(label, paths)), table(std::move(paths)) {}

    static test_support::GameSetup setupFor(const std::string& label,
                                            const std::shared_ptr<LetterPaths>& paths) {
        test_support::GameSetup setup{label, "images/letters/letters.png", "scenes.game3builder",
                                      "game_3", 5};
        setup.moreScenes = [paths](SceneRegistry& registry) {
            registry.add<DebugMenuScene>("scenes.debugmenu");
            registry.add<SubMenuScene>("scenes.submenu");
            registry.add("scenes.game3", [paths](SceneContext& context) -> std::shared_ptr<Scene> {
                return std::make_shared<Game3Scene>(context, *paths);
            });
            for (const char* name :
                 {"scenes.game1", "scenes.game2", "scenes.game4", "scenes.game5", "scenes.game6"}) {
                registry.add<test_support::EmptyScene>(name);
            }
        };
        return setup;
    }
};

}  // namespace app::test
