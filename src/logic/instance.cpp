/*
 * Ties display objects to their instances and reads typed values out of JSON option records. Both
 * parts prefer a quiet result to an error: a vanished instance comes back as null, and a missing,
 * null or mistyped option yields the caller's fallback.
 */
#include "logic/instance.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/file_numbers.hpp"
#include "platform/core/log.hpp"

namespace app {

void setInstance(platform::DisplayObject& object, const InstancePtr& instance) {
    // Through Instance first, so that instanceOf can cast the void pointer back safely.
    object.userData = std::shared_ptr<void>(instance);
}

InstancePtr instanceOf(const platform::DisplayObject& object) {
    // Locking a pointer whose instance has been destroyed gives null, and the cast passes null
    // through.
    return std::static_pointer_cast<Instance>(object.userData.lock());
}

namespace {
template <class T>
bool holds(const Options& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string();
    } else {
        // Integers and floats both count, so an int option accepts 2.7 and a double option accepts
        // 3.
        return v.is_number();
    }
}
}  // namespace

template <class T>
T option(const Options& options, std::string_view key, T fallback) {
    if (!options.is_object()) {
        return fallback;
    }
    const auto found = options.find(key);
    if (found == options.end() || found->is_null()) {
        return fallback;
    }
    if (!holds<T>(*found)) {
        platform::logLine("Option " + std::string(key) + " has the wrong type: " + found->dump());
        return fallback;
    }
    if constexpr (std::is_same_v<T, double>) {
        return platform::saneNumber(found->template get<double>());
    } else if constexpr (std::is_same_v<T, int>) {
        // Truncated, as a whole option always was read.
        return static_cast<int>(platform::saneNumber(found->template get<double>()));
    } else {
        return found->template get<T>();
    }
}

// The template body is visible only here, so reading an option as a further type needs its own
// line here and a matching extern declaration in the header.
template double option<double>(const Options&, std::string_view, double);
template int option<int>(const Options&, std::string_view, int);
template bool option<bool>(const Options&, std::string_view, bool);
template std::string option<std::string>(const Options&, std::string_view, std::string);

}  // namespace app
