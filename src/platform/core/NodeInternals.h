#pragma once

// What the engine notes on a node for its own speed. None of it is a node's API (Node.h holds
// that); only the frame's lists (FrameLists) and Node's own lookups read it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Node;
struct ClassInfo;

namespace detail {

/// Where the frame lists' last rebuild met a node (valid while `listedIn` is that rebuild's
/// number): its place in depth-first order and that of the last node below it, so a subtree that
/// comes or goes is put into or taken out of the lists in place.
struct ListPlace {
    // The node's name's entry in the index of names, once the index has met the node: the lists
    // are rebuilt whenever a pawn's firework comes or goes, and the name is not hashed again then.
    std::vector<Node*>* nameEntry = nullptr;
    std::uint64_t listedIn = 0;
    std::uint32_t seq = 0, seqLast = 0;
};

/// The two registered classes last asked of a node (Node::get) and what they found: a pawn's node
/// is asked for its pawn and its cue many times a turn. Components are only ever added, and adding
/// one forgets the answers.
class LookupCache {
public:
    /// The first component of exactly the registered class `info` among `components`.
    Component* find(const ClassInfo* info, const std::vector<std::unique_ptr<Component>>& components) const {
        if (asked_[0].info == info) return asked_[0].found;
        if (asked_[1].info == info) return asked_[1].found;
        Component* found = nullptr;
        for (const auto& c : components)
            if (c->classInfoOrNull() == info) {
                found = c.get();
                break;
            }
        asked_[1] = asked_[0];
        asked_[0] = {info, found};
        return found;
    }
    void forget() { asked_[0] = asked_[1] = {}; }

private:
    struct Asked {
        const ClassInfo* info = nullptr;
        Component* found = nullptr;
    };
    mutable Asked asked_[2];
};

}  // namespace detail
}  // namespace platform
