#pragma once
#include <string>
#include <vector>

// Where the game's assets (scenes/, templates/, sprites/, sounds/, ...) are,
// found at run time from where the binary is, so the game runs from any
// folder and from an install prefix alike. Looked for, in order:
//   - the folder named by the environment variable SNAREWOOD_ASSETS;
//   - "assets" beside the binary (the build tree links it there);
//   - the install layout: <prefix>/share/snarewood/assets for <prefix>/bin/snarewood.
class AssetFolder {
public:
    static constexpr const char* kEnvironmentVariable = "SNAREWOOD_ASSETS";

    // The asset folder found, or empty when none of the places holds one.
    static const std::string& Path();

    // The places looked at for a binary in `binaryFolder`, in order.
    static std::vector<std::string> Candidates(const std::string& binaryFolder);
    // The first candidate that holds a scenes/ folder, or empty.
    static std::string Find(const std::string& binaryFolder);
    // Why SNAREWOOD_ASSETS cannot be used (it names no folder with scenes/),
    // or empty when it is unset or good: a wrong value is an error, never
    // passed over for another folder.
    static std::string EnvironmentProblem();
    // The folder of the running binary.
    static std::string BinaryFolder();
};
