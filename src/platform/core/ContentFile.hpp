#pragma once
#include <string>

// Reads a whole content file (scene, template, art, input script). Only a
// regular file of sane size is read: a folder, a FIFO or a device would throw,
// hang or grow memory without end.
class ContentFile {
public:
    static constexpr long long kMaxBytes = 16 << 20; // bytes: far above any real content file

    enum class Result { Read, Missing, Refused };
    // On Missing or Refused `error` says why, without the path.
    static Result Read(const std::string& path, std::string& text, std::string& error);
};
