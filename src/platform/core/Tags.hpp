/*
 * Compile-time names for scene tags, gathered in an array that a lookup scans. The names are views
 * of string literals, so they cost no allocation and can be compared with any string view. A new
 * tag needs two edits, its constant and its entry in kAll, because IsKnown looks only at the
 * array.
 */
#pragma once
#include <string_view>

// The tags scene objects carry: the project's one list of them, so code
// compares against a name that exists and the scene loader can warn about a
// tag nobody looks for (most often a misspelling in a scene file).
namespace Tags {

inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view BouncyGround = "BouncyGround";
inline constexpr std::string_view FallingGround = "FallingGround";
inline constexpr std::string_view Platform = "Platform";
inline constexpr std::string_view Slope = "Slope";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view BigGoomba = "BigGoomba";
inline constexpr std::string_view RocketGoomba = "RocketGoomba";
inline constexpr std::string_view Grabby = "Grabby";
inline constexpr std::string_view Box = "Box";
inline constexpr std::string_view Brick = "Brick";
inline constexpr std::string_view BrickPart = "BrickPart";
inline constexpr std::string_view Block = "Block";
inline constexpr std::string_view WhiteNoteBlock = "WhiteNoteBlock";
inline constexpr std::string_view DialogBlock = "DialogBlock";
inline constexpr std::string_view Spikes = "Spikes";
inline constexpr std::string_view Bridge = "Bridge";
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Bomb = "Bomb";
inline constexpr std::string_view Bow = "Bow";
inline constexpr std::string_view FlagPole = "FlagPole";
inline constexpr std::string_view Rocket = "Rocket";
inline constexpr std::string_view Piano = "Piano";
inline constexpr std::string_view Laser = "Laser";
inline constexpr std::string_view Wreckingball = "Wreckingball";
inline constexpr std::string_view RopeSegment = "RopeSegment";

// Repeats the constants above by hand; the compiler does not check that the two agree. A constant
// left out still compiles, but IsKnown then answers false for it. The order is free, since the
// lookup tries each entry until one matches.
inline constexpr std::string_view kAll[] = {
    Untagged, MainCamera, Player, Ground,  BouncyGround, FallingGround, Platform,   Slope,
    Enemy,    BigGoomba,  RocketGoomba, Grabby, Box,     Brick,         BrickPart,  Block,
    WhiteNoteBlock, DialogBlock, Spikes, Bridge, Coin,  Bomb,          Bow,        FlagPole,
    Rocket,   Piano,      Laser,  Wreckingball, RopeSegment};

// Compares whole names, case included: "Player" is known, "player" is not.
constexpr bool IsKnown(std::string_view tag)
{
    for (std::string_view t : kAll)
        if (t == tag) return true;
    // An empty tag passes although kAll has no such entry, so an object with no tag does not count
    // as misspelt.
    return tag.empty();
}

} // namespace Tags
