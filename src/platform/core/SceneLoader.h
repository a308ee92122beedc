#pragma once
// SceneLoader: turns the JSON object trees of scene and template files into objects.
//
// An object node: {"name": "Paddle", "tag": "Paddle", "layer": 0, "active": true,
//   "position": [x, y, z], "rotation": degrees, "scale": [x, y, z], "survivesLoads": false,
//   "components": [{"type": "BoxCollider2D", "enabled": true, "size": [8, 1]}, ...],
//   "children": [ ...nodes... ]}
// or a template copy: {"template": "Ball", "name": ..., "position": ..., "active": ...}, whose
// "components" entries set fields of the copy's own component of that type (or add one it lacks).
// A scene file: {"objects": [ ...nodes... ]}. Unknown keys, types and fields are errors.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/LoadContext.h"

namespace engine {

class Scene;
class Object;
class Transform;

class SceneLoader {
public:
    // Builds every root of a scene file and activates them; throws LoadError. On error, the objects
    // built so far are destroyed before the error leaves.
    static std::vector<Object*> LoadScene(Scene& scene, const nlohmann::json& document,
                                          const std::string& file);
    // Reads and parses a JSON file; throws LoadError naming the file (and the line for bad JSON).
    static nlohmann::json ReadJsonFile(const std::string& path);

    // Builds one node (and its subtree) under `parent` without activating it.
    static Object& BuildNode(const nlohmann::json& node, Transform* parent, LoadContext& ctx);
};

}  // namespace engine
