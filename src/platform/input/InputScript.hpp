#pragma once
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/InputEvent.hpp"

class Input;

// A recorded or hand-written list of input events by frame number, replayed
// into Input so a run is repeatable. One event per line:
//
//   # frame  event          arguments
//   10       down           Right        key down (Left Right Up Down Shoot Pause Confirm Back)
//   40       up             Right        key up
//   60       pointer-down   0 420 250    pointer id, x, y in logical pixels (480 x 270)
//   61       pointer-move   0 400 250
//   62       pointer-up     0 400 250
//   90       focus-lost
//   95       gamepad-removed
//   99       control-down   keyboard Left Ctrl   a control pressed while the options screen listens for one
//   options  game-speed=50 jump-buffer=on        the options the run was recorded with
//
// Frame 1 is the first frame of the run; an event at frame N is seen by the
// updates of frame N. Blank lines and text after '#' are ignored.
class InputScript {
public:
    struct Entry {
        long long frame;
        InputEvent event;
    };

    // False with a message naming the file and line on a bad line.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& source, std::string& error);

    // Queues every event of `frame` into the input.
    void Feed(Input& input, long long frame);
    // Hands every event of `frame` to `queue`.
    void Feed(long long frame, const std::function<void(const InputEvent&)>& queue);
    const std::vector<Entry>& entries() const { return entries_; }
    long long LastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }

    static std::string Format(long long frame, const InputEvent& e);
    // The "options name=value ..." line a recording starts with.
    static std::string FormatOptions(const std::map<std::string, std::string>& options);
    // The script's options line, empty when it has none (a script from before options: the defaults).
    const std::map<std::string, std::string>& options() const { return options_; }
    static constexpr const char* kOptionsWord = "options";
    static const char* KeyName(Key k);
    static Key KeyFromName(const std::string& name);

private:
    std::string ReadOptions(std::istringstream& words);

    std::vector<Entry> entries_;
    std::map<std::string, std::string> options_;
    size_t next_ = 0;
};
