/*
 * Writes JSON values and instances to the log as nested blocks, with one more step of indent for
 * each level. Both public overloads choose a fallback name and start a recursive walk. The
 * instance walk also carries a set of visited addresses, shared by the whole dump, so that loops
 * through attached instances and shadows come to an end.
 */
#include "print_r.hpp"

#include <set>

#include "platform/core/log.hpp"

namespace app {

namespace {
constexpr const char* kStep = "  ";

std::string label(const std::string& name, const std::string& fallback) {
    return name.empty() ? fallback : name;
}

void dumpJson(const nlohmann::ordered_json& value, const std::string& name,
              const std::string& indent) {
    // Scalars, null included, end the recursion; dump() keeps the quotes of a string, so the text
    // "5" and the number 5 stay apart.
    if (!value.is_structured()) {
        platform::logLine(indent + name + " = " + value.dump());
        return;
    }
    platform::logLine(indent + name + " = {");
    const std::string inner = indent + kStep;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            dumpJson(member, key, inner);
        }
    } else {
        // Positions count from 1: [7, 8] gives "[1] = 7" and "[2] = 8" inside the braces.
        int position = 1;
        for (const auto& member : value) {
            dumpJson(member, "[" + std::to_string(position++) + "]", inner);
        }
    }
    platform::logLine(indent + "}");
}

std::string describe(const platform::DisplayObject* object) {
    if (!object) {
        return "none";
    }
    return "display object at (" + std::to_string(object->x) + ", " + std::to_string(object->y) +
           ")" + (object->isVisible ? "" : ", hidden");
}

void dumpInstance(const Instance& instance, const std::string& name, const std::string& indent,
                  std::set<const Instance*>& seen) {
    // Entries are not taken out again, so an instance reached by two separate paths is also marked
    // the second time, not just one that contains itself.
    if (!seen.insert(&instance).second) {
        platform::logLine(indent + name + " = *self reference* (instance " + instance.id + ")");
        return;
    }
    const std::string in = indent + kStep;
    const auto line = [&in](const std::string& key, const std::string& value) {
        platform::logLine(in + key + " = " + value);
    };
    platform::logLine(indent + name + " = {");
    line("id", "\"" + instance.id + "\"");
    line("name", "\"" + instance.name + "\"");
    std::string bins;
    for (const auto& bin : instance.bins) {
        bins += (bins.empty() ? "" : ", ") + bin;
    }
    line("bins", "{" + bins + "}");
    line("startx", std::to_string(instance.startx));
    line("starty", std::to_string(instance.starty));
    line("displaylevel", "\"" + instance.displaylevel + "\"");
    line("image", describe(instance.image.get()));
    for (std::size_t i = 0; i < instance.subimages.size(); ++i) {
        line("subimages[" + std::to_string(i + 1) + "]", describe(instance.subimages[i].get()));
    }
    line("notouch", instance.notouch ? "true" : "false");
    line("toggled", instance.toggled ? "true" : "false");
    if (!instance.attached.empty()) {
        platform::logLine(in + "attached = {");
        int position = 1;
        for (const auto& child : instance.attached) {
            if (child) {
                dumpInstance(*child, "[" + std::to_string(position) + "]", in + kStep, seen);
            }
            // Counted for null entries too, so the number shown is the child's place in the list.
            ++position;
        }
        platform::logLine(in + "}");
    }
    // The shadow is held weakly; one that has died is left out.
    if (const auto shadow = instance.shadow.lock()) {
        dumpInstance(*shadow, "shadow", in, seen);
    }
    platform::logLine(indent + "}");
}
}  // namespace

void print_r(const nlohmann::ordered_json& value, const std::string& name,
             const std::string& indent) {
    dumpJson(value, label(name, "value"), indent);
}

void print_r(const Instance& instance, const std::string& name, const std::string& indent) {
    std::set<const Instance*> seen;
    dumpInstance(instance, label(name, "instance"), indent, seen);
}

}  // namespace app
