// What the screen pieces share: the services of the scene a piece is made in, the cover scale of
// pictures, effect sounds through the scene's sounds object, and self-removal through the bins.
// Pieces hold their scene weakly: a callback that outlives its scene does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "logic/function_factory.hpp"
#include "logic/instance.hpp"
#include "platform/core/geometry.hpp"
#include "platform/display/display_object.hpp"
#include "platform/display/image.hpp"

namespace platform {
class Engine;
}

namespace app {

class SceneContext;
struct Globals;

platform::Engine& engineOf(SceneContext& scene);
// The scene's full sounds object; null while the scene has only the bare one.
class Sounds;
Sounds* soundsOf(SceneContext& scene);
Globals& globalsOf(SceneContext& scene);

struct ScalePair {
    double x = 1;
    double y = 1;
};

// The scales (each rounded to 6 decimals) that bring a picture of the given size to the box:
// stretched exactly with `stretch`, else the larger of the two on both axes, so the box is
// covered and the picture overflows on one axis. A picture of no size keeps scale 1.
ScalePair coverScale(double boxWidth, double boxHeight, double pictureWidth, double pictureHeight,
                     bool stretch);

// playEffect of the scene's sounds object: the clip's length in ms, 0 when nothing new plays.
int playEffect(SceneContext& scene, std::string_view file);
// Stops every channel but the music's.
void stopAllEffects(SceneContext& scene);

// Removes the instance through the bins of its scene; nothing when either is gone.
void removeThrough(const std::weak_ptr<SceneContext>& scene, const std::weak_ptr<Instance>& item);

// The tap of the pieces: "began" takes the touch focus for the object, "ended" or "cancelled"
// runs `onRelease` and then releases the focus; every phase counts as handled.
platform::TouchHandler tapHandler(const std::weak_ptr<SceneContext>& scene,
                                  const platform::DisplayObjectWeak& object,
                                  std::function<void()> onRelease);

// One named frame of a sheet module ("images.letters.letters") as an image of its natural size,
// or null (logged) when the sheet or the frame is missing.
std::shared_ptr<platform::Image> sheetFrame(SceneContext& scene, std::string_view module,
                                            const std::string& frame);

// tapHandler for a display object of a function-style record: the release finds the record
// through the object's instance and does nothing once the record is gone.
platform::TouchHandler recordTapHandler(const std::weak_ptr<SceneContext>& scene,
                                        const platform::DisplayObjectWeak& object,
                                        std::function<void(FunctionRecord&)> onRelease);

// Reads a colour option of three or more numbers from 0 to 1 (red, green, blue, opacity).
platform::Color colorOption(const Options& options, std::string_view key, platform::Color fallback);

}  // namespace app
