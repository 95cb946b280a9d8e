#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

// The look and sound of one world, read from assets/worlds/NAME.json with
// the scene files' own field reader: a map names its world and the import
// builds the level's sky, ground, backdrop, tune and ambient touches from it.
// Never placed in a scene, so it is not in the component catalogue.
class WorldStyle final : public Component {
    SNW_COMPONENT(WorldStyle)
public:
    static constexpr const char* kDefaultWorld = "meadow";

    std::string world;                  // its name, the file's stem
    Colour sky = Colour::FromRGBA(0x6ba4ffff); // the camera's clear colour behind everything
    std::string groundFill = "ground_fill";   // sprite of the ground's body
    std::string groundTop = "ground_top";     // sprite of the ground's top row (open air above)
    std::string hardBlock = "hard_block";     // sprite of the hard tiles
    Colour groundTint = Colour::White();      // multiplies the ground and hard tiles
    // Multiplies the whole level but where a Light shines (the player's, a
    // coin's, a portal's): white is a lit world, anything darker a dark one.
    Colour darkness = Colour::White();
    std::string music = "level";              // tune in assets/music, without ".tune"
    std::string camera = "FollowCamera";      // template of the level camera
    // Templates laid on the camera far to near, each a SpriteRenderer strip
    // with a ParalaxController; the import stretches each strip over the level.
    std::vector<std::string> backdrop;
    // Templates laid on the camera as they are (drifting particles and the like).
    std::vector<std::string> ambient;

    void Fields(FieldVisitor& v) override;

    // Reads DIR/NAME.json; false with one line naming the file and the field.
    static bool Load(const std::string& dir, const std::string& name, WorldStyle& out, std::string& error);
};
