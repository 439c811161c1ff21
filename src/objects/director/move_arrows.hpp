// The editor's pan arrows (`moveArrows`): four yellow triangles around a square in the top left
// that pan the edited stage by 100 a touch; the square puts it back and ends the selection.
#pragma once

#include <memory>

#include "objects/director/create.hpp"

namespace app {

std::shared_ptr<Prototype> makeMoveArrowsPrototype(std::shared_ptr<WidgetLink> link);

}  // namespace app
