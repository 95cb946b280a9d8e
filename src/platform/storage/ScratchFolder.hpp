#pragma once
#include <string>

// A fresh folder under the system's temporary folder, removed with everything
// in it when this goes. Headless runs keep their saves here so a test or a
// replay never writes into the player's own data folder.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made (the run then keeps its data in memory only as far as it can).
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
