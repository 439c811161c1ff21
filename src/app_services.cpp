/*
 * Makes the sheet registry from the engine's files when first asked, then returns that one.
 */
#include "app_services.hpp"

#include "images/sheet_registry.hpp"
#include "platform/engine/engine.hpp"

namespace app {

SheetRegistry& AppServices::sheets() {
    if (!sheetCache) {
        sheetCache = std::make_shared<SheetRegistry>(engine.files());
    }
    return *sheetCache;
}

}  // namespace app
