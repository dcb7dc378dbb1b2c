/*
 * Builds an empty scene and destroys its nodes where Node is complete.
 */
#include "platform/core/Scene.h"

#include "platform/core/Node.h"

namespace platform {

Scene::Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}
Scene::~Scene() = default;

}  // namespace platform
