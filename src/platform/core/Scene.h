#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Node;

/// The nodes of one loaded scene file (or the nodes kept across scene loads).
class Scene {
public:
    Scene(int index, std::string name);
    ~Scene();
    int index() const { return index_; }
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class Node;
    int index_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace platform
