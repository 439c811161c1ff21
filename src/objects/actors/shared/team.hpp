// What a collision hook of the actor lists asks of the other instance: its team (1 the targets
// a bubble is judged against, 10 the walls), the text it matches, and a count of the stars that
// reached it.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"

namespace app {

class TeamMember {
  public:
    explicit TeamMember(int team) : team(team) {}
    virtual ~TeamMember() = default;
    // The text a bubble must carry to be right; "" matches nothing.
    virtual std::string matchText() const { return {}; }

    int team;
    int successes = 0;  // tracking stars that reached it
};

// The team member an instance is, or null.
inline TeamMember* teamOf(const InstancePtr& instance) {
    return dynamic_cast<TeamMember*>(instance.get());
}

}  // namespace app
