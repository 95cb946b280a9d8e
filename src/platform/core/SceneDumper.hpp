#pragma once
#include <string>

class Engine;

// Writes every scene object as JSON: name, id, tag, layer, active, position
// and each component's fields, in creation order. Numbers are rounded so the
// same run gives the same bytes.
class SceneDumper {
public:
    static std::string Dump(const Engine& engine);
    static bool Write(const Engine& engine, const std::string& path, std::string& error);
};
