#pragma once
// A template: an object tree read from templates/<Path>.json, kept parsed in the resource cache so that
// every clone builds from the same tree without reading the file again.
#include "engine/core/TypeDesc.h"
#include "engine/scene_io/JsonReader.h"

#include <string>

namespace engine {

class Template : public Asset {
  public:
    /// File name for error messages, relative to the asset root ("templates/Enemies/Tank.json").
    std::string file;
    /// The root object of the tree (same form as an object in a scene file).
    JsonNode root;
};

} // namespace engine
