#pragma once
#include <memory>
#include <string>
#include <vector>

// A set of named animation states, each a list of sprite frames, read from
// assets/animations/<name>.json:
//   { "states": [ { "name": "player_run", "frames": ["player_run1", "player_run2"],
//                   "fps": 12, "loop": true } ] }
// The first state is the one an animator starts in.
class AnimatorController {
public:
    struct State {
        std::string name;
        std::vector<std::string> frames;
        float fps = 8;   // frames per second
        bool loop = true;
    };

    std::string name;
    std::vector<State> states;

    // -1 for an unknown state name.
    int StateIndex(const std::string& stateName) const;

    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    static void SetAssetDir(const std::string& dir);
};
