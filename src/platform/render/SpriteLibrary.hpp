#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Sprite.hpp"

// Every sprite in one folder: palette.txt plus all *.sprites files, read on
// first use and kept until the folder changes.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string dir);

    // The library behind Sprite::Load.
    static SpriteLibrary& Shared();
    static std::string DefaultDir();

    std::shared_ptr<const Sprite> Find(const std::string& name);
    std::vector<std::string> Names();
    void SetDir(const std::string& dir);
    std::string Dir();

private:
    void LoadAllLocked();

    std::mutex mutex_;
    std::string dir_;
    bool loaded_ = false;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::set<std::string> reportedMissing_; // each unknown name is logged once, not every frame
};
