#pragma once
#include <functional>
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
    static const char* KeyName(Key k);
    static Key KeyFromName(const std::string& name);

private:
    std::vector<Entry> entries_;
    size_t next_ = 0;
};
